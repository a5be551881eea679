#include "breakdown/BreakdownGrammar.h"

#include "RecordingSemantics.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct PrecedenceCase {
    const char* text;
    const char* tree;
};

class Precedence : public testing::TestWithParam<PrecedenceCase> {};

TEST_P(Precedence, GroupsAsTheGrammarSays) {
    RecordingSemantics semantics(GetParam().text);
    semantics.Parse();
    EXPECT_EQ(GetParam().tree, semantics.Tree()) << GetParam().text;
    EXPECT_TRUE(semantics.StopsAreBalanced()) << GetParam().text;
    EXPECT_TRUE(semantics.Errors().empty()) << GetParam().text << ": " << semantics.Errors()[0].message;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Precedence,
    testing::Values(
        PrecedenceCase{"x | y * z", "((x | y) * z)"}, PrecedenceCase{"x * y | z", "(x * (y | z))"},
        PrecedenceCase{"x + y * z", "(x + (y * z))"}, PrecedenceCase{"x * y + z", "((x * y) + z)"},
        PrecedenceCase{"x + y - z + w", "(((x + y) - z) + w)"}, PrecedenceCase{"x - - y", "(x - (- y))"},
        PrecedenceCase{"- x * y", "((- x) * y)"}, PrecedenceCase{"x mod y & z", "((x mod y) & z)"},
        PrecedenceCase{"x = y + 1", "(x = (y + 1))"}, PrecedenceCase{"x + 1 < y", "((x + 1) < y)"},
        PrecedenceCase{"x and y or z", "((x and y) or z)"}, PrecedenceCase{"x or y and z", "(x or (y and z))"},
        PrecedenceCase{"x = 1 and y", "((x = 1) and y)"}, PrecedenceCase{"not exists x = y", "((not (exists x)) = y)"},
        PrecedenceCase{"not x of y", "(not (x of y))"}, PrecedenceCase{"x of y + 1", "((x of y) + 1)"},
        PrecedenceCase{"x of y of z", "(x of (y of z))"}, PrecedenceCase{"there exists no x", "(there exists no x)"},
        PrecedenceCase{"x as string as integer", "((x as string) as integer)"},
        PrecedenceCase{"x as string = y", "((x as string) = y)"},
        PrecedenceCase{"x of y as string", "((x of y) as string)"}, PrecedenceCase{"x, y", "(x , y)"},
        PrecedenceCase{"x, y, z", "(x , (y , z))"}, PrecedenceCase{"x, y; z", "((x , y) ; z)"},
        PrecedenceCase{"x; y; z", "((x ; y) ; z)"}, PrecedenceCase{"x or y, z", "((x or y) , z)"},
        PrecedenceCase{"if x then y else z", "(if x then y else z)"},
        PrecedenceCase{"if x then y else if z then w else v", "(if x then y else (if z then w else v))"},
        PrecedenceCase{"if if x then y else z then 1 else 2", "(if (if x then y else z) then 1 else 2)"},
        PrecedenceCase{"if x then y; z else w", "(if x then (y ; z) else w)"},
        PrecedenceCase{"character 3 of x", "(character[3] of x)"},
        PrecedenceCase{"item (n - 1) of t", "(item[(n - 1)] of t)"},
        PrecedenceCase{"names of files whose (x) of folder y", "(names of ((files of folder y) whose x))"},
        PrecedenceCase{"x whose (y) whose (z)", "((x whose z) whose y)"},
        PrecedenceCase{"exists x whose (it = 1)", "(exists (x whose (it = 1)))"},
        PrecedenceCase{"(x) of y", "(x of y)"}, PrecedenceCase{"(x)", "x"},
        PrecedenceCase{"((1 + 2)) * 3", "((1 + 2) * 3)"}, PrecedenceCase{"\"a\" & \"b\"", "(\"a\" & \"b\")"},
        PrecedenceCase{"x is not less than or equal to y", "(x is not less than or equal to y)"}));

TEST(BreakdownGrammar, TuplesCallTupleEndOnceAndTupleContinueForEachEarlierJoin) {
    struct Case {
        const char* text;
        std::size_t ends;
        std::size_t continues;
    } cases[] = {{"x", 0, 0}, {"x, y", 1, 0}, {"x, y, z", 1, 1}, {"1, 2, 3, 4, 5", 1, 3}, {"(x, y), z", 2, 0}};
    for (const Case& c : cases) {
        RecordingSemantics semantics(c.text);
        semantics.Parse();
        EXPECT_EQ(c.ends, semantics.Count("TupleEnd")) << c.text;
        EXPECT_EQ(c.continues, semantics.Count("TupleContinue")) << c.text;
    }
    RecordingSemantics semantics("1, 2, 3, 4, 5");
    semantics.Parse();
    EXPECT_EQ("(1 , (2 , (3 , (4 , 5))))", semantics.Tree());
}

TEST(BreakdownGrammar, CallsTheSemanticActionsInReversePolishOrder) {
    RecordingSemantics semantics("number of x > 2");
    semantics.Parse();
    std::vector<std::string> actions;
    for (const std::string& event : semantics.Events())
        if (event.compare(0, 7, "Report ") != 0)
            actions.push_back(event);
    EXPECT_EQ(
        (std::vector<std::string>{"Begin", "Phrase number", "PlainPhrase", "Phrase x", "PlainPhrase", "NoOf", "Of",
                                  "Operator 7 1 0", "Integer 2", "Primary", "NoOf", "BinaryOperator", "End"}),
        actions);
}

} // namespace
