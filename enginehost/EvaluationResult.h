#pragma once
// EvaluationResult: what one evaluation of a debugger tab produced, refilled
// by every evaluation of that tab; and the texts it is made of.
#include "foundation/ConstData.h"
#include "framework/base/CString.h"

#include <cstdint>
#include <list>

class EvaluationResult {
public:
    EvaluationResult() = default;

    CString GetError() const { return error; }
    CString GetTypeName() const { return typeName; }
    CString GetTimeText() const { return timeText; }
    CString GetPluralityText() const { return pluralityText; }
    CString GetFingerprintText() const { return fingerprintText; }
    uint64_t ElapsedMicroseconds() const { return elapsed; }
    bool HasValues() const { return hasValues; }
    bool IsUnrepresentable() const { return unrepresentable; }
    bool HasError() const { return errorFlag; }
    const std::list<CString>& Values() const { return values; }

    // Set by the owning tab: value texts are then percent-escaped.
    void SetEscapeValues(bool escape) { escapeValues = escape; }
    bool EscapesValues() const { return escapeValues; }

    // The fields in the order the tabs rely on.
    CString error;
    // The last evaluation's time.
    CString timeText;
    // Microseconds of every evaluation so far; only the owner sets it to 0.
    uint64_t elapsed = 0;
    CString pluralityText;
    CString typeName;
    CString fingerprintText;
    bool hasValues = false;
    bool unrepresentable = false;
    bool errorFlag = false;
    bool escapeValues = false;
    std::list<CString> values;
};

// Whole milliseconds in decimal, ".", the remaining microseconds as three
// digits, " ms": 1234567 gives "1234.567 ms".
CString FormatElapsedMilliseconds(uint64_t microseconds);

// The range with every byte below 32, above 126 or equal to "%" written as
// "%" and two lower-case hexadecimal digits.
CString PercentEscapeToCString(ConstData range);
