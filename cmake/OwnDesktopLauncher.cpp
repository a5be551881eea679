// Runs a program on a desktop of its own and returns the program's exit code.
// Wine starts the desktop's process from here, with this process's display,
// so the program's windows do not depend on the prefix's default desktop
// (which another program may have started without a display).
#include "foundation/Windows.h"

#include <cstdio>
#include <string>

int main() {
    // The command line after this program's own name, as given.
    const char* rest = GetCommandLineA();
    bool quoted = *rest == '"';
    for (++rest; *rest && (quoted ? *rest != '"' : *rest != ' ' && *rest != '\t'); ++rest) {
    }
    if (quoted && *rest)
        ++rest;
    while (*rest == ' ' || *rest == '\t')
        ++rest;
    if (!*rest) {
        std::fprintf(stderr, "usage: OwnDesktopLauncher program [arguments]\n");
        return 2;
    }
    std::string name = "KveOwnDesktop" + std::to_string(GetCurrentProcessId());
    HDESK desktop = CreateDesktopA(name.c_str(), nullptr, nullptr, 0, GENERIC_ALL, nullptr);
    if (!desktop) {
        std::fprintf(stderr, "CreateDesktop failed: %lu\n", GetLastError());
        return 2;
    }
    std::string commandLine = rest;
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    startup.lpDesktop = &name[0];
    PROCESS_INFORMATION process = {};
    if (!CreateProcessA(nullptr, &commandLine[0], nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup, &process)) {
        std::fprintf(stderr, "CreateProcess failed: %lu\n", GetLastError());
        return 2;
    }
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD code = 1;
    GetExitCodeProcess(process.hProcess, &code);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    CloseDesktop(desktop);
    return static_cast<int>(code);
}
