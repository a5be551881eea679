#pragma once
// CActionViewType: the action tab. Its upper pane edits an action script
// (breakpoints, error lines and the execution marker shown in the editor),
// its lower pane shows what a parse or run produced. Parses and runs go on a
// thread of their own through the tab's evaluator; the evaluator's
// call-backs copy what they carry into the pending block under the tab's
// lock and post the frame a message, so that every window operation happens
// on the window thread. Its handlers take the pending block's contents under
// the same lock and do their window work after releasing it, so that the run
// never waits for the window; everything but the pending block belongs to
// the window thread.
#include "debugger/tabs/EditorTabView.h"
#include "debugger/tabs/TabCommands.h"
#include "debugger/tabs/TitlePanes.h"
#include "debugger/tabs/action/ActionResultTree.h"

#include "action/DebugActionEvaluator.h"

#include "framework/CFrameWnd.h"
#include "framework/CSplitterWnd.h"

#include "foundation/Mutex.h"

#include <atomic>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

class CActionViewType : public CFrameWnd,
                        public CEditorTabView,
                        public DebugActionEvaluator::DebugActionCallback,
                        public ActionTabCommands {
public:
    // The frame's messages from the evaluator's call-backs.
    static constexpr UINT PausedMessage = WM_USER + 1;
    static constexpr UINT NotifyMessage = WM_USER + 2;
    static constexpr UINT FinishedMessage = WM_USER + 3;
    static constexpr UINT OutputMessage = WM_USER + 4;
    // A run's output records and tree items are shown at the backlog
    // timer's turns, which come after the user's input and the painting: in
    // pieces of this many, as many pieces as a turn's time allows, and the
    // rest at the next turn. Drawing is held across a turn's pieces.
    static constexpr size_t RecordsPerPiece = 64;
    static constexpr size_t ItemsPerPiece = 100;
    static constexpr uint64_t TurnMicroseconds = 15000;
    static constexpr UINT BacklogMilliseconds = 15;
    static constexpr UINT_PTR BacklogTimer = 1;
    // How long the end of the tab waits for a run thread that was told to
    // stop before it leaves the thread everything it still uses.
    static constexpr DWORD ThreadEndMilliseconds = 5000;

    // platform null: the system's sleeps and restarts.
    explicit CActionViewType(ActionRunPlatform* platform = nullptr);
    ~CActionViewType() override;

    // The tab interface.
    void Evaluate() override { Run(false, false); }
    bool Create(CWnd* owner, const RECT& rect) override;
    void SetText(const char* text) override;
    void SetStatusWindows(HWND line, HWND column) override;
    void SetStatusWindow(HWND status) override { statusWindow = status; }
    void SetShowTime(bool show) override { showTime = show; }
    void SetShowTypes(bool show) override { showTypes = show; }
    void SetShowFingerprint(bool show) override { showFingerprint = show; }
    void SetPercentEncodeResults(bool) override {}
    void SetInsertNewlines(bool) override {}
    void SetScriptTimeout(int) override {}
    bool HasActiveEditor() override { return editor && editor->HasFocus(); }
    CColorizedRichEditCtrl* GetEditCtrl() override { return editor; }
    bool IsRunning() override { return running; }
    bool CanClose() override;
    CFrameWnd* Frame() override { return this; }

    // The run control of the main window's commands.
    void Parse() override;
    void Run(bool debug, bool pauseAtStart);
    void DebugOrContinue() override;
    void StepOver() override;
    void PauseRun() override;
    void StopRun() override;
    void ToggleBreakpoint() override;
    void ClearBreakpoints() override;
    bool IsDebugging() override { return debugging; }
    bool IsPaused() override { return paused; }
    bool IsRequestPending() override { return requestPending; }
    bool IsRestartReported() override { return restartReported; }
    bool IsStopPending() override { return stopPending; }

    CActionRichEditCtrl* Editor() const { return editor; }
    const CSplitterWnd& Splitter() const { return splitter; }
    CActionResultsView* ResultsView() const { return results; }
    const CString& StatusText() const { return statusText; }
    const std::vector<uint16_t>& Breakpoints() const { return breakpoints; }
    bool Succeeded() const { return success; }
    uint16_t CurrentLine() const { return currentLine; }
    // The thread of the last parse or run; null before the first.
    HANDLE RunThreadHandle() const { return thread; }
    // True while output of the last run waits for the client log: while a
    // run goes on with the log's page not shown, and in the turns after the
    // run that fill it.
    bool IsLogBehind() const { return !outputBacklog.empty(); }

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void PostNcDestroy() override;

    // The evaluator's call-backs (its run thread).
    bool Paused(uint16_t line, uint64_t elapsed) override;
    void Notify(const std::string& status, uint16_t line, bool idle,
                const std::vector<ActionNotification>& notifications, uint64_t elapsed) override;
    void Finished(const ActionRunResult& result) override;
    void Output(const std::string& text, int32_t kind) override;

protected:
    CColorizedRichEditCtrl* DocumentEditor() const override { return editor; }

private:
    struct OutputRecord {
        std::string text;
        int32_t kind;
    };
    // What the run thread hands over; guarded by lock.
    struct Pending {
        std::vector<ActionNotification> notifications;
        std::vector<ActionResultItem> results;
        uint64_t elapsed = 0;
        bool success = false;
        bool idle = false;
        std::string status;
        uint16_t line = 0;
        std::vector<OutputRecord> output;
        // A notify or output message is on its way and not yet handled.
        bool notifyPosted = false;
        bool outputPosted = false;
    };

    void OnPaused();
    void OnNotify();
    void OnFinished();
    void OnOutput();
    void OnBacklog();
    void OnDestroy();
    // Appends the next records of the output backlog to the client log: one
    // piece, or the pieces that one turn's time allows.
    void ShowOutputPiece();
    void ShowOutputPieces();
    // Moves the output records handed over into the backlog.
    void TakeOutput();
    void ScheduleBacklog();

    // Whether a new parse or run may start: the last run's thread has ended
    // (waited for within ThreadEndMilliseconds) and the evaluator took the
    // editor's script. Otherwise the user is told and nothing starts.
    bool TakeScript();
    // The common start of a parse or run.
    void BeginThread(bool parse, bool debug);
    bool StartThread(unsigned(__stdcall* entry)(void*));
    void ShowStatus(const CString& text);
    void SetMarker(uint16_t line, bool shown, bool isPaused, bool isRunning);
    void RemoveMarker() { SetMarker(0, false, false, false); }
    // Sets the tab's breakpoints to the list and hands it to the evaluator
    // in one step.
    void UseBreakpoints(std::vector<uint16_t> lines);
    void RebuildResultTree();
    void FillErrorList();
    void AddNewNotifications();
    int EditorLine(int scriptLine) const;
    // Waits (bounded) for the run thread after a stop; true when it ended.
    bool EndThread();

    bool showTime = false;
    bool showTypes = false;
    bool showFingerprint = false;
    std::vector<uint16_t> breakpoints;
    ActionResultTree tree;
    uint64_t elapsed = 0;
    std::vector<ActionResultItem> resultItems;
    std::vector<ActionNotification> notifications;
    size_t shownCount = 0;
    // Output records not yet in the client log, and a finish that waits for
    // them.
    std::deque<OutputRecord> outputBacklog;
    bool finishWaiting = false;
    bool backlogScheduled = false;
    CActionRichEditCtrl* editor = nullptr;
    CActionResultsView* results = nullptr;
    CSplitterWnd splitter;
    HWND statusWindow = nullptr;
    std::unique_ptr<DebugActionEvaluator> evaluator;
    HANDLE thread = nullptr;
    unsigned threadId = 0;
    Mutex lock;
    Pending pending;
    // The frame's window while it can take the call-backs' messages;
    // guarded by lock.
    HWND postTarget = nullptr;
    bool success = false;
    uint16_t currentLine = 0;
    CString statusText;
    bool running = false;
    // Read by Paused on the run thread; written before the thread starts.
    std::atomic<bool> debugging{false};
    bool paused = false;
    bool requestPending = false;
    // A Stop was asked for and the run has not ended yet.
    bool stopPending = false;
    bool idleFlag = false;
    bool parseOnly = false;
    bool restartReported = false;
};
