#pragma once
// SubsectionStore: the typed front end for one subsection of a settings store.
// Values are plain text in the store: numbers in decimal, booleans "0" and
// "1", locations as their path text. The virtual order is a calling interface
// that other implementations share and must not change.
#include "foundation/ConstData.h"
#include "foundation/FileLocation.h"

#include <cstdint>
#include <string>

// Names are NUL-terminated. Every getter sets *found: false (and an empty
// result) when the setting is absent or deleted or its text does not parse.
// Setters return false on failure; the dated ones date the value now.
class SubsectionStore {
public:
    virtual ~SubsectionStore() {}
    virtual std::string GetString(const char* name, bool* found) = 0;
    virtual bool SetString(const char* name, ConstData value) = 0;
    // Writes the value only; the effective date stays as it was.
    virtual bool SetStringUndated(const char* name, ConstData value) = 0;
    // Digits only, no sign or blank, at most 2^32 - 1.
    virtual uint32_t GetUInt32(const char* name, bool* found) = 0;
    virtual bool SetUInt32(const char* name, uint32_t value) = 0;
    virtual uint64_t GetUInt64(const char* name, bool* found, unsigned options) = 0;
    virtual bool SetUInt64(const char* name, uint64_t value) = 0;
    // A signed decimal numeral; with the option bit of value 2, an unsigned
    // one is accepted too and its 64 bits returned as they are.
    virtual int64_t GetInt64(const char* name, bool* found, unsigned options) = 0;
    virtual bool SetInt64(const char* name, int64_t value) = 0;
    // Only 0 and 1 are booleans.
    virtual bool GetBool(const char* name, bool* found) = 0;
    virtual bool SetBool(const char* name, bool value) = 0;
    virtual FileLocation GetLocation(const char* name, bool* found) = 0;
    virtual bool SetLocation(const char* name, const FileLocation& location) = 0;
    virtual bool FlushSubsection() = 0;
    virtual bool FlushSetting(const char* name) = 0;
    virtual bool ClearEffectiveDates() = 0;
};

// The option bit of GetInt64 that accepts an unsigned numeral.
const unsigned AcceptUnsignedInt64 = 2;

// Copies the value with its NUL into the buffer of size bytes when found and
// the value is shorter than size - 1 bytes (a value of exactly size - 1 bytes
// is refused); otherwise false with the buffer left alone.
bool ReadSettingText(SubsectionStore& store, const char* name, char* buffer, unsigned size, bool* found);
// The checked number: the setting read as a decimal number between minimum
// and maximum; absent gives the fallback and false; a value that is too long,
// not a number or out of range is corrected (to the fallback, the maximum or
// the minimum) and written back undated, and the write's result is returned.
// The number is always stored through out.
bool ReadSettingNumber(SubsectionStore& store, const char* name, unsigned* out, unsigned minimum, unsigned maximum,
                       unsigned fallback);

// The two over the "Client" subsection of the client store.
bool ReadClientSetting(const char* name, char* buffer, unsigned size, bool* found);
bool ReadClientSettingNumber(const char* name, unsigned* out, unsigned minimum, unsigned maximum, unsigned fallback);
