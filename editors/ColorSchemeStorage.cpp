#include "editors/ColorSchemeStorage.h"

#include "foundation/RegistryHelpers.h"
#include "foundation/Windows.h"

namespace {

std::string SectionKey(const std::string& programKey, const char* section) {
    return programKey + "\\" + section;
}

int CALLBACK AddFontFamily(const LOGFONTA* font, const TEXTMETRICA*, DWORD, LPARAM names) {
    try {
        const ENUMLOGFONTEXA* described = reinterpret_cast<const ENUMLOGFONTEXA*>(font);
        reinterpret_cast<std::set<std::string>*>(names)->insert(reinterpret_cast<const char*>(described->elfFullName));
    } catch (...) {
        // A name that could not be kept is left out; the enumeration goes on.
    }
    return 1;
}

} // namespace

std::string RegistryColorSchemeProfile::ReadValue(const char* section, const char* name) {
    return ReadRegistryStringWithDefault(HKEY_CURRENT_USER, SectionKey(programKey, section).c_str(), name, "");
}

bool RegistryColorSchemeProfile::WriteValue(const char* section, const char* name, const std::string& value) {
    return WriteRegistryString(HKEY_CURRENT_USER, SectionKey(programKey, section).c_str(), name, value.c_str());
}

void LoadColorScheme(TextStyleArray& styles) {
    RegistryColorSchemeProfile profile;
    LoadColorScheme(styles, profile);
}

bool SaveColorScheme(const TextStyleArray& styles) {
    RegistryColorSchemeProfile profile;
    return SaveColorScheme(styles, profile);
}

void ApplyEditorBackground(TextStyleArray& styles, bool readOnly) {
    SetEditorBackground(styles, readOnly ? GetSysColor(COLOR_BTNFACE) : 0xFFFFFFu);
}

void EnumerateFonts(HDC__* deviceContext, int characterSet, std::set<std::string>& names) {
    LOGFONTA font = {};
    font.lfCharSet = static_cast<BYTE>(characterSet);
    EnumFontFamiliesExA(deviceContext, &font, AddFontFamily, reinterpret_cast<LPARAM>(&names), 0);
}
