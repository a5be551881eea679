#include "editors/TextStyle.h"

#include <climits>
#include <cstdio>
#include <cstdlib>

namespace {

struct DefaultStyle {
    const char* name;
    std::uint32_t text;
    std::uint32_t background;
    bool bold;
    bool followsBackground;
};

constexpr std::uint32_t White = 0xFFFFFF;

const DefaultStyle defaultStyles[TextStyleArray::Count] = {
    {"Default", 0x000000, White, false, true},
    {"Keywords", 0xFF0000, White, false, true},
    {"Ignored", 0xA9A9A9, White, false, true},
    {"Operators", 0xFF0000, White, false, true},
    {"Strings", 0x808000, White, false, true},
    {"Constants", 0x800080, White, false, true},
    {"Matching Syntax", White, 0x3296FF, true, false},
    {"Unmatched Parenthesis", White, 0x0000FF, true, false},
    {"Question Keyword (Q:)", 0x0000FF, White, false, true},
    {"Answer Keyword (A:)", 0x0000FF, White, false, true},
    {"Illegal Characters", White, 0x0000FF, false, false},
    {"Comments", 0x008000, White, false, true},
};

// Reads the next field, which ends at a colon, and moves past the colon;
// false when no colon follows.
bool NextField(const std::string& value, std::size_t& position, std::string& field) {
    std::size_t colon = value.find(':', position);
    if (colon == std::string::npos)
        return false;
    field.assign(value, position, colon - position);
    position = colon + 1;
    return true;
}

// Whole points as twips; a size whose twips would not fit an int does not
// parse and gives 0.
int ParseSize(const std::string& field) {
    long points = std::strtol(field.c_str(), nullptr, 10);
    if (points > INT_MAX / 20 || points < INT_MIN / 20)
        return 0;
    return static_cast<int>(points) * 20;
}

std::uint32_t ParseHex(const std::string& field) {
    return static_cast<std::uint32_t>(std::strtoul(field.c_str(), nullptr, 16));
}

} // namespace

void TextStyleArray::SetDefaults() {
    for (int i = 0; i < Count; ++i) {
        TextStyle& style = styles[i];
        style.face = "Courier New";
        style.size = 200;
        style.bold = defaultStyles[i].bold;
        style.italic = false;
        style.text = defaultStyles[i].text;
        style.background = defaultStyles[i].background;
        style.followsBackground = defaultStyles[i].followsBackground;
    }
}

TextStyle& TextStyleArray::At(int index) {
    if (index < 0 || index >= Count)
        throw InvalidSyntaxType();
    return styles[index];
}

const TextStyle& TextStyleArray::At(int index) const {
    if (index < 0 || index >= Count)
        throw InvalidSyntaxType();
    return styles[index];
}

const char* const* SyntaxTypeNames() {
    static const char* const* names = [] {
        static const char* table[TextStyleArray::Count];
        for (int i = 0; i < TextStyleArray::Count; ++i)
            table[i] = defaultStyles[i].name;
        return table;
    }();
    return names;
}

std::string FormatTextStyle(const TextStyle& style) {
    char numbers[64];
    std::snprintf(numbers, sizeof numbers, "%d", style.size / 20);
    std::string value =
        style.face + ":" + numbers + ":" + (style.bold ? "bold" : "") + ":" + (style.italic ? "italic" : "") + ":";
    std::snprintf(numbers, sizeof numbers, "%x:%x", static_cast<unsigned>(style.text),
                  static_cast<unsigned>(style.background));
    return value + numbers;
}

void ParseTextStyle(const std::string& value, TextStyle& style) {
    std::size_t position = 0;
    std::string field;
    if (!NextField(value, position, field))
        return;
    style.face = field;
    if (!NextField(value, position, field))
        return;
    style.size = ParseSize(field);
    if (!NextField(value, position, field))
        return;
    style.bold = field == "bold";
    if (!NextField(value, position, field))
        return;
    style.italic = field == "italic";
    if (!NextField(value, position, field))
        return;
    style.text = ParseHex(field);
    style.background = ParseHex(value.substr(position));
}

void LoadColorScheme(TextStyleArray& styles, ColorSchemeProfile& profile) {
    styles.SetDefaults();
    const char* const* names = SyntaxTypeNames();
    bool damaged = false;
    for (int i = 0; i < TextStyleArray::Count; ++i) {
        ParseTextStyle(profile.ReadValue(ColorSchemeSection, names[i]), styles.At(i));
        damaged = damaged || styles.At(i).face.empty();
    }
    if (damaged)
        styles.SetDefaults();
}

bool SaveColorScheme(const TextStyleArray& styles, ColorSchemeProfile& profile) {
    const char* const* names = SyntaxTypeNames();
    bool written = true;
    for (int i = 0; i < TextStyleArray::Count; ++i)
        written = profile.WriteValue(ColorSchemeSection, names[i], FormatTextStyle(styles.At(i))) && written;
    return written;
}

void SetEditorBackground(TextStyleArray& styles, std::uint32_t background) {
    for (int i = 0; i < TextStyleArray::Count; ++i)
        if (styles.At(i).followsBackground)
            styles.At(i).background = background;
}
