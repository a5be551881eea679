#pragma once
// Decimal and hexadecimal numerals with overflow detection.
//
// The parsers return a code: NumeralCode::Success (0), NumeralCode::NotANumeral
// (1) or NumeralCode::TooLarge (2). The ...To... forms throw NotANumeral or
// NumeralTooLarge instead.
#include "foundation/Ascii.h"
#include "foundation/ConstData.h"
#include "foundation/DebuggableException.h"

#include <cstdint>

class NotANumeral : public DebuggableException {};
class NumeralTooLarge : public DebuggableException {};

namespace NumeralCode {
enum : int { Success = 0, NotANumeral = 1, TooLarge = 2 };
}

// True when the unsigned sum fits.
inline bool CanAdd32(uint32_t a, uint32_t b) {
    return a <= UINT32_MAX - b;
}
inline bool CanAdd64(uint64_t a, uint64_t b) {
    return a <= UINT64_MAX - b;
}
// True when a is 0 or b <= (2^64 - 1) div a.
inline bool CanMultiply64(uint64_t a, uint64_t b) {
    return a == 0 || b <= UINT64_MAX / a;
}

namespace NumeralDetail {
// Step by step: the overflow of value x base is tested before the byte is
// tested as a digit, so an over-long digit string reports TooLarge even when a
// non-digit follows.
inline int ParseUnsigned(const ConstData& range, unsigned base, uint64_t& out) {
    if (range.IsEmpty())
        return NumeralCode::NotANumeral;
    const CharacterSet& digits = base == 16 ? Ascii::HexDigits() : Ascii::Digits();
    uint64_t value = 0;
    for (const char* p = range.begin; p != range.end; ++p) {
        if (!CanMultiply64(value, base))
            return NumeralCode::TooLarge;
        value *= base;
        if (!digits.Contains(*p))
            return NumeralCode::NotANumeral;
        uint64_t digit = Ascii::HexDigitValue(*p);
        if (!CanAdd64(value, digit))
            return NumeralCode::TooLarge;
        value += digit;
    }
    out = value;
    return NumeralCode::Success;
}
} // namespace NumeralDetail

// One or more "0"-"9". out is written only on success.
inline int ParseDecimalNumeral(const ConstData& range, uint64_t& out) {
    return NumeralDetail::ParseUnsigned(range, 10, out);
}

// One or more hex digits (either case). out is written only on success.
inline int ParseHexNumeral(const ConstData& range, uint64_t& out) {
    return NumeralDetail::ParseUnsigned(range, 16, out);
}

// An optional "-" or "+", then decimal digits, within the signed 64-bit range.
// out is written only on success.
inline int ParseSignedDecimalNumeral(const ConstData& range, int64_t& out) {
    if (range.IsEmpty())
        return NumeralCode::NotANumeral;
    ConstData digits = range;
    bool negative = false;
    if (*digits.begin == '-' || *digits.begin == '+') {
        negative = *digits.begin == '-';
        digits.AdvanceTo(1);
    }
    uint64_t magnitude = 0;
    int code = ParseDecimalNumeral(digits, magnitude);
    if (code != NumeralCode::Success)
        return code;
    const uint64_t largest = static_cast<uint64_t>(INT64_MAX);
    if (negative) {
        if (magnitude > largest + 1)
            return NumeralCode::TooLarge;
        out = magnitude == largest + 1 ? INT64_MIN : -static_cast<int64_t>(magnitude);
    } else {
        if (magnitude > largest)
            return NumeralCode::TooLarge;
        out = static_cast<int64_t>(magnitude);
    }
    return NumeralCode::Success;
}

// Decimal within 32 bits (TooLarge above 4,294,967,295). out is written only
// on success.
inline int ParseDecimalNumeral32(const ConstData& range, uint32_t& out) {
    uint64_t value = 0;
    int code = ParseDecimalNumeral(range, value);
    if (code != NumeralCode::Success)
        return code;
    if (value > UINT32_MAX)
        return NumeralCode::TooLarge;
    out = static_cast<uint32_t>(value);
    return NumeralCode::Success;
}

// Code NotANumeral throws NotANumeral, TooLarge throws NumeralTooLarge; any
// other code is returned.
inline int ThrowNumeralError(int code) {
    if (code == NumeralCode::NotANumeral)
        throw NotANumeral();
    if (code == NumeralCode::TooLarge)
        throw NumeralTooLarge();
    return code;
}

inline uint32_t DecimalNumeralToUnsigned(const ConstData& range) {
    uint32_t value = 0;
    ThrowNumeralError(ParseDecimalNumeral32(range, value));
    return value;
}

inline uint32_t HexNumeralToUnsigned(const ConstData& range) {
    uint64_t value = 0;
    ThrowNumeralError(ParseHexNumeral(range, value));
    if (value > UINT32_MAX)
        throw NumeralTooLarge();
    return static_cast<uint32_t>(value);
}

// Signed decimal within -2,147,483,648..2,147,483,647.
inline int32_t NumeralToInteger(const ConstData& range) {
    int64_t value = 0;
    ThrowNumeralError(ParseSignedDecimalNumeral(range, value));
    if (value < INT32_MIN || value > INT32_MAX)
        throw NumeralTooLarge();
    return static_cast<int32_t>(value);
}

// Digits with spaces anywhere among them (spaces only, not tabs). 0 for an
// empty range, any other character, or overflow.
inline uint64_t ParseDecimalSkippingBlanks(const ConstData& range) {
    uint64_t value = 0;
    for (const char* p = range.begin; p != range.end; ++p) {
        if (*p == ' ')
            continue;
        if (*p < '0' || *p > '9')
            return 0;
        unsigned digit = static_cast<unsigned>(*p - '0');
        if (value > (UINT64_MAX - digit) / 10)
            return 0;
        value = value * 10 + digit;
    }
    return value;
}

// One or more digits. False on an empty range, a non-digit or overflow; out is
// set to 0 for an empty range and left untouched on a non-digit or overflow.
inline bool ParseDecimal(const ConstData& range, uint64_t& out) {
    if (range.IsEmpty()) {
        out = 0;
        return false;
    }
    uint64_t value = 0;
    for (const char* p = range.begin; p != range.end; ++p) {
        if (*p < '0' || *p > '9')
            return false;
        unsigned digit = static_cast<unsigned>(*p - '0');
        if (value > (UINT64_MAX - digit) / 10)
            return false;
        value = value * 10 + digit;
    }
    out = value;
    return true;
}
