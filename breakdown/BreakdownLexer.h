#pragma once
// First stage of the breakdown parser: cuts a relevance expression into
// tokens. It never stops at a bad byte: every lexical error becomes an error
// token that carries its message, and the grammar reports it where it lands.
//
// Matching is byte-exact and every table is lower case: callers scan a
// lower-cased copy of the expression and give the grammar's semantics the
// unchanged text, so that token offsets are valid in both.
#include "breakdown/BlockArena.h"
#include "breakdown/BreakdownToken.h"
#include "foundation/Ascii.h"
#include "foundation/ConstData.h"
#include "foundation/WordTable.h"

#include <cstddef>
#include <vector>

// Messages of the lexical error tokens. "$token" is replaced by the token's
// text when the error is recorded; "$length" by the lexer.
namespace BreakdownLexerMessage {
constexpr const char IllegalCharacter[] = "illegal character: '$token'";
constexpr const char IllegalOperator[] = "illegal operator: '$token'";
constexpr const char IntegerTooLarge[] = "integer constant is too large: '$token'";
constexpr const char ImproperSequence[] = "string contains an improper %-sequence";
constexpr const char StringTooLong[] =
    "string constant is longer than 512 characters (it's $length characters long after encoding any %-sequences)";
constexpr const char UnterminatedString[] = "unterminated string constant";
constexpr const char UnterminatedComment[] = "unterminated comment";
} // namespace BreakdownLexerMessage

// Longest string constant, counted after decoding its %-sequences.
constexpr std::size_t BreakdownMaximumStringLength = 512;

// One lexer serves one Scan.
class BreakdownLexer {
public:
    // Lexemes go into arena, tokens are appended to tokens; both must outlive
    // the parse.
    BreakdownLexer(BlockArena& arena, BreakdownTokenList& tokens);

    // Scans text up to its NUL and appends its tokens, always ending with
    // exactly one EndOfInput token with the empty range at the end of the
    // text. Lexemes point into text, which must outlive the parse.
    void Scan(const char* text);
    // The same over every byte of a range; a NUL byte inside it is an illegal
    // character.
    void Scan(ConstData text);

private:
    // The words of the phrase run being scanned.
    struct WordList {
        std::vector<ConstData> words;
        std::ptrdiff_t start = 0;       // first word of the current keyword candidate
        std::ptrdiff_t probe = 0;       // next word to feed
        std::ptrdiff_t matchEnd = -1;   // last word of the longest complete keyword so far, or -1
        std::ptrdiff_t phraseStart = 0; // first word not yet emitted
        std::ptrdiff_t Count() const { return static_cast<std::ptrdiff_t>(words.size()); }
    };

    const char* ScanPhraseRun(const char* p);
    void CutPhraseRun();
    void FinishKeywordCandidate();
    const char* ScanInteger(const char* p);
    const char* ScanString(const char* p);
    const char* ScanComment(const char* p);
    const char* ScanOperator(const char* p);
    const char* ScanIllegalCharacter(const char* p);

    BreakdownRange RangeOf(const char* begin, const char* end) const;
    void Append(BreakdownParsingAction* lexeme, std::int32_t kind);
    void AppendError(const char* begin, const char* end, const char* message);
    void AppendPhrase(std::ptrdiff_t first, std::ptrdiff_t last);

    const CharacterSet& letters; // a word's first byte
    const CharacterSet& digits;
    const CharacterSet& whitespace;
    BlockArena& arena;
    BreakdownTokenList& tokens;
    WordMatcher probeMatcher;   // keyword matcher fed word by word
    WordMatcher matchedMatcher; // copy of probeMatcher at its last complete match
    WordMatcher operatorMatcher;
    WordList wordList;
    const char* textBegin;
    const char* textEnd;
};
