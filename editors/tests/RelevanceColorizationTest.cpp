#include "editors/RelevanceColorization.h"
#include "ColorizationTestSupport.h"

#include <gtest/gtest.h>

namespace {

struct TokenCase {
    const char* text;
    const char* tokens; // DescribeTokens of a whole colouring
};

class RelevanceTokens : public ::testing::TestWithParam<TokenCase> {};

TEST_P(RelevanceTokens, ColouredAsTheRulesSay) {
    RelevanceColorization rules;
    std::vector<ColorRun> runs = ColorWholeText(rules, GetParam().text);
    EXPECT_EQ(GetParam().tokens, DescribeTokens(GetParam().text, runs)) << GetParam().text;
}

const TokenCase relevanceCases[] = {
    // Keyword phrases: longest match, any blanks between words, any case.
    {"exists no x", "exists no=1/13"},
    {"there\nexists x", "there\nexists=1/6"},
    {"exists  file", "exists=1/6"},
    {"EXISTS file", "EXISTS=1/6"},
    {"number of the items", "number of=1/14 | the=2/8 | items=1/10"},
    {"is not greater than or equal to 3", "is not greater than or equal to=1/20 | 3=5/4"},
    {"is not greater than 3", "is not greater than=1/20 | 3=5/4"},
    {"is not   x", "is not=1/20"},
    {"is the item", "is=1/20 | the=2/8 | item=1/10"},
    {"there do not exist x", "there do not exist=1/13"},
    {"there do x", ""},
    {"true or false", "true=5/4 | or=1/17 | false=5/4"},
    {"nothing nil null", "nothing=1/27 | nil=1/27 | null=1/27"},
    {"it whose (it)", "it=1/9 | whose=1/23 | (=0/15 | it=1/9 | )=0/2"},
    {"a an the", "a=2/8 | an=2/8 | the=2/8"},
    {"if a then b else c", "if=1/7 | a=2/8 | then=1/21 | else=1/5"},
    {"x mod 2", "mod=1/19 | 2=5/4"},
    // An identifier that is no keyword: no token.
    {"x", ""},
    {"x1 exists", "exists=1/6"},
    {"exists1 it", "it=1/9"},
    {"it's", ""},
    {"_name of it", "of=1/16 | it=1/9"},
    // Numbers.
    {"12.5", "12=5/4 | .=10/27 | 5=5/4"},
    {"007", "007=5/4"},
    // Strings: no escape; unterminated to the end.
    {"\"a\\\"b", "\"a\\\"=4/4"},
    {"\"abc", "\"abc=4/4"},
    {"\"if (\" it", "\"if (\"=4/4 | it=1/9"},
    {"\"line\rnext\"", "\"line\rnext\"=4/4"},
    // Comments.
    {"/* if */ it", "/* if */=11/24 | it=1/9"},
    {"/* open", "/* open=11/24"},
    {"/*/ x", "/*/ x=11/24"},
    {"/**/", "/**/=11/24"},
    {"x / y", "/=3/19"},
    {"x/", "/=3/19"},
    // Operators: longest match; "!" alone is illegal.
    {"<=", "<==3/20"},
    {"<x", "<=3/20"},
    {"<>", "<=3/20 | >=3/20"},
    {"!=", "!==3/20"},
    {"!x", "!=10/27"},
    {"1+-2", "1=5/4 | +=3/18 | -=3/11 | 2=5/4"},
    {"x;b|c,d&e*f", ";=3/3 | |=3/27 | ,=3/22 | &=3/19 | *=3/19"},
    {"(x)", "(=0/15 | )=0/2"},
    {">= =", ">==3/20 | ==3/20"},
    // Characters that relevance does not allow.
    {"x.b", ".=10/27"},
    {"#", "#=10/27"},
    {"x\xE9y", "\xE9=10/27"},
    {"", ""},
    {" \t\r\n", ""},
};

INSTANTIATE_TEST_SUITE_P(Table, RelevanceTokens, ::testing::ValuesIn(relevanceCases));

TEST(RelevanceKeywordLexeme, WordLongerThanItsBufferEndsThePhrase) {
    RelevanceColorization rules;
    std::string longWord(RelevanceKeywordLexeme::WordCapacity + 1, 'x');
    std::string exact(RelevanceKeywordLexeme::WordCapacity, 'y');
    std::string text = "exists " + longWord + " of " + exact + " it";
    EXPECT_EQ("exists=1/6 | of=1/16 | it=1/9", DescribeTokens(text, ColorWholeText(rules, text)));
}

TEST(RelevanceColorization, EveryCharacterIsCoveredOnce) {
    RelevanceColorization rules;
    const std::string text = "exists file \"x\" whose (size of it > 3 /* c */) and not #";
    std::vector<ColorRun> runs = ColorWholeText(rules, text);
    ASSERT_FALSE(runs.empty());
    EXPECT_EQ(0, runs.front().begin);
    EXPECT_EQ(static_cast<int>(text.size()), runs.back().end);
    for (std::size_t i = 1; i < runs.size(); ++i)
        EXPECT_EQ(runs[i - 1].end, runs[i].begin);
}

} // namespace
