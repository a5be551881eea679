#include "action/DebugActionEvaluator.h"

#include "action/ActionCommandTable.h"
#include "action/ActionSyntaxError.h"
#include "action/DownloadPrePass.h"
#include "action/PendingRestart.h"
#include "action/RelevanceSubstitution.h"
#include "enginehost/ClientStorage.h"
#include "foundation/FileOperations.h"
#include "foundation/ScopedLock.h"
#include "foundation/Windows.h"

#include <algorithm>

namespace {

class SystemPlatform : public ActionRunPlatform {
public:
    void Sleep(uint32_t milliseconds) override { ::Sleep(milliseconds); }

    bool RestartSystem(bool shutdown, std::string& failure) override {
        HANDLE token = nullptr;
        if (!OpenProcessToken(GetCurrentProcess(), TOKEN_ADJUST_PRIVILEGES | TOKEN_QUERY, &token)) {
            failure = "Failed to open the process token (" + std::to_string(GetLastError()) + ").";
            return false;
        }
        TOKEN_PRIVILEGES privileges = {};
        privileges.PrivilegeCount = 1;
        privileges.Privileges[0].Attributes = SE_PRIVILEGE_ENABLED;
        bool enabled = LookupPrivilegeValueA(nullptr, "SeShutdownPrivilege", &privileges.Privileges[0].Luid) &&
                       AdjustTokenPrivileges(token, FALSE, &privileges, 0, nullptr, nullptr) &&
                       GetLastError() == ERROR_SUCCESS;
        DWORD code = GetLastError();
        CloseHandle(token);
        if (!enabled) {
            failure = "Failed to enable the shutdown privilege (" + std::to_string(code) + ").";
            return false;
        }
        UINT flags = shutdown ? (EWX_SHUTDOWN | EWX_POWEROFF | EWX_FORCE) : (EWX_REBOOT | EWX_FORCE);
        if (!ExitWindowsEx(flags, 0)) {
            failure = std::string(shutdown ? "The system refused to shut down (" : "The system refused to restart (") +
                      std::to_string(GetLastError()) + ").";
            return false;
        }
        return true;
    }
};

const char* ProgressText(uint32_t id) {
    static const struct {
        uint32_t id;
        const char* text;
    } texts[] = {
        {1, "Deleted File"},
        {2, "Copied File"},
        {3, "Moved File"},
        {4, "Set Registry Key"},
        {5, "Deleted Registry Key"},
        {6, "Deleted Sarnic"},
        {7, "Gathering"},
        {8, "Pausing While"},
        {9, "Closed Sarnic"},
        {10, "Restored Sarnic"},
        {11, "Browsing"},
        {12, "Running DOS Command"},
        {13, "Running Win32 Program"},
        {14, "Running Win32 Program (Wait)"},
        {15, "Running Script"},
        {16, "Opening File"},
        {17, "Downloading File"},
        {18, "Appending to File"},
        {19, "Unsubscribing from site"},
        {20, "Deleting Module"},
        {21, "Adding Module"},
        {22, "Committing Module"},
        {23, "Reevaluating Command"},
        {24, "Set Schedule Option (Publisher)"},
        {25, "Set Schedule Option (Manual)"},
        {26, "Set Schedule Option (None)"},
        {27, "Custom Schedule Option"},
        {28, "Continue If"},
        {30, "Syncing to Server Time"},
        {31, "Restarting"},
        {32, "Shutting Down"},
        {33, "Lock indefinitely"},
        {34, "Unlocking"},
        {35, "Lock Until"},
        {36, "This action requires a restart"},
        {37, "This action may require a restart"},
        {38, "This action requires you to log in"},
        {39, "Obtaining parameter"},
        {40, "Setting an Option"},
        {41, "Deleting a Setting"},
        {42, "Adding an Administrator"},
        {43, "Deleting an Administrator"},
        {44, "Enabling permissions for Administrator"},
        {45, "Disabling permissions for Administrator"},
        {46, "Running Win32 Program (Quiet)"},
        {47, "Running Win32 Program (Wait, Quiet)"},
        {48, "Relay Select"},
        {49, "Archiving"},
        {50, "Extracting Archive"},
        {51, "Running Utility"},
        {52, "Downloading file as"},
        {53, "Downloading file right now as"},
        {54, "if"},
        {55, "else if"},
        {56, "else"},
        {57, "end if"},
        {58, "Parameter"},
        {59, "Creating File"},
        {60, "Prefetching Download"},
        {61, "Subscribing to a Custom Site"},
        {62, "Unsubscribing from a Custom Site"},
        {63, "Running Win32 Program (Hidden)"},
        {64, "Running Win32 Program (Wait, Hidden)"},
        {65, "This command uses Wow64 Redirection"},
        {66, "Setting Registry Key (64-bit)"},
        {67, "Deleting Registry Key (64-bit)"},
        {68, "Running Script (64-bit)"},
        {69, "Launch applications with low priority"},
        {70, "Launch applications with normal priority"},
        {71, "Notifying the Client"},
        {79, "Creating Folder"},
        {80, "Deleting Folder"},
        {81, "Subscribing to site"},
    };
    for (const auto& entry : texts)
        if (entry.id == id)
            return entry.text;
    return "Command not implemented";
}

bool ShowsEvaluation(uint32_t id) {
    return id == ActionCommandId::PauseWhile || id == ActionCommandId::ContinueIf ||
           (id >= ActionCommandId::If && id <= ActionCommandId::Endif);
}

bool WaitsWithStatus(uint32_t id) {
    using namespace ActionCommandId;
    return id == Wait || id == Waithidden || id == Waitdetached || id == Download || id == DownloadAs ||
           id == DownloadNowAs;
}

void CreateFolderQuietly(const FileLocation& folder) {
    try {
        CreateFolderWithParents(folder);
    } catch (...) {
    }
}

} // namespace

ActionRunPlatform& SystemActionRunPlatform() {
    static SystemPlatform platform;
    return platform;
}

WorkerState PollWorkerThread(void* thread) {
    DWORD code = 0;
    if (!thread || !GetExitCodeThread(static_cast<HANDLE>(thread), &code))
        return WorkerState::Unreadable;
    return code == STILL_ACTIVE ? WorkerState::Running : WorkerState::Ended;
}

CurrentDirectoryGuard::CurrentDirectoryGuard() {
    DWORD length = GetCurrentDirectoryA(0, nullptr);
    if (length == 0)
        return;
    std::vector<char> buffer(length + 1);
    DWORD written = GetCurrentDirectoryA(static_cast<DWORD>(buffer.size()), buffer.data());
    if (written > 0 && written < buffer.size())
        saved = FileLocation(buffer.data(), written);
}

CurrentDirectoryGuard::~CurrentDirectoryGuard() {
    if (!saved.IsEmpty())
        SetCurrentDirectoryA(saved.CStr());
}

void CurrentDirectoryGuard::Restore() {
    if (!saved.IsEmpty())
        SetCurrentDirectoryA(saved.CStr());
    saved = FileLocation();
}

void DebugActionEvaluator::DebugActionCallback::ShowPendingRestart() {
    MessageBoxA(nullptr, "The action completed successfully, pending a restart.", "Pending Restart", MB_OK);
}

bool DebugActionEvaluator::DebugActionCallback::ConfirmRestart(bool shutdown) {
    int answer = shutdown ? MessageBoxA(nullptr, "Are you sure you want to shut down?", "Shut Down", MB_YESNO)
                          : MessageBoxA(nullptr, "Are you sure you want to restart?", "Restart", MB_YESNO);
    return answer == IDYES;
}

DebugActionEvaluator::DebugActionEvaluator(DebugActionCallback* callback, ActionRunPlatform* platform)
    : callback(callback), platform(platform ? platform : &SystemActionRunPlatform()), items(new DownloadItemList),
      log(new DebuggerLog(callback)) {
    context.reset(new DebuggerEvaluationContext(log.get()));
    command.reset(new ActionShellCommand(context.get(), 0, 0, 0, items.get()));
    ResetRun();
}

DebugActionEvaluator::~DebugActionEvaluator() {
    if (workerThread) {
        WaitForSingleObject(static_cast<HANDLE>(workerThread), INFINITE);
        CloseHandle(static_cast<HANDLE>(workerThread));
    }
    ReleaseEvaluatorLock(this);
    command.reset();
    context.reset();
    log.reset();
}

bool DebugActionEvaluator::SetScript(const std::string& text, bool quietRun) {
    if (!ResetRun())
        return false;
    quiet = quietRun;
    script = Stringy(text.data(), static_cast<uint32_t>(text.size()));
    return true;
}

bool DebugActionEvaluator::ResetRun() {
    if (runActive || (runState != 0 && !runEnded))
        return false;
    workerDone = 1;
    SetMode(0);
    workerThread = nullptr;
    restartOption = false;
    currentLine = 0;
    lineBeforeStep = 0;
    script = Stringy();
    pausedWhile = false;
    displayIfStack.Clear();
    {
        ScopedLock lock = AcquireLock(reportLock.Section());
        notifications.clear();
    }
    results.clear();
    displayDepth = 0;
    lastBreakpointLine = 65535;
    command->Reset();
    pauseReported = false;
    runEnded = false;
    runState = 0;
    try {
        const FileLocation& data = GetDataFolder();
        CreateFolderQuietly(data.Child("__Download"));
        CreateFolderQuietly(data.Child("__Global"));
        CreateFolderQuietly(data.Child("__Global").Child("__Download"));
    } catch (...) {
    }
    return true;
}

int32_t DebugActionEvaluator::Run() {
    if (runState != 0 || runActive)
        return 0;
    struct ActiveRun {
        bool& active;
        explicit ActiveRun(bool& flag) : active(flag) { active = true; }
        ~ActiveRun() { active = false; }
    } activeRun(runActive);
    if (!HoldsEvaluatorLock(this)) {
        Output("Waiting for evaluator lock...", 3);
        // Shared with the other processes that run actions in the same folder.
        FileLocation sharedFolder = command->DataFolder();
        try {
            if (sharedFolder.IsEmpty())
                sharedFolder = GetDataFolder();
        } catch (...) {
        }
        if (!WaitForEvaluatorLock([&] { return TryTakeEvaluatorLock(this, sharedFolder); }, *platform)) {
            AddResult(6, "Failed to lock evaluator.", 0);
            runEnded = true;
            ReportFinished();
            return runState;
        }
        Output("Evaluator lock established!", 3);
    }
    // Under the evaluator lock, so another evaluator's run never loses its
    // staged files to this one.
    try {
        ActionShellCommand::ClearStageFolder();
    } catch (...) {
    }
    if (!command->DataFolder().IsEmpty())
        CreateFolderQuietly(DownloadFolder(command->DataFolder()));
    CurrentDirectoryGuard runFolder;
    try {
        SetCurrentDirectoryA(GetDataFolder().CStr());
    } catch (...) {
    }

    SetStatus("Running action...", true);
    runState = 1;
    runStopwatch.Reset();
    runStopwatch.Start();
    if (script.Length() > 0) {
        if (RunPrePass())
            PrefetchAll();
    } else {
        CompleteRun();
    }
    currentLine = 0;
    while (runState == 1 && GetMode() != 3) {
        if (workerDone == 0) {
            platform->Sleep(100);
            PollWorker();
            continue;
        }
        RunSteps();
        // The script is exhausted, or "restart" or "shutdown" ended the run
        // (run state 3) and its end carries them out.
        const bool ended = runState == 3 || (runState == 1 && script.Length() == 0 && !pausedWhile);
        if (ended && workerDone == 1 && GetMode() != 3)
            CompleteRun();
    }
    EndRun();
    ReportFinished();
    return runState;
}

int32_t DebugActionEvaluator::ParseOnly() {
    if (runState != 0 || runActive)
        return 0;
    struct ActiveRun {
        bool& active;
        explicit ActiveRun(bool& flag) : active(flag) { active = true; }
        ~ActiveRun() { active = false; }
    } activeRun(runActive);
    runState = 1;
    runStopwatch.Reset();
    runStopwatch.Start();
    if (script.Length() > 0) {
        if (RunPrePass())
            runState = 3;
    } else {
        CompleteRun();
    }
    EndRun();
    ReportFinished();
    return runState;
}

bool DebugActionEvaluator::RunPrePass() {
    command->SetDownloadOrdinal(0);
    MirrorDownloadActionParser parser;
    DottedVersion version;
    bool hasItems = false;
    try {
        PrePass(parser, script, *items, version, hasItems, true);
        return true;
    } catch (const ActionSyntaxError& error) {
        AddResult(0, error.Message(), error.Line());
        return false;
    }
}

void DebugActionEvaluator::RunSteps() {
    while (script.Length() > 0 || pausedWhile) {
        int32_t now = GetMode();
        if (now == 3)
            return;
        if (now == 1) {
            if (!pauseReported) {
                runStopwatch.Stop();
                pauseReported = true;
                if (!AskPaused()) {
                    Continue();
                    continue;
                }
            }
            platform->Sleep(1000);
            continue;
        }
        if (pauseReported) {
            pauseReported = false;
            runStopwatch.Start();
        } else if (now == 2) {
            Pause();
            continue;
        } else if (CheckBreakpoint()) {
            if (currentLine != lastBreakpointLine) {
                SetMode(1);
                lastBreakpointLine = currentLine;
                continue;
            }
            lastBreakpointLine = 0;
        }
        if (workerDone == 0)
            return;
        if (pausedWhile)
            platform->Sleep(100);
        RunOneStep();
        if (runState != 1 || workerDone == 0)
            return;
    }
}

void DebugActionEvaluator::RunOneStep() {
    Output("Waiting for evaluator lock...", 3);
    if (!WaitForEvaluatorLock([this] { return TryBeginStep(this); }, *platform)) {
        AddResult(6, "Failed to lock evaluator.", 0);
        return;
    }
    struct StepEnd {
        ~StepEnd() { EndStep(); }
    } stepEnd;
    Output("Evaluator lock established!", 3);
    stepStopwatch.Reset();
    stepStopwatch.Start();
    context->ForgetStepSubstitution();
    try {
        if (!pausedWhile) {
            lineBeforeStep = currentLine;
            ++currentLine;
            if (!command->NextCommand(script))
                return;
        }
        bool wasPausedWhile = pausedWhile;
        pausedWhile = false;
        if (command->CommandId() == ActionCommandId::Unsubscribe && initialFolder.HasSaved())
            initialFolder.Restore();
        uint16_t skippedLines = 0;
        bool collected = false;
        bool substitutedItem = false;
        if (command->Validate(script, skippedLines, collected, substitutedItem, false)) {
            currentLine = static_cast<uint16_t>(currentLine + skippedLines);
            if (collected)
                command->CountDownload();
            ConditionalDisplay();
        } else {
            ExecuteCurrent(collected, wasPausedWhile);
        }
    } catch (const SubstitutionError&) {
        ReportConditionFailure();
    } catch (...) {
        std::string text = context->HasFailure() ? context->TakeFailureText() : "Unhandled exception.";
        AddResult(1, text, currentLine);
    }
}

void DebugActionEvaluator::ExecuteCurrent(bool collected, bool wasPausedWhile) {
    uint16_t bodyLines = 0;
    ExecuteArguments arguments;
    arguments.threadSlot = &workerThread;
    arguments.pausedWhile = &pausedWhile;
    arguments.restartDelay = restartDelay;
    arguments.restartFlag = restartFlag;
    arguments.restartOption = restartOption;
    arguments.restartDelayOut = &restartDelay;
    arguments.restartFlagOut = &restartFlag;
    arguments.remainingScript = &script;
    arguments.linesConsumed = &bodyLines;
    bool succeeded = command->Execute(arguments);
    uint32_t id = command->CommandId();
    if (!succeeded) {
        NotifyProgress(false);
        if (context->HasFailure()) {
            if (context->IsSubstitutionFailure())
                ReportConditionFailure();
            else
                AddResult(1, context->TakeFailureText(), currentLine);
        } else if (id == ActionCommandId::ContinueIf) {
            AddResult(1, "Continue if evaluated false.", currentLine);
        } else {
            AddResult(1, "An unknown error occured.", currentLine);
        }
        currentLine = static_cast<uint16_t>(currentLine + bodyLines);
        return;
    }
    if (id == ActionCommandId::Restart || id == ActionCommandId::Shutdown) {
        runState = 3;
        return;
    }
    if (!(id == ActionCommandId::PauseWhile && wasPausedWhile))
        NotifyProgress(true);
    if (collected)
        command->CountDownload();
    if (workerThread) {
        workerDone = 0;
        if (WaitsWithStatus(id))
            SetStatus("Waiting for thread completion....", false);
    }
    currentLine = static_cast<uint16_t>(currentLine + bodyLines);
}

void DebugActionEvaluator::PollWorker() {
    WorkerState state = PollWorkerThread(workerThread);
    if (state == WorkerState::Running)
        return;
    if (workerThread)
        CloseHandle(static_cast<HANDLE>(workerThread));
    workerThread = nullptr;
    if (state == WorkerState::Ended && command->Finish()) {
        workerDone = 1;
        return;
    }
    workerDone = 1;
    std::string text = context->HasFailure() ? context->TakeFailureText()
                                             : "Unhandled error occured while waiting for thread completion.";
    AddResult(1, text, currentLine);
}

void DebugActionEvaluator::ReportConditionFailure() {
    AddResult(2, ConditionFailureText(*context, command->Argument(), command->Words()), currentLine);
}

void DebugActionEvaluator::ConditionalDisplay() {
    uint32_t id = command->CommandId();
    auto topActive = [this] { return displayIfStack.IsEmpty() || displayIfStack.Back().active; };
    auto lowerDepth = [this] {
        if (displayDepth > 0)
            --displayDepth;
    };
    if (id == ActionCommandId::If) {
        bool active = topActive() && command->EvaluateCondition(command->Argument());
        displayIfStack.Append(IfFrame{active, active, false});
        NotifyProgress(active);
        ++displayDepth;
    } else if (id == ActionCommandId::Elseif || id == ActionCommandId::Else) {
        bool isElse = id == ActionCommandId::Else;
        bool taken = displayIfStack.IsEmpty() || displayIfStack.Back().branchTaken;
        displayIfStack.RemoveLast(1);
        if (taken) {
            bool active = !displayIfStack.IsEmpty() && displayIfStack.Back().active && displayIfStack.Back().elseSeen;
            displayIfStack.Append(IfFrame{active, true, true});
            return;
        }
        bool active = topActive() && (isElse || command->EvaluateCondition(command->Argument()));
        displayIfStack.Append(IfFrame{active, isElse ? true : active, true});
        NotifyProgress(active);
        if (active)
            ++displayDepth;
    } else if (id == ActionCommandId::Endif) {
        if (!displayIfStack.IsEmpty()) {
            const IfFrame& top = displayIfStack.Back();
            if (top.active && top.branchTaken && top.elseSeen)
                lowerDepth();
        }
        displayIfStack.RemoveLast(1);
        lowerDepth();
    }
}

void DebugActionEvaluator::CompleteRun() {
    if (runState != 1 && runState != 3)
        return;
    if (IsRestartPending() && callback) {
        try {
            callback->ShowPendingRestart();
        } catch (...) {
        }
    }
    uint32_t id = command->CommandId();
    if (id == ActionCommandId::Restart || id == ActionCommandId::Shutdown) {
        runState = 1;
        Restart(id == ActionCommandId::Shutdown);
        if (runState != 1)
            return;
    }
    runState = 3;
}

void DebugActionEvaluator::Restart(bool shutdown) {
    if (restartFlag) {
        workerDone = 0;
        ActionNotification countdown;
        countdown.flag = 1;
        countdown.line = currentLine;
        countdown.commandId = command->CommandId();
        countdown.time = uint64_t(restartDelay) * 1000000;
        countdown.depth = displayDepth;
        countdown.detail = shutdown ? "Delayed shutdown..." : "Delayed restart...";
        PostNotification(countdown);
        uint64_t ticks = uint64_t(restartDelay) * 10;
        for (uint64_t i = 0; i < ticks && GetMode() != 3; ++i)
            platform->Sleep(100);
        while (GetMode() == 1)
            platform->Sleep(100);
        workerDone = 1;
    }
    if (GetMode() == 3)
        return;
    bool yes = false;
    try {
        yes = callback && callback->ConfirmRestart(shutdown);
    } catch (...) {
    }
    if (!yes) {
        if (!restartFlag)
            NotifyProgress(true);
        return;
    }
    std::string failure;
    if (!platform->RestartSystem(shutdown, failure))
        AddResult(1, failure, currentLine);
}

void DebugActionEvaluator::EndRun() {
    runEnded = true;
    script = Stringy();
    if (GetMode() == 3 && runState == 1)
        runState = 3;
    // A worker still running keeps the run, and with it the evaluator lock,
    // until it ends: its results belong to this run.
    if (workerThread) {
        WaitForSingleObject(static_cast<HANDLE>(workerThread), INFINITE);
        CloseHandle(static_cast<HANDLE>(workerThread));
        workerThread = nullptr;
        workerDone = 1;
    }
    ReleaseEvaluatorLock(this);
}

void DebugActionEvaluator::Output(const std::string& text, int32_t kind) {
    if (quiet || !callback)
        return;
    try {
        callback->Output(text, kind);
    } catch (...) {
    }
}

void DebugActionEvaluator::SetStatus(const std::string& text, bool echo) {
    status = text;
    FlushNotifications();
    if (echo)
        Output(text, 2);
}

void DebugActionEvaluator::PostNotification(ActionNotification notification) {
    {
        ScopedLock lock = AcquireLock(reportLock.Section());
        notifications.push_back(std::move(notification));
    }
    FlushNotifications();
}

// The call-back is handed the list itself, held under the report lock for the
// length of the call, so a flush costs what the receiver reads of it (the
// entries it has not shown yet), not the length of the run.
void DebugActionEvaluator::FlushNotifications() {
    if (quiet || !callback)
        return;
    runStopwatch.Stop();
    uint16_t line = runState == 0 ? static_cast<uint16_t>(currentLine - 1) : currentLine;
    try {
        ScopedLock lock = AcquireLock(reportLock.Section());
        callback->Notify(status, line, runState == 0, notifications, runStopwatch.Elapsed());
    } catch (...) {
    }
    runStopwatch.Start();
}

void DebugActionEvaluator::NotifyProgress(bool success) {
    stepStopwatch.Stop();
    uint32_t id = command->CommandId();
    if (id == ActionCommandId::Comment)
        return;
    // The text the command itself used: its argument is substituted once in
    // the step, by whichever of the handler, the condition and this report
    // asks first.
    const Stringy& substituted = SubstituteStepArgument(*context, command->Argument()).text;
    ActionNotification notification;
    notification.flag = success ? 1 : 0;
    notification.line = currentLine;
    notification.commandId = id;
    notification.time = stepStopwatch.Elapsed();
    notification.depth = displayDepth;
    try {
        notification.text.assign(substituted.CStr(), substituted.Length());
        std::string& detail = notification.detail;
        detail = ProgressText(id);
        if (ShowsEvaluation(id)) {
            detail += " ";
            detail += command->Argument().CStr();
            detail += " (Evaluated : " + notification.text + ")";
        } else if (!notification.text.empty()) {
            detail += ' ';
            detail += notification.text;
        }
        detail += ".";
    } catch (const std::bad_alloc&) {
        // A text too large to be shown twice more is left out of the row;
        // the command's own log line holds it.
        notification.text.clear();
        notification.text.shrink_to_fit();
        notification.detail = std::string(ProgressText(id)) + ".";
    }
    PostNotification(std::move(notification));
    stepStopwatch.Start();
}

void DebugActionEvaluator::PostDebugEvent(int32_t event, uint16_t eventFlag, const char* text) {
    ActionNotification notification;
    notification.kind = 2;
    notification.flag = 1;
    notification.line = static_cast<uint16_t>(currentLine + 1);
    notification.event = event;
    notification.eventFlag = eventFlag;
    notification.text = text;
    notification.depth = displayDepth;
    PostNotification(notification);
    Output(text, 1);
}

bool DebugActionEvaluator::CheckBreakpoint() {
    runStopwatch.Stop();
    bool hit = IsBreakpoint(currentLine);
    if (hit)
        PostDebugEvent(1, 0, "Breakpoint reached.");
    runStopwatch.Start();
    return hit;
}

bool DebugActionEvaluator::AskPaused() {
    if (quiet || !callback)
        return false;
    try {
        return callback->Paused(currentLine, runStopwatch.Elapsed());
    } catch (...) {
        return false;
    }
}

void DebugActionEvaluator::ReportFinished() {
    if (quiet || !callback)
        return;
    ActionRunResult result;
    result.success = runState == 3;
    {
        ScopedLock lock = AcquireLock(reportLock.Section());
        result.notifications = notifications;
    }
    result.results = results;
    result.elapsed = runStopwatch.Elapsed();
    try {
        callback->Finished(result);
    } catch (...) {
    }
}

void DebugActionEvaluator::AddResult(int32_t kind, const std::string& text, uint16_t line) {
    ActionResultItem item;
    item.kind = kind;
    item.text = text;
    item.line = line;
    results.push_back(item);
    runState = 2;
}

void DebugActionEvaluator::AddBreakpoint(uint16_t line) {
    ScopedLock lock = AcquireLock(modeLock.Section());
    breakpoints.push_back(line);
    std::sort(breakpoints.begin(), breakpoints.end());
    breakpoints.erase(std::unique(breakpoints.begin(), breakpoints.end()), breakpoints.end());
}

void DebugActionEvaluator::RemoveBreakpoint(uint16_t line) {
    ScopedLock lock = AcquireLock(modeLock.Section());
    breakpoints.erase(std::remove(breakpoints.begin(), breakpoints.end(), line), breakpoints.end());
}

void DebugActionEvaluator::ClearBreakpoints() {
    ScopedLock lock = AcquireLock(modeLock.Section());
    breakpoints.clear();
}

bool DebugActionEvaluator::IsBreakpoint(uint16_t line) {
    ScopedLock lock = AcquireLock(modeLock.Section());
    for (uint16_t breakpoint : breakpoints) {
        if (breakpoint == line)
            return true;
        if (breakpoint > line)
            break;
    }
    return false;
}

void DebugActionEvaluator::Pause() {
    SetMode(1);
    PostDebugEvent(3, 0, "Execution paused.");
}

bool DebugActionEvaluator::Continue() {
    {
        ScopedLock lock = AcquireLock(modeLock.Section());
        if (mode != 1)
            return false;
        mode = 0;
    }
    PostDebugEvent(4, 1, "Execution continued.");
    return true;
}

bool DebugActionEvaluator::Step() {
    {
        ScopedLock lock = AcquireLock(modeLock.Section());
        if (mode != 1)
            return false;
        mode = 2;
    }
    PostDebugEvent(2, 1, "Execution stepped.");
    return true;
}

void DebugActionEvaluator::Stop() {
    SetMode(3);
    PostDebugEvent(5, 0, "Execution stopped.");
}

int32_t DebugActionEvaluator::GetMode() {
    ScopedLock lock = AcquireLock(modeLock.Section());
    return mode;
}

void DebugActionEvaluator::SetMode(int32_t newMode) {
    ScopedLock lock = AcquireLock(modeLock.Section());
    mode = newMode;
}
