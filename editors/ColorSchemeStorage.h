#pragma once
// The colour scheme in the program's registry profile, the editor background
// from the system colours, and the installed fonts. The one place of the
// editors where the scheme meets Win32.
#include "editors/TextStyle.h"

#include <set>
#include <string>

struct HDC__;

// The profile under the current user's key: each section is a sub-key of the
// program key, each value a REG_SZ text.
class RegistryColorSchemeProfile : public ColorSchemeProfile {
public:
    // programKey is relative to HKEY_CURRENT_USER.
    explicit RegistryColorSchemeProfile(std::string programKey = "Software\\Korvane\\SarnicDebugger")
        : programKey(std::move(programKey)) {}
    std::string ReadValue(const char* section, const char* name) override;
    bool WriteValue(const char* section, const char* name, const std::string& value) override;

private:
    std::string programKey;
};

// The scheme of the program's profile.
void LoadColorScheme(TextStyleArray& styles);
bool SaveColorScheme(const TextStyleArray& styles);
// The styles that follow the editor background get the button-face colour when
// readOnly, else white.
void ApplyEditorBackground(TextStyleArray& styles, bool readOnly);
// Adds the full name of every font family that the system enumerates for the
// character set.
void EnumerateFonts(HDC__* deviceContext, int characterSet, std::set<std::string>& names);
