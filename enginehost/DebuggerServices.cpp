#include "enginehost/DebuggerServices.h"

#include "enginehost/ClientStorage.h"
#include "foundation/Windows.h"
#include "foundation/WindowsError.h"

static_assert(sizeof(OSVERSIONINFOA) == 148, "the version record of the debugger");

OSVERSIONINFOA GetOsVersionInfo() {
    OSVERSIONINFOA info = {};
    info.dwOSVersionInfoSize = sizeof info;
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    CheckWin32(GetVersionExA(&info));
#pragma GCC diagnostic pop
    return info;
}

void RemoveDataSubfolderTree(const FileLocation& location) {
    RemoveDataSubfolder(location);
}
