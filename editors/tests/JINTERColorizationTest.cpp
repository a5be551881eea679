#include "editors/JINTERColorization.h"
#include "ColorizationTestSupport.h"

#include <gtest/gtest.h>

namespace {

struct TokenCase {
    const char* text;
    const char* tokens;
};

class QuestionAndAnswerTokens : public ::testing::TestWithParam<TokenCase> {};

TEST_P(QuestionAndAnswerTokens, ColouredAsTheRulesSay) {
    JINTERColorization rules;
    std::vector<ColorRun> runs = ColorWholeText(rules, GetParam().text);
    EXPECT_EQ(GetParam().tokens, DescribeTokens(GetParam().text, runs)) << GetParam().text;
}

const TokenCase questionAndAnswerCases[] = {
    {"q: exists file", "q:=8/26 | exists=1/6"},
    {"Q: exists file", "Q:=8/26 | exists=1/6"},
    {"X-Relevant-When: true", "X-Relevant-When:=8/26 | true=5/4"},
    {"x-relevant-when:true", "x-relevant-when:=8/26 | true=5/4"},
    // A key only at the very start of a line, and exactly as written.
    {" q: exists file", ""},
    {"q : exists file", ""},
    {"qx: exists file", ""},
    {"x-relevant: true", ""},
    // Answer keys colour the key only.
    {"A: exists\rE: true\rF: 1\rI: it\rT: 0.5 ms", "A:=9/25 | E:=9/25 | F:=9/25 | I:=9/25 | T:=9/25"},
    // Relevance ends at the line end; the next line starts afresh.
    {"q: \"open\rq: it", "q:=8/26 | \"open=4/4 | q:=8/26 | it=1/9"},
    {"q: /* open\rq: it", "q:=8/26 | /* open=11/24 | q:=8/26 | it=1/9"},
    {"q: there\rexists x", "q:=8/26"},
    {"q: it exists\rq: 1", "q:=8/26 | it=1/9 | exists=1/6 | q:=8/26 | 1=5/4"},
    {"q: x\r\rq: 2 <= 3\r", "q:=8/26 | q:=8/26 | 2=5/4 | <==3/20 | 3=5/4"},
    {"q: a \r", "q:=8/26 | a=2/8"},
    {"q:", "q:=8/26"},
    {"q", ""},
    // An ordinary line is never coloured, whatever it holds.
    {"note: exists \"x\"", ""},
    {"exists x\rq: it", "q:=8/26 | it=1/9"},
    {"q: x # y", "q:=8/26 | #=10/27"},
    {"", ""},
};

INSTANTIATE_TEST_SUITE_P(Table, QuestionAndAnswerTokens, ::testing::ValuesIn(questionAndAnswerCases));

TEST(JINTERColorization, LineStatesFollowTheKeys) {
    JINTERColorization rules;
    ColorizationDriver driver(rules);
    TextCharacterStream stream("q: x\ra: y\rz");
    struct Ignore : TokenReceiver {
        void Receive(const TokenClass&, int, int) override {}
    } ignore;
    std::vector<int> states;
    while (!stream.AtEnd()) {
        driver.Step(ignore, stream);
        states.push_back(driver.state);
    }
    // "q:", the blank, "x" with the line end, "a:", the rest of its line, "z".
    EXPECT_EQ((std::vector<int>{1, 1, 0, 2, 0, 0}), states);
}

} // namespace
