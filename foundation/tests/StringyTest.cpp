#include "foundation/Stringy.h"

#include <gtest/gtest.h>

#include <malloc.h>

#include <cstring>
#include <string>

namespace {
std::string Bytes(const Stringy& s) {
    return std::string(s.CStr(), s.Length());
}

bool IsInline(const Stringy& s) {
    const char* object = reinterpret_cast<const char*>(&s);
    return s.CStr() >= object && s.CStr() < object + sizeof s;
}

// The size of the heap block that holds the text (the C runtime's own record
// of the allocation).
size_t HeapBlockSize(const Stringy& s) {
    return _msize(const_cast<char*>(s.CStr()));
}

std::string Letters(size_t count) {
    std::string text;
    for (size_t i = 0; i < count; ++i)
        text += static_cast<char>('a' + i % 26);
    return text;
}
} // namespace

TEST(Stringy, NullAndOneByteStates) {
    Stringy null;
    Stringy oneByte("");
    EXPECT_TRUE(null.IsNull());
    EXPECT_FALSE(oneByte.IsNull());
    EXPECT_STREQ("", null.CStr());
    EXPECT_STREQ("", oneByte.CStr());
    EXPECT_EQ(0u, null.Length());
    EXPECT_EQ(0u, oneByte.Length());
    EXPECT_TRUE(IsInline(oneByte));
    EXPECT_TRUE(Stringy(static_cast<const char*>(nullptr)).IsNull());

    EXPECT_EQ(0, oneByte.Compare(null));
    EXPECT_TRUE(oneByte == null);
    EXPECT_FALSE(oneByte < null);
    EXPECT_FALSE(null < oneByte);
    EXPECT_FALSE(oneByte.EqualsNoCase(null));
    EXPECT_FALSE(null.EqualsNoCase(oneByte));
    EXPECT_EQ(1, oneByte.CompareNoCase(null));
    EXPECT_EQ(-1, null.CompareNoCase(oneByte));
    EXPECT_EQ(0, null.CompareNoCase(Stringy()));
    EXPECT_TRUE(null.EqualsNoCase(Stringy()));
}

TEST(Stringy, PlacementRule) {
    for (size_t length : {1u, 2u, 126u, 127u}) {
        Stringy s(Letters(length).c_str());
        EXPECT_TRUE(IsInline(s)) << length;
        EXPECT_EQ(Letters(length), s.CStr()) << length;
    }
    for (size_t length : {128u, 129u, 1000u}) {
        Stringy s(Letters(length).c_str());
        EXPECT_FALSE(IsInline(s)) << length;
        EXPECT_EQ(length + 1, HeapBlockSize(s)) << length;
        EXPECT_EQ(Letters(length), s.CStr()) << length;
    }
}

TEST(Stringy, AppendMovesToAnExactHeapBlockAndAssignmentMovesBackInline) {
    Stringy s(Letters(120).c_str());
    ASSERT_TRUE(IsInline(s));
    s.Append(Letters(20).c_str());
    EXPECT_FALSE(IsInline(s));
    EXPECT_EQ(141u, HeapBlockSize(s));
    EXPECT_EQ(Letters(120) + Letters(20), s.CStr());

    s.Append('!');
    EXPECT_EQ(142u, HeapBlockSize(s));

    s = "abc";
    EXPECT_TRUE(IsInline(s));
    EXPECT_STREQ("abc", s.CStr());

    Stringy big(Letters(200).c_str());
    big = Stringy("xyz");
    EXPECT_TRUE(IsInline(big));
    EXPECT_STREQ("xyz", big.CStr());
}

TEST(Stringy, CountedConstructorKeepsEmbeddedNuls) {
    Stringy s("a\0b", 3);
    EXPECT_EQ(3u, s.Length());
    EXPECT_EQ(std::string("a\0b", 3), Bytes(s));
    EXPECT_EQ('\0', s.CStr()[3]);
    EXPECT_TRUE(Stringy("abc", 0).IsNull());
    EXPECT_THROW(Stringy("abc", 0xFFFFFFFFu), StringyLengthTooLong);

    Stringy range{ConstData("range", 5)};
    EXPECT_STREQ("range", range.CStr());
    EXPECT_TRUE(Stringy(ConstData()).IsNull());
    EXPECT_TRUE(Stringy(ConstData("x", 0)).IsNull());
}

TEST(Stringy, IntegerConstructorsWriteDecimalText) {
    EXPECT_STREQ("-5", Stringy(int32_t(-5)).CStr());
    EXPECT_STREQ("0", Stringy(int32_t(0)).CStr());
    EXPECT_STREQ("-2147483648", Stringy(INT32_MIN).CStr());
    EXPECT_STREQ("2147483647", Stringy(INT32_MAX).CStr());
    EXPECT_STREQ("0", Stringy(uint32_t(0)).CStr());
    EXPECT_STREQ("4294967295", Stringy(UINT32_MAX).CStr());
    EXPECT_STREQ("18446744073709551615", Stringy(UINT64_MAX).CStr());
    EXPECT_STREQ("0", Stringy(uint64_t(0)).CStr());
}

TEST(Stringy, CopiesOwnTheirText) {
    Stringy oneByte("");
    Stringy oneByteCopy(oneByte);
    EXPECT_FALSE(oneByteCopy.IsNull());
    EXPECT_TRUE(Stringy(Stringy()).IsNull());

    Stringy heap(Letters(300).c_str());
    Stringy heapCopy(heap);
    EXPECT_NE(heap.CStr(), heapCopy.CStr());
    EXPECT_EQ(301u, HeapBlockSize(heapCopy));
    heap = "changed";
    EXPECT_EQ(Letters(300), heapCopy.CStr());

    Stringy embedded("a\0b", 3);
    EXPECT_EQ(std::string("a\0b", 3), Bytes(Stringy(embedded)));
}

TEST(Stringy, AtIsZeroOutsideTheText) {
    Stringy s("abc");
    EXPECT_EQ('a', s.At(0));
    EXPECT_EQ('c', s.At(2));
    EXPECT_EQ('\0', s.At(3));
    EXPECT_EQ('\0', s.At(4));
    EXPECT_EQ('\0', s.At(0xFFFFFFFFu));
    EXPECT_EQ('\0', Stringy().At(0));
}

TEST(Stringy, AsConstData) {
    Stringy s("a\0bc", 4);
    ConstData range = s.AsConstData();
    EXPECT_EQ(s.CStr(), range.begin);
    EXPECT_EQ(4u, range.Size());
    EXPECT_TRUE(Stringy().AsConstData().IsEmpty());
    EXPECT_TRUE(Stringy("").AsConstData().IsEmpty());
}

TEST(Stringy, AssignmentFromCStrings) {
    Stringy s("abc");
    const char* before = s.CStr();
    s = s.CStr();
    EXPECT_EQ(before, s.CStr());
    s = static_cast<const char*>(nullptr);
    EXPECT_TRUE(s.IsNull());
    s = "";
    EXPECT_FALSE(s.IsNull());
    EXPECT_EQ(0u, s.Length());
}

TEST(Stringy, AssignmentFromAStringyDropsEmptyStates) {
    Stringy s("abc");
    s = Stringy("");
    EXPECT_TRUE(s.IsNull());
    s = Stringy("def");
    s = Stringy();
    EXPECT_TRUE(s.IsNull());
    Stringy t("ghi");
    t = t;
    EXPECT_STREQ("ghi", t.CStr());
}

// Sources inside the string's own text, inline and on the heap, with results
// inline and on the heap.
TEST(Stringy, AssignmentFromItsOwnTextIsSafe) {
    struct Case {
        size_t length;
        size_t offset;
    } cases[] = {{6, 2}, {127, 1}, {200, 100}, {200, 10}, {300, 150}};
    for (const Case& c : cases) {
        std::string text = Letters(c.length);
        Stringy s(text.c_str());
        s = s.CStr() + c.offset;
        EXPECT_EQ(text.substr(c.offset), s.CStr()) << c.length << "@" << c.offset;
        EXPECT_EQ(c.length - c.offset, s.Length());
        EXPECT_EQ(c.length - c.offset + 1 <= Stringy::InlineCapacity, IsInline(s));
    }
}

TEST(Stringy, AppendForms) {
    Stringy s;
    s.Append("ab");
    EXPECT_FALSE(s.IsNull());
    EXPECT_TRUE(IsInline(s));
    s.Append(Stringy("cd"));
    s.Append('e');
    s.Append(ConstData("f\0g", 3));
    EXPECT_EQ(std::string("abcdef\0g", 8), Bytes(s));
    EXPECT_EQ('\0', s.CStr()[8]);

    Stringy fromNull;
    fromNull.Append('x');
    EXPECT_STREQ("x", fromNull.CStr());
    Stringy range;
    range.Append(ConstData("yz", 2));
    EXPECT_STREQ("yz", range.CStr());
}

TEST(Stringy, AppendOfNothingChangesNothing) {
    for (const char* start : {static_cast<const char*>(nullptr), "", "abc"}) {
        Stringy s(start);
        s.Append(Stringy());
        s.Append(Stringy(""));
        s.Append(static_cast<const char*>(nullptr));
        s.Append("");
        s.Append('\0');
        s.Append(ConstData());
        EXPECT_EQ(start == nullptr, s.IsNull());
        EXPECT_STREQ(start ? start : "", s.CStr());
    }
}

TEST(Stringy, AppendOfItsOwnTextIsSafe) {
    struct Case {
        size_t length;
        size_t offset;
    } cases[] = {{3, 0}, {3, 1}, {60, 0}, {100, 0}, {100, 50}, {200, 0}, {200, 199}};
    for (const Case& c : cases) {
        std::string text = Letters(c.length);
        std::string expected = text + text.substr(c.offset);

        Stringy byPointer(text.c_str());
        byPointer.Append(byPointer.CStr() + c.offset);
        EXPECT_EQ(expected, Bytes(byPointer)) << c.length << "@" << c.offset;

        Stringy byRange(text.c_str());
        byRange.Append(ConstData(byRange.CStr() + c.offset, byRange.CStr() + byRange.Length()));
        EXPECT_EQ(expected, Bytes(byRange)) << c.length << "@" << c.offset;
    }
    Stringy itself("abc");
    itself.Append(itself);
    EXPECT_STREQ("abcabc", itself.CStr());
    Stringy heapItself(Letters(150).c_str());
    heapItself.Append(heapItself);
    EXPECT_EQ(Letters(150) + Letters(150), heapItself.CStr());
    EXPECT_EQ(301u, HeapBlockSize(heapItself));
}

TEST(Stringy, Concatenation) {
    Stringy left("abc");
    EXPECT_STREQ("abcdef", (left + Stringy("def")).CStr());
    EXPECT_STREQ("abc", left.CStr());
    EXPECT_TRUE((Stringy() + Stringy()).IsNull());
}

TEST(Stringy, Compare) {
    struct Case {
        const char* a;
        const char* b;
        int expected;
    } cases[] = {
        {"abc", "abc", 0}, {"abc", "abd", -1}, {"b", "a", 1},    {"ab", "abc", -1}, {"", "a", -1},
        {"a", "", 1},      {nullptr, "a", -1}, {"\xff", "a", 1}, {"B", "a", -1},
    };
    for (const Case& c : cases) {
        Stringy a(c.a), b(c.b);
        EXPECT_EQ(c.expected, a.Compare(b)) << (c.a ? c.a : "null") << " : " << c.b;
        EXPECT_EQ(c.expected == 0, a == b);
        EXPECT_EQ(c.expected < 0, a < b);
    }
    // Compare stops at the first NUL, as strcmp does.
    EXPECT_EQ(0, Stringy("a\0b", 3).Compare(Stringy("a\0c", 3)));
    Stringy s("abc");
    EXPECT_TRUE(s == "abc");
    EXPECT_TRUE(s != "abd");
    EXPECT_TRUE(Stringy() == "");
    EXPECT_TRUE(Stringy() == static_cast<const char*>(nullptr));
}

TEST(Stringy, EqualsNoCaseComparesSizesAndFoldedBytes) {
    EXPECT_TRUE(Stringy("Hello World").EqualsNoCase(Stringy("hELLO wORLD")));
    EXPECT_FALSE(Stringy("abc").EqualsNoCase(Stringy("abcd")));
    EXPECT_FALSE(Stringy("abc").EqualsNoCase(Stringy("abd")));
    EXPECT_FALSE(Stringy("\xc4").EqualsNoCase(Stringy("\xe4")));
}

TEST(Stringy, CompareNoCaseFoldsToUpperCase) {
    EXPECT_EQ(0, Stringy("ABC").CompareNoCase(Stringy("abc")));
    EXPECT_LT(Stringy("ab").CompareNoCase(Stringy("ABC")), 0);
    EXPECT_GT(Stringy("b").CompareNoCase(Stringy("A")), 0);
    // Folded to upper case, "_" sorts after every letter.
    EXPECT_GT(Stringy("_").CompareNoCase(Stringy("z")), 0);
    EXPECT_GT(Stringy("a").CompareNoCase(Stringy()), 0);
    EXPECT_LT(Stringy().CompareNoCase(Stringy("a")), 0);
}

TEST(Stringy, FindAndFindLast) {
    Stringy s("abcabc");
    EXPECT_EQ(1, s.Find('b'));
    EXPECT_EQ(4, s.FindLast('b'));
    EXPECT_EQ(-1, s.Find('z'));
    EXPECT_EQ(-1, s.FindLast('z'));
    EXPECT_EQ(-1, s.Find('\0'));
    EXPECT_EQ(-1, s.FindLast('\0'));
    EXPECT_EQ(-1, Stringy().Find('a'));
    EXPECT_EQ(-1, Stringy().FindLast('a'));
    Stringy embedded("a\0b", 3);
    EXPECT_EQ(1, embedded.Find('\0'));
    EXPECT_EQ(2, embedded.FindLast('b'));
}

TEST(Stringy, MidLeftRight) {
    Stringy s("abcdef");
    struct Case {
        Stringy result;
        const char* expected;
    } cases[] = {
        {s.Mid(3, 100), "def"},
        {s.Mid(7, 1), nullptr},
        {s.Mid(6, 1), nullptr},
        {s.Mid(-2, 2), "ab"},
        {s.Mid(2, -1), nullptr},
        {s.Mid(1, 3), "bcd"},
        {s.Right(2), "ef"},
        {s.Right(10), "abcdef"},
        {s.Right(-1), nullptr},
        {s.Left(-1), nullptr},
        {s.Left(2), "ab"},
        {s.Left(10), "abcdef"},
        {Stringy().Mid(0, 1), nullptr},
        {Stringy().Left(3), nullptr},
        {Stringy().Right(3), nullptr},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.expected == nullptr, c.result.IsNull()) << (c.expected ? c.expected : "null");
        EXPECT_STREQ(c.expected ? c.expected : "", c.result.CStr());
    }
}

TEST(Stringy, Trim) {
    struct Case {
        const char* text;
        const char* trimmed;
        const char* leftTrimmed;
    } cases[] = {
        {" \ta b\r\n", "a b", "a b\r\n"}, {"   ", nullptr, nullptr}, {"", nullptr, ""},           {"abc", "abc", "abc"},
        {"abc  ", "abc", "abc  "},        {"\n\nx", "x", "x"},       {nullptr, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        Stringy trimmed(c.text), leftTrimmed(c.text);
        trimmed.Trim();
        leftTrimmed.TrimLeft();
        const char* name = c.text ? c.text : "null";
        EXPECT_EQ(c.trimmed == nullptr, trimmed.IsNull()) << name;
        EXPECT_STREQ(c.trimmed ? c.trimmed : "", trimmed.CStr()) << name;
        EXPECT_EQ(c.leftTrimmed == nullptr, leftTrimmed.IsNull()) << name;
        EXPECT_STREQ(c.leftTrimmed ? c.leftTrimmed : "", leftTrimmed.CStr()) << name;
    }
}

TEST(Stringy, TrimOfAHeapTextCanBringItInline) {
    std::string padded = std::string(100, ' ') + "core" + std::string(100, ' ');
    Stringy s(padded.c_str());
    ASSERT_FALSE(IsInline(s));
    s.Trim();
    EXPECT_STREQ("core", s.CStr());
    EXPECT_TRUE(IsInline(s));

    std::string longCore = " " + Letters(200);
    Stringy t(longCore.c_str());
    t.TrimLeft();
    EXPECT_EQ(Letters(200), t.CStr());
    EXPECT_EQ(201u, HeapBlockSize(t));
}

// A move takes the heap block over without copying it and leaves the source
// null; inline texts are copied, and the empty states follow the copy rules.
TEST(Stringy, MovesTakeTheHeapBlockOver) {
    Stringy big(Letters(300).c_str());
    const char* block = big.CStr();
    Stringy moved(std::move(big));
    EXPECT_EQ(block, moved.CStr());
    EXPECT_EQ(Letters(300), Bytes(moved));
    EXPECT_TRUE(big.IsNull());

    Stringy target(Letters(200).c_str());
    target = std::move(moved);
    EXPECT_EQ(block, target.CStr());
    EXPECT_EQ(300u, HeapBlockSize(target) - 1);
    EXPECT_TRUE(moved.IsNull());

    Stringy small("abc");
    Stringy fromInline(std::move(small));
    EXPECT_TRUE(IsInline(fromInline));
    EXPECT_EQ("abc", Bytes(fromInline));
    EXPECT_TRUE(small.IsNull());
    target = std::move(fromInline);
    EXPECT_TRUE(IsInline(target));
    EXPECT_EQ("abc", Bytes(target));

    Stringy oneByte("");
    Stringy keptOneByte(std::move(oneByte));
    EXPECT_FALSE(keptOneByte.IsNull());
    EXPECT_EQ(0u, keptOneByte.Length());
    target = std::move(keptOneByte);
    EXPECT_TRUE(target.IsNull());

    Stringy self(Letters(150).c_str());
    Stringy& alias = self;
    self = std::move(alias);
    EXPECT_EQ(Letters(150), Bytes(self));
}
