#include "foundation/FileItem.h"

#include "foundation/FileTime.h"
#include "foundation/Windows.h"

#include <cstring>

namespace {

// True when the text holds "*" or "?" outside a leading "\\?\" prefix.
bool HasWildcard(const FileLocation& location) {
    const char* text = location.CStr();
    if (std::strncmp(text, "\\\\?\\", 4) == 0)
        text += 4;
    return std::strpbrk(text, "*?") != nullptr;
}

// Owner of a handle opened by CreateFileA.
class OpenedFile {
public:
    explicit OpenedFile(HANDLE handle) : handle(handle) {}
    OpenedFile(const OpenedFile&) = delete;
    OpenedFile& operator=(const OpenedFile&) = delete;
    ~OpenedFile() {
        if (handle != INVALID_HANDLE_VALUE)
            CloseHandle(handle);
    }
    bool IsOpen() const { return handle != INVALID_HANDLE_VALUE; }
    HANDLE Get() const { return handle; }
    // Closes now; false when the platform refuses.
    bool Close() {
        HANDLE closing = handle;
        handle = INVALID_HANDLE_VALUE;
        return CloseHandle(closing) != 0;
    }

private:
    HANDLE handle;
};

} // namespace

bool FindExactEntry(const FileLocation& location, FindRecord& record) {
    if (location.IsEmpty() || HasWildcard(location))
        return false;
    WIN32_FIND_DATAA data;
    HANDLE search = FindFirstFileA(PlatformPath(location), &data);
    if (search == INVALID_HANDLE_VALUE)
        return false;
    FindClose(search);
    CopyFindData(data, record);
    return true;
}

FileItem::FileItem(const FileLocation& location) {
    if (!RefreshAt(location))
        throw FileItemError(path.CStr(), 0);
}

bool FileItem::RefreshAt(const FileLocation& location) {
    path = location;
    found = FindExactEntry(path, record);
    return found;
}

void FileItem::RequireFound() const {
    if (!found)
        throw FileItemError(path.CStr(), 0);
}

bool FileItem::IsFile() const {
    RequireFound();
    return (record.attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

uint64_t FileItem::Size() const {
    RequireFound();
    return record.size;
}

FileLocation FileItem::Path() const {
    RequireFound();
    return path;
}

FileName FileItem::GetFileName() const {
    RequireFound();
    return path.Name();
}

uint32_t FileItem::Attributes() const {
    RequireFound();
    return record.attributes;
}

uint64_t FileItem::LastWriteFileTime() const {
    RequireFound();
    return record.lastWriteTime;
}

Time FileItem::ModificationTime() const {
    RequireFound();
    return FileTimeToTime(record.lastWriteTime, IsOnFatVolume(path.CStr()));
}

void FileItem::SetModificationTime(Time time) {
    RequireFound();
    SetLastWriteFileTime(TimeToFileTime(time, IsOnFatVolume(path.CStr())));
}

void FileItem::SetLastWriteFileTime(uint64_t fileTime) {
    RequireFound();
    record.lastWriteTime = fileTime;
    bool readOnly = (record.attributes & FILE_ATTRIBUTE_READONLY) != 0;
    if (readOnly && !SetFileAttributesA(PlatformPath(path), record.attributes & ~FILE_ATTRIBUTE_READONLY))
        throw FileItemError(path.CStr(), 0);
    auto restore = [&] {
        if (readOnly)
            SetFileAttributesA(PlatformPath(path), record.attributes);
    };
    OpenedFile file(CreateFileA(PlatformPath(path), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.IsOpen()) {
        DWORD error = GetLastError();
        restore();
        throw FileItemError(path.CStr(), error);
    }
    FILETIME time;
    time.dwLowDateTime = static_cast<DWORD>(fileTime);
    time.dwHighDateTime = static_cast<DWORD>(fileTime >> 32);
    if (!SetFileTime(file.Get(), nullptr, nullptr, &time)) {
        DWORD error = GetLastError();
        file.Close();
        restore();
        throw FileItemError(path.CStr(), error);
    }
    if (!file.Close()) {
        DWORD error = GetLastError();
        restore();
        throw FileItemError(path.CStr(), error);
    }
    restore();
}
