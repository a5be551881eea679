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
#include "foundation/WindowsError.h"

#include <algorithm>

namespace {

class SystemPlatform : public ActionRunPlatform {
public:
    void Sleep(uint32_t milliseconds) override { ::Sleep(milliseconds); }
    void SleepUnlessStopped(uint32_t milliseconds, void* stopEvent) override {
        if (stopEvent)
            WaitForSingleObject(static_cast<HANDLE>(stopEvent), milliseconds);
        else
            ::Sleep(milliseconds);
    }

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

void ActionRunPlatform::SleepUnlessStopped(uint32_t milliseconds, void*) {
    Sleep(milliseconds);
}

std::shared_ptr<ActionRunSignal> ActionRunPlatform::MakeRunSignal() {
    return std::make_shared<ActionRunSignal>();
}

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
    // A worker still running is given its bound and then left to end on
    // its own; it touches nothing of this evaluator.
    EndWorker();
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
    if (runActive || (runState != ::RunState::Idle && !runEnded))
        return false;
    workerDone = 1;
    resetFailure.clear();
    // A signal that cannot be made fails the run that it was made for, as a
    // command object that cannot be prepared does.
    std::shared_ptr<ActionRunSignal> signal;
    try {
        signal = platform->MakeRunSignal();
    } catch (...) {
        resetFailure = "The run's stop signal could not be made: " + DescribeCurrentException() + ".";
    }
    {
        ScopedLock lock = AcquireLock(modeLock.Section());
        mode = DebugMode::Run;
        controlEvents.clear();
        runSignal = std::move(signal);
    }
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
    try {
        command->Reset();
    } catch (...) {
        if (resetFailure.empty())
            resetFailure = "The run could not be prepared: " + DescribeCurrentException() + ".";
    }
    pauseReported = false;
    runEnded = false;
    runState = ::RunState::Idle;
    try {
        const FileLocation& data = GetDataFolder();
        CreateFolderQuietly(data.Child("__Download"));
        CreateFolderQuietly(data.Child("__Global"));
        CreateFolderQuietly(data.Child("__Global").Child("__Download"));
    } catch (...) {
    }
    return true;
}

namespace {

// Sets a flag for the length of a run.
struct ActiveRun {
    std::atomic<bool>& active;
    explicit ActiveRun(std::atomic<bool>& flag) : active(flag) { active = true; }
    ~ActiveRun() { active = false; }
};

} // namespace

RunState DebugActionEvaluator::Run() {
    if (runState != ::RunState::Idle || runActive)
        return ::RunState::Idle;
    ActiveRun activeRun(runActive);
    try {
        return RunBody();
    } catch (...) {
        FailRun(DescribeCurrentException());
        return runState;
    }
}

RunState DebugActionEvaluator::ParseOnly() {
    if (runState != ::RunState::Idle || runActive)
        return ::RunState::Idle;
    ActiveRun activeRun(runActive);
    try {
        return ParseBody();
    } catch (...) {
        FailRun(DescribeCurrentException());
        return runState;
    }
}

unsigned __stdcall DebugActionEvaluator::RunThread(void* evaluator) {
    try {
        return static_cast<unsigned>(static_cast<DebugActionEvaluator*>(evaluator)->Run());
    } catch (...) {
        return static_cast<unsigned>(::RunState::Failed);
    }
}

unsigned __stdcall DebugActionEvaluator::ParseThread(void* evaluator) {
    try {
        return static_cast<unsigned>(static_cast<DebugActionEvaluator*>(evaluator)->ParseOnly());
    } catch (...) {
        return static_cast<unsigned>(::RunState::Failed);
    }
}

void DebugActionEvaluator::FailRun(const std::string& failure) {
    try {
        if (!runEnded)
            EndRun();
        AddResult(ResultKind::CommandFailure, "The run failed: " + failure, currentLine);
        ReportFinished();
    } catch (...) {
        runState = ::RunState::Failed;
        runEnded = true;
    }
}

RunState DebugActionEvaluator::RunBody() {
    if (!HoldsEvaluatorLock(this)) {
        Output("Waiting for evaluator lock...", OutputKind::LockMessage);
        // Shared with the other processes that run actions in the same folder.
        FileLocation sharedFolder = command->DataFolder();
        try {
            if (sharedFolder.IsEmpty())
                sharedFolder = GetDataFolder();
        } catch (...) {
        }
        if (!WaitForEvaluatorLock([&] { return TryTakeEvaluatorLock(this, sharedFolder); }, *platform, StopEvent(),
                                  [this] { return GetMode() == DebugMode::Stop; })) {
            if (GetMode() == DebugMode::Stop)
                return EndStoppedWait();
            AddResult(ResultKind::LockFailure, "Failed to lock evaluator.", 0);
            runEnded = true;
            ReportFinished();
            return runState;
        }
        Output("Evaluator lock established!", OutputKind::LockMessage);
    }
    // The folder the run finds now, once no other run of the process can
    // change it, is set back however the run ends (EndRun).
    runFolder.emplace();
    {
        // Workers started from now on watch this run's stop signal.
        ScopedLock lock = AcquireLock(modeLock.Section());
        SetCurrentRunSignal(runSignal);
    }
    // Under the evaluator lock, so another evaluator's run never loses its
    // staged files to this one.
    try {
        ActionShellCommand::ClearStageFolder();
    } catch (...) {
    }
    if (!command->DataFolder().IsEmpty())
        CreateFolderQuietly(DownloadFolder(command->DataFolder()));
    try {
        SetCurrentDirectoryA(GetDataFolder().CStr());
    } catch (...) {
    }

    SetStatus("Running action...", true);
    runState = ::RunState::Running;
    runStopwatch.Reset();
    runStopwatch.Start();
    if (!resetFailure.empty()) {
        AddResult(ResultKind::CommandFailure, resetFailure, 0);
    } else if (script.Length() > 0) {
        if (RunPrePass())
            PrefetchAll();
    } else {
        CompleteRun();
    }
    currentLine = 0;
    while (runState == ::RunState::Running && GetMode() != DebugMode::Stop) {
        PostControlEvents();
        if (workerDone == 0) {
            platform->SleepUnlessStopped(100, StopEvent());
            // A stopped run's worker ends on the stop signal: the end of the
            // run takes it, and its stopped wait is no failure of the command.
            if (GetMode() == DebugMode::Stop)
                continue;
            PollWorker();
            continue;
        }
        RunSteps();
        // The script is exhausted, or "restart" or "shutdown" ended the run
        // (finished) and its end carries them out.
        const bool ended = runState == ::RunState::Finished ||
                           (runState == ::RunState::Running && script.Length() == 0 && !pausedWhile);
        if (ended && workerDone == 1 && GetMode() != DebugMode::Stop)
            CompleteRun();
    }
    EndRun();
    ReportFinished();
    return runState;
}

RunState DebugActionEvaluator::EndStoppedWait() {
    // Stopped, not failed: the run ends as any stopped run does.
    runState = ::RunState::Finished;
    PostControlEvents();
    runEnded = true;
    ReportFinished();
    return runState;
}

RunState DebugActionEvaluator::ParseBody() {
    runState = ::RunState::Running;
    runStopwatch.Reset();
    runStopwatch.Start();
    if (script.Length() > 0) {
        if (RunPrePass())
            runState = ::RunState::Finished;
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
        AddResult(ResultKind::SyntaxError, error.Message(), error.Line());
        return false;
    }
}

void DebugActionEvaluator::RunSteps() {
    while (script.Length() > 0 || pausedWhile) {
        PostControlEvents();
        DebugMode now = GetMode();
        if (now == DebugMode::Stop)
            return;
        if (now == DebugMode::Paused) {
            if (!pauseReported) {
                runStopwatch.Stop();
                pauseReported = true;
                if (!AskPaused()) {
                    Continue();
                    continue;
                }
            }
            platform->SleepUnlessStopped(1000, StopEvent());
            continue;
        }
        if (pauseReported) {
            pauseReported = false;
            runStopwatch.Start();
        } else if (now == DebugMode::Step) {
            Pause();
            continue;
        } else if (CheckBreakpoint()) {
            if (currentLine != lastBreakpointLine) {
                SetMode(DebugMode::Paused);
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
        if (runState != ::RunState::Running || workerDone == 0)
            return;
    }
}

void DebugActionEvaluator::RunOneStep() {
    Output("Waiting for evaluator lock...", OutputKind::LockMessage);
    if (!WaitForEvaluatorLock([this] { return TryBeginStep(this); }, *platform, StopEvent(),
                              [this] { return GetMode() == DebugMode::Stop; })) {
        // A stopped wait ends the run as stopped, with nothing failed.
        if (GetMode() != DebugMode::Stop)
            AddResult(ResultKind::LockFailure, "Failed to lock evaluator.", 0);
        return;
    }
    struct StepEnd {
        ~StepEnd() { EndStep(); }
    } stepEnd;
    Output("Evaluator lock established!", OutputKind::LockMessage);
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
        if (command->CommandId() == ActionCommandId::Unsubscribe && runFolder && runFolder->HasSaved())
            runFolder->Restore();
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
        AddResult(ResultKind::CommandFailure, text, currentLine);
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
                AddResult(ResultKind::CommandFailure, context->TakeFailureText(), currentLine);
        } else if (id == ActionCommandId::ContinueIf) {
            AddResult(ResultKind::CommandFailure, "Continue if evaluated false.", currentLine);
        } else {
            AddResult(ResultKind::CommandFailure, "An unknown error occured.", currentLine);
        }
        currentLine = static_cast<uint16_t>(currentLine + bodyLines);
        return;
    }
    if (id == ActionCommandId::Restart || id == ActionCommandId::Shutdown) {
        runState = ::RunState::Finished;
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
    workerDone = 1;
    // The completion step runs on this thread outside any command handler:
    // whatever it throws fails the command here.
    bool completed = false;
    std::string failure;
    try {
        completed = state == WorkerState::Ended && command->Finish();
    } catch (...) {
        failure = DescribeCurrentException();
    }
    if (completed)
        return;
    std::string text = context->HasFailure() ? context->TakeFailureText()
                       : failure.empty()
                           ? "Unhandled error occured while waiting for thread completion."
                           : "Unhandled error occured while waiting for thread completion: " + failure + ".";
    AddResult(ResultKind::CommandFailure, text, currentLine);
}

void DebugActionEvaluator::ReportConditionFailure() {
    AddResult(ResultKind::ConditionFailure, ConditionFailureText(*context, command->Argument(), command->Words()),
              currentLine);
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
    if (runState != ::RunState::Running && runState != ::RunState::Finished)
        return;
    if (IsRestartPending() && callback) {
        try {
            callback->ShowPendingRestart();
        } catch (...) {
        }
    }
    uint32_t id = command->CommandId();
    if (id == ActionCommandId::Restart || id == ActionCommandId::Shutdown) {
        runState = ::RunState::Running;
        Restart(id == ActionCommandId::Shutdown);
        if (runState != ::RunState::Running)
            return;
    }
    runState = ::RunState::Finished;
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
        for (uint64_t i = 0; i < ticks && GetMode() != DebugMode::Stop; ++i) {
            PostControlEvents();
            platform->Sleep(100);
        }
        while (GetMode() == DebugMode::Paused) {
            PostControlEvents();
            platform->Sleep(100);
        }
        PostControlEvents();
        workerDone = 1;
    }
    if (GetMode() == DebugMode::Stop)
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
        AddResult(ResultKind::CommandFailure, failure, currentLine);
}

void DebugActionEvaluator::EndRun() {
    runEnded = true;
    script = Stringy();
    if (GetMode() == DebugMode::Stop && runState == ::RunState::Running)
        runState = ::RunState::Finished;
    EndWorker();
    PostControlEvents();
    {
        ScopedLock lock = AcquireLock(modeLock.Section());
        if (CurrentRunSignal() == runSignal)
            SetCurrentRunSignal(nullptr);
    }
    runFolder.reset();
    ReleaseEvaluatorLock(this);
}

void DebugActionEvaluator::EndWorker() {
    if (!workerThread)
        return;
    HANDLE thread = static_cast<HANDLE>(workerThread);
    workerThread = nullptr;
    workerDone = 1;
    std::shared_ptr<ActionRunSignal> signal;
    {
        ScopedLock lock = AcquireLock(modeLock.Section());
        signal = runSignal;
    }
    if (signal)
        signal->Raise();
    if (WaitForSingleObject(thread, WorkerStopMilliseconds) != WAIT_OBJECT_0 && signal)
        signal->HandOverLock(this);
    CloseHandle(thread);
}

void* DebugActionEvaluator::StopEvent() {
    ScopedLock lock = AcquireLock(modeLock.Section());
    return runSignal ? runSignal->Event() : nullptr;
}

void DebugActionEvaluator::PostControlEvents() {
    std::vector<ControlEvent> events;
    {
        ScopedLock lock = AcquireLock(modeLock.Section());
        events.swap(controlEvents);
    }
    for (const ControlEvent& event : events)
        PostDebugEvent(event.event, event.eventFlag, event.text);
}

void DebugActionEvaluator::QueueControlEvent(DebugEvent event, uint16_t eventFlag, const char* text) {
    controlEvents.push_back(ControlEvent{event, eventFlag, text});
}

void DebugActionEvaluator::Output(const std::string& text, OutputKind kind) {
    if (quiet || !callback)
        return;
    try {
        callback->Output(text, static_cast<int32_t>(kind));
    } catch (...) {
    }
}

void DebugActionEvaluator::SetStatus(const std::string& text, bool echo) {
    status = text;
    FlushNotifications();
    if (echo)
        Output(text, OutputKind::StatusLine);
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
    uint16_t line = runState == ::RunState::Idle ? static_cast<uint16_t>(currentLine - 1) : currentLine.load();
    try {
        ScopedLock lock = AcquireLock(reportLock.Section());
        callback->Notify(status, line, runState == ::RunState::Idle, notifications, runStopwatch.Elapsed());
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

void DebugActionEvaluator::PostDebugEvent(DebugEvent event, uint16_t eventFlag, const char* text) {
    ActionNotification notification;
    notification.kind = static_cast<int32_t>(NotificationKind::DebugEvent);
    notification.flag = 1;
    notification.line = static_cast<uint16_t>(currentLine + 1);
    notification.event = static_cast<int32_t>(event);
    notification.eventFlag = eventFlag;
    notification.text = text;
    notification.depth = displayDepth;
    PostNotification(notification);
    Output(text, OutputKind::DebugEvent);
}

bool DebugActionEvaluator::CheckBreakpoint() {
    runStopwatch.Stop();
    bool hit = IsBreakpoint(currentLine);
    if (hit)
        PostDebugEvent(DebugEvent::BreakpointReached, 0, "Breakpoint reached.");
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
    result.success = runState == ::RunState::Finished;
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

void DebugActionEvaluator::AddResult(ResultKind kind, const std::string& text, uint16_t line) {
    ActionResultItem item;
    item.kind = static_cast<int32_t>(kind);
    item.text = text;
    item.line = line;
    results.push_back(item);
    runState = ::RunState::Failed;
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

void DebugActionEvaluator::SetBreakpoints(std::vector<uint16_t> lines) {
    std::sort(lines.begin(), lines.end());
    lines.erase(std::unique(lines.begin(), lines.end()), lines.end());
    ScopedLock lock = AcquireLock(modeLock.Section());
    breakpoints.swap(lines);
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
    ScopedLock lock = AcquireLock(modeLock.Section());
    if (mode == DebugMode::Stop)
        return;
    mode = DebugMode::Paused;
    QueueControlEvent(DebugEvent::Paused, 0, "Execution paused.");
}

bool DebugActionEvaluator::Continue() {
    ScopedLock lock = AcquireLock(modeLock.Section());
    if (mode != DebugMode::Paused)
        return false;
    mode = DebugMode::Run;
    QueueControlEvent(DebugEvent::Continued, 1, "Execution continued.");
    return true;
}

bool DebugActionEvaluator::Step() {
    ScopedLock lock = AcquireLock(modeLock.Section());
    if (mode != DebugMode::Paused)
        return false;
    mode = DebugMode::Step;
    QueueControlEvent(DebugEvent::Stepped, 1, "Execution stepped.");
    return true;
}

void DebugActionEvaluator::Stop() {
    ScopedLock lock = AcquireLock(modeLock.Section());
    mode = DebugMode::Stop;
    QueueControlEvent(DebugEvent::Stopped, 0, "Execution stopped.");
    if (runSignal)
        runSignal->Raise();
}

DebugMode DebugActionEvaluator::GetMode() {
    ScopedLock lock = AcquireLock(modeLock.Section());
    return mode;
}

void DebugActionEvaluator::SetMode(DebugMode newMode) {
    ScopedLock lock = AcquireLock(modeLock.Section());
    if (mode != DebugMode::Stop)
        mode = newMode;
}
