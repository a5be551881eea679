#include "breakdown/BreakdownTokenCursor.h"

#include "breakdown/BreakdownLexer.h"
#include "breakdown/BreakdownParsingAction.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

namespace Kind = BreakdownTokenKind;

class Collected : public BreakdownErrorSink {
public:
    struct Error {
        std::string message;
        BreakdownRange range;
    };
    std::vector<Error> errors;
    void SyntaxError(const std::string& message, BreakdownRange range) override { errors.push_back({message, range}); }
};

class TokenCursor : public testing::Test {
protected:
    // Scans scanned and cuts token texts from shown.
    BreakdownTokenCursor& Over(const std::string& scanned, const std::string& shown) {
        scannedText = scanned;
        shownText = shown;
        BreakdownLexer(arena, tokens).Scan(scannedText.c_str());
        cursor.reset(new BreakdownTokenCursor(tokens, ConstDataOfStdString(shownText)));
        return *cursor;
    }

    std::string scannedText;
    std::string shownText;
    InlineBlockArena arena;
    BreakdownTokenList tokens;
    std::unique_ptr<BreakdownTokenCursor> cursor;
};

TEST_F(TokenCursor, NeverAdvancesPastTheEndToken) {
    BreakdownTokenCursor& c = Over("x", "x");
    EXPECT_EQ(Kind::Phrase, c.CurrentKind());
    c.Advance();
    EXPECT_EQ(Kind::EndOfInput, c.CurrentKind());
    c.Advance();
    EXPECT_EQ(Kind::EndOfInput, c.CurrentKind());
    EXPECT_EQ(1u, c.Position());
    c.Rewind();
    EXPECT_EQ(0u, c.Position());
}

TEST_F(TokenCursor, FormatsTokenTextsFromTheUnchangedText) {
    BreakdownTokenCursor& c = Over("name as", "Name AS");
    EXPECT_EQ("[] [Name]", c.Format("[$prevtoken] [$token]")) << "no previous token at the first";
    c.Advance();
    EXPECT_EQ("missing typename following 'Name' keyword; 'AS'",
              c.Format("missing typename following '$prevtoken' keyword; '$token'"));
    c.Advance();
    EXPECT_EQ("'<end of input>' after 'AS'", c.Format("'$token' after '$prevtoken'"));
    EXPECT_EQ("", c.Format(nullptr));
    EXPECT_EQ("$tok $ $prevtok", c.Format("$tok $ $prevtok"));
}

TEST_F(TokenCursor, ReplacedTextsAreNotSearchedAgain) {
    BreakdownTokenCursor& c = Over("\"$token\" \"$prevtoken\"", "\"$token\" \"$prevtoken\"");
    c.Advance();
    EXPECT_EQ("\"$token\"|\"$prevtoken\"", c.Format("$prevtoken|$token"));
}

TEST_F(TokenCursor, SkippingAtAStopOrTheEndSkipsNothing) {
    BreakdownTokenCursor& c = Over("x + y", "x + y");
    StopSet stops;
    stops.Push(Kind::Phrase);
    Collected sink;
    EXPECT_EQ((BreakdownRange{0, 0}), c.SkipToStop(stops, sink));
    EXPECT_EQ(0u, c.Position());
    c.Advance();
    c.Advance();
    c.Advance();
    EXPECT_EQ((BreakdownRange{5, 5}), c.SkipToStop(StopSet(), sink));
}

TEST_F(TokenCursor, SkipsToTheNextStopOutsideTheParenthesesItOpens) {
    BreakdownTokenCursor& c = Over("x (y, z) w, v", "x (y, z) w, v");
    StopSet stops;
    stops.Push(Kind::Comma);
    Collected sink;
    EXPECT_EQ((BreakdownRange{0, 10}), c.SkipToStop(stops, sink));
    EXPECT_EQ(Kind::Comma, c.CurrentKind());
    EXPECT_EQ((BreakdownRange{10, 11}), c.CurrentRange());
    EXPECT_TRUE(sink.errors.empty());
}

TEST_F(TokenCursor, SkippingReportsEachLexicalErrorWithItsOwnText) {
    BreakdownTokenCursor& c = Over("# 99999999999999999999 ; x", "# 99999999999999999999 ; x");
    StopSet stops;
    stops.Push(Kind::Semicolon);
    Collected sink;
    EXPECT_EQ((BreakdownRange{0, 22}), c.SkipToStop(stops, sink));
    ASSERT_EQ(2u, sink.errors.size());
    EXPECT_EQ("illegal character: '#'", sink.errors[0].message);
    EXPECT_EQ((BreakdownRange{0, 1}), sink.errors[0].range);
    EXPECT_EQ("integer constant is too large: '99999999999999999999'", sink.errors[1].message);
    EXPECT_EQ((BreakdownRange{2, 22}), sink.errors[1].range);
}

TEST(BreakdownTokenCursorList, MustEndWithTheEndToken) {
    BreakdownTokenList empty;
    EXPECT_THROW(BreakdownTokenCursor(empty, ConstData("")), BreakdownTokenListNotEnded);
    BreakdownParsingAction lexeme(BreakdownRange{0, 1});
    BreakdownTokenList unended{{&lexeme, Kind::Phrase}};
    EXPECT_THROW(BreakdownTokenCursor(unended, ConstData("x")), BreakdownTokenListNotEnded);
}

TEST(BreakdownTokenCursorText, RangesAreClippedToTheText) {
    BreakdownParsingAction end(BreakdownRange{3, 3});
    BreakdownTokenList tokens{{&end, Kind::EndOfInput}};
    BreakdownTokenCursor cursor(tokens, ConstData("abc"));
    EXPECT_EQ("bc", cursor.StringOf(BreakdownRange{1, 10}));
    EXPECT_EQ("", cursor.StringOf(BreakdownRange{2, 1}));
    EXPECT_EQ("", cursor.StringOf(BreakdownRange{7, 9}));
}

} // namespace
