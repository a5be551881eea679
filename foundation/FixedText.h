#pragma once
// Text of at most N bytes stored inline, the number texts that fill it, and
// NumberFormatter, the general integer writer. Nothing here allocates.
//
// Every member is defined inline: FixedText crosses the engine's boundary.
#include "foundation/ConstData.h"

#include <cstdint>
#include <cstring>
#include <type_traits>

// At most N bytes followed by a NUL at text[length]. A plain value.
template <unsigned N> struct FixedText {
    uint32_t length;
    char text[N + 1];

    FixedText() : length(0) { text[0] = 0; }

    // A copy of source; ConstDataCapacityExceeded when it is longer than N.
    explicit FixedText(const ConstData& source) {
        size_t size = source.Size();
        if (size > N)
            throw ConstDataCapacityExceeded();
        if (size)
            std::memcpy(text, source.begin, size);
        length = static_cast<uint32_t>(size);
        text[length] = 0;
    }

    // The pieces of sequence in order; ConstDataCapacityExceeded when their
    // total is longer than N.
    template <unsigned M> explicit FixedText(const ConstDataSequence<M>& sequence) {
        if (sequence.TotalSize() > N)
            throw ConstDataCapacityExceeded();
        WritableRange free(text, text + N);
        for (unsigned i = 0; i < M; ++i)
            free.Write(sequence.Pieces()[i]);
        length = static_cast<uint32_t>(free.next - text);
        text[length] = 0;
    }

    static constexpr unsigned Capacity() { return N; }
    uint32_t Length() const { return length; }
    bool IsEmpty() const { return length == 0; }
    const char* CStr() const { return text; }
    ConstData Range() const { return ConstData(text, text + length); }
    operator ConstData() const { return Range(); }
};

namespace NumberTextDetail {
// Digits of value in base 16 or 10, backwards from last, while the value is
// non-zero or fewer than minDigits digits were produced; returns the first
// digit. Never writes before first.
inline char* DigitsBackwards(uint64_t value, unsigned base, unsigned minDigits, char* first, char* last) {
    static const char digitCharacters[] = "0123456789abcdef";
    char* cursor = last;
    unsigned produced = 0;
    while ((value != 0 || produced < minDigits) && cursor != first) {
        *--cursor = digitCharacters[value % base];
        value /= base;
        ++produced;
    }
    return cursor;
}

// The digits as a range of scratch, or ConstDataCapacityExceeded when
// minDigits asks for more than capacity digits.
inline ConstData DigitsText(uint64_t value, unsigned base, unsigned minDigits, unsigned capacity, char (&scratch)[64]) {
    if (minDigits > capacity)
        throw ConstDataCapacityExceeded();
    char* last = scratch + sizeof scratch;
    return ConstData(DigitsBackwards(value, base, minDigits, scratch, last), last);
}

inline uint64_t Magnitude(int64_t value) {
    return value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
}
} // namespace NumberTextDetail

// Number texts: digits "0"-"9" and "a"-"f"; minDigits pads with leading "0";
// 0 with minDigits 0 is the empty text. A minDigits longer than the capacity
// throws ConstDataCapacityExceeded.

inline FixedText<20> DecimalText64(uint64_t value, unsigned minDigits = 0) {
    char scratch[64];
    return FixedText<20>(NumberTextDetail::DigitsText(value, 10, minDigits, 20, scratch));
}

inline FixedText<16> HexText64(uint64_t value, unsigned minDigits = 0) {
    char scratch[64];
    return FixedText<16>(NumberTextDetail::DigitsText(value, 16, minDigits, 16, scratch));
}

// "-" then the digits of the magnitude for negative values; minDigits counts
// digits only.
inline FixedText<21> SignedDecimalText64(int64_t value, unsigned minDigits = 0) {
    FixedText<20> digits = DecimalText64(NumberTextDetail::Magnitude(value), minDigits);
    if (value >= 0)
        return FixedText<21>(digits.Range());
    return FixedText<21>(ConstDataSequence<1>(ConstData("-")) + digits.Range());
}

inline FixedText<10> DecimalText(uint32_t value, unsigned minDigits = 0) {
    return FixedText<10>(DecimalText64(value, minDigits).Range());
}

inline FixedText<8> HexText(uint32_t value, unsigned minDigits = 0) {
    return FixedText<8>(HexText64(value, minDigits).Range());
}

inline FixedText<11> SignedDecimalText(int32_t value, unsigned minDigits = 0) {
    return FixedText<11>(SignedDecimalText64(value, minDigits).Range());
}

// Writes an integer in a base from 2 to 36 into a buffer of its own: digits
// value mod base, backwards, "0"-"9" then "a"-"z", at least one digit.
// Negative values are written as their magnitude with "-" shown in front.
// A base outside 2..36 is taken as 10. Not copyable: the cursor points into
// the object itself.
class NumberFormatter {
public:
    // Any integer type: signed and unsigned 64-, 32-, 16- and 8-bit values.
    template <typename Integer, typename = std::enable_if_t<std::is_integral<Integer>::value>>
    explicit NumberFormatter(Integer value, unsigned base = 10) {
        if (std::is_signed<Integer>::value) {
            int64_t wide = static_cast<int64_t>(value);
            Start(NumberTextDetail::Magnitude(wide), wide < 0, base);
        } else {
            Start(static_cast<uint64_t>(value), false, base);
        }
    }
    NumberFormatter(const NumberFormatter&) = delete;
    NumberFormatter& operator=(const NumberFormatter&) = delete;

    // Writes "0" digits in front until there are count digits (at most 64).
    void PadTo(unsigned count) {
        if (count > DigitCapacity)
            count = DigitCapacity;
        while (DigitCount() < count)
            *--cursor = '0';
        cursor[-1] = signCharacter;
    }

    unsigned DigitCount() const { return static_cast<unsigned>(digits + sizeof digits - cursor); }

    // The digits, with "-" in front when the sign is shown.
    ConstData Text() const { return ConstData(signShown ? cursor - 1 : cursor, digits + sizeof digits); }

private:
    static const unsigned DigitCapacity = 64;

    void Start(uint64_t magnitude, bool negative, unsigned base) {
        static const char digitCharacters[] = "0123456789abcdefghijklmnopqrstuvwxyz";
        if (base < 2 || base > 36)
            base = 10;
        signCharacter = '-';
        signShown = negative;
        cursor = digits + sizeof digits;
        do {
            *--cursor = digitCharacters[magnitude % base];
            magnitude /= base;
        } while (magnitude != 0);
        cursor[-1] = signCharacter;
    }

    // The first digit written; cursor[-1] always holds signCharacter.
    char* cursor;
    char signCharacter;
    bool signShown;
    // One byte in front of the 64 digit positions holds the sign.
    char digits[DigitCapacity + 1];
};
