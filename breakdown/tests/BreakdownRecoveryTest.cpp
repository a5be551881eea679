// The grammar's recovery: each message, the token it names, the range it is
// recorded with and the node it lands on.
#include "breakdown/BreakdownGrammar.h"

#include "RecordingSemantics.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct ExpectedError {
    std::string message;
    BreakdownRange range;
    std::string nodeText; // text of the node that carries it, after recovery
};

struct RecoveryCase {
    const char* text;
    std::vector<ExpectedError> errors;
};

void PrintTo(const RecoveryCase& c, std::ostream* os) {
    *os << c.text;
}

class Recovery : public testing::TestWithParam<RecoveryCase> {};

TEST_P(Recovery, RecordsEachErrorOnceWithItsMessageRangeAndNode) {
    const RecoveryCase& c = GetParam();
    RecordingSemantics semantics(c.text);
    semantics.Parse();
    const std::vector<RecordedError>& errors = semantics.Errors();
    ASSERT_EQ(c.errors.size(), errors.size()) << c.text << (errors.empty() ? "" : ": " + errors[0].message);
    for (std::size_t i = 0; i < errors.size(); ++i) {
        EXPECT_EQ(c.errors[i].message, errors[i].message) << c.text;
        EXPECT_EQ(c.errors[i].range, errors[i].range)
            << c.text << ": " << errors[i].message << " at " << errors[i].range.begin << "-" << errors[i].range.end;
        ASSERT_NE(nullptr, errors[i].node) << c.text;
        EXPECT_EQ(c.errors[i].nodeText, errors[i].node->text) << c.text << ": " << errors[i].message;
    }
    EXPECT_EQ(1u, semantics.Count("End")) << "the grammar always reaches the end";
    EXPECT_TRUE(semantics.StopsAreBalanced()) << c.text;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Recovery,
    testing::Values(
        // a further relation: on the phrase before it, which grows over the skipped text
        RecoveryCase{"x = y = z", {{"'=' -- only one relation may appear in each subexpression", {6, 7}, "y = z"}}},
        RecoveryCase{"x < y is z", {{"'is' -- only one relation may appear in each subexpression", {6, 8}, "y is z"}}},
        // no ")": on the operand, with the range of "("; the operand keeps its inner text
        RecoveryCase{"(x", {{"unmatched parenthesis", {0, 1}, "x"}}},
        RecoveryCase{"(x + (y)", {{"unmatched parenthesis", {0, 1}, "x + (y)"}}},
        RecoveryCase{"x)", {{"')' unexpected following plain phrase", {1, 2}, "x)"}}},
        RecoveryCase{"x 1 2", {{"'2' unexpected following indexed expression", {4, 5}, "1 2"}}},
        RecoveryCase{"(x) y", {{"'y' unexpected following primary expression", {4, 5}, "x"}}},
        RecoveryCase{"1 \"s\" + 2", {{"'\"s\"' unexpected following primary expression", {2, 5}, "1 \"s\""}}},
        RecoveryCase{"x whose y",
                     {{"a literal value or parenthesized expression was expected before 'y'", {8, 8}, "y"}}},
        RecoveryCase{"x whose (y) z", {{"'z' unexpected following primary expression", {12, 13}, "y"}}},
        // missing parts of an if: an error keyword and an error expression
        RecoveryCase{
            "if x then y",
            {{"missing 'else' keyword before '<end of input>'", {11, 11}, ""},
             {"a literal value or parenthesized expression was expected before '<end of input>'", {11, 11}, ""}}},
        RecoveryCase{"if x else y",
                     {{"missing 'then' keyword before 'else'", {5, 5}, ""},
                      {"a literal value or parenthesized expression was expected before 'else'", {5, 5}, ""}}},
        // casts
        RecoveryCase{"x as", {{"missing typename following 'as' keyword", {4, 4}, ""}}},
        RecoveryCase{"x as 1", {{"missing typename following 'as' keyword", {5, 5}, "1"}}},
        RecoveryCase{"x as string 1", {{"'1' cannot follow a cast expression", {12, 13}, "string 1"}}},
        // after the whole expression
        RecoveryCase{"x then y", {{"'then' unexpected following plain phrase", {2, 6}, "x then y"}}},
        RecoveryCase{"(x) then y", {{"'then' unexpected following primary expression", {4, 8}, "x"}}},
        RecoveryCase{
            "", {{"a literal value or parenthesized expression was expected before '<end of input>'", {0, 0}, ""}}},
        RecoveryCase{
            "x +", {{"a literal value or parenthesized expression was expected before '<end of input>'", {3, 3}, ""}}},
        RecoveryCase{"()", {{"a literal value or parenthesized expression was expected before ')'", {1, 1}, ""}}},
        // skipping balances parentheses: the ")" of a group opened while skipping is no stop
        RecoveryCase{"(x = y = (z) w)",
                     {{"'=' -- only one relation may appear in each subexpression", {7, 8}, "y = (z) w"}}},
        RecoveryCase{"x 1 (2", {{"'(' unexpected following indexed expression", {4, 5}, "1 (2"}}},
        // lexical errors: only their own message, formatted with their own text
        RecoveryCase{"\"abc", {{"unterminated string constant", {0, 4}, "\"abc"}}},
        RecoveryCase{"x + #", {{"illegal character: '#'", {4, 5}, "#"}}},
        RecoveryCase{"x #", {{"illegal character: '#'", {2, 3}, "x #"}}},
        RecoveryCase{"99999999999999999999 + 1",
                     {{"integer constant is too large: '99999999999999999999'", {0, 20}, "99999999999999999999"}}},
        RecoveryCase{"x = \"%g\"", {{"string contains an improper %-sequence", {4, 8}, "\"%g\""}}},
        RecoveryCase{"x !y", {{"illegal operator: '!'", {2, 3}, "x !y"}}},
        RecoveryCase{"x /* y", {{"unterminated comment", {2, 6}, "x /* y"}}},
        RecoveryCase{"x = y = #",
                     {{"'=' -- only one relation may appear in each subexpression", {6, 7}, "y = #"},
                      {"illegal character: '#'", {8, 9}, "y = #"}}},
        // node texts keep the user's case while matching ignores it
        RecoveryCase{"Name OF File)", {{"')' unexpected following plain phrase", {12, 13}, "File)"}}}));

TEST(BreakdownRecovery, AnUnmatchedParenthesisGivesTheOperandARangeToTheEnd) {
    RecordingSemantics semantics("(x + y");
    semantics.Parse();
    ASSERT_NE(nullptr, semantics.Root());
    EXPECT_EQ((BreakdownRange{0, 6}), semantics.Root()->range);
    EXPECT_TRUE(semantics.Root()->parenthesised);
}

TEST(BreakdownRecovery, ParsesOnAfterAnErrorAndBuildsTheRest) {
    RecordingSemantics semantics("(x # y) + 1");
    semantics.Parse();
    ASSERT_EQ(1u, semantics.Errors().size());
    EXPECT_EQ("illegal character: '#'", semantics.Errors()[0].message);
    EXPECT_EQ("(x + 1)", semantics.Tree());
}

struct NestingCase {
    const char* name;
    std::string text;
    std::string firstError; // message of the first error, "" for none
    std::uint32_t at;       // begin of its range
};

void PrintTo(const NestingCase& c, std::ostream* os) {
    *os << c.name;
}

std::string Repeat(const std::string& piece, int times) {
    std::string text;
    for (int i = 0; i < times; ++i)
        text += piece;
    return text;
}

const std::string NestedTooDeeply = "is nested too deeply (expressions may nest at most 256 levels)";

class DeepNesting : public testing::TestWithParam<NestingCase> {};

// Without the limit each text of 100,000 levels recurses once per level and
// overflows the stack.
TEST_P(DeepNesting, StopsDescendingAtTheLimitWithASyntaxError) {
    const NestingCase& c = GetParam();
    RecordingSemantics semantics(c.text);
    semantics.Parse();
    EXPECT_EQ(1u, semantics.Count("End"));
    EXPECT_TRUE(semantics.StopsAreBalanced());
    if (c.firstError.empty()) {
        EXPECT_TRUE(semantics.Errors().empty()) << semantics.Errors()[0].message;
        return;
    }
    ASSERT_FALSE(semantics.Errors().empty());
    EXPECT_EQ(c.firstError, semantics.Errors()[0].message);
    EXPECT_EQ(c.at, semantics.Errors()[0].range.begin);
    EXPECT_EQ(c.at, semantics.Errors()[0].range.end);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DeepNesting,
    testing::Values(
        NestingCase{"Parentheses256", Repeat("(", 256) + "x" + Repeat(")", 256), "", 0},
        NestingCase{"Parentheses257", Repeat("(", 257) + "x" + Repeat(")", 257), "'x' " + NestedTooDeeply, 257},
        NestingCase{"Parentheses100000", Repeat("(", 100000) + "x" + Repeat(")", 100000), "'(' " + NestedTooDeeply,
                    257},
        NestingCase{"Not256", Repeat("not ", 256) + "x", "", 0},
        NestingCase{"Not100000", Repeat("not ", 100000) + "x", "'not' " + NestedTooDeeply, 257 * 4},
        NestingCase{"Minus100000", Repeat("-", 100000) + "1", "'-' " + NestedTooDeeply, 257},
        NestingCase{"Exists100000", Repeat("exists ", 100000) + "x", "'exists' " + NestedTooDeeply, 257 * 7},
        NestingCase{"Of256", Repeat("x of ", 256) + "y", "", 0},
        NestingCase{"Of100000", Repeat("x of ", 100000) + "y", "'x' " + NestedTooDeeply, 257 * 5},
        NestingCase{"If100000", Repeat("if ", 100000) + "x then y else z", "'if' " + NestedTooDeeply, 257 * 3},
        // the else-part of the 256th if is the 257th level: its condition is refused
        NestingCase{"ElseIf100000", Repeat("if x then y else ", 100000) + "z", "'x' " + NestedTooDeeply, 256 * 17 + 3},
        NestingCase{"Whose100000", Repeat("x whose (", 100000) + "y" + Repeat(")", 100000), "'x' " + NestedTooDeeply,
                    257 * 9},
        NestingCase{"Unclosed100000", Repeat("(", 100000), "'(' " + NestedTooDeeply, 257},
        // tuples and binary chains are read in loops and have no limit
        NestingCase{"Tuple5000", Repeat("1, ", 5000) + "1", "", 0},
        NestingCase{"Sum5000", Repeat("1 + ", 5000) + "1", "", 0}));

TEST(BreakdownRecovery, TheNestingErrorCoversTheSkippedInnerGroupAndTheOuterLevelsClose) {
    RecordingSemantics semantics(Repeat("(", 300) + "x" + Repeat(")", 300) + " + 1");
    semantics.Parse();
    ASSERT_EQ(1u, semantics.Errors().size());
    const RecordedNode* error = semantics.Errors()[0].node;
    EXPECT_EQ(Repeat("(", 43) + "x" + Repeat(")", 43), error->text);
    EXPECT_EQ("(<error> + 1)", semantics.Tree());
}

} // namespace
