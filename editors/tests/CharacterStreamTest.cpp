#include "editors/CharacterStream.h"
#include "editors/SyntaxColorization.h"
#include "editors/TextCharacterStream.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A stream of explicit characters, for double-byte characters.
class CharactersStream : public CharacterStream {
public:
    explicit CharactersStream(std::vector<std::string> characters) : characters(std::move(characters)) {}
    ConstData Current() const override { return ConstData(characters[position].data(), characters[position].size()); }
    void Advance() override { ++position; }
    int Position() const override { return static_cast<int>(position); }
    bool AtEnd() const override { return position >= characters.size(); }

private:
    std::vector<std::string> characters;
    std::size_t position = 0;
};

TEST(DelimitedCharacterStream, EndsAtTheDelimiterByte) {
    TextCharacterStream inner("ab\rc");
    DelimitedCharacterStream line(inner, '\r');
    std::string read;
    while (!line.AtEnd()) {
        read += *line.Current().begin;
        line.Advance();
    }
    EXPECT_EQ("ab", read);
    EXPECT_EQ(2, inner.Position());
    DelimitedCharacterStream again(inner, '\r');
    EXPECT_TRUE(again.AtEnd()); // standing on the delimiter before anything is read
    inner.Advance();
    EXPECT_FALSE(again.AtEnd());
    inner.Advance();
    EXPECT_TRUE(again.AtEnd()); // the inner stream's end
}

TEST(DelimitedCharacterStream, DelimiterInsideADoubleByteCharacterDoesNotEndIt) {
    CharactersStream inner({"\x82\r", "\r"});
    DelimitedCharacterStream line(inner, '\r');
    EXPECT_FALSE(line.AtEnd());
    line.Advance();
    EXPECT_TRUE(line.AtEnd());
}

TEST(TextCharacterStream, FurthestPositionIsTheReadAheadMark) {
    TextCharacterStream stream("abcdef");
    stream.Advance();
    stream.Advance();
    EXPECT_EQ(2, stream.FurthestPosition());
    stream.Seek(4);
    EXPECT_EQ(4, stream.FurthestPosition());
    stream.Seek(1);
    EXPECT_EQ(4, stream.FurthestPosition()); // a seek backwards leaves it
    stream.Advance();
    EXPECT_EQ(2, stream.FurthestPosition()); // every advance sets it
    stream.Rewind();
    EXPECT_EQ(0, stream.Position());
    EXPECT_EQ(0, stream.FurthestPosition());
}

TEST(TextCharacterStream, ReadingPastTheEndFailsWithTheStreamTexts) {
    TextCharacterStream stream("a");
    EXPECT_THROW(stream.Seek(1), PositionOutOfBoundsException);
    stream.Advance();
    EXPECT_TRUE(stream.AtEnd());
    try {
        stream.Current();
        FAIL() << "no exception";
    } catch (const StreamExhaustedException& failure) {
        EXPECT_STREQ("Attempted to read from an exhausted stream", failure.what());
    }
    try {
        stream.Advance();
        FAIL() << "no exception";
    } catch (const PositionOutOfBoundsException& failure) {
        EXPECT_STREQ("Attempted to seek to a position out of bounds", failure.what());
    }
    StreamExhaustedException copy(StreamExhaustedException{});
    EXPECT_STREQ("Attempted to read from an exhausted stream", copy.what());
    EXPECT_STREQ("class SyntaxColorizerStreamExhausted", SyntaxColorizerStreamExhausted().what());
}

// Rules of scripted lexemes, to watch the driver's step.
class ScriptedLexeme : public ColorizationLexeme {
public:
    int readAhead = 0;
    int consume = 0;
    int newState = -1;
    int calls = 0;
    int Match(TokenReceiver& receiver, CharacterStream& stream, ColorizationDriver& driver) override {
        ++calls;
        int start = stream.Position();
        for (int i = 0; i < readAhead && !stream.AtEnd(); ++i)
            stream.Advance();
        if (consume > 0)
            receiver.Receive(TokenClass{1, 2}, start, start + consume);
        if (newState >= 0)
            driver.state = newState;
        return consume;
    }
};

class ScriptedRules : public SyntaxColorization {
public:
    ScriptedLexeme selected;
    ScriptedLexeme fallbackOfState0;
    ScriptedLexeme fallbackOfState5;
    int InitialState() override { return 0; }
    ColorizationLexeme* SelectLexeme(SeekingCharacterStream&, int) override { return &selected; }
    ColorizationLexeme* FallbackLexeme(int state) override {
        return state == 5 ? &fallbackOfState5 : &fallbackOfState0;
    }
};

struct CountingReceiver : TokenReceiver {
    int tokens = 0;
    void Receive(const TokenClass&, int, int) override { ++tokens; }
};

TEST(ColorizationDriver, StepAtTheEndDoesNothing) {
    ScriptedRules rules;
    ColorizationDriver driver(rules);
    driver.state = 3;
    TextCharacterStream stream("");
    CountingReceiver receiver;
    driver.Step(receiver, stream);
    EXPECT_EQ(0, rules.selected.calls);
    EXPECT_EQ(0, receiver.tokens);
    EXPECT_EQ(3, driver.state);
}

TEST(ColorizationDriver, CharactersReadAheadButNotConsumedAreReadAgain) {
    ScriptedRules rules;
    rules.selected.readAhead = 3;
    rules.selected.consume = 1;
    ColorizationDriver driver(rules);
    TextCharacterStream stream("abcdef");
    stream.Seek(1);
    CountingReceiver receiver;
    driver.Step(receiver, stream);
    EXPECT_EQ(2, stream.Position());
    EXPECT_EQ(4, stream.FurthestPosition());
    EXPECT_EQ(0, rules.fallbackOfState0.calls);
}

TEST(ColorizationDriver, NothingConsumedUsesTheFallbackOfTheNewState) {
    ScriptedRules rules;
    rules.selected.readAhead = 2;
    rules.selected.newState = 5;
    rules.fallbackOfState5.consume = 1;
    ColorizationDriver driver(rules);
    TextCharacterStream stream("abc");
    CountingReceiver receiver;
    driver.Step(receiver, stream);
    EXPECT_EQ(1, rules.fallbackOfState5.calls);
    EXPECT_EQ(0, rules.fallbackOfState0.calls);
    EXPECT_EQ(1, receiver.tokens);
}

} // namespace
