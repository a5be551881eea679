#pragma once
// DottedVersion: up to four 16-bit numbers separated by dots.
#include "foundation/ConstData.h"

#include <cstdint>

struct DottedVersion {
    uint16_t parts[4] = {0, 0, 0, 0}; // major first; parts the text did not give are 0
    uint32_t count = 0;               // parts the text gave, 1 to 4

    // ParseDottedVersion of the range, ignoring the ok flag.
    static DottedVersion Parse(ConstData text);
    // Equal on the parts that both give (the smaller count).
    static bool EqualsOnCommonParts(const DottedVersion& a, const DottedVersion& b);
    // Over the common parts the first that differs decides; all equal gives true.
    static bool LessOrEqual(const DottedVersion& a, const DottedVersion& b);
    // Strictly smaller on the common parts: not LessOrEqual (b, a).
    static bool Less(const DottedVersion& a, const DottedVersion& b);
};

// Parts separated by "." or ",", each decimal digits of at most 65535; an
// empty part is 0 and an empty text is 0.0.0.0 with count 4. Never throws: on
// failure (five or more parts, a part above 65535, any other byte) ok is
// false and the result is 0.0.0.0 with count 4.
DottedVersion ParseDottedVersion(const char* text, size_t length, bool* ok);

// Both have four parts and are equal on them.
bool ModuleVersionMatches(const DottedVersion& required, const DottedVersion& found);
