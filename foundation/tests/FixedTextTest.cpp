#include "foundation/FixedText.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <string>
#include <type_traits>

static_assert(std::is_trivially_copyable<FixedText<21>>::value, "FixedText is a plain value");

namespace {

template <unsigned N> std::string Text(const FixedText<N>& text) {
    EXPECT_EQ('\0', text.text[text.length]);
    EXPECT_EQ(text.length, std::char_traits<char>::length(text.CStr()));
    return std::string(text.CStr(), text.Length());
}

TEST(FixedText, HoldsUpToItsCapacity) {
    EXPECT_EQ("12345678", Text(FixedText<8>(ConstData("12345678"))));
    EXPECT_THROW(FixedText<8>(ConstData("123456789")), ConstDataCapacityExceeded);
    EXPECT_EQ("", Text(FixedText<8>(ConstData())));
    EXPECT_EQ("", Text(FixedText<8>()));
}

TEST(FixedText, CopiesAreIndependent) {
    FixedText<8> original(ConstData("abc"));
    FixedText<8> copy = original;
    copy.text[0] = 'X';
    EXPECT_EQ("abc", Text(original));
    EXPECT_EQ("Xbc", Text(copy));
    EXPECT_TRUE(ConstData(copy) == ConstData("Xbc"));
}

TEST(FixedText, FromASequence) {
    auto sequence = ConstDataSequence<1>(ConstData("-")) + ConstData("12345678901234567890");
    EXPECT_EQ("-12345678901234567890", Text(FixedText<21>(sequence)));
    auto tooLong = sequence + ConstData("1");
    EXPECT_THROW(FixedText<21>{tooLong}, ConstDataCapacityExceeded);
}

TEST(NumberTexts, UnsignedForms) {
    struct Case {
        uint64_t value;
        unsigned minDigits;
        const char* decimal;
        const char* hex;
    } cases[] = {
        {0, 0, "", ""},
        {0, 1, "0", "0"},
        {7, 3, "007", "007"},
        {255, 4, "0255", "00ff"},
        {255, 0, "255", "ff"},
        {0xFFFFFFFFu, 0, "4294967295", "ffffffff"},
        {0xFFFFFFFFu, 10, "4294967295", "00ffffffff"},
        {1234, 2, "1234", "4d2"},
    };
    for (const Case& c : cases) {
        uint32_t value32 = static_cast<uint32_t>(c.value);
        EXPECT_EQ(c.decimal, Text(DecimalText(value32, c.minDigits))) << c.value;
        EXPECT_EQ(c.decimal, Text(DecimalText64(c.value, c.minDigits))) << c.value;
        EXPECT_EQ(c.hex, Text(HexText64(c.value, c.minDigits))) << c.value;
        if (c.minDigits <= 8) {
            EXPECT_EQ(c.hex, Text(HexText(value32, c.minDigits))) << c.value;
        }
    }
    EXPECT_EQ("18446744073709551615", Text(DecimalText64(UINT64_MAX)));
    EXPECT_EQ("ffffffffffffffff", Text(HexText64(UINT64_MAX)));
    EXPECT_EQ("00000000000000000001", Text(DecimalText64(1, 20)));
}

TEST(NumberTexts, SignedForms) {
    struct Case {
        int64_t value;
        unsigned minDigits;
        const char* text;
    } cases[] = {
        {-5, 3, "-005"},
        {5, 3, "005"},
        {0, 0, ""},
        {-1, 0, "-1"},
        {INT32_MIN, 0, "-2147483648"},
        {INT32_MAX, 0, "2147483647"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.text, Text(SignedDecimalText(static_cast<int32_t>(c.value), c.minDigits))) << c.value;
        EXPECT_EQ(c.text, Text(SignedDecimalText64(c.value, c.minDigits))) << c.value;
    }
    EXPECT_EQ("-9223372036854775808", Text(SignedDecimalText64(INT64_MIN)));
    EXPECT_EQ("9223372036854775807", Text(SignedDecimalText64(INT64_MAX)));
    EXPECT_EQ("-00000000000000000001", Text(SignedDecimalText64(-1, 20)));
}

TEST(NumberTexts, MinDigitsBeyondTheCapacityThrows) {
    EXPECT_THROW(DecimalText(1, 11), ConstDataCapacityExceeded);
    EXPECT_THROW(HexText(1, 9), ConstDataCapacityExceeded);
    EXPECT_THROW(SignedDecimalText(1, 12), ConstDataCapacityExceeded);
    EXPECT_THROW(SignedDecimalText(-1, 11), ConstDataCapacityExceeded);
    EXPECT_THROW(DecimalText64(1, 21), ConstDataCapacityExceeded);
    EXPECT_THROW(HexText64(1, 17), ConstDataCapacityExceeded);
    EXPECT_THROW(SignedDecimalText64(-1, 21), ConstDataCapacityExceeded);
    EXPECT_THROW(DecimalText(0, 1000), ConstDataCapacityExceeded);
    EXPECT_EQ(11u, SignedDecimalText(1, 11).Length());
    EXPECT_EQ(10u, DecimalText(1, 10).Length());
}

std::string Text(const NumberFormatter& formatter) {
    return ToStdString(formatter.Text());
}

TEST(NumberFormatter, WritesEveryIntegerType) {
    EXPECT_EQ("0", Text(NumberFormatter(0)));
    EXPECT_EQ("-12345", Text(NumberFormatter(int32_t(-12345))));
    EXPECT_EQ("4294967295", Text(NumberFormatter(uint32_t(0xFFFFFFFFu))));
    EXPECT_EQ("-9223372036854775808", Text(NumberFormatter(INT64_MIN)));
    EXPECT_EQ("-2147483648", Text(NumberFormatter(int32_t(INT32_MIN))));
    EXPECT_EQ("18446744073709551615", Text(NumberFormatter(UINT64_MAX)));
    EXPECT_EQ("65535", Text(NumberFormatter(uint16_t(65535))));
    EXPECT_EQ("255", Text(NumberFormatter(uint8_t(255))));
    unsigned long windowsWord = 42;
    EXPECT_EQ("42", Text(NumberFormatter(windowsWord)));
}

TEST(NumberFormatter, OtherBases) {
    EXPECT_EQ("ff", Text(NumberFormatter(255u, 16)));
    EXPECT_EQ("-z", Text(NumberFormatter(-35, 36)));
    EXPECT_EQ("1" + std::string(63, '0'), Text(NumberFormatter(uint64_t(1) << 63, 2)));
    EXPECT_EQ("-1" + std::string(63, '0'), Text(NumberFormatter(INT64_MIN, 2)));
    // A base that cannot be written falls back to decimal instead of dividing by 0.
    EXPECT_EQ("17", Text(NumberFormatter(17, 0)));
    EXPECT_EQ("17", Text(NumberFormatter(17, 1)));
    EXPECT_EQ("17", Text(NumberFormatter(17, 37)));
}

TEST(NumberFormatter, PadToWritesZerosBeforeTheDigitsAndAfterTheSign) {
    NumberFormatter positive(42);
    positive.PadTo(5);
    EXPECT_EQ("00042", Text(positive));
    positive.PadTo(3);
    EXPECT_EQ("00042", Text(positive));

    NumberFormatter negative(-42);
    negative.PadTo(4);
    EXPECT_EQ("-0042", Text(negative));

    NumberFormatter full(-1);
    full.PadTo(1000);
    EXPECT_EQ("-" + std::string(63, '0') + "1", Text(full));
}

} // namespace
