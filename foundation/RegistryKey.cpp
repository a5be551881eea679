#include "foundation/RegistryKey.h"

#include "foundation/Windows.h"

#include <vector>

void RegistryKey::TakeFrom(RegistryKey& other) noexcept {
    if (&other == this)
        return;
    Adopt(other.Release());
}

void RegistryKey::Adopt(RegistryHandle newKey) noexcept {
    if (newKey == key)
        return;
    Close();
    key = newKey;
}

void RegistryKey::Close() noexcept {
    if (key)
        RegCloseKey(key);
    key = nullptr;
}

void DeleteRegistryKey(RegistryHandle key, const char* subkey) {
    ThrowWindowsErrorCode(RegDeleteKeyA(key, subkey));
}

void NotifyRegistryChange(RegistryHandle key, bool watchSubtree, uint32_t filter, void* event, bool asynchronous) {
    ThrowWindowsErrorCode(RegNotifyChangeKeyValue(key, watchSubtree, filter, event, asynchronous));
}

void SetRegistryValue(RegistryHandle key, const char* valueName, uint32_t type, const void* data, uint32_t size) {
    ThrowWindowsErrorCode(RegSetValueExA(key, valueName, 0, type, static_cast<const BYTE*>(data), size));
}

CreatedRegistryKey CreateRegistryKey(RegistryHandle root, const char* subkey, uint32_t options, uint32_t access,
                                     _SECURITY_ATTRIBUTES* security) {
    HKEY created = nullptr;
    DWORD disposition = 0;
    ThrowWindowsErrorCode(RegCreateKeyExA(root, subkey, 0, nullptr, options, access, security, &created, &disposition));
    CreatedRegistryKey result;
    result.key.Adopt(created);
    result.disposition = disposition;
    return result;
}

long TryOpenRegistryKey(RegistryHandle root, const char* subkey, RegistryKey& out, uint32_t access) {
    HKEY opened = nullptr;
    LONG code = RegOpenKeyExA(root, subkey, 0, access, &opened);
    if (code == ERROR_SUCCESS)
        out.Adopt(opened);
    return code;
}

RegistryKey OpenRegistryKey(RegistryHandle root, const char* subkey, uint32_t access) {
    RegistryKey key;
    ThrowWindowsErrorCode(TryOpenRegistryKey(root, subkey, key, access));
    return key;
}

bool RegistryKeyExists(RegistryHandle root, const char* subkey, uint32_t access) {
    RegistryKey key;
    return TryOpenRegistryKey(root, subkey, key, access) == ERROR_SUCCESS;
}

long TryEnumRegistrySubkey(RegistryHandle key, uint32_t index, RegistrySubkeyInfo& info) {
    DWORD longestName = 0;
    DWORD longestClass = 0;
    LONG code = RegQueryInfoKeyA(key, nullptr, nullptr, nullptr, nullptr, &longestName, &longestClass, nullptr, nullptr,
                                 nullptr, nullptr, nullptr);
    if (code != ERROR_SUCCESS)
        return code;
    std::vector<char> name(longestName + 1);
    std::vector<char> className(longestClass + 1);
    DWORD nameLength = static_cast<DWORD>(name.size());
    DWORD classLength = static_cast<DWORD>(className.size());
    FILETIME lastWrite = {};
    code = RegEnumKeyExA(key, index, name.data(), &nameLength, nullptr, className.data(), &classLength, &lastWrite);
    if (code != ERROR_SUCCESS)
        return code;
    info.name.assign(name.data(), nameLength < name.size() ? nameLength : name.size());
    info.className.assign(className.data(), classLength < className.size() ? classLength : className.size());
    info.lastWriteLow = lastWrite.dwLowDateTime;
    info.lastWriteHigh = lastWrite.dwHighDateTime;
    return ERROR_SUCCESS;
}

bool EnumRegistrySubkey(RegistryHandle key, uint32_t index, RegistrySubkeyInfo& info) {
    long code = TryEnumRegistrySubkey(key, index, info);
    if (code == ERROR_NO_MORE_ITEMS)
        return false;
    ThrowWindowsErrorCode(code);
    return true;
}

bool ReadRegistryText(RegistryHandle key, const char* valueName, std::string& text) {
    DWORD type = 0;
    DWORD size = 0;
    if (RegQueryValueExA(key, valueName, nullptr, &type, nullptr, &size) != ERROR_SUCCESS)
        return false;
    if (type != REG_SZ)
        return false;
    std::vector<char> data(size + 1);
    DWORD read = size;
    if (RegQueryValueExA(key, valueName, nullptr, &type, reinterpret_cast<BYTE*>(data.data()), &read) !=
            ERROR_SUCCESS ||
        type != REG_SZ)
        return false;
    if (read > size)
        read = size;
    if (read > 0 && data[read - 1] == '\0')
        --read;
    text.assign(data.data(), read);
    return true;
}

uint32_t ReadRegistryDword(RegistryHandle key, const char* valueName, uint32_t defaultValue) {
    DWORD type = 0;
    DWORD size = 0;
    if (RegQueryValueExA(key, valueName, nullptr, &type, nullptr, &size) != ERROR_SUCCESS)
        return defaultValue;
    if (type != REG_DWORD || size != sizeof(DWORD))
        return defaultValue;
    DWORD value = 0;
    size = sizeof value;
    if (RegQueryValueExA(key, valueName, nullptr, &type, reinterpret_cast<BYTE*>(&value), &size) != ERROR_SUCCESS ||
        type != REG_DWORD || size != sizeof value)
        return defaultValue;
    return value;
}

uint32_t ReadRegistryDwordAt(RegistryHandle root, const char* subkey, const char* valueName, uint32_t defaultValue) {
    RegistryKey key;
    if (TryOpenRegistryKey(root, subkey, key, KEY_READ) != ERROR_SUCCESS)
        return defaultValue;
    return ReadRegistryDword(key.Get(), valueName, defaultValue);
}
