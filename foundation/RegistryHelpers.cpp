#include "foundation/RegistryHelpers.h"

#include "foundation/StdStringText.h"
#include "foundation/Windows.h"

#include <cstring>

namespace {

bool OpenForQuery(RegistryHandle root, const char* subkey, RegistryKey& key, REGSAM access) {
    return TryOpenRegistryKey(root, subkey, key, access) == ERROR_SUCCESS;
}

// Opens the key for query and asks for the value's size in bytes; false when
// the key or the value is missing or the value is not of the wanted type.
bool OpenAndSizeValue(RegistryHandle root, const char* subkey, const char* valueName, DWORD wantedType,
                      RegistryKey& key, DWORD& needed) {
    if (!OpenForQuery(root, subkey, key, KEY_QUERY_VALUE))
        return false;
    DWORD type = 0;
    needed = 0;
    return RegQueryValueExA(key.Get(), valueName, nullptr, &type, nullptr, &needed) == ERROR_SUCCESS &&
           type == wantedType;
}

// Reads a whole value of the given type; false when it is missing, of another
// type, or changes size between the two queries.
bool ReadWholeValue(RegistryHandle key, const char* valueName, DWORD wantedType, std::vector<char>& data) {
    DWORD type = 0;
    DWORD size = 0;
    if (RegQueryValueExA(key, valueName, nullptr, &type, nullptr, &size) != ERROR_SUCCESS || type != wantedType)
        return false;
    data.assign(size, '\0');
    if (size == 0)
        return true;
    DWORD read = size;
    if (RegQueryValueExA(key, valueName, nullptr, &type, reinterpret_cast<BYTE*>(data.data()), &read) !=
            ERROR_SUCCESS ||
        type != wantedType)
        return false;
    data.resize(read < size ? read : size);
    return true;
}

bool CreateForWriting(RegistryHandle root, const char* subkey, RegistryKey& key) {
    HKEY created = nullptr;
    if (RegCreateKeyExA(root, subkey, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr, &created,
                        nullptr) != ERROR_SUCCESS)
        return false;
    key.Adopt(created);
    return true;
}

bool WriteValue(RegistryHandle root, const char* subkey, const char* valueName, DWORD type, const void* data,
                DWORD size, bool flush) {
    RegistryKey key;
    if (!CreateForWriting(root, subkey, key))
        return false;
    if (RegSetValueExA(key.Get(), valueName, 0, type, static_cast<const BYTE*>(data), size) != ERROR_SUCCESS)
        return false;
    return !flush || RegFlushKey(key.Get()) == ERROR_SUCCESS;
}

} // namespace

bool ReadRegistryString(RegistryHandle root, const char* subkey, const char* valueName, char* buffer, unsigned* size) {
    if (!size)
        return false;
    RegistryKey key;
    DWORD needed = 0;
    if (!OpenAndSizeValue(root, subkey, valueName, REG_SZ, key, needed))
        return false;
    if (!buffer) {
        *size = needed + 1;
        return true;
    }
    // One byte is always kept for the terminating NUL.
    if (*size == 0 || needed > *size - 1)
        return false;
    DWORD type = 0;
    DWORD read = *size - 1;
    if (RegQueryValueExA(key.Get(), valueName, nullptr, &type, reinterpret_cast<BYTE*>(buffer), &read) !=
            ERROR_SUCCESS ||
        type != REG_SZ || read > *size - 1)
        return false;
    if (read == 0 || buffer[read - 1] != '\0')
        buffer[read] = '\0';
    *size = read;
    return true;
}

bool ReadRegistryBinary(RegistryHandle root, const char* subkey, const char* valueName, void* buffer, unsigned* size) {
    if (!size)
        return false;
    RegistryKey key;
    DWORD needed = 0;
    if (!OpenAndSizeValue(root, subkey, valueName, REG_BINARY, key, needed))
        return false;
    if (!buffer) {
        *size = needed;
        return true;
    }
    if (needed > *size)
        return false;
    DWORD type = 0;
    DWORD read = *size;
    if (RegQueryValueExA(key.Get(), valueName, nullptr, &type, static_cast<BYTE*>(buffer), &read) != ERROR_SUCCESS ||
        type != REG_BINARY)
        return false;
    *size = read;
    return true;
}

std::string ReadRegistryStringWithDefault(RegistryHandle root, const char* subkey, const char* valueName,
                                          const std::string& defaultText) {
    try {
        RegistryKey key;
        std::vector<char> data;
        if (!OpenForQuery(root, subkey, key, KEY_READ) || !ReadWholeValue(key.Get(), valueName, REG_SZ, data) ||
            data.empty())
            return defaultText;
        size_t length = data.size();
        if (data[length - 1] == '\0')
            --length;
        return std::string(data.data(), length);
    } catch (...) {
        return defaultText;
    }
}

std::vector<std::string> ReadRegistryMultiString(RegistryHandle root, const char* subkey, const char* valueName,
                                                 const std::vector<std::string>& defaultList) {
    try {
        RegistryKey key;
        std::vector<char> data;
        if (!OpenForQuery(root, subkey, key, KEY_READ) || !ReadWholeValue(key.Get(), valueName, REG_MULTI_SZ, data) ||
            data.empty())
            return defaultList;
        return SplitMultiString(data.data(), data.size());
    } catch (...) {
        return defaultList;
    }
}

std::vector<std::string> SplitMultiString(const char* data, size_t count) {
    std::vector<std::string> pieces;
    size_t start = 0;
    for (size_t i = 0; i < count; ++i) {
        if (data[i] != '\0')
            continue;
        if (i > start)
            pieces.emplace_back(data + start, i - start);
        start = i + 1;
    }
    return pieces;
}

bool RegistrySubkeyExists(RegistryHandle root, const char* subkey) {
    return RegistryKeyExists(root, subkey, KEY_QUERY_VALUE);
}

bool WriteRegistryString(RegistryHandle root, const char* subkey, const char* valueName, const char* text) {
    if (!text)
        return false;
    return WriteValue(root, subkey, valueName, REG_SZ, text, static_cast<DWORD>(std::strlen(text)), false);
}

bool WriteRegistryDword(RegistryHandle root, const char* subkey, const char* valueName, uint32_t value, bool flush) {
    DWORD data = value;
    return WriteValue(root, subkey, valueName, REG_DWORD, &data, sizeof data, flush);
}

bool WriteRegistryBinary(RegistryHandle root, const char* subkey, const char* valueName, const void* bytes,
                         unsigned count) {
    return WriteValue(root, subkey, valueName, REG_BINARY, bytes, count, false);
}

void SetRegistryKeyDefault(RegistryHandle root, const char* subkey, const char* text) {
    if (!text)
        return;
    WriteValue(root, subkey, nullptr, REG_SZ, text, static_cast<DWORD>(std::strlen(text) + 1), false);
}

bool EnsureRegistryKey(RegistryHandle root, const char* subkey) {
    RegistryKey key;
    return CreateForWriting(root, subkey, key);
}

void WriteRegistryStringFromStdString(RegistryHandle key, const char* valueName, const std::string& text) {
    SetRegistryValue(key, valueName, REG_SZ, StringText(text), static_cast<uint32_t>(StringLengthPlusOne(text)));
}
