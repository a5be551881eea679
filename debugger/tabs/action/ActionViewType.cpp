#include "debugger/tabs/action/ActionViewType.h"

#include "debugger/tabs/ProfileValues.h"

#include "action/ActionCommandTable.h"
#include "editors/controls/DrawingHold.h"
#include "enginehost/ClientStorage.h"
#include "foundation/Stopwatch.h"

#include "framework/CWinApp.h"
#include "framework/Win32Geometry.h"

#include <algorithm>
#include <process.h>

// The result pane under the script, in its caption pane.
class COutputTitlePane : public CHostingTitlePane<CActionResultsView, true> {};

namespace {

const char upperCaption[] = "Actions";
const char lowerCaption[] = "Output";
const UINT threadStackSize = 1048576;
const int minimumEditorHeight = 50;

bool EndsTheMachine(const ActionNotification& notification) {
    return notification.commandId == ActionCommandId::Restart || notification.commandId == ActionCommandId::Shutdown;
}

// Appends to list what source holds beyond it; a source shorter than the
// list belongs to another run and replaces it. Notification lists only grow
// within a run, so the result equals a copy of source.
void TakeNewNotifications(std::vector<ActionNotification>& list, const std::vector<ActionNotification>& source) {
    if (source.size() < list.size())
        list.clear();
    list.insert(list.end(), source.begin() + static_cast<std::ptrdiff_t>(list.size()), source.end());
}

} // namespace

CActionViewType::CActionViewType(ActionRunPlatform* platform)
    : CEditorTabView(TabKind::Action), evaluator(std::make_unique<DebugActionEvaluator>(this, platform)) {
    evaluator->SetDataFolder(GetStorageFolder());
}

CActionViewType::~CActionViewType() {
    if (thread)
        ::CloseHandle(thread);
}

bool CActionViewType::Create(CWnd* owner, const RECT& rect) {
    // A tab stop, so that the tab strip's focus move into a page lands on the
    // frame, which hands the focus on to its editor.
    if (!CFrameWnd::Create(nullptr, "ActionWindow", WS_CHILD | WS_CLIPCHILDREN | WS_TABSTOP, ToCRect(rect), owner))
        return false;
    CRect client;
    GetClientRect(&client);
    const int width = ProfileIntValue("ActionCX", client.Width());
    const int height = std::max(ProfileIntValue("ActionCY", client.Height() / 2), minimumEditorHeight);
    if (!splitter.CreateStatic(this, 2, 1))
        return false;
    splitter.MoveWindow(client);
    if (!splitter.CreateView(0, 0, MakeView<CActionTitlePane>, CSize(width, height)) ||
        !splitter.CreateView(1, 0, MakeView<COutputTitlePane>, CSize(width, height)))
        return false;
    auto* upper = static_cast<CActionTitlePane*>(splitter.GetPane(0, 0));
    auto* lower = static_cast<COutputTitlePane*>(splitter.GetPane(1, 0));
    upper->SetCaption(upperCaption);
    upper->SetIcon(EditorPaneIcon);
    lower->SetCaption(lowerCaption);
    lower->SetIcon(OutputPaneIcon);
    editor = &upper->GetHostedView()->GetEditCtrl();
    results = lower->GetHostedView();
    CHARFORMATA format = {};
    format.dwMask = CFM_FACE | CFM_BOLD;
    lstrcpynA(format.szFaceName, "Courier New", LF_FACESIZE);
    results->GetLog().SetDefaultCharFormat(format);
    if (owner)
        results->GetPages().SendMessage(WM_SETFONT, owner->SendMessage(WM_GETFONT), TRUE);
    editor->SetCueText("Enter an Action here...");
    tree.Attach(&results->GetTree(), [this](int scriptLine) { return EditorLine(scriptLine); });
    RecalcLayout();
    ScopedLock guard = AcquireLock(lock);
    postTarget = m_hWnd;
    return true;
}

void CActionViewType::SetText(const char* text) {
    if (!editor)
        return;
    if (results->CurrentPage() == CActionResultsView::ErrorsPage)
        results->ShowOutputPage();
    editor->SetText(text ? text : "");
    ClearModified();
}

void CActionViewType::SetStatusWindows(HWND line, HWND column) {
    if (!running)
        CEditorTabView::SetStatusWindows(line, column);
}

bool CActionViewType::CanClose() {
    if (!running)
        return true;
    MessageBox("You must stop action execution before closing this tab! Stop it with Stop Debugging (Shift+F5) on "
               "the Debug menu.");
    return false;
}

int CActionViewType::EditorLine(int scriptLine) const {
    return editor ? editor->ScriptLineToEditorLine(scriptLine) : scriptLine;
}

void CActionViewType::ShowStatus(const CString& text) {
    statusText = text;
    if (statusWindow)
        ::SetWindowTextA(statusWindow, statusText);
}

void CActionViewType::SetMarker(uint16_t line, bool shown, bool isPaused, bool isRunning) {
    if (editor)
        editor->SetExecutionMarker(line, shown, isPaused, isRunning);
}

// Starting parses and runs.

bool CActionViewType::EndThread() {
    if (!thread)
        return true;
    if (::WaitForSingleObject(thread, ThreadEndMilliseconds) != WAIT_OBJECT_0)
        return false;
    ::CloseHandle(thread);
    thread = nullptr;
    return true;
}

bool CActionViewType::TakeScript() {
    // The thread of the last run reported its end; what is left of it ends
    // within the bound, or the start is refused: a start that went on would
    // leave the tab running with no run to end it.
    if (EndThread() && evaluator->SetScript(editor->GetText(false).GetString(), false))
        return true;
    MessageBox("The last action run has not ended yet. Try again in a moment.");
    return false;
}

void CActionViewType::BeginThread(bool parse, bool debug) {
    running = true;
    stopPending = false;
    debugging = debug;
    parseOnly = parse;
    paused = false;
    idleFlag = false;
    {
        ScopedLock guard = AcquireLock(lock);
        pending = Pending();
    }
    outputBacklog.clear();
    finishWaiting = false;
    results->ClearResults();
    editor->SetReadOnly(true);
}

bool CActionViewType::StartThread(unsigned(__stdcall* entry)(void*)) {
    const uintptr_t started = _beginthreadex(nullptr, threadStackSize, entry, evaluator.get(), 0, &threadId);
    if (started == 0) {
        // As a run that failed at once: the tab is idle again.
        ActionRunResult failed;
        failed.results.push_back(
            {static_cast<int32_t>(ResultKind::LockFailure), "The run thread could not be started.", 0});
        Finished(failed);
        return false;
    }
    thread = reinterpret_cast<HANDLE>(started);
    return true;
}

void CActionViewType::Parse() {
    if (running || !editor || !TakeScript())
        return;
    BeginThread(true, false);
    resultItems.clear();
    editor->SetErrorLines({});
    SetMarker(0, true, false, false);
    ShowStatus("Parsing Action Script....");
    notifications.clear();
    shownCount = 0;
    tree.Start(true, false);
    results->ShowOutputPage();
    StartThread(&DebugActionEvaluator::ParseThread);
}

void CActionViewType::Run(bool debug, bool pauseAtStart) {
    // Never quiet: a quiet evaluator reports nothing, not even its end, so a
    // run without debugging would never leave the running state. Such a run
    // still never pauses (Paused answers false) and shows no debug lines.
    if (running || !editor || !TakeScript())
        return;
    BeginThread(false, debug);
    requestPending = false;
    restartReported = false;
    resultItems.clear();
    editor->SetErrorLines({});
    SetMarker(0, true, false, false);
    ShowStatus(debug ? "Debugging..." : "Evaluating...");
    notifications.clear();
    shownCount = 0;
    tree.Start(false, debug);
    results->ShowOutputPage();
    paused = debug && pauseAtStart;
    if (paused)
        evaluator->Pause();
    UseBreakpoints(editor->GetBreakpoints());
    StartThread(&DebugActionEvaluator::RunThread);
}

// Run control.

void CActionViewType::DebugOrContinue() {
    if (!running) {
        Run(true, false);
        return;
    }
    if (evaluator->Continue()) {
        paused = false;
        SetMarker(currentLine, true, false, false);
    }
}

void CActionViewType::StepOver() {
    if (!running) {
        Run(true, true);
        return;
    }
    if (evaluator->Step()) {
        paused = false;
        requestPending = true;
        SetMarker(currentLine, true, false, false);
    }
}

void CActionViewType::PauseRun() {
    requestPending = true;
    evaluator->Pause();
}

void CActionViewType::StopRun() {
    // Whatever the run waits for (a pause, a step, a command's worker, the
    // evaluator lock), the evaluator's Stop ends it.
    if (!running)
        return;
    evaluator->Stop();
    paused = false;
    requestPending = true;
    stopPending = true;
    RemoveMarker();
}

void CActionViewType::UseBreakpoints(std::vector<uint16_t> lines) {
    std::sort(lines.begin(), lines.end());
    lines.erase(std::unique(lines.begin(), lines.end()), lines.end());
    breakpoints = lines;
    evaluator->SetBreakpoints(std::move(lines));
}

void CActionViewType::ToggleBreakpoint() {
    if (!editor)
        return;
    std::vector<uint16_t> lines = editor->GetBreakpoints();
    CHARRANGE selection = {};
    editor->SendMessage(EM_EXGETSEL, 0, reinterpret_cast<LPARAM>(&selection));
    int line = static_cast<int>(editor->SendMessage(EM_EXLINEFROMCHAR, 0, selection.cpMin));
    const int lineCount = editor->GetLineCount();
    bool moved = false;
    while (editor->IsBlankLine(line) && line < lineCount) {
        ++line;
        moved = true;
    }
    std::sort(lines.begin(), lines.end());
    if (line < lineCount) {
        const uint16_t scriptLine = static_cast<uint16_t>(editor->EditorLineToScriptLine(line));
        auto found = std::lower_bound(lines.begin(), lines.end(), scriptLine);
        if (found == lines.end() || *found != scriptLine)
            lines.insert(found, scriptLine);
        else if (!moved)
            lines.erase(found);
    }
    // The editor's list with the change, as one replacement: a run testing a
    // line meanwhile never sees a list without the other breakpoints.
    UseBreakpoints(std::move(lines));
    editor->SetBreakpoints(breakpoints);
    SetMarker(currentLine, running, paused, idleFlag);
}

void CActionViewType::ClearBreakpoints() {
    UseBreakpoints({});
    if (!editor)
        return;
    editor->SetBreakpoints(breakpoints);
    SetMarker(currentLine, running, paused, idleFlag);
}

// The evaluator's call-backs, on its thread.

bool CActionViewType::Paused(uint16_t line, uint64_t time) {
    ScopedLock guard = AcquireLock(lock);
    if (!debugging)
        return false;
    pending.line = line;
    pending.elapsed = time;
    pending.idle = false;
    if (postTarget)
        ::PostMessageA(postTarget, PausedMessage, 0, 0);
    return true;
}

void CActionViewType::Notify(const std::string& status, uint16_t line, bool idle,
                             const std::vector<ActionNotification>& list, uint64_t time) {
    ScopedLock guard = AcquireLock(lock);
    pending.status = status;
    pending.line = line;
    pending.idle = idle;
    TakeNewNotifications(pending.notifications, list);
    pending.elapsed = time;
    // One message for every notification that comes before it is handled:
    // the handler takes all that are new.
    if (postTarget && !pending.notifyPosted)
        pending.notifyPosted = ::PostMessageA(postTarget, NotifyMessage, 0, 0) != FALSE;
}

void CActionViewType::Finished(const ActionRunResult& result) {
    ScopedLock guard = AcquireLock(lock);
    pending.notifications = result.notifications;
    pending.results = result.results;
    pending.elapsed = result.elapsed;
    pending.success = result.success;
    pending.idle = false;
    if (postTarget)
        ::PostMessageA(postTarget, FinishedMessage, 0, 0);
}

void CActionViewType::Output(const std::string& text, int32_t kind) {
    // The evaluator lock's lines are never shown: two a command, not worth
    // the hand-over.
    if (kind == static_cast<int32_t>(OutputKind::LockMessage))
        return;
    ScopedLock guard = AcquireLock(lock);
    pending.output.push_back({text, kind});
    // One message for every record that comes before it is handled.
    if (postTarget && !pending.outputPosted)
        pending.outputPosted = ::PostMessageA(postTarget, OutputMessage, 0, 0) != FALSE;
}

// The messages of the call-backs, on the window thread.

void CActionViewType::RebuildResultTree() {
    // One layout of the tree for the whole tree.
    DrawingHold hold(results->GetTree());
    tree.Start(parseOnly, debugging);
    results->ShowOutputPage();
    for (const ActionNotification& notification : notifications)
        tree.Add(notification, debugging, showTime);
    if (!running)
        tree.Close(parseOnly, success, showTime, elapsed);
    tree.Expand(tree.Root());
    shownCount = notifications.size();
}

void CActionViewType::FillErrorList() {
    if (resultItems.empty()) {
        results->AppendErrorRow(0, "No errors encountered.", "");
        return;
    }
    for (const ActionResultItem& item : resultItems) {
        const std::string line = std::to_string(EditorLine(item.line));
        results->AppendErrorRow(ErrorTypeOfResultKind(item.kind), item.text.c_str(), line.c_str());
    }
}

void CActionViewType::OnPaused() {
    // A pause reported before a Stop was asked for is over: the run ends.
    if (!running || stopPending)
        return;
    {
        ScopedLock guard = AcquireLock(lock);
        currentLine = pending.line;
        elapsed = pending.elapsed;
    }
    paused = true;
    idleFlag = false;
    requestPending = false;
    CString text = "Execution paused at line ";
    text.AppendFormat("%d.", EditorLine(currentLine + 1));
    ShowStatus(text);
    // What came before the pause shows now; a longer backlog follows.
    AddNewNotifications();
    results->ShowOutputPage();
    SetMarker(currentLine, true, true, false);
}

void CActionViewType::AddNewNotifications() {
    if (notifications.size() < shownCount) {
        // Another list than the one shown: the tree starts again.
        RebuildResultTree();
        return;
    }
    if (shownCount >= notifications.size())
        return;
    // One layout of the tree for the whole batch, pieces of it while the
    // turn's time lasts.
    Stopwatch turn;
    turn.Start();
    {
        DrawingHold hold(results->GetTree());
        while (shownCount < notifications.size() && turn.Elapsed() < TurnMicroseconds) {
            const size_t end = std::min(notifications.size(), shownCount + ItemsPerPiece);
            for (; shownCount < end; ++shownCount)
                tree.ExpandForNewItem(tree.Add(notifications[shownCount], debugging, showTime));
        }
    }
    if (shownCount < notifications.size())
        ScheduleBacklog();
}

void CActionViewType::OnNotify() {
    if (!running)
        return;
    CString status;
    {
        ScopedLock guard = AcquireLock(lock);
        pending.notifyPosted = false;
        TakeNewNotifications(notifications, pending.notifications);
        elapsed = pending.elapsed;
        currentLine = pending.line;
        idleFlag = pending.idle;
        status = CString(pending.status);
    }
    ShowStatus(status);
    if (!notifications.empty() && EndsTheMachine(notifications.back()))
        restartReported = true;
    // The items go in at the next turn, with whatever comes meanwhile.
    ScheduleBacklog();
    results->ShowOutputPage();
    if (idleFlag)
        SetMarker(currentLine, true, false, true);
}

void CActionViewType::OnFinished() {
    if (!running)
        return;
    {
        ScopedLock guard = AcquireLock(lock);
        TakeNewNotifications(notifications, pending.notifications);
        resultItems = pending.results;
        elapsed = pending.elapsed;
        success = pending.success;
    }
    // The closing line goes into the tree after its items, which are shown
    // in turns, so that no message of the window takes long.
    if (shownCount != notifications.size()) {
        finishWaiting = true;
        ScheduleBacklog();
        return;
    }
    finishWaiting = false;
    running = false;
    paused = false;
    idleFlag = false;
    requestPending = false;
    stopPending = false;
    {
        DrawingHold hold(results->GetTree());
        tree.Close(parseOnly, success, showTime, elapsed);
    }
    FillErrorList();
    CString text = parseOnly ? "Parsing" : "Evaluation";
    text += success ? " completed successfully!" : " failed!";
    if (success)
        results->ShowOutputPage();
    else
        results->ShowErrorsPage();
    ShowStatus(text);
    // The result lines follow the run's output in the client log.
    TakeOutput();
    for (const char* line : {"", "--- Result ---", statusText.GetString()})
        outputBacklog.push_back({line, static_cast<int32_t>(OutputKind::LogLine)});
    ScheduleBacklog();
    std::vector<int> errorLines;
    for (const ActionResultItem& item : resultItems)
        errorLines.push_back(item.line);
    editor->SetErrorLines(errorLines);
    RemoveMarker();
    editor->SetReadOnly(false);
}

void CActionViewType::TakeOutput() {
    std::vector<OutputRecord> output;
    {
        ScopedLock guard = AcquireLock(lock);
        pending.outputPosted = false;
        output.swap(pending.output);
    }
    for (OutputRecord& record : output)
        outputBacklog.push_back(std::move(record));
}

void CActionViewType::OnOutput() {
    TakeOutput();
    // The lines go in at the next turn, with whatever comes meanwhile.
    ScheduleBacklog();
}

void CActionViewType::ShowOutputPieces() {
    // A client log that is not shown is filled once the run has ended: a
    // line costs the log far more than the run takes for a command.
    if (running && results->CurrentPage() != CActionResultsView::LogPage) {
        if (!outputBacklog.empty())
            ScheduleBacklog();
        return;
    }
    Stopwatch turn;
    turn.Start();
    while (!outputBacklog.empty() && turn.Elapsed() < TurnMicroseconds)
        ShowOutputPiece();
    if (!outputBacklog.empty())
        ScheduleBacklog();
}

void CActionViewType::ShowOutputPiece() {
    // The lines of a piece go in as one insertion: the log's cost per
    // insertion is far above its cost per character.
    std::string lines;
    bool any = false;
    for (size_t taken = 0; taken < RecordsPerPiece && !outputBacklog.empty(); ++taken) {
        const OutputRecord record = std::move(outputBacklog.front());
        outputBacklog.pop_front();
        std::string line;
        switch (static_cast<OutputKind>(record.kind)) {
        case OutputKind::DebugEvent:
            if (!debugging)
                continue;
            line = "DEBUG: ";
            break;
        case OutputKind::StatusLine:
            if (!debugging)
                continue;
            line = "STATUS: ";
            break;
        case OutputKind::LockMessage:
            continue;
        default:
            break;
        }
        line += record.text;
        if (any)
            lines += '\n';
        // Each record's text ends at a null character, as one insertion of its
        // own would.
        lines += line.c_str();
        any = true;
    }
    if (any)
        results->AppendLogLine(lines.c_str());
}

void CActionViewType::ScheduleBacklog() {
    if (!backlogScheduled)
        backlogScheduled = ::SetTimer(m_hWnd, BacklogTimer, BacklogMilliseconds, nullptr) != 0;
}

void CActionViewType::OnBacklog() {
    ::KillTimer(m_hWnd, BacklogTimer);
    backlogScheduled = false;
    ShowOutputPieces();
    if (running)
        AddNewNotifications();
    if (finishWaiting && shownCount == notifications.size())
        OnFinished();
}

void CActionViewType::OnDestroy() {
    {
        ScopedLock guard = AcquireLock(lock);
        postTarget = nullptr;
    }
    ::KillTimer(m_hWnd, BacklogTimer);
    backlogScheduled = false;
    // The pane's size, caption included, as Create asks the splitter for it;
    // the editor's alone would shrink every new tab's pane by the caption.
    WriteUpperPaneSize(splitter, "ActionCX", "ActionCY");
}

LRESULT CActionViewType::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case PausedMessage:
        OnPaused();
        return 0;
    case NotifyMessage:
        OnNotify();
        return 0;
    case FinishedMessage:
        OnFinished();
        return 0;
    case OutputMessage:
        OnOutput();
        return 0;
    case WM_TIMER:
        if (wParam == BacklogTimer) {
            OnBacklog();
            return 0;
        }
        break;
    case WM_SETFOCUS:
        if (editor && editor->GetSafeHwnd()) {
            editor->SetFocus();
            editor->UpdateCaretStatus();
            if (statusWindow)
                ::SetWindowTextA(statusWindow, "");
            return 0;
        }
        break;
    case WM_DESTROY:
        OnDestroy();
        break;
    default:
        break;
    }
    return CFrameWnd::WindowProc(message, wParam, lParam);
}

void CActionViewType::PostNcDestroy() {
    // A run still going is stopped; a thread that does not end within the
    // bound keeps the tab object (it is left, not deleted, so that nothing
    // the thread still touches goes away under it).
    if (thread && ::WaitForSingleObject(thread, 0) == WAIT_TIMEOUT) {
        evaluator->Stop();
        if (!EndThread())
            return;
    }
    CFrameWnd::PostNcDestroy();
}
