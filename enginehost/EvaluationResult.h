#pragma once
// EvaluationResult: what one evaluation of a debugger tab produced, refilled
// by every evaluation of that tab; and the texts it is made of.
#include "foundation/ConstData.h"
#include "foundation/Stringy.h"

#include <cstdint>
#include <list>

class EvaluationResult {
public:
    EvaluationResult() = default;

    Stringy GetError() const { return error; }
    Stringy GetTypeName() const { return typeName; }
    Stringy GetTimeText() const { return timeText; }
    Stringy GetPluralityText() const { return pluralityText; }
    Stringy GetFingerprintText() const { return fingerprintText; }
    uint64_t ElapsedMicroseconds() const { return elapsed; }
    bool HasValues() const { return hasValues; }
    bool IsUnrepresentable() const { return unrepresentable; }
    bool HasError() const { return errorFlag; }
    const std::list<Stringy>& Values() const { return values; }

    // Set by the owning tab: value texts are then percent-escaped.
    void SetEscapeValues(bool escape) { escapeValues = escape; }
    bool EscapesValues() const { return escapeValues; }

    // The fields in the order the tabs rely on.
    Stringy error;
    // The last evaluation's time.
    Stringy timeText;
    // Microseconds of every evaluation so far; only the owner sets it to 0.
    uint64_t elapsed = 0;
    Stringy pluralityText;
    Stringy typeName;
    Stringy fingerprintText;
    bool hasValues = false;
    bool unrepresentable = false;
    bool errorFlag = false;
    bool escapeValues = false;
    std::list<Stringy> values;
};

// Whole milliseconds in decimal, ".", the remaining microseconds as three
// digits, " ms": 1234567 gives "1234.567 ms".
Stringy FormatElapsedMilliseconds(uint64_t microseconds);

// The range with every byte below 32, above 126 or equal to "%" written as
// "%" and two lower-case hexadecimal digits.
Stringy PercentEscapeToCString(ConstData range);
