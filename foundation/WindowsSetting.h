#pragma once
// RegImpSetting, the cached state of one setting of the settings store, and
// WindowsSetting, its implementation over the registry. The virtual order is
// shared with separately built modules and must not change.
//
// A setting is the key <subsection key>\<name> under the root, with the REG_SZ
// values "value" and "effective date" (the time text in local time). Live:
// "value" present; deleted: only "effective date" present (a tombstone);
// absent: no key, or neither value.
#include "foundation/ConstData.h"
#include "foundation/Time.h"

#include <cstdint>
#include <string>

struct HKEY__;

namespace SettingState {
enum : int32_t { Unknown = 0, Yes = 1, No = 2 };
}

// The date of a setting without one.
constexpr Time NoEffectiveDate() {
    return Time(INT64_MIN);
}

class RegImpSetting {
public:
    RegImpSetting(HKEY__* root, const std::string& subsectionKeyPath, ConstData name);
    virtual ~RegImpSetting() {}
    virtual bool DeleteEffectiveDate() = 0;
    virtual bool DeleteKey() = 0;
    virtual bool ReadValue() = 0;
    virtual bool ReadEffectiveDate() = 0;
    virtual void Load() = 0;
    virtual bool DeleteValue() = 0;

protected:
    HKEY__* root;
    std::string settingKeyPath; // subsection key path, "\", name
    std::string name;
    int32_t keyState = SettingState::Unknown;     // Yes: the key opened; No: it did not or was deleted
    int32_t deletedState = SettingState::Unknown; // Yes: deleted
    int32_t valueState = SettingState::Unknown;   // Yes: present
    std::string value;                            // empty when absent
    int32_t dateState = SettingState::Unknown;    // Yes: present
    Time effectiveDate = NoEffectiveDate();
};

class WindowsSetting : public RegImpSetting {
public:
    WindowsSetting(HKEY__* root, const std::string& subsectionKeyPath, ConstData name);
    ~WindowsSetting() override {}

    // Opens the key for setting values and deletes "effective date"; true when
    // it was deleted or was not there.
    bool DeleteEffectiveDate() override;
    // Deletes the setting's key; true when deleted or not found.
    bool DeleteKey() override;
    // DeleteKey, telling in found whether a key was there under the name.
    bool DeleteKey(bool& found);
    // Reads "value" into the cache; false when the key does not open or the
    // value is missing or not REG_SZ.
    bool ReadValue() override;
    // Reads and parses "effective date"; false when the key does not open or
    // the value is missing or empty. An unreadable date text throws the
    // date parser's exception.
    bool ReadEffectiveDate() override;
    // Fills whichever of value and date is still unknown, opening the key once.
    void Load() override;
    // Deletes "value", creating the setting key first when it is missing.
    bool DeleteValue() override;

    ConstData Name() const { return ConstData(name.data(), name.size()); }
    // The cached value, read on first use; empty when absent.
    ConstData Value();
    // The cached date, read on first use; NoEffectiveDate when absent.
    Time EffectiveDate();
    // The key holds "value" or "effective date".
    bool Exists();
    // "value" is absent and "effective date" present.
    bool IsDeleted();

    // Writers create the key path as needed and flush nothing. The value is
    // stored up to its first NUL byte.
    bool WriteValue(ConstData text);
    bool WriteEffectiveDate(Time date);
    // The dated write: refused (false, flag set) when the stored date is
    // later than date; an equal date writes.
    bool WriteDated(ConstData text, Time date, bool* storedIsLater);
    // The dated deletion: refused (true, flag set) when the stored date is
    // later; otherwise deletes "value" and writes date as the tombstone.
    bool DeleteDated(Time date, bool* storedIsLater);

private:
    std::string SubsectionKeyPath() const;
    void LoadDateState();
};
