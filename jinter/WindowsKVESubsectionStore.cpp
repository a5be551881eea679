#include "jinter/WindowsKVESubsectionStore.h"

#include "foundation/RegistryHelpers.h"
#include "foundation/Windows.h"

#include <cstring>
#include <vector>

namespace WindowsPlatform {

namespace {

const unsigned stringBufferSize = 16384;

// The value's type and bytes; false when the key or the value cannot be read
// or the value is larger than capacity.
bool QueryValue(RegistryHandle root, const std::string& subkey, const char* name, unsigned capacity, DWORD& type,
                std::vector<unsigned char>& bytes) {
    RegistryKey key;
    if (TryOpenRegistryKey(root, subkey.c_str(), key, KEY_QUERY_VALUE) != ERROR_SUCCESS)
        return false;
    bytes.assign(capacity, 0);
    DWORD size = capacity;
    if (RegQueryValueExA(key.Get(), name, nullptr, &type, bytes.data(), &size) != ERROR_SUCCESS)
        return false;
    bytes.resize(size);
    return true;
}

bool QueryString(RegistryHandle root, const std::string& subkey, const char* name, std::vector<unsigned char>& bytes) {
    DWORD type = 0;
    return QueryValue(root, subkey, name, stringBufferSize, type, bytes) && type == REG_SZ;
}

bool QueryDword(RegistryHandle root, const std::string& subkey, const char* name, uint32_t& value) {
    DWORD type = 0;
    std::vector<unsigned char> bytes;
    if (!QueryValue(root, subkey, name, 4, type, bytes) || type != REG_DWORD || bytes.size() != 4)
        return false;
    std::memcpy(&value, bytes.data(), 4);
    return true;
}

void FlushKey(RegistryHandle root, const std::string& subkey) {
    RegistryKey key;
    long code = TryOpenRegistryKey(root, subkey.c_str(), key, KEY_WRITE);
    if (code != ERROR_SUCCESS)
        throw Windows::Error(static_cast<unsigned long>(code));
    code = RegFlushKey(key.Get());
    if (code != ERROR_SUCCESS)
        throw Windows::Error(static_cast<unsigned long>(code));
}

} // namespace

std::string WindowsKVESubsectionStore::GetString(const char* name, bool* found) {
    std::vector<unsigned char> bytes;
    *found = QueryString(root, subkey, name, bytes);
    if (!*found)
        return std::string();
    if (!bytes.empty() && bytes.back() == 0)
        bytes.pop_back();
    return std::string(bytes.begin(), bytes.end());
}

bool WindowsKVESubsectionStore::SetString(const char* name, ConstData value) {
    return SetStringUndated(name, value);
}

bool WindowsKVESubsectionStore::SetStringUndated(const char* name, ConstData value) {
    std::string text(value.begin, value.Size());
    return WriteRegistryString(root, subkey.c_str(), name, text.c_str());
}

uint32_t WindowsKVESubsectionStore::GetUInt32(const char* name, bool* found) {
    uint32_t value = 0;
    *found = QueryDword(root, subkey, name, value);
    return *found ? value : 0;
}

bool WindowsKVESubsectionStore::SetUInt32(const char* name, uint32_t value) {
    return WriteRegistryDword(root, subkey.c_str(), name, value, false);
}

uint64_t WindowsKVESubsectionStore::GetUInt64(const char* name, bool* found, unsigned options) {
    DWORD type = 0;
    std::vector<unsigned char> bytes;
    if (QueryValue(root, subkey, name, 8, type, bytes) && type == REG_BINARY && bytes.size() == 8) {
        uint64_t value = 0;
        for (int index = 7; index >= 0; --index)
            value = (value << 8) | bytes[index];
        *found = true;
        return value;
    }
    *found = false;
    if (!(options & AcceptDwordForInt64))
        return 0;
    uint32_t value = 0;
    *found = QueryDword(root, subkey, name, value);
    return *found ? value : 0;
}

bool WindowsKVESubsectionStore::SetUInt64(const char* name, uint64_t value) {
    unsigned char bytes[8];
    for (int index = 0; index < 8; ++index)
        bytes[index] = static_cast<unsigned char>(value >> (8 * index));
    return WriteRegistryBinary(root, subkey.c_str(), name, bytes, 8);
}

int64_t WindowsKVESubsectionStore::GetInt64(const char* name, bool* found, unsigned options) {
    return static_cast<int64_t>(GetUInt64(name, found, options));
}

bool WindowsKVESubsectionStore::SetInt64(const char* name, int64_t value) {
    return SetUInt64(name, static_cast<uint64_t>(value));
}

bool WindowsKVESubsectionStore::GetBool(const char* name, bool* found) {
    uint32_t value = 0;
    *found = QueryDword(root, subkey, name, value);
    return *found && value != 0;
}

bool WindowsKVESubsectionStore::SetBool(const char* name, bool value) {
    return SetUInt32(name, value ? 1 : 0);
}

FileLocation WindowsKVESubsectionStore::GetLocation(const char* name, bool* found) {
    std::vector<unsigned char> bytes;
    *found = QueryString(root, subkey, name, bytes);
    if (!*found || bytes.empty())
        return FileLocation();
    const char* text = reinterpret_cast<const char*>(bytes.data());
    return FileLocation(text, strnlen(text, bytes.size()));
}

bool WindowsKVESubsectionStore::SetLocation(const char* name, const FileLocation& location) {
    return WriteRegistryString(root, subkey.c_str(), name, location.CStr());
}

bool WindowsKVESubsectionStore::FlushSubsection() {
    FlushKey(root, subkey);
    return true;
}

bool WindowsKVESubsectionStore::FlushSetting(const char*) {
    return FlushSubsection();
}

SubsectionStore& JinterGlobalOptions() {
    static WindowsKVESubsectionStore store(HKEY_LOCAL_MACHINE, "Software\\Korvane\\Ostrival\\"
                                                               "GlobalOptions");
    return store;
}

} // namespace WindowsPlatform

FileLocation ReadLocationWithDefault(SubsectionStore& store, const char* name, const char* defaultText) {
    bool found = false;
    FileLocation location = store.GetLocation(name, &found);
    return found ? location : FileLocation(defaultText);
}
