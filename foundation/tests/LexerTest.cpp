#include "foundation/Lexer.h"

#include "foundation/Ascii.h"
#include "foundation/Lexemes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::string Offsets(LexerOffset start, LexerOffset end) {
    return std::to_string(start) + "-" + std::to_string(end);
}

// Records every report as one line; the pieces of a text run are joined, since
// how a run is cut into pieces follows the chunks.
class Recorder : public EndLexemeAcceptor,
                 public CharacterLexemeAcceptor,
                 public WordLexemeAcceptor,
                 public NumeralLexemeAcceptor,
                 public TextLexemeAcceptor,
                 public TimeNumeralLexemeAcceptor {
public:
    void Start() override { events.push_back("start"); }
    void End(LexerOffset total) override { events.push_back("end " + std::to_string(total)); }
    void Character(LexerOffset start, LexerOffset end, unsigned char byte) override {
        events.push_back("char " + Offsets(start, end) + " " + std::string(1, char(byte)));
    }
    void Word(LexerOffset start, LexerOffset end, const char* wordBegin, const char* wordEnd) override {
        events.push_back("word " + Offsets(start, end) + " " + std::string(wordBegin, wordEnd));
    }
    void Overlong(LexerOffset start, LexerOffset end) override { events.push_back("overlong " + Offsets(start, end)); }
    void Numeral(LexerOffset start, LexerOffset end, uint64_t value) override {
        events.push_back("numeral " + Offsets(start, end) + " " + std::to_string(value));
    }
    void NumeralOverflow(LexerOffset start, LexerOffset end) override {
        events.push_back("overflow " + Offsets(start, end));
    }
    void Text(LexerOffset start, LexerOffset end, const char* textBegin, const char* textEnd) override {
        if (!pendingText.empty()) {
            EXPECT_EQ(pendingEnd, start) << "pieces follow each other";
        }
        EXPECT_EQ(end - start, LexerOffset(textEnd - textBegin));
        pendingText.append(textBegin, textEnd);
        pendingEnd = end;
    }
    void TextEnd(LexerOffset start, LexerOffset end) override {
        events.push_back("text " + Offsets(start, end) + " " + pendingText);
        pendingText.clear();
    }
    void OneDigit(uint32_t value) override { events.push_back("1 " + std::to_string(value)); }
    void TwoDigits(uint32_t value) override { events.push_back("2 " + std::to_string(value)); }
    void ThreeDigits(uint32_t value) override { events.push_back("3 " + std::to_string(value)); }
    void FourDigits(uint32_t value) override { events.push_back("4 " + std::to_string(value)); }
    void OtherNumeral() override { events.push_back("other"); }

    std::vector<std::string> events;

private:
    std::string pendingText;
    LexerOffset pendingEnd = 0;
};

const CharacterSet& TextCharacters() {
    static const CharacterSet set = CharacterSet().AddAll("_~");
    return set;
}

// Letters are words of a 4-byte buffer, digits numerals, "_" and "~" text,
// white space is skipped, anything else is a character.
class TestLexer : public Lexer {
public:
    explicit TestLexer(Recorder& recorder)
        : Lexer(recorder), characters(recorder), ignored(Ascii::WhitespaceCharacters()),
          words(recorder, Ascii::Letters(), wordBuffer, wordBuffer + sizeof wordBuffer), numerals(recorder),
          texts(recorder, TextCharacters()) {}

private:
    Lexeme& ChooseLexeme(unsigned char byte) override {
        if (Ascii::WhitespaceCharacters().Contains(byte))
            return ignored;
        if (Ascii::Letters().Contains(byte))
            return words;
        if (Ascii::Digits().Contains(byte))
            return numerals;
        if (TextCharacters().Contains(byte))
            return texts;
        return characters;
    }

    char wordBuffer[4];
    CharacterLexeme characters;
    IgnoredTextLexeme ignored;
    WordLexeme words;
    NumeralLexeme numerals;
    TextLexeme texts;
};

// Feeds the text cut at the given positions.
std::vector<std::string> Lex(const std::string& text, const std::vector<size_t>& cuts) {
    Recorder recorder;
    TestLexer lexer(recorder);
    lexer.Start();
    size_t from = 0;
    for (size_t cut : cuts) {
        lexer.Receive(text.data() + from, text.data() + cut);
        from = cut;
    }
    lexer.Receive(text.data() + from, text.data() + text.size());
    lexer.Finish();
    return recorder.events;
}

const char* const texts[] = {
    "abc 12+de", "abcd x abcdefgh, 7", "ab~~__~cd 18446744073709551615 18446744073709551616", "  \t__ 99", "+-*",
    "word",      "ab12cd__",
};

} // namespace

TEST(Lexer, ReportsLexemesWithTheirOffsets) {
    std::vector<std::string> expected = {"start",      "word 0-3 abc", "numeral 4-6 12",
                                         "char 6-7 +", "word 7-9 de",  "end 9"};
    EXPECT_EQ(expected, Lex("abc 12+de", {}));
}

TEST(Lexer, ResultsDoNotDependOnHowTheInputIsCut) {
    for (const char* text : texts) {
        std::string input = text;
        std::vector<std::string> whole = Lex(input, {});
        std::vector<size_t> everyByte;
        for (size_t i = 1; i < input.size(); ++i)
            everyByte.push_back(i);
        EXPECT_EQ(whole, Lex(input, everyByte)) << input;
        for (size_t cut = 0; cut <= input.size(); ++cut)
            EXPECT_EQ(whole, Lex(input, {cut})) << input << " at " << cut;
    }
}

TEST(Lexer, WordsAsLongAsTheBufferAreOverlongInAnyChunking) {
    std::vector<std::string> expected = {"start",        "overlong 0-4",    "word 5-6 x", "overlong 7-15",
                                         "char 15-16 ,", "numeral 17-18 7", "end 18"};
    std::string input = "abcd x abcdefgh, 7";
    EXPECT_EQ(expected, Lex(input, {})) << "a word that stops inside one chunk";
    EXPECT_EQ(expected, Lex(input, {2, 10})) << "words split across chunks";
    std::vector<std::string> threeLetters = {"start", "word 0-3 abc", "char 3-4 ,", "end 4"};
    EXPECT_EQ(threeLetters, Lex("abc,", {})) << "one byte less than the buffer fits";
}

TEST(Lexer, NumeralsAndOverflow) {
    std::vector<std::string> events = Lex("18446744073709551615 18446744073709551616 0", {});
    std::vector<std::string> expected = {"start", "numeral 0-20 18446744073709551615", "overflow 21-41",
                                         "numeral 42-43 0", "end 43"};
    EXPECT_EQ(expected, events);
}

TEST(Lexer, ALexemeAtTheEndIsReportedByFinish) {
    Recorder recorder;
    TestLexer lexer(recorder);
    lexer.Start();
    std::string input = "7 42";
    lexer.Receive(input.data(), input.data() + input.size());
    std::vector<std::string> afterReceive = {"start", "numeral 0-1 7"};
    EXPECT_EQ(afterReceive, recorder.events);
    lexer.Finish();
    std::vector<std::string> afterFinish = {"start", "numeral 0-1 7", "numeral 2-4 42", "end 4"};
    EXPECT_EQ(afterFinish, recorder.events);
}

TEST(Lexer, EmptyInput) {
    Recorder recorder;
    TestLexer lexer(recorder);
    lexer.Start();
    lexer.Receive(nullptr, nullptr);
    std::string input = "x";
    lexer.Receive(input.data(), input.data());
    lexer.Finish();
    std::vector<std::string> expected = {"start", "end 0"};
    EXPECT_EQ(expected, recorder.events);
}

TEST(Lexer, WriteReceivesAndAStartBeginsAnew) {
    Recorder recorder;
    TestLexer lexer(recorder);
    std::string input = "ab";
    lexer.Start();
    EXPECT_EQ(&lexer, &lexer.Write(input.data(), input.data() + input.size()));
    lexer.Finish();
    lexer.Start();
    lexer.Write(input.data(), input.data() + 1);
    lexer.Finish();
    std::vector<std::string> expected = {"start", "word 0-2 ab", "end 2", "start", "word 0-1 a", "end 1"};
    EXPECT_EQ(expected, recorder.events);
}

namespace {

// Chooses, for a letter, a lexeme that cannot take it.
class FaultyLexer : public Lexer {
public:
    FaultyLexer(Recorder& recorder, bool wordLexeme)
        : Lexer(recorder), wordLexeme(wordLexeme), digitsOnly(Ascii::Digits()),
          words(recorder, Ascii::Digits(), buffer, buffer + sizeof buffer) {}

private:
    Lexeme& ChooseLexeme(unsigned char) override {
        if (wordLexeme)
            return words;
        return digitsOnly;
    }

    bool wordLexeme;
    char buffer[8];
    IgnoredTextLexeme digitsOnly;
    WordLexeme words;
};

} // namespace

TEST(Lexer, ALexemeThatTakesNothingStopsTheLexerInsteadOfLooping) {
    for (bool wordLexeme : {false, true}) {
        Recorder recorder;
        FaultyLexer lexer(recorder, wordLexeme);
        lexer.Start();
        std::string input = "abc";
        EXPECT_THROW(lexer.Receive(input.data(), input.data() + input.size()), LexemeConsumedNothing);
        recorder.events.clear();
        lexer.Start();
        std::string later = "1x";
        EXPECT_THROW(lexer.Receive(later.data(), later.data() + later.size()), LexemeConsumedNothing)
            << "also for a lexeme chosen after the first";
    }
}

namespace {

class TimeNumeralLexer : public Lexer {
public:
    explicit TimeNumeralLexer(Recorder& recorder)
        : Lexer(recorder), numerals(recorder), ignored(Ascii::WhitespaceCharacters()), characters(recorder) {}

private:
    Lexeme& ChooseLexeme(unsigned char byte) override {
        if (Ascii::Digits().Contains(byte))
            return numerals;
        if (Ascii::WhitespaceCharacters().Contains(byte))
            return ignored;
        return characters;
    }

    TimeNumeralLexeme numerals;
    IgnoredTextLexeme ignored;
    CharacterLexeme characters;
};

} // namespace

TEST(TimeNumeralLexeme, ReportsByDigitCount) {
    Recorder recorder;
    TimeNumeralLexer lexer(recorder);
    std::string input = "7 05 123 2000:12345 0000";
    for (size_t chunk : {input.size(), size_t(1)}) {
        recorder.events.clear();
        lexer.Start();
        for (size_t i = 0; i < input.size(); i += chunk)
            lexer.Receive(input.data() + i, input.data() + std::min(input.size(), i + chunk));
        lexer.Finish();
        std::vector<std::string> expected = {"start",        "1 7",   "2 5", "3 123", "4 2000",
                                             "char 13-14 :", "other", "4 0", "end 24"};
        EXPECT_EQ(expected, recorder.events) << chunk;
    }
}
