#include "action/ActionProcesses.h"

#include "foundation/Windows.h"
#include "foundation/WindowsError.h"

#include <process.h>
#include <vector>

namespace {

std::mutex currentSignalMutex;
std::shared_ptr<ActionRunSignal> currentSignal;

// The run signal of the worker running on this thread.
thread_local ActionRunSignal* workerSignal = nullptr;

// Handed to the worker's thread, which frees it when the procedure returns.
struct WorkerLaunch {
    ActionWorkerProcedure procedure;
    void* argument;
    std::shared_ptr<ActionRunSignal> signal;
};

unsigned __stdcall RunWorker(void* argument) {
    std::unique_ptr<WorkerLaunch> launch(static_cast<WorkerLaunch*>(argument));
    workerSignal = launch->signal.get();
    unsigned code = static_cast<unsigned>(-1);
    try {
        code = launch->procedure(launch->argument);
    } catch (...) {
    }
    workerSignal = nullptr;
    if (launch->signal)
        launch->signal->WorkerEnded();
    return code;
}

} // namespace

ActionRunSignal::ActionRunSignal() : event(CreateEventA(nullptr, TRUE, FALSE, nullptr)) {
    if (!event)
        throw Windows::Error(GetLastError());
}

ActionRunSignal::~ActionRunSignal() {
    CloseHandle(event);
}

void ActionRunSignal::Raise() {
    SetEvent(event);
}

bool ActionRunSignal::IsRaised() const {
    return WaitForSingleObject(event, 0) == WAIT_OBJECT_0;
}

void ActionRunSignal::WorkerStarted() {
    std::lock_guard<std::mutex> lock(mutex);
    ++liveWorkers;
}

void ActionRunSignal::WorkerEnded() {
    bool release = false;
    {
        std::lock_guard<std::mutex> lock(mutex);
        release = --liveWorkers == 0 && lockHandedOver;
    }
    if (release)
        ReleaseEvaluatorLock(this);
}

void ActionRunSignal::HandOverLock(const ActionRunView* holder) {
    if (!HoldsEvaluatorLock(holder))
        return;
    SetEvaluatorLockOwner(this);
    bool release = false;
    {
        std::lock_guard<std::mutex> lock(mutex);
        lockHandedOver = true;
        release = liveWorkers == 0;
    }
    if (release)
        ReleaseEvaluatorLock(this);
}

void SetCurrentRunSignal(std::shared_ptr<ActionRunSignal> signal) {
    std::lock_guard<std::mutex> lock(currentSignalMutex);
    currentSignal = std::move(signal);
}

std::shared_ptr<ActionRunSignal> CurrentRunSignal() {
    std::lock_guard<std::mutex> lock(currentSignalMutex);
    return currentSignal;
}

bool ActionWorkerStopRequested() {
    return workerSignal && workerSignal->IsRaised();
}

void* ActionWorkerStopEvent() {
    return workerSignal ? workerSignal->Event() : nullptr;
}

bool StartActionWorker(ActionWorkerProcedure procedure, void* argument, void** threadSlot) {
    std::unique_ptr<WorkerLaunch> launch(new WorkerLaunch{procedure, argument, CurrentRunSignal()});
    if (launch->signal)
        launch->signal->WorkerStarted();
    const uintptr_t thread = _beginthreadex(nullptr, 1048576, &RunWorker, launch.get(), 0, nullptr);
    if (thread == 0) {
        if (launch->signal)
            launch->signal->WorkerEnded();
        return false;
    }
    launch.release();
    *threadSlot = reinterpret_cast<void*>(thread);
    return true;
}

bool StartActionProcess(const std::string& commandLine, uint32_t creationFlags, bool hidden, void*& process) {
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    if (hidden) {
        startup.dwFlags = STARTF_USESHOWWINDOW;
        startup.wShowWindow = SW_HIDE;
    }
    std::vector<char> line(commandLine.begin(), commandLine.end());
    line.push_back('\0');
    PROCESS_INFORMATION created = {};
    if (!CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, creationFlags, nullptr, nullptr, &startup,
                        &created))
        return false;
    CloseHandle(created.hThread);
    process = created.hProcess;
    return true;
}

int32_t WaitForActionProcess(void* process) {
    HANDLE handles[2] = {static_cast<HANDLE>(process), static_cast<HANDLE>(ActionWorkerStopEvent())};
    const DWORD count = handles[1] ? 2 : 1;
    while (true) {
        const DWORD result = WaitForMultipleObjects(count, handles, FALSE, 1000);
        if (result == WAIT_OBJECT_0)
            return 0;
        if (count == 2 && result == WAIT_OBJECT_0 + 1)
            return WorkerStoppedStatus;
        if (result != WAIT_TIMEOUT) {
            const DWORD error = GetLastError();
            return error == 0 ? -1 : static_cast<int32_t>(error);
        }
    }
}

std::string InterpreterCommandLine(const std::string& text) {
    std::vector<char> buffer(32768);
    const DWORD length = GetEnvironmentVariableA("ComSpec", buffer.data(), static_cast<DWORD>(buffer.size()));
    std::string interpreter = length > 0 && length < buffer.size() ? std::string(buffer.data(), length) : "cmd.exe";
    if (interpreter.find(' ') != std::string::npos)
        interpreter = "\"" + interpreter + "\"";
    return interpreter + " /c " + text;
}

void CloseActionHandle(void* handle) {
    if (handle)
        CloseHandle(handle);
}
