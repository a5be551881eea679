#include "foundation/Ascii.h"

#include <gtest/gtest.h>

#include <string>

namespace {

int Sign(int value) {
    return value < 0 ? -1 : value > 0 ? 1 : 0;
}

// The members of a set as a string of bytes 0..255 in order.
std::string Members(const CharacterSet& set) {
    std::string members;
    for (unsigned c = 0; c < 256; ++c)
        if (set.Contains(static_cast<unsigned char>(c)))
            members += static_cast<char>(c);
    return members;
}

std::string Span(char first, char last) {
    std::string span;
    for (char c = first; c <= last; ++c)
        span += c;
    return span;
}

TEST(CharacterSet, WordsAndBitsPlaceEachByte) {
    // Bit (c mod 32) of word (c div 32).
    CharacterSet set = CharacterSet::FromWords(0x00000001u, 0, 0, 0x80000000u, 0, 0, 0, 0x80000000u);
    EXPECT_EQ(std::string("\x00\x7f\xff", 3), Members(set));
    EXPECT_TRUE(set.Contains('\xff'));
    EXPECT_FALSE(set.Contains('\xfe'));

    CharacterSet built = CharacterSet().Add('A').Add(0xC8);
    EXPECT_EQ(1u << 1, built.Word(2));
    EXPECT_EQ(1u << 8, built.Word(6));
    const uint32_t words[8] = {0, 0, 1u << 1, 0, 0, 0, 1u << 8, 0};
    EXPECT_TRUE(CharacterSet::FromWords(words) == built);
    EXPECT_EQ(1u << 8, built.Words()[6]);
}

TEST(AsciiSets, HoldExactlyTheirMembers) {
    struct Case {
        const char* name;
        const CharacterSet& set;
        std::string members;
    } cases[] = {
        {"WhitespaceCharacters", Ascii::WhitespaceCharacters(), "\t\n\r "},
        {"BlankCharacters", Ascii::BlankCharacters(), "\t "},
        {"Letters", Ascii::Letters(), Span('A', 'Z') + Span('a', 'z')},
        {"Digits", Ascii::Digits(), Span('0', '9')},
        {"HexDigits", Ascii::HexDigits(), Span('0', '9') + Span('A', 'F') + Span('a', 'f')},
        {"IdentifierStartCharacters", Ascii::IdentifierStartCharacters(), Span('A', 'Z') + "_" + Span('a', 'z')},
        {"IdentifierCharacters", Ascii::IdentifierCharacters(), Span('0', '9') + Span('A', 'Z') + "_" + Span('a', 'z')},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.members, Members(c.set)) << c.name;
    EXPECT_EQ(&Ascii::Digits(), &Ascii::Digits());
}

TEST(AsciiCaseTables, ChangeOnlyAsciiLetters) {
    for (unsigned c = 0; c < 256; ++c) {
        unsigned char byte = static_cast<unsigned char>(c);
        unsigned char lower = c >= 'A' && c <= 'Z' ? static_cast<unsigned char>(c + 32) : byte;
        unsigned char upper = c >= 'a' && c <= 'z' ? static_cast<unsigned char>(c - 32) : byte;
        EXPECT_EQ(lower, Ascii::LowerCaseTable()[c]) << c;
        EXPECT_EQ(upper, Ascii::UpperCaseTable()[c]) << c;
    }
}

TEST(Ascii, EqualNoCase) {
    EXPECT_TRUE(Ascii::EqualNoCase(ConstData("Content-Type"), ConstData("content-TYPE")));
    EXPECT_FALSE(Ascii::EqualNoCase(ConstData("abc"), ConstData("abcd")));
    EXPECT_FALSE(Ascii::EqualNoCase(ConstData("ab["), ConstData("ab{")));
    EXPECT_FALSE(Ascii::EqualNoCase(ConstData("\xc9"), ConstData("\xe9")));
    EXPECT_TRUE(Ascii::EqualNoCase(ConstData(), ConstData("")));
}

TEST(Ascii, CompareNoCaseOfCStrings) {
    struct Case {
        const char* a;
        const char* b;
        int sign;
    } cases[] = {
        {"abc", "ABC", 0}, {"abc", "abd", -1}, {"ABD", "abc", 1}, {"ab", "abc", -1},
        {"abc", "ab", 1},  {"", "", 0},        {"_", "a", -1},    {"\xe9", "a", 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.sign, Sign(Ascii::CompareNoCase(c.a, c.b))) << c.a << " / " << c.b;
    EXPECT_EQ('c', Ascii::CompareNoCase("abC", "ab"));
}

TEST(Ascii, CompareNoCaseRangesAndUpper) {
    struct Case {
        const char* a;
        const char* b;
        int lowerSign;
        int upperSign;
    } cases[] = {
        {"abc", "ABC", 0, 0},
        {"abc", "abd", -1, -1},
        {"ab", "ABC", -1, -1},
        {"abcd", "ABC", 1, 1},
        {"", "", 0, 0},
        {"", "a", -1, -1},
        // "_" lies between the upper-case and the lower-case letters.
        {"_", "a", -1, 1},
        {"_", "Z", -1, 1},
        {"a_", "aB", -1, 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.lowerSign, Sign(Ascii::CompareNoCaseRanges(ConstData(c.a), ConstData(c.b)))) << c.a << " / " << c.b;
        EXPECT_EQ(c.upperSign, Sign(Ascii::CompareNoCaseUpper(ConstData(c.a), ConstData(c.b)))) << c.a << " / " << c.b;
    }
    // Equal prefixes give exactly -1 or 1, a difference gives the folded bytes' difference.
    EXPECT_EQ(-1, Ascii::CompareNoCaseRanges(ConstData("a"), ConstData("azzz")));
    EXPECT_EQ(1, Ascii::CompareNoCaseRanges(ConstData("azzz"), ConstData("a")));
    EXPECT_EQ('a' - 'c', Ascii::CompareNoCaseRanges(ConstData("A"), ConstData("C")));
    EXPECT_EQ(0xe9 - 'a', Ascii::CompareNoCaseRanges(ConstData("\xe9"), ConstData("A")));
}

TEST(Ascii, HexDigits) {
    const char* digits = "0123456789abcdef";
    for (unsigned value = 0; value < 16; ++value) {
        EXPECT_EQ(digits[value], Ascii::HexDigitCharacter(value));
        EXPECT_EQ(value, Ascii::HexDigitValue(digits[value]));
    }
    EXPECT_EQ(10u, Ascii::HexDigitValue('A'));
    EXPECT_EQ(15u, Ascii::HexDigitValue('F'));
}

TEST(Ascii, CaseBytesLeaveHighBytesUnchanged) {
    std::string input;
    for (unsigned c = 1; c < 256; ++c)
        input += static_cast<char>(c);
    std::string lowered(input.size(), '\0'), raised(input.size(), '\0');
    ConstData lowerInput = ConstDataOfStdString(input), upperInput = ConstDataOfStdString(input);
    WritableRange lowerOutput(&lowered[0], lowered.size()), upperOutput(&raised[0], raised.size());
    Ascii::LowerCaseBytes(lowerInput, lowerOutput);
    Ascii::UpperCaseBytes(upperInput, upperOutput);
    EXPECT_TRUE(lowerInput.IsEmpty() && lowerOutput.IsFull());
    EXPECT_TRUE(upperInput.IsEmpty() && upperOutput.IsFull());
    for (size_t i = 0; i < input.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(input[i]);
        EXPECT_EQ(Ascii::ToLower(c), static_cast<unsigned char>(lowered[i]));
        EXPECT_EQ(Ascii::ToUpper(c), static_cast<unsigned char>(raised[i]));
        if (c >= 128) {
            EXPECT_EQ(input[i], lowered[i]);
            EXPECT_EQ(input[i], raised[i]);
        }
    }
}

TEST(Ascii, CaseBytesStopAtTheShorterSideAndAdvanceBoth) {
    char small[3];
    ConstData input("HELLO");
    WritableRange output(small, 3);
    Ascii::LowerCaseBytes(input, output);
    EXPECT_EQ("hel", std::string(small, 3));
    EXPECT_EQ("LO", ToStdString(input));
    EXPECT_TRUE(output.IsFull());

    char large[8];
    ConstData shortInput("ab");
    WritableRange roomy(large, 8);
    Ascii::UpperCaseBytes(shortInput, roomy);
    EXPECT_TRUE(shortInput.IsEmpty());
    EXPECT_EQ(large + 2, roomy.next);
    EXPECT_EQ("AB", std::string(large, 2));
}

TEST(Ascii, CaseBytesIntoAnInlineBufferAdvanceItsCursor) {
    InlineBuffer32 buffer;
    ConstDataCursor& cursor = buffer;
    EXPECT_EQ(&cursor, &Ascii::LowerCaseBytes(ConstData("MiXeD "), cursor));
    Ascii::UpperCaseBytes(ConstData("case"), cursor);
    EXPECT_EQ("mixed CASE", ToStdString(cursor.Consumed()));

    Ascii::LowerCaseBytes(ConstData(std::string(40, 'Q').c_str()), cursor);
    EXPECT_TRUE(cursor.AtEnd());
    EXPECT_EQ("mixed CASE" + std::string(22, 'q'), ToStdString(cursor.Consumed()));
}

TEST(CompareNoCase, CLibraryForms) {
    EXPECT_EQ(0, CompareNoCase("Hello", "hELLO"));
    EXPECT_LT(CompareNoCase("abc", "abd"), 0);
    EXPECT_EQ(0, CompareNoCasePrefix("HelloWorld", "helloTHERE", 5));
    EXPECT_NE(0, CompareNoCasePrefix("HelloWorld", "helloTHERE", 6));
}

} // namespace
