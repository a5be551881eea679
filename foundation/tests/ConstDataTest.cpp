#include "foundation/ConstData.h"

#include <gtest/gtest.h>

#include <string>
#include <type_traits>

// The engine takes ConstData by value across a module boundary.
static_assert(std::is_trivially_copyable<ConstData>::value, "ConstData must stay trivially copyable");
static_assert(std::is_standard_layout<ConstData>::value, "ConstData must stay two plain pointers");
static_assert(sizeof(ConstData) == 2 * sizeof(const char*), "ConstData must stay two plain pointers");

namespace {

std::string Text(const ConstData& range) {
    return ToStdString(range);
}

TEST(ConstData, ConstructionCoversTheRightBytes) {
    const char* text = "hello";
    std::string owned = "std string";
    EXPECT_EQ("hel", Text(ConstData(text, 3)));
    EXPECT_EQ("hello", Text(ConstDataFromCStringPtr(text)));
    EXPECT_EQ("std string", Text(ConstDataOfStdString(owned)));
    EXPECT_EQ(owned.c_str(), ConstDataOfStdString(owned).begin);
    EXPECT_TRUE(ConstData(text, 0).IsEmpty());
    EXPECT_TRUE(ConstData().IsEmpty());
    EXPECT_EQ(nullptr, ConstData().begin);
    EXPECT_TRUE(ConstData(static_cast<const char*>(nullptr)).IsEmpty());
}

TEST(ConstData, ClampIndexIsTheSmallerOfIndexAndSize) {
    ConstData range("abcde");
    EXPECT_EQ(0u, range.ClampIndex(0));
    EXPECT_EQ(3u, range.ClampIndex(3));
    EXPECT_EQ(5u, range.ClampIndex(5));
    EXPECT_EQ(5u, range.ClampIndex(6));
    EXPECT_EQ(5u, range.ClampIndex(0xFFFFFFFFu));
    EXPECT_EQ(0u, ConstData().ClampIndex(7));
}

TEST(ConstData, AtAdvanceToAndPopBack) {
    ConstData range("abcd");
    EXPECT_EQ('c', *range.At(2));
    range.AdvanceTo(1);
    EXPECT_EQ("bcd", Text(range));
    EXPECT_EQ('d', range.PopBack());
    EXPECT_EQ("bc", Text(range));
    range.AdvanceTo(2);
    EXPECT_TRUE(range.IsEmpty());
}

TEST(ConstData, EqualityComparesSizesAndBytesAsUnsigned) {
    const char high[] = "\xff";
    const char low[] = "\x01";
    EXPECT_TRUE(ConstData("abc") == ConstData("abc"));
    EXPECT_FALSE(ConstData("abc") == ConstData("abcd"));
    EXPECT_FALSE(ConstData("abc") == ConstData("abd"));
    EXPECT_TRUE(ConstData() == ConstData(""));
    EXPECT_TRUE(ConstData(high) != ConstData(low));
}

TEST(ConstData, StartsWith) {
    ConstData range("prefix-rest");
    EXPECT_TRUE(range.StartsWith(ConstData("prefix")));
    EXPECT_TRUE(range.StartsWith(ConstData("")));
    EXPECT_TRUE(range.StartsWith(range));
    EXPECT_FALSE(range.StartsWith(ConstData("prefix-rest!")));
    EXPECT_FALSE(range.StartsWith(ConstData("rest")));
    EXPECT_TRUE(ConstData().StartsWith(ConstData()));
}

TEST(ConstData, ContainsFindsBytesIncludingHighOnes) {
    const char bytes[] = "a\x80z";
    ConstData range(bytes, 3);
    EXPECT_TRUE(range.Contains('\x80'));
    EXPECT_TRUE(range.Contains('z'));
    EXPECT_FALSE(range.Contains('b'));
    EXPECT_FALSE(ConstData().Contains('a'));
    // The NUL after the range is not part of it.
    EXPECT_FALSE(ConstData("ab").Contains('\0'));
}

TEST(ConstData, ContainsRange) {
    struct Case {
        const char* haystack;
        const char* needle;
        bool found;
    } cases[] = {
        {"abcdef", "cde", true}, {"abcdef", "abcdef", true}, {"abcdef", "abcdefg", false}, {"abcdef", "ef", true},
        {"abcdef", "fa", false}, {"aaab", "aab", true},      {"abcdef", "", true},         {"", "", false},
        {"", "a", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.found, ConstData(c.haystack).ContainsRange(ConstData(c.needle))) << c.haystack << " / " << c.needle;
    }
}

TEST(ConstData, CopyPrefixToCopiesTheSmallerSizeAndReturnsTheFreeRest) {
    char buffer[8] = "zzzzzzz";
    WritableRange destination(buffer, 4);
    WritableRange rest = ConstData("abcdef").CopyPrefixTo(destination);
    EXPECT_EQ("abcdzzz", std::string(buffer));
    EXPECT_EQ(buffer + 4, rest.next);
    EXPECT_EQ(buffer + 4, rest.end);

    WritableRange wide(buffer, 7);
    rest = ConstData("xy").CopyPrefixTo(wide);
    EXPECT_EQ("xycdzzz", std::string(buffer));
    EXPECT_EQ(buffer + 2, rest.next);
    EXPECT_EQ(buffer + 7, rest.end);
}

TEST(ConstData, CopyRangePrefixReturnsTheUnconsumedSource) {
    char buffer[4];
    ConstData source("abcdef");
    ConstData rest = CopyRangePrefix(source, buffer, buffer + 4);
    EXPECT_EQ("abcd", std::string(buffer, 4));
    EXPECT_EQ("ef", Text(rest));
    rest = CopyRangePrefix(ConstData("xy"), buffer, buffer + 4);
    EXPECT_TRUE(rest.IsEmpty());
    EXPECT_EQ("xycd", std::string(buffer, 4));
}

TEST(ConstData, ToStdStringOfANullRangeIsEmpty) {
    EXPECT_EQ("", ToStdString(ConstData()));
    const char bytes[] = {'a', '\0', 'b'};
    EXPECT_EQ(std::string(bytes, 3), ToStdString(ConstData(bytes, 3)));
}

int Sign(int value) {
    return value < 0 ? -1 : value > 0 ? 1 : 0;
}

TEST(CompareCStringWithRange, OrdersLikeStrcmpWithTheRangeEndAsTerminator) {
    struct Case {
        const char* s;
        const char* range;
        int sign;
    } cases[] = {
        {"abc", "abc", 0}, {"abc", "ab", 1}, {"abc", "abcd", -1}, {"abc", "abd", -1},
        {"abd", "abc", 1}, {"", "", 0},      {"", "a", -1},       {"a", "", 1},
    };
    for (const Case& c : cases) {
        std::string copy = c.range; // a different address from c.s
        EXPECT_EQ(c.sign, Sign(CompareCStringWithRange(c.s, ConstDataOfStdString(copy)))) << c.s << " / " << c.range;
    }
}

TEST(CompareCStringWithRange, ExactValues) {
    std::string ab = "ab", abcd = "abcd";
    // The range's end counts as 0: the result is the C string's next byte.
    EXPECT_EQ('c', CompareCStringWithRange("abc", ConstDataOfStdString(ab)));
    EXPECT_EQ(-1, CompareCStringWithRange("abc", ConstDataOfStdString(abcd)));
    // Bytes are compared as unsigned.
    std::string high = "\xe9";
    EXPECT_GT(CompareCStringWithRange("a", ConstDataOfStdString(high)), -0x100);
    EXPECT_LT(CompareCStringWithRange("a", ConstDataOfStdString(high)), 0);
    EXPECT_GT(CompareCStringWithRange("\xe9", ConstData("a")), 0);
}

TEST(CompareCStringWithRange, SameAddressIsDecidedByLength) {
    const char* text = "abcdef";
    EXPECT_EQ(0, CompareCStringWithRange(text, ConstData(text, 6)));
    // A range over a prefix of the very same bytes is shorter: s is greater.
    EXPECT_GT(CompareCStringWithRange(text, ConstData(text, 3)), 0);
    EXPECT_GT(CompareCStringWithRange(text, ConstData(text, 0)), 0);
    // A range that runs past the C string's NUL is longer: s is smaller.
    const char bytes[] = {'a', 'b', '\0', 'x'};
    EXPECT_EQ(-1, CompareCStringWithRange(bytes, ConstData(bytes, 4)));
    EXPECT_EQ(0, CompareCStringWithRange(bytes, ConstData(bytes, 2)));
}

TEST(WritableRange, WriteCutsOffWhatDoesNotFitThenPutOverflows) {
    char buffer[4];
    WritableRange range(buffer, 4);
    range.Write(ConstData("0123456789"));
    EXPECT_EQ("0123", std::string(buffer, 4));
    EXPECT_TRUE(range.IsFull());
    EXPECT_EQ(0u, range.Size());
    EXPECT_THROW(range.Put('x'), DataOverflow);
}

TEST(WritableRange, PutWritesAndAdvances) {
    char buffer[2];
    WritableRange range(buffer, 2);
    range.Put('a');
    range.Put('b');
    EXPECT_EQ("ab", std::string(buffer, 2));
    EXPECT_THROW(range.Put('c'), DataOverflow);
    EXPECT_EQ(buffer + 2, range.next);
}

TEST(WritableRange, AtChecksTheIndexAgainstTheFreeSpace) {
    char buffer[3];
    WritableRange range(buffer, 3);
    EXPECT_EQ(buffer + 2, range.At(2));
    EXPECT_THROW(range.At(3), DataOverflow);
    EXPECT_THROW(range.At(static_cast<size_t>(-1)), DataOverflow);
    EXPECT_EQ(buffer + 1, range.Advance(1));
    EXPECT_EQ(buffer + 2, range.At(1));
    EXPECT_THROW(range.At(2), DataOverflow);
    EXPECT_THROW(WritableRange().At(0), DataOverflow);
}

TEST(ConstDataCursor, RewindAndConsumed) {
    ConstData source("abcdef");
    ConstDataCursor cursor(source);
    cursor.current += 4;
    EXPECT_EQ("abcd", ToStdString(cursor.Consumed()));
    EXPECT_EQ("ef", ToStdString(cursor.Rest()));
    cursor.Rewind();
    EXPECT_TRUE(cursor.Consumed().IsEmpty());
    EXPECT_EQ(source.end, cursor.end);
}

TEST(InlineBuffer32, CollectsUpToThirtyTwoBytes) {
    InlineBuffer32 buffer;
    buffer.Write(ConstData("8"));
    buffer.Put('.');
    buffer.Write(ConstData("0.584"));
    EXPECT_EQ("8.0.584", ToStdString(buffer.Consumed()));

    buffer.Rewind();
    buffer.Write(ConstData(std::string(40, 'x').c_str()));
    EXPECT_EQ(std::string(32, 'x'), ToStdString(buffer.Consumed()));
    EXPECT_THROW(buffer.Put('y'), DataOverflow);
}

TEST(ConstDataSequence, JoinsPiecesInOrder) {
    std::string first = "alpha";
    ConstDataSequence<3> sequence =
        ConstDataSequence<1>(ConstDataOfStdString(first)) + ConstData("") + ConstData("-omega");
    EXPECT_EQ(11u, sequence.TotalSize());
    EXPECT_EQ(first.c_str(), sequence.Pieces()[0].begin); // referred to, not copied
    EXPECT_EQ("alpha-omega", sequence.Join());

    ConstDataSequence<7> seven = ConstDataSequence<1>(ConstData("1")) + ConstData("2") + ConstData("3") +
                                 ConstData("4") + ConstData("5") + ConstData("6") + ConstData("7");
    EXPECT_EQ("1234567", seven.Join());
}

TEST(ConstDataSequence, EmptyPiecesJoinToTheEmptyString) {
    ConstDataSequence<2> sequence(ConstDataSequence<1>(ConstData()), ConstData(""));
    EXPECT_EQ("", sequence.Join());
    EXPECT_EQ("", JoinRanges(nullptr, nullptr));
}

TEST(OwnedData, EmptySourceLeavesNoBuffer) {
    OwnedData empty((ConstData()));
    EXPECT_EQ(nullptr, empty.Range().begin);
    EXPECT_EQ(nullptr, empty.Range().end);
    EXPECT_EQ(0u, empty.Size());
}

TEST(OwnedData, CopiesAndAssigns) {
    std::string source = "bytes";
    OwnedData owned(ConstDataOfStdString(source));
    source[0] = 'X';
    EXPECT_EQ("bytes", ToStdString(owned.Range()));
    EXPECT_NE(source.c_str(), owned.Range().begin);

    const char* buffer = owned.Range().begin;
    owned.Assign(ConstData("by")); // shorter: the buffer is reused
    EXPECT_EQ(buffer, owned.Range().begin);
    EXPECT_EQ("by", ToStdString(owned.Range()));

    owned.Assign(ConstData("a longer text"));
    EXPECT_EQ("a longer text", ToStdString(owned.Range()));

    owned.Assign(ConstData("")); // empty: the buffer is freed
    EXPECT_EQ(nullptr, owned.Range().begin);
    EXPECT_EQ(0u, owned.Size());
}

TEST(OwnedData, AssignFromItsOwnBytes) {
    OwnedData owned(ConstData("abcdef"));
    ConstData tail = owned.Range();
    tail.AdvanceTo(2);
    owned.Assign(tail);
    EXPECT_EQ("cdef", ToStdString(owned.Range()));
}

TEST(OwnedData, CopiesAreIndependentAndMovesTransfer) {
    OwnedData original(ConstData("text"));
    OwnedData copy(original);
    EXPECT_NE(original.Range().begin, copy.Range().begin);
    EXPECT_TRUE(original.Range() == copy.Range());
    OwnedData assigned;
    assigned = original;
    EXPECT_EQ("text", ToStdString(assigned.Range()));

    const char* bytes = original.Range().begin;
    OwnedData moved(std::move(original));
    EXPECT_EQ(bytes, moved.Range().begin);
    EXPECT_EQ(nullptr, original.Range().begin); // NOLINT: moved-from state is defined
}

} // namespace
