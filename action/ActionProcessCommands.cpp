// The process and shell commands of ActionShellCommand: "run" and its forms
// start a program and go on, "wait" and its forms, "dos", "script" and
// "script64" run on a worker thread, "open" and "browse to" go to the shell.
#include "action/ActionCommandState.h"
#include "action/ActionProcesses.h"
#include "action/ActionShellCommand.h"
#include "foundation/Windows.h"
#include "foundation/Wow64RedirectionGuard.h"

#include <shellapi.h>

namespace {

std::string Text(const Stringy& text) {
    return std::string(text.CStr(), text.Length());
}

// Handed by a handler to its worker, which frees it as soon as it has read it.
struct ProcessLaunch {
    uint32_t creationFlags;
    bool hidden;
    bool disableWow64Redirection;
};

// Runs commandLine as launch says and waits for it; the worker status.
int32_t RunAndWait(const std::string& commandLine, const ProcessLaunch& launch, bool keepExitCode) {
    ActionCommandState& state = ActionCommandState::Instance();
    int32_t status = 0;
    {
        Wow64RedirectionGuard guard(launch.disableWow64Redirection);
        void* process = nullptr;
        if (StartActionProcess(commandLine, launch.creationFlags, launch.hidden, process)) {
            status = WaitForActionProcess(process);
            DWORD exitCode = 0;
            if (status == 0 && keepExitCode && GetExitCodeProcess(process, &exitCode)) {
                state.processExitCode = static_cast<int32_t>(exitCode);
                state.exitCodeValid = true;
            }
            CloseActionHandle(process);
        } else {
            status = static_cast<int32_t>(GetLastError());
        }
    }
    return ActionCommandState::WorkerStatusOf(status);
}

unsigned __stdcall WaitWorker(void* argument) {
    ActionCommandState& state = ActionCommandState::Instance();
    try {
        const ProcessLaunch launch = *static_cast<ProcessLaunch*>(argument);
        delete static_cast<ProcessLaunch*>(argument);
        state.workerStatus = RunAndWait(Text(state.commandText), launch, true);
    } catch (...) {
        state.workerStatus = -1;
    }
    return static_cast<unsigned>(state.workerStatus);
}

unsigned __stdcall ScriptWorker(void* argument) {
    ActionCommandState& state = ActionCommandState::Instance();
    try {
        const ProcessLaunch launch = *static_cast<ProcessLaunch*>(argument);
        delete static_cast<ProcessLaunch*>(argument);
        state.workerStatus = RunAndWait("wscript \"" + Text(state.commandText) + "\"", launch, false);
    } catch (...) {
        state.workerStatus = -1;
    }
    return static_cast<unsigned>(state.workerStatus);
}

// The argument is non-null when Wow64 redirection is to be off. The command
// interpreter runs the text as the C runtime's system would run it, as a
// process of its own, so that the wait also watches the run's stop signal;
// the interpreter's exit code is ignored.
unsigned __stdcall DosWorker(void* argument) {
    ActionCommandState& state = ActionCommandState::Instance();
    try {
        int32_t status = 0;
        {
            Wow64RedirectionGuard guard(argument != nullptr);
            void* process = nullptr;
            if (StartActionProcess(InterpreterCommandLine(Text(state.commandText)), 0, false, process)) {
                status = WaitForActionProcess(process);
                CloseActionHandle(process);
            } else {
                const DWORD error = GetLastError();
                status = error == 0 ? -1 : static_cast<int32_t>(error);
            }
        }
        state.workerStatus = ActionCommandState::WorkerStatusOf(status);
    } catch (...) {
        state.workerStatus = -1;
    }
    return 0;
}

const char* ShellExecuteMessage(intptr_t result) {
    switch (result) {
    case 2:
        return "The specified file was not found.";
    case 3:
        return "The specified path was not found.";
    case 5:
        return "The operating system denied access to the specified file.";
    case 8:
        return "There was not enough memory to complete the operation.";
    case 11:
        return "The executable file is invalid (non-Win32\xAE executable or error in executable image).";
    case 26:
        return "A sharing violation occurred.";
    case 27:
        return "The file name association is incomplete or invalid.";
    case 28:
        return "The DDE transaction could not be completed because the request timed out.";
    case 29:
        return "The DDE transaction failed.";
    case 30:
        return "The DDE transaction could not be completed because other DDE transactions were being processed.";
    case 31:
        return "There is no application associated with the given file name extension.";
    case 32:
        return "The specified dynamic-link library was not found.";
    default:
        return "Unknown Error.";
    }
}

uint32_t LowPriority(bool low) {
    return low ? IDLE_PRIORITY_CLASS : 0;
}

} // namespace

bool ActionShellCommand::RunCommand(uint32_t creationFlags, bool hidden) {
    std::string text;
    if (!SubstitutedArgument(text))
        return false;
    bool created = false;
    {
        Wow64RedirectionGuard guard(disableWow64Redirection);
        void* process = nullptr;
        created = StartActionProcess(text, creationFlags | LowPriority(lowPriorityLaunch), hidden, process);
        CloseActionHandle(process);
    }
    if (!created) {
        Fail("Process creation failed", text);
        return false;
    }
    LogSucceeded(text);
    return true;
}

bool ActionShellCommand::WaitCommand(void** threadSlot, uint32_t creationFlags, bool hidden) {
    ActionCommandState& state = ActionCommandState::Instance();
    state.workerStatus = 0;
    state.exitCodeValid = false;
    std::string text;
    if (!SubstitutedArgument(text))
        return false;
    state.commandText = Stringy(text.c_str(), static_cast<uint32_t>(text.size()));
    ProcessLaunch* launch =
        new ProcessLaunch{creationFlags | LowPriority(lowPriorityLaunch), hidden, disableWow64Redirection};
    if (!StartActionWorker(&WaitWorker, launch, threadSlot)) {
        delete launch;
        Fail("Thread creation failed", text);
        return false;
    }
    return true;
}

bool ActionShellCommand::DosCommand(void** threadSlot) {
    ActionCommandState& state = ActionCommandState::Instance();
    state.workerStatus = 0;
    std::string text;
    if (!SubstitutedArgument(text))
        return false;
    state.commandText = Stringy(text.c_str(), static_cast<uint32_t>(text.size()));
    if (!StartActionWorker(&DosWorker, disableWow64Redirection ? &state : nullptr, threadSlot)) {
        Fail("Thread creation failed", text);
        return false;
    }
    return true;
}

bool ActionShellCommand::ScriptCommand(void** threadSlot, bool disableWow64) {
    ActionCommandState& state = ActionCommandState::Instance();
    state.workerStatus = 0;
    std::string text;
    if (!SubstitutedArgument(text))
        return false;
    ProcessLaunch* launch = new ProcessLaunch{LowPriority(lowPriorityLaunch), false, disableWow64};
    state.commandText = Stringy(text.c_str(), static_cast<uint32_t>(text.size()));
    if (!StartActionWorker(&ScriptWorker, launch, threadSlot)) {
        delete launch;
        Fail("Thread creation failed", text);
        return false;
    }
    return true;
}

bool ActionShellCommand::OpenCommand() {
    const std::string folder = dataFolder.ToStdString();
    std::string text;
    if (!SubstitutedArgument(text))
        return false;
    intptr_t result = 0;
    {
        Wow64RedirectionGuard guard(disableWow64Redirection);
        result = reinterpret_cast<intptr_t>(ShellExecuteA(nullptr, "open", text.c_str(), nullptr,
                                                          folder.empty() ? nullptr : folder.c_str(), SW_SHOWNORMAL));
    }
    if (result > 32) {
        LogSucceeded(text);
        return true;
    }
    Fail(ShellExecuteMessage(result), text);
    return false;
}

bool ActionShellCommand::WaitCompletion() {
    ActionCommandState& state = ActionCommandState::Instance();
    const std::string text = Text(state.commandText);
    if (state.workerStatus != 0) {
        Fail("Thread execution failed", text);
        return false;
    }
    lastExitCode = state.processExitCode;
    lastExitCodeValid = state.exitCodeValid;
    if (!lastExitCodeValid)
        LogSucceeded(text);
    else
        LogSucceededWithNote("Exit Code=" + std::to_string(lastExitCode), text);
    return true;
}

bool ActionShellCommand::WorkerCompletion() {
    ActionCommandState& state = ActionCommandState::Instance();
    const std::string text = Text(state.commandText);
    if (state.workerStatus != 0) {
        Fail("Thread execution failed", text);
        return false;
    }
    LogSucceeded(text);
    return true;
}
