#pragma once
// The named colours that the colour combo boxes offer, in their table order.
#include <cstdint>

struct NamedColor {
    const char* name;
    // COLORREF 0x00BBGGRR.
    std::uint32_t color;
};

// The 18 named colours; a constant table, alive for the whole process.
const NamedColor* NamedColors();
constexpr int NamedColorCount = 18;
// The entry that holds the last colour that is not one of the named ones.
constexpr const char CustomColorName[] = "Custom";
