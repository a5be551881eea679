#include "action/ActionProcesses.h"

#include "foundation/Windows.h"

#include <process.h>
#include <vector>

bool StartActionWorker(ActionWorkerProcedure procedure, void* argument, void** threadSlot) {
    const uintptr_t thread = _beginthreadex(nullptr, 1048576, procedure, argument, 0, nullptr);
    if (thread == 0)
        return false;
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
    while (true) {
        const DWORD result = WaitForSingleObject(process, 1000);
        if (result == WAIT_OBJECT_0)
            return 0;
        if (result != WAIT_TIMEOUT) {
            const DWORD error = GetLastError();
            return error == 0 ? -1 : static_cast<int32_t>(error);
        }
    }
}

void CloseActionHandle(void* handle) {
    if (handle)
        CloseHandle(handle);
}
