#include "foundation/WindowsSetting.h"

#include "foundation/DateTime.h"
#include "foundation/RegistryHelpers.h"
#include "foundation/TimeParser.h"
#include "foundation/TimeZone.h"
#include "foundation/Windows.h"

#include <cstring>

namespace {

const char* const valueName = "value";
const char* const dateName = "effective date";

std::string TextUpToNul(ConstData text) {
    const char* end = static_cast<const char*>(std::memchr(text.begin, '\0', text.Size()));
    return std::string(text.begin, end ? end : text.end);
}

// The date of an "effective date" text; a text that is not a time text
// throws the date parser's exception.
Time ParseEffectiveDateText(const std::string& text) {
    return TimeFromDateTime(ParseTimeText(ConstData(text.data(), text.size())));
}

bool OpenSettingKey(HKEY root, const std::string& path, REGSAM access, RegistryKey& key) {
    return TryOpenRegistryKey(root, path.c_str(), key, access) == ERROR_SUCCESS;
}

} // namespace

RegImpSetting::RegImpSetting(HKEY__* root, const std::string& subsectionKeyPath, ConstData name)
    : root(root), settingKeyPath(subsectionKeyPath + "\\" + ToStdString(name)), name(ToStdString(name)) {}

WindowsSetting::WindowsSetting(HKEY__* root, const std::string& subsectionKeyPath, ConstData name)
    : RegImpSetting(root, subsectionKeyPath, name) {}

std::string WindowsSetting::SubsectionKeyPath() const {
    return settingKeyPath.substr(0, settingKeyPath.size() - name.size() - 1);
}

bool WindowsSetting::DeleteEffectiveDate() {
    RegistryKey key;
    if (!OpenSettingKey(root, settingKeyPath, KEY_SET_VALUE, key)) {
        keyState = SettingState::No;
        return false;
    }
    keyState = SettingState::Yes;
    LONG code = RegDeleteValueA(key.Get(), dateName);
    if (code != ERROR_SUCCESS && code != ERROR_FILE_NOT_FOUND)
        return false;
    dateState = SettingState::No;
    effectiveDate = NoEffectiveDate();
    if (valueState == SettingState::No)
        deletedState = SettingState::No;
    return true;
}

bool WindowsSetting::DeleteKey() {
    bool found = false;
    return DeleteKey(found);
}

bool WindowsSetting::DeleteKey(bool& found) {
    RegistryKey subsection;
    LONG code = TryOpenRegistryKey(root, SubsectionKeyPath().c_str(), subsection, KEY_SET_VALUE);
    if (code == ERROR_SUCCESS)
        code = RegDeleteKeyA(subsection.Get(), name.c_str());
    found = code == ERROR_SUCCESS;
    if (code != ERROR_SUCCESS && code != ERROR_FILE_NOT_FOUND)
        return false;
    keyState = SettingState::No;
    valueState = SettingState::No;
    value.clear();
    dateState = SettingState::No;
    effectiveDate = NoEffectiveDate();
    deletedState = SettingState::No;
    return true;
}

bool WindowsSetting::ReadValue() {
    RegistryKey key;
    if (!OpenSettingKey(root, settingKeyPath, KEY_READ, key)) {
        keyState = SettingState::No;
        return false;
    }
    keyState = SettingState::Yes;
    value.clear();
    return ReadRegistryText(key.Get(), valueName, value);
}

bool WindowsSetting::ReadEffectiveDate() {
    RegistryKey key;
    if (!OpenSettingKey(root, settingKeyPath, KEY_READ, key)) {
        keyState = SettingState::No;
        return false;
    }
    keyState = SettingState::Yes;
    std::string text;
    if (!ReadRegistryText(key.Get(), dateName, text) || text.empty())
        return false;
    effectiveDate = ParseEffectiveDateText(text);
    return true;
}

void WindowsSetting::Load() {
    if (valueState != SettingState::Unknown && dateState != SettingState::Unknown)
        return;
    RegistryKey key;
    if (!OpenSettingKey(root, settingKeyPath, KEY_READ, key)) {
        keyState = SettingState::No;
        if (valueState == SettingState::Unknown) {
            valueState = SettingState::No;
            value.clear();
        }
        if (dateState == SettingState::Unknown) {
            dateState = SettingState::No;
            effectiveDate = NoEffectiveDate();
        }
        return;
    }
    keyState = SettingState::Yes;
    if (valueState == SettingState::Unknown) {
        value.clear();
        valueState = ReadRegistryText(key.Get(), valueName, value) ? SettingState::Yes : SettingState::No;
        if (valueState == SettingState::No)
            value.clear();
    }
    if (dateState == SettingState::Unknown) {
        std::string text;
        if (ReadRegistryText(key.Get(), dateName, text) && !text.empty()) {
            effectiveDate = ParseEffectiveDateText(text);
            dateState = SettingState::Yes;
        } else {
            effectiveDate = NoEffectiveDate();
            dateState = SettingState::No;
        }
    }
}

bool WindowsSetting::DeleteValue() {
    if (!EnsureRegistryKey(root, settingKeyPath.c_str()))
        return false;
    RegistryKey key;
    if (!OpenSettingKey(root, settingKeyPath, KEY_SET_VALUE, key))
        return false;
    keyState = SettingState::Yes;
    LONG code = RegDeleteValueA(key.Get(), valueName);
    return code == ERROR_SUCCESS || code == ERROR_FILE_NOT_FOUND;
}

ConstData WindowsSetting::Value() {
    if (valueState == SettingState::Unknown) {
        valueState = ReadValue() ? SettingState::Yes : SettingState::No;
        if (valueState == SettingState::No)
            value.clear();
    }
    return ConstData(value.data(), value.size());
}

void WindowsSetting::LoadDateState() {
    if (dateState != SettingState::Unknown)
        return;
    if (ReadEffectiveDate()) {
        dateState = SettingState::Yes;
    } else {
        dateState = SettingState::No;
        effectiveDate = NoEffectiveDate();
    }
}

Time WindowsSetting::EffectiveDate() {
    LoadDateState();
    return effectiveDate;
}

bool WindowsSetting::Exists() {
    Load();
    return valueState == SettingState::Yes || dateState == SettingState::Yes;
}

bool WindowsSetting::IsDeleted() {
    if (deletedState == SettingState::Unknown) {
        Load();
        deletedState =
            valueState == SettingState::No && dateState == SettingState::Yes ? SettingState::Yes : SettingState::No;
    }
    return deletedState == SettingState::Yes;
}

bool WindowsSetting::WriteValue(ConstData text) {
    const std::string stored = TextUpToNul(text);
    if (!WriteRegistryString(root, settingKeyPath.c_str(), valueName, stored.c_str()))
        return false;
    keyState = SettingState::Yes;
    value = stored;
    valueState = SettingState::Yes;
    deletedState = SettingState::No;
    return true;
}

bool WindowsSetting::WriteEffectiveDate(Time date) {
    FixedText<31> text = FormatTime(date, LocalZoneOffset());
    if (!WriteRegistryString(root, settingKeyPath.c_str(), dateName, text.CStr()))
        return false;
    keyState = SettingState::Yes;
    effectiveDate = date;
    dateState = SettingState::Yes;
    deletedState = SettingState::Unknown;
    return true;
}

bool WindowsSetting::WriteDated(ConstData text, Time date, bool* storedIsLater) {
    LoadDateState();
    if (dateState == SettingState::Yes && date < effectiveDate) {
        if (storedIsLater)
            *storedIsLater = true;
        return false;
    }
    if (storedIsLater)
        *storedIsLater = false;
    const std::string stored = TextUpToNul(text);
    if (!WriteRegistryString(root, settingKeyPath.c_str(), valueName, stored.c_str()))
        return false;
    FixedText<31> dateText = FormatTime(date, LocalZoneOffset());
    bool written = WriteRegistryString(root, settingKeyPath.c_str(), dateName, dateText.CStr());
    keyState = SettingState::Yes;
    value = stored;
    valueState = SettingState::Yes;
    effectiveDate = date;
    dateState = SettingState::Yes;
    deletedState = SettingState::No;
    return written;
}

bool WindowsSetting::DeleteDated(Time date, bool* storedIsLater) {
    LoadDateState();
    if (dateState == SettingState::Yes && date < effectiveDate) {
        if (storedIsLater)
            *storedIsLater = true;
        return true;
    }
    if (storedIsLater)
        *storedIsLater = false;
    if (!DeleteValue())
        return false;
    value.clear();
    valueState = SettingState::No;
    FixedText<31> dateText = FormatTime(date, LocalZoneOffset());
    if (WriteRegistryString(root, settingKeyPath.c_str(), dateName, dateText.CStr())) {
        effectiveDate = date;
        dateState = SettingState::Yes;
        deletedState = SettingState::Yes;
        keyState = SettingState::Yes;
        return true;
    }
    effectiveDate = NoEffectiveDate();
    dateState = SettingState::Unknown;
    deletedState = SettingState::Unknown;
    keyState = SettingState::Unknown;
    return false;
}
