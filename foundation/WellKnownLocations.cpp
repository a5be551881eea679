#include "foundation/WellKnownLocations.h"

#include "foundation/Windows.h"

#include <vector>

namespace {

const uint32_t largestPathBuffer = 0x8000;

} // namespace

FileLocation ModuleFileLocation(Windows::ModuleHandle module, uint32_t firstCapacity) {
    std::vector<char> buffer(firstCapacity < 2 ? 2 : firstCapacity);
    for (;;) {
        DWORD size = static_cast<DWORD>(buffer.size());
        DWORD result = GetModuleFileNameA(module, buffer.data(), size);
        if (result == 0)
            ThrowLastError();
        // A result that fills the whole buffer is a path cut off.
        if (result < size)
            return FileLocation(buffer.data(), result);
        if (size >= largestPathBuffer)
            Windows::ThrowWindowsError(Windows::Error(ERROR_INSUFFICIENT_BUFFER));
        buffer.resize(size * 2 > largestPathBuffer ? largestPathBuffer : size * 2);
    }
}

FileLocation ExecutablePath() {
    return ModuleFileLocation(nullptr);
}

FileLocation ExecutableFolder() {
    return ExecutablePath().Parent();
}

FileLocation TempFolder(uint32_t firstCapacity) {
    std::vector<char> buffer(firstCapacity < 2 ? 2 : firstCapacity);
    for (;;) {
        DWORD size = static_cast<DWORD>(buffer.size());
        DWORD result = GetTempPathA(size, buffer.data());
        if (result == 0)
            ThrowLastError();
        // Too small a buffer gives the size needed, the NUL included, and fills nothing.
        if (result < size)
            return FileLocation(buffer.data(), result);
        if (result > largestPathBuffer || size >= largestPathBuffer)
            Windows::ThrowWindowsError(Windows::Error(ERROR_INSUFFICIENT_BUFFER));
        buffer.resize(result + 1);
    }
}

FileLocation NewTempFileIn(const FileLocation& folder, const char* prefix) {
    folder.RequireNonEmpty();
    char path[MAX_PATH];
    if (GetTempFileNameA(PlatformPath(folder), prefix ? prefix : "", 0, path) == 0)
        ThrowLastError();
    return FileLocation(path);
}

FileLocation NewTempFileNextTo(const FileLocation& location, const char* prefix) {
    DWORD attributes = location.IsEmpty() ? INVALID_FILE_ATTRIBUTES : GetFileAttributesA(PlatformPath(location));
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY))
        return NewTempFileIn(location, prefix);
    return NewTempFileIn(ContainingFolder(location), prefix);
}
