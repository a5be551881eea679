#pragma once
// SettingStore: the abstract client settings store keyed by (subsection,
// name). Its virtual operations, their order and their argument order are a
// calling interface shared with separately built modules (the engine calls
// the process-wide stores through them): they must not change.
#include "foundation/ConstData.h"
#include "foundation/Time.h"

// Ranges are passed by value; bool results are true for success. A flag
// pointer may be null; when given, it is set true exactly when a dated
// operation was refused because the stored date is later.
template <class Iterator> class SettingStore {
public:
    virtual ~SettingStore() {}
    // Every setting of the subsection, standing on the first (or at end).
    virtual Iterator IterateSubsection(ConstData subsection) = 0;
    // The one setting; at end at once when it does not exist.
    virtual Iterator FindSetting(ConstData subsection, ConstData name) = 0;
    // Writes value and date unless the stored date is later.
    virtual bool WriteDated(ConstData subsection, ConstData name, ConstData value, Time date, bool* storedIsLater) = 0;
    // "value" only, with no date test.
    virtual bool WriteValueOnly(ConstData subsection, ConstData name, ConstData value) = 0;
    // "effective date" only, with no date test.
    virtual bool WriteEffectiveDate(ConstData subsection, ConstData name, Time date) = 0;
    // Deletes the value and keeps the date, unless the stored date is later
    // (which is not a failure).
    virtual bool DeleteDated(ConstData subsection, ConstData name, Time date, bool* storedIsLater) = 0;
    virtual bool Flush() = 0;
    virtual bool FlushSubsection(ConstData subsection) = 0;
    virtual bool FlushSetting(ConstData subsection, ConstData name) = 0;
    virtual bool ClearAllEffectiveDates() = 0;
    virtual bool ClearEffectiveDates(ConstData subsection) = 0;
    // True also when the setting does not exist.
    virtual bool DeleteSetting(ConstData subsection, ConstData name) = 0;
    // Names that begin with the prefix, byte-wise and case-sensitive.
    virtual bool DeleteSettingsWithPrefix(ConstData subsection, ConstData prefix) = 0;
    virtual bool DeleteAllSettings() = 0;
    // Deletes every setting of the subsection; the subsection key stays.
    virtual bool DeleteSubsectionSettings(ConstData subsection) = 0;
};
