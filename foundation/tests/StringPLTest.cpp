#include "foundation/StringPL.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <type_traits>

namespace {
std::string Bytes(const StringPL& s) {
    return std::string(s.CStr(), s.Length());
}

// A string whose capacity is well above its length, so that appends stay in
// the block: "abcdefghijklmnopq" in a block of 34.
StringPL WithSpareCapacity() {
    StringPL s("abcdefghijklmnop");
    s.Append("q");
    return s;
}
} // namespace

TEST(StringPL, OutOfBoundsIsAPlainStdException) {
    static_assert(std::is_base_of<std::exception, StringPLOutOfBoundsException>::value, "");
    static_assert(!std::is_base_of<DebuggableException, StringPLOutOfBoundsException>::value, "");
    EXPECT_STREQ("StringPLOutOfBoundsException", StringPLOutOfBoundsException().what());
}

TEST(StringPL, EveryEmptyStringSharesOneBlock) {
    StringPL byDefault;
    StringPL fromNull(static_cast<const char*>(nullptr));
    StringPL fromEmpty("");
    StringPL counted("abc", 0);
    StringPL copy(byDefault);
    StringPL assigned("xyz");
    assigned = "";
    for (const StringPL* s : {&fromNull, &fromEmpty, &counted, &copy, &assigned}) {
        EXPECT_EQ(byDefault.CStr(), s->CStr());
        EXPECT_EQ(0u, s->Length());
        EXPECT_EQ(1u, s->Capacity());
        EXPECT_TRUE(s->IsEmpty());
    }
    EXPECT_STREQ("", byDefault.CStr());
}

TEST(StringPL, TextConstructorHoldsExactlyTheText) {
    StringPL s("abc");
    EXPECT_STREQ("abc", s.CStr());
    EXPECT_EQ(3u, s.Length());
    EXPECT_EQ(4u, s.Capacity());
}

TEST(StringPL, CountedConstructorHasStrncpySemantics) {
    StringPL s("ab", 5);
    EXPECT_EQ(5u, s.Length());
    EXPECT_EQ(6u, s.Capacity());
    EXPECT_EQ(std::string("ab\0\0\0", 5), Bytes(s));
    EXPECT_EQ('\0', s.CStr()[5]);

    StringPL prefix("abcdef", 3);
    EXPECT_STREQ("abc", prefix.CStr());
    EXPECT_EQ(3u, prefix.Length());
}

TEST(StringPL, CountedConstructorIgnoresTheCountOfANullTextAndRefusesNegativeCounts) {
    EXPECT_TRUE(StringPL(nullptr, 5).IsEmpty());
    EXPECT_TRUE(StringPL(nullptr, -1).IsEmpty());
    for (int count : {-1, -2, -100, INT32_MIN}) {
        EXPECT_THROW(StringPL("abc", count), StringPLOutOfBoundsException) << count;
    }
}

TEST(StringPL, CopyHasCapacityOfItsLengthAndNulFillsBehindAnEmbeddedNul) {
    StringPL grown("abc");
    grown.Append("de");
    ASSERT_EQ(8u, grown.Capacity());
    StringPL copy(grown);
    EXPECT_STREQ("abcde", copy.CStr());
    EXPECT_EQ(6u, copy.Capacity());
    EXPECT_NE(grown.CStr(), copy.CStr());

    StringPL embedded("a\0bc", 4);
    StringPL embeddedCopy(embedded);
    EXPECT_EQ(4u, embeddedCopy.Length());
    EXPECT_EQ(std::string("a\0\0\0", 4), Bytes(embeddedCopy));
}

TEST(StringPL, AssignmentCopiesAndTreatsNullAsEmpty) {
    StringPL s("abc");
    s = "longer text";
    EXPECT_STREQ("longer text", s.CStr());
    EXPECT_EQ(12u, s.Capacity());
    s = static_cast<const char*>(nullptr);
    EXPECT_TRUE(s.IsEmpty());
    EXPECT_EQ(StringPL().CStr(), s.CStr());

    StringPL other("other");
    s = other;
    EXPECT_STREQ("other", s.CStr());
    EXPECT_NE(other.CStr(), s.CStr());
}

TEST(StringPL, AssignmentFromItsOwnTextIsSafe) {
    StringPL s("abcdef");
    const char* before = s.CStr();
    s = s.CStr();
    EXPECT_EQ(before, s.CStr());
    EXPECT_STREQ("abcdef", s.CStr());

    s = s.CStr() + 2;
    EXPECT_STREQ("cdef", s.CStr());
    EXPECT_EQ(4u, s.Length());

    s = s;
    EXPECT_STREQ("cdef", s.CStr());
}

TEST(StringPL, AppendDoublesTheCapacity) {
    StringPL s("abc");
    EXPECT_EQ(4u, s.Capacity());
    s.Append("de");
    EXPECT_EQ(8u, s.Capacity());
    EXPECT_STREQ("abcde", s.CStr());
    s.Append("0123456789");
    EXPECT_EQ(16u, s.Capacity());
    EXPECT_EQ(15u, s.Length());
    EXPECT_STREQ("abcde0123456789", s.CStr());

    StringPL empty;
    empty.Append("abcde");
    EXPECT_EQ(8u, empty.Capacity());
    EXPECT_STREQ("abcde", empty.CStr());
}

TEST(StringPL, AppendWithinTheBlockKeepsTheBlock) {
    StringPL s = WithSpareCapacity();
    ASSERT_EQ(34u, s.Capacity());
    const char* block = s.CStr();
    s.Append("rst");
    EXPECT_EQ(block, s.CStr());
    EXPECT_STREQ("abcdefghijklmnopqrst", s.CStr());
    EXPECT_EQ(20u, s.Length());
}

TEST(StringPL, AppendOfNothingLeavesTheStringAlone) {
    StringPL empty;
    empty.Append("");
    empty.Append(nullptr);
    EXPECT_EQ(StringPL().CStr(), empty.CStr());
    StringPL s("abc");
    s.Append(nullptr);
    s.Append("");
    EXPECT_STREQ("abc", s.CStr());
    EXPECT_EQ(4u, s.Capacity());
}

// The source points into the string's own text, both where the result still
// fits the block (the bytes behind the text overwrite the source's NUL) and
// where it does not (the old block must outlive the copy).
TEST(StringPL, AppendOfItsOwnTextIsSafe) {
    struct Case {
        bool spare;
        int offset;
        const char* expected;
    } cases[] = {
        {true, 10, "abcdefghijklmnopqklmnopq"},
        {true, 0, "abcdefghijklmnopqabcdefghijklmnopq"},
        {true, 16, "abcdefghijklmnopqq"},
        {false, 0, "abcdefabcdef"},
        {false, 4, "abcdefef"},
    };
    for (const Case& c : cases) {
        StringPL s = c.spare ? WithSpareCapacity() : StringPL("abcdef");
        s.Append(s.CStr() + c.offset);
        EXPECT_STREQ(c.expected, s.CStr()) << c.offset;
        EXPECT_EQ(std::strlen(c.expected), s.Length()) << c.offset;
    }
}

TEST(StringPL, ConcatenationLeavesTheLeftSideAlone) {
    StringPL left("abc");
    StringPL joined = left + "def";
    EXPECT_STREQ("abcdef", joined.CStr());
    EXPECT_STREQ("abc", left.CStr());
    EXPECT_STREQ("abc", (left + nullptr).CStr());
}

TEST(StringPL, Find) {
    struct Case {
        const char* text;
        const char* needle;
        int start;
        int expected;
    } cases[] = {
        {"abc", "", 2, 2},       {"abc", "", 3, 3},       {"abc", "", 4, -1},     {"abc", "c", 3, -1},
        {"abc", "c", 0, 2},      {"abc", "bc", 1, 1},     {"abc", "abcd", 0, -1}, {"abcabc", "bc", 2, 4},
        {"abcabc", "abc", 0, 0}, {"abcabc", "abc", 1, 3}, {"aaa", "aa", 1, 1},    {"", "a", 0, -1},
        {"abc", "x", 0, -1},     {"abc", "c", 100, -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.expected, StringPL(c.text).Find(c.needle, c.start))
            << c.text << " / " << c.needle << " @" << c.start;
    }
}

TEST(StringPL, FindFromANegativeStartThrows) {
    StringPL s("abc");
    EXPECT_THROW(s.Find("a", -1), StringPLOutOfBoundsException);
    EXPECT_THROW(s.Find("", -1), StringPLOutOfBoundsException);
    EXPECT_THROW(s.Find("zzzz", -5), StringPLOutOfBoundsException);
}

TEST(StringPL, ReplaceAll) {
    struct Case {
        const char* text;
        const char* from;
        const char* to;
        const char* expected;
    } cases[] = {
        {"aaaaa", "aa", "b", "bba"}, {"a-b-c", "-", "--", "a--b--c"}, {"a-b-c", "-", "", "abc"}, {"abc", "abc", "", ""},
        {"abc", "x", "y", "abc"},    {"xabcx", "x", "<>", "<>abc<>"}, {"", "a", "b", ""},
    };
    for (const Case& c : cases) {
        StringPL s(c.text);
        s.ReplaceAll(c.from, c.to);
        EXPECT_STREQ(c.expected, s.CStr()) << c.text;
        EXPECT_EQ(std::strlen(c.expected), s.Length()) << c.text;
        EXPECT_EQ(std::strlen(c.expected) + 1, s.Capacity()) << c.text;
    }
}

TEST(StringPL, ReplaceAllOfTheEmptyTextChangesNothing) {
    StringPL s = WithSpareCapacity();
    const char* block = s.CStr();
    s.ReplaceAll("", "x");
    s.ReplaceAll(nullptr, "x");
    EXPECT_EQ(block, s.CStr());
    EXPECT_STREQ("abcdefghijklmnopq", s.CStr());
}

TEST(StringPL, ReplaceAllWithoutAMatchStillFitsTheBlockToTheText) {
    StringPL s = WithSpareCapacity();
    s.ReplaceAll("zz", "y");
    EXPECT_STREQ("abcdefghijklmnopq", s.CStr());
    EXPECT_EQ(18u, s.Capacity());
}

TEST(StringPL, ReplaceAllWithTextsFromItsOwnTextIsSafe) {
    StringPL s("a-b");
    s.ReplaceAll("-", s.CStr());
    EXPECT_STREQ("aa-bb", s.CStr());

    StringPL t("abab");
    t.ReplaceAll(t.CStr() + 2, "x");
    EXPECT_STREQ("xx", t.CStr());
}

TEST(StringPL, FormatFitsTheSmallestDoubledCapacity) {
    struct Case {
        size_t characters;
        uint32_t capacity;
    } cases[] = {{0, 64}, {5, 64}, {63, 64}, {64, 128}, {127, 128}, {128, 256}, {300, 512}};
    for (const Case& c : cases) {
        std::string expected(c.characters, 'x');
        StringPL s;
        s.Format("%s", expected.c_str());
        EXPECT_EQ(expected, s.CStr()) << c.characters;
        EXPECT_EQ(c.characters, s.Length()) << c.characters;
        EXPECT_EQ(c.capacity, s.Capacity()) << c.characters;
    }
}

TEST(StringPL, FormatStartsFromALargerCurrentCapacity) {
    StringPL s(std::string(99, 'a').c_str());
    ASSERT_EQ(100u, s.Capacity());
    s.Format("%d-%s", 42, "z");
    EXPECT_STREQ("42-z", s.CStr());
    EXPECT_EQ(100u, s.Capacity());
    s.Format("%s", std::string(100, 'b').c_str());
    EXPECT_EQ(200u, s.Capacity());
    EXPECT_EQ(100u, s.Length());
}

// Arguments that point into the string's own text, with a block that is too
// small (it is replaced) and one that is large enough (it would be
// overwritten while still being read).
TEST(StringPL, FormatWithArgumentsFromItsOwnTextIsSafe) {
    StringPL small("hello");
    small.Format("%s world %s", small.CStr(), small.CStr());
    EXPECT_STREQ("hello world hello", small.CStr());

    StringPL large;
    large.Format("%s", "0123456789");
    ASSERT_EQ(64u, large.Capacity());
    large.Format("<%s|%s>", large.CStr() + 5, large.CStr());
    EXPECT_STREQ("<56789|0123456789>", large.CStr());

    StringPL format("%d items of %s");
    format.Format(format.CStr(), 3, format.CStr() + 12);
    EXPECT_STREQ("3 items of %s", format.CStr());

    StringPL growing;
    growing.Format("%s", std::string(40, 'q').c_str());
    growing.Format("%s%s", growing.CStr(), growing.CStr());
    EXPECT_EQ(std::string(80, 'q'), growing.CStr());
    EXPECT_EQ(128u, growing.Capacity());
}

TEST(StringPL, CompareNoCaseFoldsToLowerCase) {
    StringPL s("Hello");
    EXPECT_EQ(0, s.CompareNoCase("hELLO"));
    EXPECT_LT(s.CompareNoCase("helloo"), 0);
    EXPECT_GT(s.CompareNoCase("HELL"), 0);
    EXPECT_GT(s.CompareNoCase(nullptr), 0);
    EXPECT_EQ(0, StringPL().CompareNoCase(nullptr));
    // "_" lies between the upper-case and the lower-case letters.
    EXPECT_LT(StringPL("_").CompareNoCase("A"), 0);
}

TEST(StringPL, FromRangeCopiesThroughTheCountedConstructor) {
    const char bytes[] = "range text";
    StringPL s = StringPLFromRange(ConstData(bytes + 6, 4));
    EXPECT_STREQ("text", s.CStr());
    EXPECT_EQ(5u, s.Capacity());
    EXPECT_TRUE(StringPLFromRange(ConstData()).IsEmpty());
    StringPL embedded = StringPLFromRange(ConstData("a\0b", 3));
    EXPECT_EQ(std::string("a\0\0", 3), Bytes(embedded));
}
