#pragma once
// WindowsPlatform::WindowsKVESubsectionStore: a SubsectionStore over one
// registry key that keeps each setting as one registry value of a native type
// (text and locations REG_SZ, 32-bit numbers and booleans REG_DWORD, 64-bit
// numbers an 8-byte little-endian REG_BINARY), with no effective dates.
#include "foundation/RegistryKey.h"
#include "foundation/SubsectionStore.h"

#include <string>

namespace WindowsPlatform {

// The option bit of GetUInt64 and GetInt64 that falls back to a REG_DWORD of
// the same name when no 8-byte REG_BINARY is there.
const unsigned AcceptDwordForInt64 = 1;

// Readers open the key for query only and never throw: a missing key or value,
// a value of another type or one that does not fit gives *found = false.
// Writers create the key when missing and report failure as false. The flushes
// throw Windows::Error.
class WindowsKVESubsectionStore : public SubsectionStore {
public:
    WindowsKVESubsectionStore(RegistryHandle root, const char* subkey) : root(root), subkey(subkey) {}
    ~WindowsKVESubsectionStore() override {}

    std::string GetString(const char* name, bool* found) override;
    bool SetString(const char* name, ConstData value) override;
    bool SetStringUndated(const char* name, ConstData value) override;
    uint32_t GetUInt32(const char* name, bool* found) override;
    bool SetUInt32(const char* name, uint32_t value) override;
    // Without AcceptDwordForInt64 in options the result carries no meaning
    // when *found is false.
    uint64_t GetUInt64(const char* name, bool* found, unsigned options) override;
    bool SetUInt64(const char* name, uint64_t value) override;
    int64_t GetInt64(const char* name, bool* found, unsigned options) override;
    bool SetInt64(const char* name, int64_t value) override;
    bool GetBool(const char* name, bool* found) override;
    bool SetBool(const char* name, bool value) override;
    // A value of at least one byte gives its text up to the first NUL; a value
    // of no bytes gives the empty location with *found = true.
    FileLocation GetLocation(const char* name, bool* found) override;
    bool SetLocation(const char* name, const FileLocation& location) override;
    bool FlushSubsection() override;
    bool FlushSetting(const char* name) override;
    bool ClearEffectiveDates() override { return true; }

private:
    RegistryHandle root;
    std::string subkey;
};

// The store of the program's own options: HKEY_LOCAL_MACHINE
// "Software\Korvane\Ostrival\GlobalOptions", built on first use.
SubsectionStore& JinterGlobalOptions();

} // namespace WindowsPlatform

// The location setting, or a location made from defaultText when not found.
FileLocation ReadLocationWithDefault(SubsectionStore& store, const char* name, const char* defaultText);
