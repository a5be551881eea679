#include "foundation/WindowsSettingStore.h"

#include "foundation/RegistryKey.h"
#include "foundation/Windows.h"

#include <memory>

namespace WindowsPlatform {

namespace {

bool FlushKey(HKEY root, const std::string& path) {
    RegistryKey key;
    if (TryOpenRegistryKey(root, path.c_str(), key, KEY_WRITE) != ERROR_SUCCESS)
        return false;
    return RegFlushKey(key.Get()) == ERROR_SUCCESS;
}

bool StartsWith(ConstData name, ConstData prefix) {
    return name.Size() >= prefix.Size() && std::memcmp(name.begin, prefix.begin, prefix.Size()) == 0;
}

} // namespace

WindowsSettingStore::WindowsSettingStore(HKEY__* root, const std::string& keyPath) : root(root), keyPath(keyPath) {}

std::string WindowsSettingStore::SubsectionPath(ConstData subsection) const {
    return keyPath + "\\" + ToStdString(subsection);
}

WindowsSettingIterator WindowsSettingStore::IterateSubsection(ConstData subsection) {
    return WindowsSettingIterator(new WSIInternal(root, SubsectionPath(subsection)));
}

WindowsSettingIterator WindowsSettingStore::FindSetting(ConstData subsection, ConstData name) {
    return WindowsSettingIterator(new WSIInternal(root, SubsectionPath(subsection), name));
}

bool WindowsSettingStore::WriteDated(ConstData subsection, ConstData name, ConstData value, Time date,
                                     bool* storedIsLater) {
    WindowsSetting setting(root, SubsectionPath(subsection), name);
    return setting.WriteDated(value, date, storedIsLater);
}

bool WindowsSettingStore::WriteValueOnly(ConstData subsection, ConstData name, ConstData value) {
    WindowsSetting setting(root, SubsectionPath(subsection), name);
    return setting.WriteValue(value);
}

bool WindowsSettingStore::WriteEffectiveDate(ConstData subsection, ConstData name, Time date) {
    WindowsSetting setting(root, SubsectionPath(subsection), name);
    return setting.WriteEffectiveDate(date);
}

bool WindowsSettingStore::DeleteDated(ConstData subsection, ConstData name, Time date, bool* storedIsLater) {
    WindowsSetting setting(root, SubsectionPath(subsection), name);
    return setting.DeleteDated(date, storedIsLater);
}

bool WindowsSettingStore::Flush() {
    return FlushKey(root, keyPath);
}

bool WindowsSettingStore::FlushSubsection(ConstData subsection) {
    return FlushKey(root, SubsectionPath(subsection));
}

bool WindowsSettingStore::FlushSetting(ConstData subsection, ConstData name) {
    return FlushKey(root, SubsectionPath(subsection) + "\\" + ToStdString(name));
}

bool WindowsSettingStore::ClearAllEffectiveDates() {
    try {
        RegistryKey store = OpenRegistryKey(root, keyPath.c_str(), KEY_READ | KEY_CREATE_SUB_KEY | KEY_SET_VALUE);
        bool ok = true;
        RegistrySubkeyInfo info;
        for (uint32_t index = 0; EnumRegistrySubkey(store.Get(), index, info); ++index)
            if (!ClearEffectiveDates(ConstData(info.name.data(), info.name.size())))
                ok = false;
        return ok;
    } catch (...) {
        return false;
    }
}

bool WindowsSettingStore::ClearEffectiveDates(ConstData subsection) {
    bool ok = true;
    for (WindowsSettingIterator it = IterateSubsection(subsection); !it.AtEnd(); it->Next())
        if (!it->DeleteEffectiveDate())
            ok = false;
    return ok;
}

bool WindowsSettingStore::DeleteSetting(ConstData subsection, ConstData name) {
    WindowsSettingIterator it;
    try {
        it = FindSetting(subsection, name);
    } catch (...) {
        // A date text that cannot be read must not keep the setting from
        // being deleted.
        WindowsSetting setting(root, SubsectionPath(subsection), name);
        return setting.DeleteKey();
    }
    if (it.AtEnd())
        return true;
    return it->DeleteKey();
}

bool WindowsSettingStore::DeleteSettingsWithPrefix(ConstData subsection, ConstData prefix) {
    bool ok = true;
    for (WindowsSettingIterator it = IterateSubsection(subsection); !it.AtEnd(); it->Next())
        if (StartsWith(it->Name(), prefix) && !it->DeleteKey())
            ok = false;
    return ok;
}

bool WindowsSettingStore::DeleteAllSettings() {
    try {
        RegistryKey store = OpenRegistryKey(root, keyPath.c_str(), KEY_READ | KEY_CREATE_SUB_KEY | KEY_SET_VALUE);
        bool ok = true;
        RegistrySubkeyInfo info;
        for (uint32_t index = 0; EnumRegistrySubkey(store.Get(), index, info); ++index)
            if (!DeleteSubsectionSettings(ConstData(info.name.data(), info.name.size())))
                ok = false;
        return ok;
    } catch (...) {
        return false;
    }
}

bool WindowsSettingStore::DeleteSubsectionSettings(ConstData subsection) {
    bool ok = true;
    for (WindowsSettingIterator it = IterateSubsection(subsection); !it.AtEnd(); it->Next())
        if (!it->DeleteKey())
            ok = false;
    return ok;
}

} // namespace WindowsPlatform

const char* ClientSettingsKeyPath() {
    return "Software\\Korvane\\Ostrival\\Settings";
}

WindowsPlatform::WindowsSettingStore& ClientSettingStore() {
    static WindowsPlatform::WindowsSettingStore store(HKEY_LOCAL_MACHINE, ClientSettingsKeyPath());
    return store;
}

WindowsPlatform::WindowsSettingStore& SiteSettingStore() {
    static WindowsPlatform::WindowsSettingStore store(HKEY_LOCAL_MACHINE,
                                                      std::string(ClientSettingsKeyPath()) + "\\Sites");
    return store;
}
