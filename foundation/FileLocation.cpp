#include "foundation/FileLocation.h"

#include "foundation/Ascii.h"
#include "foundation/Windows.h"

#include <cstring>
#include <vector>

namespace {

bool IsSeparator(char c) {
    return c == '\\' || c == '/';
}

bool IsAsciiLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// The position of the last separator, or -1.
long LastSeparator(const char* text, uint32_t length) {
    for (long i = static_cast<long>(length) - 1; i >= 0; --i)
        if (IsSeparator(text[i]))
            return i;
    return -1;
}

bool HasDotComponent(const FileLocation& location) {
    const char* text = location.CStr();
    uint32_t length = location.Length();
    uint32_t start = 0;
    for (uint32_t i = 0; i <= length; ++i) {
        if (i == length || IsSeparator(text[i])) {
            uint32_t count = i - start;
            if ((count == 1 && text[start] == '.') || (count == 2 && text[start] == '.' && text[start + 1] == '.'))
                return true;
            start = i + 1;
        }
    }
    return false;
}

} // namespace

FileLocation::FileLocation(const char* text) {
    if (text)
        Assign(text, std::strlen(text));
}

void FileLocation::Assign(const char* text, size_t length) {
    while (length > 0 && IsSeparator(text[length - 1]))
        --length;
    text_.Set(text, length);
}

void FileLocation::RequireNonEmpty() const {
    if (IsEmpty())
        throw EmptyFileLocationError();
}

bool FileLocation::IsRoot() const {
    RequireNonEmpty();
    const char* text = CStr();
    uint32_t length = Length();
    if (length == 2 && IsAsciiLetter(text[0]) && text[1] == ':')
        return true;
    if (length > 2 && text[0] == '\\' && text[1] == '\\') {
        for (uint32_t i = 2; i < length; ++i)
            if (IsSeparator(text[i]))
                return false;
        return true;
    }
    return false;
}

FileName FileLocation::Name() const {
    long separator = LastSeparator(CStr(), Length());
    const char* begin = CStr() + separator + 1;
    FileName name;
    size_t count = CStr() + Length() - begin;
    if (count > 0)
        name.AssignValidated(begin, count);
    return name;
}

FileLocation FileLocation::Parent() const {
    if (IsRoot())
        throw RootHasNoParent(CStr(), 0);
    long separator = LastSeparator(CStr(), Length());
    if (separator <= 0)
        throw InvalidFileLocation(CStr(), 0);
    FileLocation parent(CStr(), static_cast<size_t>(separator));
    // A text such as "/\x" would leave nothing in front of its separators.
    if (parent.IsEmpty())
        throw InvalidFileLocation(CStr(), 0);
    return parent;
}

FileLocation FileLocation::Child(const FileName& name) const {
    RequireNonEmpty();
    if (name.IsEmpty())
        return *this;
    std::string text;
    text.reserve(Length() + 1 + name.Length());
    text.append(CStr(), Length());
    text += '\\';
    text.append(name.CStr(), name.Length());
    return FileLocation(text.data(), text.size());
}

FileLocation FileLocation::Child(const char* name) const {
    return Child(FileName(name));
}

FileLocation ContainingFolder(const FileLocation& location) {
    if (location.IsRoot())
        throw RootHasNoParent(location.CStr(), 0);
    if (LastSeparator(location.CStr(), location.Length()) > 0)
        return location.Parent();
    return FullFileLocation(location).Parent();
}

namespace {

const char* CheckedPlatformPath(const char* path, size_t length) {
    if (length > MaximumPathLength)
        throw PathTooLongError(path, ERROR_FILENAME_EXCED_RANGE);
    return path;
}

} // namespace

const char* PlatformPath(const FileLocation& location) {
    return CheckedPlatformPath(location.CStr(), location.Length());
}

const char* PlatformPath(const std::string& path) {
    return CheckedPlatformPath(path.c_str(), path.size());
}

FileLocation FullFileLocation(const FileLocation& location) {
    location.RequireNonEmpty();
    if (HasDotComponent(location))
        throw InvalidFileLocation(location.CStr(), 0);
    std::vector<char> buffer(MAX_PATH);
    for (;;) {
        DWORD result =
            GetFullPathNameA(PlatformPath(location), static_cast<DWORD>(buffer.size()), buffer.data(), nullptr);
        if (result == 0)
            throw InvalidFileLocation(location.CStr(), GetLastError());
        // A buffer too small gives the size needed, NUL included.
        if (result < buffer.size()) {
            buffer.resize(result);
            break;
        }
        if (buffer.size() >= 0x8000)
            throw InvalidFileLocation(location.CStr(), ERROR_FILENAME_EXCED_RANGE);
        buffer.resize(result + 1);
    }
    std::string text;
    text.reserve(buffer.size());
    for (size_t i = 0; i < buffer.size(); ++i) {
        char c = buffer[i] == '/' ? '\\' : buffer[i];
        if (c == '\\' && i > 1 && !text.empty() && text.back() == '\\')
            continue;
        text += c;
    }
    return FileLocation(text.data(), text.size());
}

bool IsLocationInside(const FileLocation& folder, const FileLocation& location) {
    folder.RequireNonEmpty();
    location.RequireNonEmpty();
    FileLocation fullFolder = FullFileLocation(folder);
    FileLocation candidate = FullFileLocation(location);
    for (;;) {
        if (Ascii::EqualNoCase(candidate.ToConstData(), fullFolder.ToConstData()))
            return true;
        if (candidate.IsRoot())
            return false;
        long separator = LastSeparator(candidate.CStr(), candidate.Length());
        if (separator <= 0)
            return false;
        candidate = candidate.Parent();
    }
}
