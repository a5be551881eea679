#include "foundation/Numerals.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <string>

namespace {

const uint64_t untouched = 0xDEADBEEFu;

TEST(ParseDecimalNumeral, Codes) {
    struct Case {
        const char* text;
        int code;
        uint64_t value;
    } cases[] = {
        {"0", 0, 0},
        {"0042", 0, 42},
        {"18446744073709551615", 0, UINT64_MAX},
        {"18446744073709551616", 2, untouched},
        {"99999999999999999999", 2, untouched},
        {"", 1, untouched},
        {"12a", 1, untouched},
        {"-1", 1, untouched},
        {" 1", 1, untouched},
        {"1 ", 1, untouched},
        // The overflow of value x 10 is seen before the byte is looked at.
        {"184467440737095516150x", 2, untouched},
        {"1844674407370955161x", 1, untouched},
    };
    for (const Case& c : cases) {
        uint64_t value = untouched;
        EXPECT_EQ(c.code, ParseDecimalNumeral(ConstData(c.text), value)) << c.text;
        EXPECT_EQ(c.value, value) << c.text;
    }
}

TEST(ParseHexNumeral, Codes) {
    struct Case {
        const char* text;
        int code;
        uint64_t value;
    } cases[] = {
        {"ff", 0, 255},
        {"FF", 0, 255},
        {"aBcD", 0, 0xABCD},
        {"ffffffffffffffff", 0, UINT64_MAX},
        {"10000000000000000", 2, untouched},
        {"", 1, untouched},
        {"0x10", 1, untouched},
        {"fg", 1, untouched},
    };
    for (const Case& c : cases) {
        uint64_t value = untouched;
        EXPECT_EQ(c.code, ParseHexNumeral(ConstData(c.text), value)) << c.text;
        EXPECT_EQ(c.value, value) << c.text;
    }
}

TEST(ParseSignedDecimalNumeral, Codes) {
    struct Case {
        const char* text;
        int code;
        int64_t value;
    } cases[] = {
        {"-9223372036854775808", 0, INT64_MIN},
        {"-9223372036854775807", 0, -INT64_MAX},
        {"9223372036854775807", 0, INT64_MAX},
        {"+9223372036854775807", 0, INT64_MAX},
        {"9223372036854775808", 2, 7},
        {"+9223372036854775808", 2, 7},
        {"-9223372036854775809", 2, 7},
        {"-0", 0, 0},
        {"+12", 0, 12},
        {"-12", 0, -12},
        {"", 1, 7},
        {"-", 1, 7},
        {"+", 1, 7},
        {"+-1", 1, 7},
        {"1-", 1, 7},
    };
    for (const Case& c : cases) {
        int64_t value = 7;
        EXPECT_EQ(c.code, ParseSignedDecimalNumeral(ConstData(c.text), value)) << c.text;
        EXPECT_EQ(c.value, value) << c.text;
    }
}

TEST(ParseDecimalNumeral32, WritesOnlyOnSuccess) {
    uint32_t value = 7;
    EXPECT_EQ(0, ParseDecimalNumeral32(ConstData("4294967295"), value));
    EXPECT_EQ(4294967295u, value);
    value = 7;
    EXPECT_EQ(2, ParseDecimalNumeral32(ConstData("4294967296"), value));
    EXPECT_EQ(7u, value);
    EXPECT_EQ(1, ParseDecimalNumeral32(ConstData("4x"), value));
    EXPECT_EQ(7u, value);
}

TEST(ThrowingNumerals, ValuesAndErrors) {
    EXPECT_EQ(4294967295u, DecimalNumeralToUnsigned(ConstData("4294967295")));
    EXPECT_THROW(DecimalNumeralToUnsigned(ConstData("4294967296")), NumeralTooLarge);
    EXPECT_THROW(DecimalNumeralToUnsigned(ConstData("")), NotANumeral);

    EXPECT_EQ(4294967295u, HexNumeralToUnsigned(ConstData("FFFFFFFF")));
    EXPECT_THROW(HexNumeralToUnsigned(ConstData("100000000")), NumeralTooLarge);
    EXPECT_THROW(HexNumeralToUnsigned(ConstData("0x10")), NotANumeral);

    EXPECT_EQ(INT32_MIN, NumeralToInteger(ConstData("-2147483648")));
    EXPECT_EQ(INT32_MAX, NumeralToInteger(ConstData("+2147483647")));
    EXPECT_THROW(NumeralToInteger(ConstData("2147483648")), NumeralTooLarge);
    EXPECT_THROW(NumeralToInteger(ConstData("-2147483649")), NumeralTooLarge);
    EXPECT_THROW(NumeralToInteger(ConstData("-9223372036854775809")), NumeralTooLarge);
    EXPECT_THROW(NumeralToInteger(ConstData("12 ")), NotANumeral);
}

TEST(ThrowNumeralError, MapsCodesToExceptions) {
    EXPECT_EQ(0, ThrowNumeralError(0));
    EXPECT_EQ(3, ThrowNumeralError(3));
    EXPECT_THROW(ThrowNumeralError(1), NotANumeral);
    EXPECT_THROW(ThrowNumeralError(2), NumeralTooLarge);
    EXPECT_STREQ("class NotANumeral", NotANumeral().what());
    EXPECT_STREQ("class NumeralTooLarge", NumeralTooLarge().what());
}

TEST(ParseDecimalSkippingBlanks, SpacesOnly) {
    struct Case {
        const char* text;
        uint64_t value;
    } cases[] = {
        {"1 2 3", 123},
        {"  42  ", 42},
        {"18446744073709551615", UINT64_MAX},
        {"18446744073709551616", 0},
        {"1\t2", 0},
        {"\t12", 0},
        {"12x", 0},
        {"", 0},
        {"   ", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.value, ParseDecimalSkippingBlanks(ConstData(c.text))) << c.text;
}

TEST(ParseDecimal, ResultAndOutput) {
    struct Case {
        const char* text;
        bool parsed;
        uint64_t value;
    } cases[] = {
        {"123", true, 123},
        {"18446744073709551615", true, UINT64_MAX},
        {"18446744073709551616", false, untouched},
        {"12a", false, untouched},
        {"-1", false, untouched},
        {"", false, 0},
    };
    for (const Case& c : cases) {
        uint64_t value = untouched;
        EXPECT_EQ(c.parsed, ParseDecimal(ConstData(c.text), value)) << c.text;
        EXPECT_EQ(c.value, value) << c.text;
    }
}

TEST(OverflowTests, CanAddAndCanMultiply) {
    EXPECT_TRUE(CanAdd32(0xFFFFFFFEu, 1));
    EXPECT_FALSE(CanAdd32(0xFFFFFFFFu, 1));
    EXPECT_TRUE(CanAdd64(UINT64_MAX, 0));
    EXPECT_FALSE(CanAdd64(UINT64_MAX - 1, 2));
    EXPECT_TRUE(CanMultiply64(0, UINT64_MAX));
    EXPECT_TRUE(CanMultiply64(UINT64_MAX, 1));
    EXPECT_FALSE(CanMultiply64(UINT64_MAX, 2));
    EXPECT_TRUE(CanMultiply64(uint64_t(1) << 32, (uint64_t(1) << 32) - 1));
    EXPECT_FALSE(CanMultiply64(uint64_t(1) << 32, uint64_t(1) << 32));
}

} // namespace
