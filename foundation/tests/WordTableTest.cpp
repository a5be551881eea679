#include "foundation/WordTable.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

const SortedWordEntry Articles[] = {{"a", 1}, {"an", 2}, {"the", 3}, {nullptr, -7}};
const SortedWordEntry InWords[] = {{"in", 1}, {"include", 2}, {"int", 3}, {nullptr, 0}};
const SortedWordEntry AbcWords[] = {{"a", 1}, {"abc", 2}, {nullptr, 0}};

TEST(SortedWordTable, FromZeroTerminatedCountsEntriesAndTakesTheTerminatorAsDefault) {
    SortedWordTable table = SortedWordTable::FromZeroTerminated(Articles);
    EXPECT_EQ(3u, table.Count());
    EXPECT_EQ(&Articles[3].value, table.defaultValue);
    EXPECT_EQ(-7, *table.defaultValue);
}

TEST(SortedWordTable, FindsWholeEntriesOnly) {
    SortedWordTable table = SortedWordTable::FromZeroTerminated(Articles);
    struct Case {
        const char* word;
        const std::int32_t* expected;
    } cases[] = {
        {"a", &Articles[0].value},
        {"an", &Articles[1].value},
        {"the", &Articles[2].value},
        {"th", nullptr},
        {"then", nullptr},
        {"", nullptr},
        {"b", nullptr},
        {"A", nullptr},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.expected, table.Find(ConstData(c.word))) << c.word;
        EXPECT_EQ(c.expected != nullptr, table.Contains(ConstData(c.word))) << c.word;
    }
}

TEST(SortedWordTable, AnEmbeddedNulDoesNotMatchTheShorterEntry) {
    SortedWordTable table = SortedWordTable::FromZeroTerminated(Articles);
    const char word[] = {'a', '\0', 'x'};
    EXPECT_EQ(nullptr, table.Find(ConstData(word, 3)));
}

TEST(SortedWordTable, AnEmptyTableFindsNothing) {
    const SortedWordEntry none[] = {{nullptr, 5}};
    SortedWordTable table = SortedWordTable::FromZeroTerminated(none);
    EXPECT_EQ(0u, table.Count());
    EXPECT_EQ(nullptr, table.Find(ConstData("a")));
    WordMatcher matcher(table);
    ConstData input("abc");
    EXPECT_FALSE(matcher.MatchLongest(input));
    EXPECT_EQ(5, *matcher.Action());
}

TEST(SortedTable, FindsTheFirstValueOfTheMatchingEntry) {
    const SortedTableEntry zones[] = {{"est", {2, -300}}, {"gmt", {2, 0}}, {"utc", {2, 1}}, {nullptr, {0, 0}}};
    SortedTable table = SortedTable::FromZeroTerminated(zones);
    EXPECT_EQ(3u, table.Count());
    EXPECT_EQ(zones[1].value, table.Find(ConstData("gmt")));
    EXPECT_EQ(0, table.Find(ConstData("gmt"))[1]);
    EXPECT_EQ(nullptr, table.Find(ConstData("GMT")));
    EXPECT_EQ(nullptr, table.Find(ConstData("gm")));
    EXPECT_EQ(nullptr, SortedTable(zones, zones).Find(ConstData("gmt")));
}

struct LongestCase {
    const SortedWordEntry* entries;
    const char* input;
    bool matched;
    std::int32_t action; // the value of Action() afterwards
    const char* rest;    // what is left of the input
};

class WordMatcherLongest : public testing::TestWithParam<LongestCase> {};

TEST_P(WordMatcherLongest, ConsumesTheLongestEntryAndLeavesTheRest) {
    const LongestCase& c = GetParam();
    WordMatcher matcher(SortedWordTable::FromZeroTerminated(c.entries));
    ConstData input(c.input);
    EXPECT_EQ(c.matched, matcher.MatchLongest(input));
    EXPECT_EQ(c.action, *matcher.Action());
    EXPECT_EQ(std::string(c.rest), std::string(input.begin, input.end));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WordMatcherLongest,
    testing::Values(LongestCase{InWords, "int+", true, 3, "+"}, LongestCase{InWords, "inx", true, 1, "x"},
                    LongestCase{InWords, "inc", false, 0, ""}, LongestCase{InWords, "include", true, 2, ""},
                    LongestCase{InWords, "x", false, 0, "x"},
                    // a complete entry with a longer companion at the end of input
                    LongestCase{InWords, "in", false, 1, ""},
                    // only the last byte is taken back
                    LongestCase{AbcWords, "abx", false, 0, "x"}, LongestCase{AbcWords, "ax", true, 1, "x"},
                    LongestCase{AbcWords, "abc", true, 2, ""}));

TEST(WordMatcher, MatchLongestOverACursorLeavesItAfterTheConsumedBytes) {
    WordMatcher matcher(SortedWordTable::FromZeroTerminated(InWords));
    ConstDataCursor cursor(ConstData("int+"));
    EXPECT_TRUE(matcher.MatchLongest(cursor));
    EXPECT_EQ(ConstData("int"), cursor.Consumed());
    EXPECT_EQ(ConstData("+"), cursor.Rest());
}

TEST(WordMatcher, FeedingNarrowsTheCandidatesAndCompletesWholeEntries) {
    WordMatcher matcher(SortedWordTable::FromZeroTerminated(InWords));
    EXPECT_EQ(3u, matcher.CandidateCount());
    EXPECT_FALSE(matcher.IsComplete());
    matcher.FeedText(ConstData("in"));
    EXPECT_EQ(3u, matcher.CandidateCount());
    EXPECT_TRUE(matcher.IsComplete());
    EXPECT_EQ(1, *matcher.Action());
    matcher.FeedChar('t');
    EXPECT_EQ(1u, matcher.CandidateCount());
    EXPECT_TRUE(matcher.IsComplete());
    EXPECT_EQ(3, *matcher.Action());
    matcher.FeedChar('s');
    EXPECT_EQ(0u, matcher.CandidateCount());
    EXPECT_FALSE(matcher.IsComplete());
    EXPECT_EQ(0, *matcher.Action());
    std::size_t depth = matcher.Depth();
    matcher.FeedChar('x');
    EXPECT_EQ(depth, matcher.Depth()) << "an exhausted matcher ignores further bytes";
    matcher.Reset();
    EXPECT_EQ(3u, matcher.CandidateCount());
    EXPECT_EQ(0u, matcher.Depth());
}

TEST(WordMatcher, ActionWithoutACompleteCandidateIsTheDefault) {
    WordMatcher matcher(SortedWordTable::FromZeroTerminated(Articles));
    matcher.FeedText(ConstData("th"));
    EXPECT_EQ(1u, matcher.CandidateCount());
    EXPECT_EQ(-7, *matcher.Action());
}

TEST(WordMatcher, CopiesKeepTheirOwnState) {
    WordMatcher matcher(SortedWordTable::FromZeroTerminated(InWords));
    matcher.FeedText(ConstData("in"));
    WordMatcher copy = matcher;
    matcher.FeedText(ConstData("clude"));
    EXPECT_EQ(1, *copy.Action());
    EXPECT_EQ(2, *matcher.Action());
}

TEST(WordMatcher, BytesAboveOneTwentySevenCompareUnsigned) {
    const SortedWordEntry entries[] = {{"a", 1}, {"a\x7f", 2}, {"a\xe9", 3}, {nullptr, 0}};
    WordMatcher matcher(SortedWordTable::FromZeroTerminated(entries));
    ConstData input("a\xe9!");
    EXPECT_TRUE(matcher.MatchLongest(input));
    EXPECT_EQ(3, *matcher.Action());
    EXPECT_EQ(ConstData("a\xe9"), ConstData(entries[2].text));
}

} // namespace
