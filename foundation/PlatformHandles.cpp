#include "foundation/PlatformHandles.h"

#include "foundation/Windows.h"
#include "foundation/WindowsError.h"

void CloseHandleUnlessInvalid(void* handle) noexcept {
    if (handle != INVALID_HANDLE_VALUE)
        CloseHandle(handle);
}

static_assert(sizeof(OSVERSIONINFOA) == 148, "the ANSI version record");

bool IsWindowsVersionAtLeast(unsigned major, unsigned minor) {
    OSVERSIONINFOA version = {};
    version.dwOSVersionInfoSize = sizeof version;
    CheckWin32(GetVersionExA(&version));
    return version.dwMajorVersion > major || (version.dwMajorVersion == major && version.dwMinorVersion >= minor);
}
