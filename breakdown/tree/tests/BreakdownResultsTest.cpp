// The result store: line and context mappings, the selected range and its
// checks, the summary and the error entries.
#include "breakdown/tree/BreakdownResults.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
BreakdownSingleResult Value(const char* text) {
    return BreakdownSingleResult{0, 0, StringPL(text)};
}
BreakdownSingleResult Failure(const char* text) {
    return BreakdownSingleResult{1, 0, StringPL(text)};
}

// Four contexts with 2, 0, 1 and 3 lines; the third context's line is an
// error.
class ResultsTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::vector<std::uint32_t> counts{2, 0, 1, 3};
        std::vector<BreakdownSingleResult> lines{Value("a"), Value("b"), Failure("does not exist"),
                                                 Value("c"), Value("d"), Value("e")};
        results.SetResults(counts, lines);
    }
    BreakdownResults results;
};

TEST(BreakdownResults, ReadingBeforeEvaluationThrowsButSelectingIsKept) {
    BreakdownResults results;
    EXPECT_FALSE(results.IsEvaluated());
    EXPECT_THROW(results.LineCount(), NotYetEvaluatedException);
    EXPECT_THROW(results.Summary(), NotYetEvaluatedException);
    EXPECT_THROW(results.LinesBefore(1), NotYetEvaluatedException);
    EXPECT_STREQ("Not yet evaluated", NotYetEvaluatedException().what());
    results.SetSelectedRange({5, 9});
    EXPECT_EQ((BreakdownContextRange{5, 9}), results.SelectedRange());
    results.SelectAll();
    EXPECT_EQ((BreakdownContextRange{0, 0}), results.SelectedRange());
}

TEST_F(ResultsTest, AnEmptySelectionBecomesTheWholeRangeOnArrival) {
    EXPECT_EQ((BreakdownContextRange{0, 4}), results.SelectedRange());
    EXPECT_FALSE(results.IsPartialSelection());
    EXPECT_EQ(6u, results.LineCount());
    EXPECT_STREQ("c", results.Line(3).text.CStr());
}

TEST_F(ResultsTest, MapsContextsToLinesAndBack) {
    struct MappingCase {
        BreakdownContextRange contexts;
        BreakdownContextRange lines;
    } contextsToLines[] = {
        {{0, 0}, {0, 0}}, {{0, 1}, {0, 2}}, {{1, 2}, {2, 2}}, {{1, 3}, {2, 3}},
        {{2, 4}, {2, 6}}, {{3, 9}, {3, 6}}, {{3, 1}, {3, 3}}, {{7, 9}, {6, 6}},
    };
    for (const MappingCase& c : contextsToLines) {
        EXPECT_EQ(c.lines, results.LineRangeOfContexts(c.contexts)) << c.contexts.first << "-" << c.contexts.last;
    }
    struct LinesCase {
        BreakdownContextRange lines;
        BreakdownContextRange contexts;
    } linesToContexts[] = {
        {{0, 0}, {0, 0}}, {{0, 1}, {0, 1}}, {{0, 2}, {0, 1}}, {{2, 3}, {1, 3}},
        {{1, 4}, {0, 4}}, {{3, 6}, {3, 4}}, {{6, 9}, {4, 4}}, {{5, 2}, {3, 4}},
    };
    for (const LinesCase& c : linesToContexts) {
        EXPECT_EQ(c.contexts, results.ContextRangeOfLines(c.lines)) << c.lines.first << "-" << c.lines.last;
    }
    EXPECT_EQ(3u, results.LinesBefore(3));
    EXPECT_EQ(6u, results.LinesBefore(99));
}

TEST_F(ResultsTest, RefusesARangeOutsideTheContexts) {
    EXPECT_THROW(results.SetSelectedRange({3, 2}), IllegalRangeException);
    EXPECT_THROW(results.SetSelectedRange({0, 5}), IllegalRangeException);
    results.SetSelectedRange({1, 3});
    EXPECT_TRUE(results.IsPartialSelection());
}

// A range narrowed before the results came that the delivered contexts
// cannot hold (an error node's single count, a failed evaluation's single
// line) gives way to the whole range: the summary and every read stay
// inside the results.
TEST(BreakdownResults, ResultsArrivingForASelectionTheyCannotHoldSelectEverything) {
    struct ArrivalCase {
        BreakdownContextRange before;
        std::vector<std::uint32_t> counts;
        std::vector<BreakdownSingleResult> lines;
        BreakdownContextRange after;
        bool error;
        const char* summary;
    } cases[] = {
        {{2, 5}, {1}, {Failure("syntax error")}, {0, 1}, true, "syntax error"},
        {{1, 2}, {1}, {Failure("Evaluation failed")}, {0, 1}, true, "Evaluation failed"},
        {{3, 3}, {1, 1}, {Value("x"), Value("y")}, {0, 2}, false, "2 contexts"},
        {{1, 0}, {2}, {Value("x"), Value("y")}, {0, 1}, false, "2 results"},
        {{0, 0}, {}, {}, {0, 0}, false, "no input"},
        {{1, 2}, {1, 1, 0}, {Value("x"), Value("y")}, {1, 2}, false, "y"},
    };
    for (ArrivalCase& c : cases) {
        BreakdownResults results;
        results.SetSelectedRange(c.before);
        const std::size_t lineCount = c.lines.size();
        EXPECT_NO_THROW(results.SetResults(c.counts, c.lines)) << c.summary;
        EXPECT_TRUE(results.IsEvaluated());
        EXPECT_EQ(lineCount, results.LineCount()) << c.summary;
        EXPECT_EQ(c.after, results.SelectedRange()) << c.summary;
        const BreakdownResultSummary& summary = results.Summary();
        EXPECT_EQ(c.error, summary.error) << c.summary;
        EXPECT_STREQ(c.summary, summary.text.CStr());
    }
}

TEST_F(ResultsTest, SummarisesTheSelection) {
    struct SummaryCase {
        BreakdownContextRange range;
        bool error;
        bool muted;
        const char* text;
    } cases[] = {
        {{0, 0}, false, true, "no input"},  {{2, 3}, true, false, "does not exist"}, {{0, 1}, false, true, "2 results"},
        {{3, 4}, false, true, "3 results"}, {{0, 4}, false, true, "4 contexts"},     {{1, 2}, false, true, "0 results"},
    };
    for (const SummaryCase& c : cases) {
        results.SetSelectedRange(c.range);
        const BreakdownResultSummary& summary = results.Summary();
        EXPECT_EQ(c.error, summary.error) << c.text;
        EXPECT_EQ(c.muted, summary.muted) << c.text;
        EXPECT_STREQ(c.text, summary.text.CStr());
    }
}

TEST_F(ResultsTest, ListsTheContextsWhoseFirstLineIsAnError) {
    std::vector<BreakdownErrorEntry> entries;
    results.ErrorEntries(entries);
    ASSERT_EQ(1u, entries.size());
    EXPECT_EQ(2u, entries[0].position);
    EXPECT_STREQ("does not exist", entries[0].text.CStr());
}
} // namespace
