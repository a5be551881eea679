#pragma once
// RegistryKey, the owner of one open registry key, and the registry operations
// that turn a failed call's code into Windows::Error.
#include "foundation/WindowsError.h"

#include <cstdint>
#include <string>

struct HKEY__;
struct _SECURITY_ATTRIBUTES;

using RegistryHandle = HKEY__*;

// Owner of one open HKEY; null when it holds none. Destruction closes a held
// key and never throws. Move-only.
class RegistryKey {
public:
    RegistryKey() = default;
    // Adopts a raw key handle; the owner closes it.
    explicit RegistryKey(RegistryHandle key) : key(key) {}
    RegistryKey(RegistryKey&& other) noexcept : key(other.key) { other.key = nullptr; }
    RegistryKey& operator=(RegistryKey&& other) noexcept {
        TakeFrom(other);
        return *this;
    }
    RegistryKey(const RegistryKey&) = delete;
    RegistryKey& operator=(const RegistryKey&) = delete;
    ~RegistryKey() { Close(); }

    // Closes the held key and takes the other's; the other is left null.
    void TakeFrom(RegistryKey& other) noexcept;
    // Closes the held key and takes ownership of the given one.
    void Adopt(RegistryHandle newKey) noexcept;
    // Closes the held key (failures are ignored); the owner is null afterwards.
    void Close() noexcept;
    // Gives up ownership without closing.
    RegistryHandle Release() noexcept {
        RegistryHandle held = key;
        key = nullptr;
        return held;
    }
    RegistryHandle Get() const { return key; }
    bool IsOpen() const { return key != nullptr; }

private:
    RegistryHandle key = nullptr;
};

// One sub-key as RegEnumKeyExA reports it.
struct RegistrySubkeyInfo {
    std::string name;
    std::string className;
    uint32_t lastWriteLow = 0;
    uint32_t lastWriteHigh = 0;
};

// A key made by CreateRegistryKey and whether it was new
// (REG_CREATED_NEW_KEY) or existed (REG_OPENED_EXISTING_KEY).
struct CreatedRegistryKey {
    RegistryKey key;
    uint32_t disposition = 0;
};

// Every operation below takes open keys (a predefined root such as
// HKEY_CURRENT_USER counts as open). Unless stated otherwise a failing call's
// code becomes Windows::Error with that code.
void DeleteRegistryKey(RegistryHandle key, const char* subkey);
void NotifyRegistryChange(RegistryHandle key, bool watchSubtree, uint32_t filter, void* event, bool asynchronous);
void SetRegistryValue(RegistryHandle key, const char* valueName, uint32_t type, const void* data, uint32_t size);
CreatedRegistryKey CreateRegistryKey(RegistryHandle root, const char* subkey, uint32_t options, uint32_t access,
                                     _SECURITY_ATTRIBUTES* security = nullptr);
// Returns the error code; on success the out holder's previous key is closed
// and replaced by the opened one, on failure the holder is left as it was.
long TryOpenRegistryKey(RegistryHandle root, const char* subkey, RegistryKey& out, uint32_t access);
RegistryKey OpenRegistryKey(RegistryHandle root, const char* subkey, uint32_t access);
// True when the key opens with the access (it is closed again).
bool RegistryKeyExists(RegistryHandle root, const char* subkey, uint32_t access);
// Sub-key number index: returns the error code of RegQueryInfoKeyA or
// RegEnumKeyExA (ERROR_NO_MORE_ITEMS past the last); fills info on success.
long TryEnumRegistrySubkey(RegistryHandle key, uint32_t index, RegistrySubkeyInfo& info);
// False past the last sub-key; other failures throw.
bool EnumRegistrySubkey(RegistryHandle key, uint32_t index, RegistrySubkeyInfo& info);
// False when the value is missing, unreadable or not REG_SZ; else the text with
// one trailing NUL removed when the data ends in one.
bool ReadRegistryText(RegistryHandle key, const char* valueName, std::string& text);
// The value when it exists with 4 bytes and type REG_DWORD; else the default.
uint32_t ReadRegistryDword(RegistryHandle key, const char* valueName, uint32_t defaultValue);
// Opens root\subkey with KEY_READ and reads as ReadRegistryDword; the default
// when the key does not open.
uint32_t ReadRegistryDwordAt(RegistryHandle root, const char* subkey, const char* valueName, uint32_t defaultValue);
