#include "editors/ColorizationSyntaxMatcher.h"
#include "editors/ItemRange.h"
#include "editors/SimpleRelevanceScanner.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The accepted tokens as "kind@index" joined by blanks, between "<" and ">".
class RecordingAcceptor : public SimpleRelevanceAcceptor {
public:
    std::string record;
    void Begin() override { record += "<"; }
    void Accept(int kind, int characterIndex, int byteOffset) override {
        if (record.size() > 1)
            record += " ";
        record += std::to_string(kind) + "@" + std::to_string(characterIndex);
        EXPECT_EQ(characterIndex, byteOffset); // single-byte text
    }
    void End() override { record += ">"; }
};

struct ScanCase {
    const char* text;
    const char* tokens;
};

class StructureScanning : public ::testing::TestWithParam<ScanCase> {};

TEST_P(StructureScanning, ReportsParenthesesAndStructureWords) {
    RecordingAcceptor acceptor;
    SimpleRelevanceScanner scanner(acceptor);
    scanner.Scan(GetParam().text);
    EXPECT_EQ(GetParam().tokens, acceptor.record) << GetParam().text;
}

const ScanCase scanCases[] = {
    {"if a then b else c", "<1@0 2@5 3@12>"},
    {"IF x THEN y ELSE z", "<1@0 2@5 3@12>"},
    {"(a) and (b or c) whose (d)", "<7@0 8@2 4@4 7@8 5@11 8@15 6@17 7@23 8@25>"},
    {"\"then (\" then", "<2@9>"},
    {"\"open then", "<>"},
    {"/* then */", "<2@3>"},
    {"ifs thenx if1 elsewhere", "<1@10>"},
    {"x_if if_x", "<1@2 1@5>"},
    {"", "<>"},
};

INSTANTIATE_TEST_SUITE_P(Table, StructureScanning, ::testing::ValuesIn(scanCases));

// Matches a text and describes the runs of Highlight at a caret as
// "begin-end:style" joined by blanks.
std::string HighlightRuns(ColorizationSyntaxMatcher& matcher, int caret) {
    std::vector<ColorRun> runs;
    matcher.Highlight(caret, runs);
    std::string description;
    for (const ColorRun& run : runs) {
        EXPECT_EQ(27, run.kind);
        if (!description.empty())
            description += " ";
        description += std::to_string(run.begin) + "-" + std::to_string(run.end) + ":" + std::to_string(run.style);
    }
    return description;
}

ColorizationSyntaxMatcher& Matched(ColorizationSyntaxMatcher& matcher, const char* text) {
    matcher.Reset();
    matcher.ScanText(text, 0);
    return matcher;
}

TEST(ColorizationSyntaxMatcher, HighlightFollowsTheCaretFromPairToPair) {
    ColorizationSyntaxMatcher matcher;
    Matched(matcher, "(a) and (b)");
    EXPECT_EQ("0-1:6 2-3:6", HighlightRuns(matcher, 3));
    EXPECT_EQ("0-1:0 2-3:0 8-9:6 10-11:6", HighlightRuns(matcher, 11));
    EXPECT_EQ("8-9:0 10-11:0", HighlightRuns(matcher, 5)); // no token ends there
    std::vector<ColorRun> runs;
    matcher.ClearHighlight(runs);
    EXPECT_TRUE(runs.empty());
}

TEST(ColorizationSyntaxMatcher, UnmatchedParenthesesAreAlwaysMarked) {
    ColorizationSyntaxMatcher matcher;
    Matched(matcher, "a) and (b");
    EXPECT_EQ("1-2:7 7-8:7", HighlightRuns(matcher, 0));
    std::vector<ColorRun> runs;
    matcher.ClearHighlight(runs);
    ASSERT_EQ(2u, runs.size());
    EXPECT_EQ(0, runs[0].style);
    EXPECT_EQ(0, runs[1].style);
}

TEST(ColorizationSyntaxMatcher, IfThenElseIsOneGroup) {
    ColorizationSyntaxMatcher matcher;
    Matched(matcher, "if a then b else c");
    EXPECT_EQ("0-2:6 5-9:6 12-16:6", HighlightRuns(matcher, 2));
    EXPECT_EQ("0-2:1 5-9:1 12-16:1 0-2:6 5-9:6 12-16:6", HighlightRuns(matcher, 9));
    EXPECT_EQ("0-2:1 5-9:1 12-16:1 0-2:6 5-9:6 12-16:6", HighlightRuns(matcher, 16));
}

TEST(ColorizationSyntaxMatcher, NestingPairsInnermostFirst) {
    ColorizationSyntaxMatcher matcher;
    // The inner if has no else; the outer else pairs with the outer then.
    Matched(matcher, "if (if a then b) then c else d");
    EXPECT_EQ("0-2:6 17-21:6 24-28:6", HighlightRuns(matcher, 28));
    EXPECT_EQ("0-2:1 17-21:1 24-28:1 4-6:6 9-13:6", HighlightRuns(matcher, 6));
    EXPECT_EQ("4-6:1 9-13:1 3-4:6 15-16:6", HighlightRuns(matcher, 16));
    // A ")" closes the "if" and "then" left open inside its parentheses.
    Matched(matcher, "(if a) then b");
    EXPECT_EQ("0-1:6 5-6:6", HighlightRuns(matcher, 6));
    EXPECT_EQ("0-1:0 5-6:0", HighlightRuns(matcher, 11));
}

TEST(ColorizationSyntaxMatcher, TextsScannedSeparatelyNeverPair) {
    ColorizationSyntaxMatcher matcher;
    matcher.Reset();
    matcher.ScanText("(a", 3);
    matcher.ScanText("b)", 10);
    EXPECT_EQ("3-4:7 11-12:7", HighlightRuns(matcher, 0));
    matcher.Reset();
    matcher.ScanText(" (x)", 20);
    EXPECT_EQ("21-22:6 23-24:6", HighlightRuns(matcher, 24));
}

TEST(ColorizationSyntaxMatcher, EachQuestionIsMatchedOnItsOwn) {
    // The question-and-answer editor scans every question's relevance with
    // the question's start as base.
    const std::string text = "q: (a\rA: (\rq: b)\rq: if (c) then d\r";
    std::vector<ItemRange> questions;
    FindItems(ConstData(text.data(), text.size()), ItemKind::Question, questions);
    ColorizationSyntaxMatcher matcher;
    matcher.Reset();
    for (const ItemRange& question : questions)
        matcher.ScanText(ConstData(text.data() + question.byteStart, text.data() + question.byteEnd),
                         question.charStart);
    EXPECT_EQ("3-4:7 15-16:7", HighlightRuns(matcher, 0));
    EXPECT_EQ("3-4:7 15-16:7 20-22:6 27-31:6", HighlightRuns(matcher, 22));
    EXPECT_EQ("3-4:7 15-16:7 20-22:1 27-31:1 23-24:6 25-26:6", HighlightRuns(matcher, 26));
}

} // namespace
