#pragma once
// The colour scheme: a font and colours for each of the 12 syntax types, and
// its text form in the profile, one value per syntax type.
#include "foundation/DebuggableException.h"

#include <cstdint>
#include <string>

// A syntax type index outside 0 to 11.
class InvalidSyntaxType : public DebuggableException {};

// Colours are COLORREF values 0x00BBGGRR.
struct TextStyle {
    std::string face;
    int size = 200; // twips; only whole points are stored
    bool bold = false;
    bool italic = false;
    std::uint32_t text = 0;
    std::uint32_t background = 0xFFFFFF;
    // The background is the editor's: white, or the button-face colour while
    // the editor is read-only. Never stored in the profile.
    bool followsBackground = true;
};

class TextStyleArray {
public:
    static constexpr int Count = 12;

    // The default styles.
    TextStyleArray() { SetDefaults(); }
    void SetDefaults();
    // InvalidSyntaxType for an index outside 0 to Count - 1.
    TextStyle& At(int index);
    const TextStyle& At(int index) const;

private:
    TextStyle styles[Count];
};

// The 12 syntax type names, which are also the profile value names.
const char* const* SyntaxTypeNames();

// The profile text of a style: face, whole points, "bold" or empty, "italic" or
// empty, text colour and background in lower-case hexadecimal, separated by
// colons.
std::string FormatTextStyle(const TextStyle& style);
// Reads the fields of a profile text from the left, each ending at the next
// colon; the first field without a colon after it ends the reading, and the
// fields not read keep their values. The background is the rest after the
// text colour's colon. Sizes and colours that do not parse give 0.
void ParseTextStyle(const std::string& value, TextStyle& style);

// Where the scheme is kept: one text value per syntax type in a section of
// the program's profile.
class ColorSchemeProfile {
public:
    virtual ~ColorSchemeProfile() {}
    // The value, or the empty text when it is missing.
    virtual std::string ReadValue(const char* section, const char* name) = 0;
    // False when the value could not be written.
    virtual bool WriteValue(const char* section, const char* name, const std::string& value) = 0;
};

// The profile section of the scheme.
constexpr const char ColorSchemeSection[] = "Preferences\\RelevanceSyntaxColors";

// The defaults overlaid with the profile's values; a style left with an empty
// face resets the whole scheme to the defaults.
void LoadColorScheme(TextStyleArray& styles, ColorSchemeProfile& profile);
// Writes the 12 values; nothing else is written or deleted. False when a value
// could not be written (the others are still written).
bool SaveColorScheme(const TextStyleArray& styles, ColorSchemeProfile& profile);
// Every style that follows the editor background gets background.
void SetEditorBackground(TextStyleArray& styles, std::uint32_t background);
