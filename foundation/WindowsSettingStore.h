#pragma once
// The settings store over the registry, and the two process-wide stores of
// the client: HKEY_LOCAL_MACHINE\Software\Korvane\Ostrival\Settings and its
// sub-key "Sites".
#include "foundation/SettingStore.h"
#include "foundation/WindowsSettingIterator.h"

#include <string>

namespace WindowsPlatform {

// Every operation joins the store path, the subsection and the name with "\"
// and opens and closes the keys it needs; no key stays open between calls.
// Failures are reported as false; a date text that cannot be read throws out
// of FindSetting, WriteDated and DeleteDated.
class WindowsSettingStore : public SettingStore<WindowsSettingIterator> {
public:
    WindowsSettingStore(HKEY__* root, const std::string& keyPath);
    ~WindowsSettingStore() override {}

    WindowsSettingIterator IterateSubsection(ConstData subsection) override;
    WindowsSettingIterator FindSetting(ConstData subsection, ConstData name) override;
    bool WriteDated(ConstData subsection, ConstData name, ConstData value, Time date, bool* storedIsLater) override;
    bool WriteValueOnly(ConstData subsection, ConstData name, ConstData value) override;
    bool WriteEffectiveDate(ConstData subsection, ConstData name, Time date) override;
    bool DeleteDated(ConstData subsection, ConstData name, Time date, bool* storedIsLater) override;
    bool Flush() override;
    bool FlushSubsection(ConstData subsection) override;
    bool FlushSetting(ConstData subsection, ConstData name) override;
    bool ClearAllEffectiveDates() override;
    bool ClearEffectiveDates(ConstData subsection) override;
    bool DeleteSetting(ConstData subsection, ConstData name) override;
    bool DeleteSettingsWithPrefix(ConstData subsection, ConstData prefix) override;
    bool DeleteAllSettings() override;
    bool DeleteSubsectionSettings(ConstData subsection) override;

private:
    std::string SubsectionPath(ConstData subsection) const;

    HKEY__* root;
    std::string keyPath;
};

} // namespace WindowsPlatform

// The key of the client's settings under HKEY_LOCAL_MACHINE.
const char* ClientSettingsKeyPath();
// Built on first use, destroyed at exit; neither holds an open key.
WindowsPlatform::WindowsSettingStore& ClientSettingStore();
WindowsPlatform::WindowsSettingStore& SiteSettingStore();
