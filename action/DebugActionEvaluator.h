#pragma once
// Runs one action script on the local machine under a debugger's control:
// one run per process at a time (the evaluator lock), the download pre-pass,
// then one command at a time with breakpoints and the run, pause, step and
// stop modes, waiting for commands that leave a worker thread behind, and
// everything reported through the evaluator's call-back.
//
// Run and ParseOnly run on one thread (the run thread); Pause, Continue, Step,
// Stop, GetMode, the breakpoint operations and the state accessors may be
// called from any other. The mode, the breakpoints, the run's stop signal and
// the debug events the control operations ask for are guarded by the mode
// lock; the run state and the current line are atomic; everything else,
// reporting included, belongs to the run thread: a control operation only
// queues its debug event, and the run thread posts it at its next turn.
// Stop is final: nothing but the next run leaves the stop mode.
#include "action/ActionProcesses.h"
#include "action/ActionRunOwner.h"
#include "action/ActionRunRecords.h"
#include "action/ActionShellCommand.h"
#include "action/BaseLog.h"
#include "action/DownloadItemList.h"
#include "action/EvaluationContext.h"
#include "foundation/FileLocation.h"
#include "foundation/Mutex.h"
#include "foundation/Stopwatch.h"
#include "foundation/Stringy.h"
#include "foundation/TypedSegmentedArray.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// The owner of the process's current folder: restores the folder it found
// when it is destroyed, or earlier through Restore.
class CurrentDirectoryGuard {
public:
    CurrentDirectoryGuard();
    CurrentDirectoryGuard(const CurrentDirectoryGuard&) = delete;
    CurrentDirectoryGuard& operator=(const CurrentDirectoryGuard&) = delete;
    ~CurrentDirectoryGuard();
    // Sets the saved folder back and forgets it.
    void Restore();
    bool HasSaved() const { return !saved.IsEmpty(); }

private:
    FileLocation saved;
};

// Waiting and restarting, replaceable so that tests neither wait nor restart.
class ActionRunPlatform {
public:
    virtual void Sleep(uint32_t milliseconds) = 0;
    // Sleep, cut short when the event (a run's stop signal; may be null) is
    // set. Sleep itself unless replaced.
    virtual void SleepUnlessStopped(uint32_t milliseconds, void* stopEvent);
    // Enables the shutdown privilege and restarts (or shuts down) the
    // machine; false with the reason when either step is refused.
    virtual bool RestartSystem(bool shutdown, std::string& failure) = 0;
    // A new run's stop signal; throws as ActionRunSignal's constructor does.
    // A fresh ActionRunSignal unless replaced.
    virtual std::shared_ptr<ActionRunSignal> MakeRunSignal();

protected:
    ~ActionRunPlatform() {}
};
// Sleep and the system's own restart.
ActionRunPlatform& SystemActionRunPlatform();

// Tries attempt; after failed try n it sleeps 2000 ms while n × 2000 does not
// exceed 5000, so at most three tries and two sleeps. The sleeps end early
// when the stop event (may be null) is set, and the wait gives up as soon as
// stopped() holds, without another try.
template <typename Attempt, typename Stopped>
bool WaitForEvaluatorLock(Attempt attempt, ActionRunPlatform& platform, void* stopEvent, Stopped stopped) {
    for (uint32_t n = 1;; ++n) {
        if (attempt())
            return true;
        if (n * 2000 > 5000 || stopped())
            return false;
        platform.SleepUnlessStopped(2000, stopEvent);
        if (stopped())
            return false;
    }
}
template <typename Attempt>
bool WaitForEvaluatorLock(Attempt attempt, ActionRunPlatform& platform, void* stopEvent = nullptr) {
    return WaitForEvaluatorLock(attempt, platform, stopEvent, [] { return false; });
}

// How a worker thread stands when it is polled.
enum class WorkerState { Running, Ended, Unreadable };
// GetExitCodeThread: 259 is still running; a code that cannot be read makes
// the worker a failed one.
WorkerState PollWorkerThread(void* thread);

class DebugActionEvaluator : private ActionRunView {
public:
    class DebugActionCallback : public ActionOutput {
    public:
        // True when the receiver will resume the evaluator itself.
        virtual bool Paused(uint16_t line, uint64_t elapsed) = 0;
        // notifications is the run's own list, complete so far and locked
        // for the length of the call: read the entries not shown yet, and
        // never wait there for a thread that calls into the evaluator.
        virtual void Notify(const std::string& status, uint16_t line, bool idle,
                            const std::vector<ActionNotification>& notifications, uint64_t elapsed) = 0;
        virtual void Finished(const ActionRunResult& result) = 0;
        // The run's message boxes: "The action completed successfully,
        // pending a restart." and the restart or shut-down question (true
        // for yes). Both show a message box without owner.
        virtual void ShowPendingRestart();
        virtual bool ConfirmRestart(bool shutdown);

    protected:
        ~DebugActionCallback() {}
    };

    // callback may be null; platform null means the system's.
    explicit DebugActionEvaluator(DebugActionCallback* callback, ActionRunPlatform* platform = nullptr);
    DebugActionEvaluator(const DebugActionEvaluator&) = delete;
    DebugActionEvaluator& operator=(const DebugActionEvaluator&) = delete;
    ~DebugActionEvaluator();

    // False (nothing changed) while a run is active.
    bool SetScript(const std::string& text, bool quiet);
    // Both return the run state. No exception leaves them: one that escapes
    // the run ends it as failed, with a result item naming it.
    ::RunState Run();
    ::RunState ParseOnly();
    // Thread entries (as _beginthreadex takes them) running Run or ParseOnly
    // of the evaluator given as the argument; they catch everything. The exit
    // code is the run state.
    static unsigned __stdcall RunThread(void* evaluator);
    static unsigned __stdcall ParseThread(void* evaluator);
    void SetDataFolder(const FileLocation& folder) { command->SetDataFolder(folder); }
    EvalContext* GetInspectorContext() { return context->GetInspectorContext(); }

    void AddBreakpoint(uint16_t line);
    void RemoveBreakpoint(uint16_t line);
    void ClearBreakpoints();
    // Replaces every breakpoint in one step: a run testing a line meanwhile
    // sees either the old list or the new one, never a part of either.
    void SetBreakpoints(std::vector<uint16_t> lines);
    bool IsBreakpoint(uint16_t line);

    void Pause();
    bool Continue();
    bool Step();
    // Also raises the run's stop signal, so that the waits and transfers of
    // its workers end.
    void Stop();
    DebugMode GetMode();
    // Any mode but stop is ignored once the run is stopped.
    void SetMode(DebugMode mode);

    int32_t RunState() const override { return static_cast<int32_t>(runState.load()); }
    ::RunState GetRunState() const { return runState.load(); }
    uint16_t GetCurrentLine() const { return currentLine; }

    // How long the end of a stopped run waits for a worker that is still
    // running before it leaves the worker to end on its own.
    static constexpr uint32_t WorkerStopMilliseconds = 1000;

private:
    // The zero-based index of the command being carried out: the current
    // line before its step took the command.
    uint16_t CurrentLine() const override { return lineBeforeStep; }
    bool IsWaitingForWorker() const override { return workerDone == 0; }
    const ActionParameterList* Parameters() const override { return context->Parameters(); }

    bool ResetRun();
    // The end of a run that a Stop ended before it held the evaluator lock.
    ::RunState EndStoppedWait();
    ::RunState RunBody();
    ::RunState ParseBody();
    // Ends a run that an exception broke off: failed, with a result item
    // naming the failure, and the end of the run carried out.
    void FailRun(const std::string& failure);
    // The run's stop signal's event, for the sleeps that Stop cuts short.
    void* StopEvent();
    bool RunPrePass();
    // Fetches every collected item before the first command runs.
    void PrefetchAll();
    void RunSteps();
    void RunOneStep();
    void ExecuteCurrent(bool collected, bool wasPausedWhile);
    void PollWorker();
    void ReportConditionFailure();
    void ConditionalDisplay();
    void CompleteRun();
    void Restart(bool shutdown);
    void EndRun();
    // The end of a worker still running when the run ends: the run's stop
    // signal is raised, the worker is given WorkerStopMilliseconds to end,
    // and a worker still running then keeps the evaluator lock (handed to the
    // run's signal) until it ends.
    void EndWorker();
    // Posts the debug events the control operations queued, in order.
    void PostControlEvents();
    // Queues a debug event; under the mode lock.
    void QueueControlEvent(DebugEvent event, uint16_t eventFlag, const char* text);

    void Output(const std::string& text, OutputKind kind);
    void SetStatus(const std::string& text, bool echo);
    void PostNotification(ActionNotification notification);
    void FlushNotifications();
    void NotifyProgress(bool success);
    void PostDebugEvent(DebugEvent event, uint16_t eventFlag, const char* text);
    bool CheckBreakpoint();
    bool AskPaused();
    void ReportFinished();
    void AddResult(ResultKind kind, const std::string& text, uint16_t line);

    bool pausedWhile = false;
    DebugActionCallback* callback;
    ActionRunPlatform* platform;
    std::unique_ptr<DownloadItemList> items;
    std::unique_ptr<DebuggerLog> log;
    std::unique_ptr<DebuggerEvaluationContext> context;
    std::unique_ptr<ActionShellCommand> command;
    std::vector<uint16_t> breakpoints;
    ActionScript script;
    std::atomic<uint16_t> currentLine{0};
    uint16_t lineBeforeStep = 0;
    // From the start of Run or ParseOnly to its end: SetScript is refused.
    std::atomic<bool> runActive{false};
    void* workerThread = nullptr;
    bool restartOption = false;
    // The folder a run found once it held the evaluator lock (a run that
    // waited for another's finds the folder that run set back); set back
    // before the lock is released, or earlier for "unsubscribe". The
    // evaluator keeps no folder of its own: one made or destroyed while
    // another evaluator runs would set that run's data folder back.
    std::optional<CurrentDirectoryGuard> runFolder;
    uint16_t lastBreakpointLine = 65535;
    bool pauseReported = false;
    std::atomic<bool> runEnded{false};
    int32_t workerDone = 1;
    std::atomic<::RunState> runState{::RunState::Idle};
    DebugMode mode = DebugMode::Run;
    struct ControlEvent {
        DebugEvent event;
        uint16_t eventFlag;
        const char* text;
    };
    std::vector<ControlEvent> controlEvents;
    // A fresh signal for every run; null when the last reset could not make
    // one (resetFailure says why).
    std::shared_ptr<ActionRunSignal> runSignal;
    // Why the last reset could not prepare the command object; the next run
    // fails with it.
    std::string resetFailure;
    std::string status;
    bool quiet = false;
    Mutex modeLock;
    Mutex reportLock;
    uint32_t restartDelay = 5;
    bool restartFlag = true;
    TypedSegmentedArray<IfFrame, 16> displayIfStack;
    Stopwatch runStopwatch;
    Stopwatch stepStopwatch;
    std::vector<ActionNotification> notifications;
    uint16_t displayDepth = 0;
    std::vector<ActionResultItem> results;
};
