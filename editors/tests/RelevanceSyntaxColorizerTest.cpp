#include "editors/RelevanceSyntaxColorizer.h"
#include "ColorizationTestSupport.h"
#include "editors/RelevanceColorization.h"

#include <gtest/gtest.h>

namespace {

std::vector<ColorRun> ColorOnce(const std::string& text) {
    std::vector<ColorRun> runs;
    SharedRelevanceSyntaxColorizer().Colorize(ConstData(text.data(), text.size()), runs);
    return runs;
}

TEST(RelevanceSyntaxColorizer, EmptyAndBlankRanges) {
    EXPECT_TRUE(ColorOnce("").empty());
    EXPECT_EQ((std::vector<ColorRun>{{0, 27, 0, 3}}), ColorOnce(" \t "));
}

TEST(RelevanceSyntaxColorizer, RunsCoverTheRangeWithDefaultGaps) {
    EXPECT_EQ((std::vector<ColorRun>{{0, 27, 0, 5}, {1, 20, 5, 7}, {0, 27, 7, 8}, {5, 4, 8, 9}}),
              ColorOnce("name is 3"));
}

TEST(RelevanceSyntaxColorizer, OffsetsAreBytesOfUtf8Characters) {
    // "é" is two bytes, "€" three, "𝄞" four; each is one illegal character.
    const std::string text = "x \xC3\xA9 \xE2\x82\xAC \xF0\x9D\x84\x9E it";
    EXPECT_EQ("\xC3\xA9=10/27 | \xE2\x82\xAC=10/27 | \xF0\x9D\x84\x9E=10/27 | it=1/9",
              DescribeTokens(text, ColorOnce(text)));
    std::vector<ColorRun> runs = ColorOnce(text);
    EXPECT_EQ(static_cast<int>(text.size()), runs.back().end);
}

TEST(RelevanceSyntaxColorizer, CharacterCutShortAtTheEndEndsThere) {
    const std::string text = "1\xE2\x82";
    EXPECT_EQ((std::vector<ColorRun>{{5, 4, 0, 1}, {10, 27, 1, 3}}), ColorOnce(text));
}

TEST(RelevanceSyntaxColorizer, AgreesWithTheIncrementalColourizerOnSingleByteText) {
    const char* texts[] = {
        "exists file \"a\" whose (size of it > 3 /* c */) and not (x != 2.5)",
        "if a then b else c",
        "number of the items of it; \"unterminated",
        "/* open comment",
        "x/y <= #",
    };
    for (const char* text : texts) {
        RelevanceColorization rules;
        EXPECT_EQ(ColorWholeText(rules, text), ColorOnce(text)) << text;
    }
}

TEST(RelevanceSyntaxColorizer, ItsStreamFailsPastTheEnd) {
    RelevanceSyntaxColorizer colorizer;
    std::vector<ColorRun> runs;
    colorizer.Colorize("ab", runs);
    EXPECT_TRUE(colorizer.AtEnd());
    EXPECT_THROW(colorizer.Current(), SyntaxColorizerStreamExhausted);
    EXPECT_THROW(colorizer.Advance(), SyntaxColorizerStreamExhausted);
    EXPECT_THROW(colorizer.Seek(2), SyntaxColorizerStreamExhausted);
    colorizer.Seek(1);
    EXPECT_EQ("b", std::string(colorizer.Current().begin, colorizer.Current().end));
    EXPECT_EQ(0, colorizer.FurthestPosition());
}

} // namespace
