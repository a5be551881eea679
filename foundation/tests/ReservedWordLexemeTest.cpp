#include "foundation/ReservedWordLexeme.h"

#include "foundation/Ascii.h"
#include "foundation/CaseFilters.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

enum class WordKind : int32_t { Greeting = 1, Farewell = 2 };

const SortedTableEntry words[] = {{"bye", {2, 20}}, {"hi", {1, 10}}, {nullptr, {0, 0}}};

class Recorder : public ReservedWordAcceptor<WordKind>, public EndLexemeAcceptor {
public:
    void ReservedWord(LexerOffset start, LexerOffset end, WordKind kind, int32_t value) override {
        events.push_back("reserved " + Offsets(start, end) + " " + std::to_string(int(kind)) + " " +
                         std::to_string(value));
    }
    void UnknownWord(LexerOffset start, LexerOffset end, const char* wordBegin, const char* wordEnd) override {
        events.push_back("unknown " + Offsets(start, end) + " " + std::string(wordBegin, wordEnd));
    }
    void Overlong(LexerOffset start, LexerOffset end) override { events.push_back("overlong " + Offsets(start, end)); }
    void End(LexerOffset total) override { events.push_back("end " + std::to_string(total)); }

    std::vector<std::string> events;

private:
    static std::string Offsets(LexerOffset start, LexerOffset end) {
        return std::to_string(start) + "-" + std::to_string(end);
    }
};

// Letters are reserved words of at most three letters, looked up in lower
// case when `lowering`; everything else is skipped.
class WordLexer : public Lexer {
public:
    WordLexer(Recorder& recorder, bool lowering)
        : Lexer(recorder), skipped(NonLetters()),
          reserved(recorder, SortedTable::FromZeroTerminated(words), Ascii::Letters(), buffer, buffer + sizeof buffer,
                   lowering ? &Ascii::CaseLoweringFilter::Instance() : nullptr) {}

private:
    static const CharacterSet& NonLetters() {
        static const CharacterSet set = CharacterSet().AddRange(0, '@').AddRange('[', '`').AddRange('{', 255);
        return set;
    }
    Lexeme& ChooseLexeme(unsigned char byte) override {
        if (Ascii::Letters().Contains(byte))
            return reserved;
        return skipped;
    }

    char buffer[4];
    IgnoredTextLexeme skipped;
    ReservedWordLexeme<WordKind> reserved;
};

std::vector<std::string> Lex(const std::string& text, size_t chunk, bool lowering) {
    Recorder recorder;
    WordLexer lexer(recorder, lowering);
    lexer.Start();
    for (size_t i = 0; i < text.size(); i += chunk)
        lexer.Receive(text.data() + i, text.data() + std::min(text.size(), i + chunk));
    lexer.Finish();
    return recorder.events;
}

} // namespace

TEST(ReservedWordLexeme, LooksWordsUpInAnyChunking) {
    std::string text = "HI, Bye xy hiya bye";
    std::vector<std::string> lowered = {"reserved 0-2 1 10", "reserved 4-7 2 20",   "unknown 8-10 xy",
                                        "overlong 11-15",    "reserved 16-19 2 20", "end 19"};
    for (size_t chunk : {text.size(), size_t(1), size_t(2), size_t(3)}) {
        EXPECT_EQ(lowered, Lex(text, chunk, true)) << chunk;
    }
    std::vector<std::string> asWritten = {"unknown 0-2 HI", "unknown 4-7 Bye",     "unknown 8-10 xy",
                                          "overlong 11-15", "reserved 16-19 2 20", "end 19"};
    for (size_t chunk : {text.size(), size_t(1), size_t(5)}) {
        EXPECT_EQ(asWritten, Lex(text, chunk, false)) << chunk;
    }
}
