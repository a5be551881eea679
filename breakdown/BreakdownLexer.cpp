#include "breakdown/BreakdownLexer.h"

#include "breakdown/BreakdownParsingAction.h"
#include "breakdown/BreakdownWordTables.h"
#include "breakdown/MultibyteLeadByte.h"
#include "foundation/Ascii.h"

#include <cstdint>
#include <cstring>
#include <limits>
#include <string>

namespace {

namespace Kind = BreakdownTokenKind;

// A word's later bytes: letters, digits, "_" and the apostrophe.
constexpr CharacterSet WordCharacters =
    CharacterSet().AddRange('0', '9').AddRange('A', 'Z').AddRange('a', 'z').AddAll("_'");
// The first bytes of the operator table.
constexpr CharacterSet OperatorCharacters = CharacterSet().AddAll("!&()*+,-/;<=>|");

} // namespace

BreakdownLexer::BreakdownLexer(BlockArena& arena, BreakdownTokenList& tokens)
    : letters(Ascii::IdentifierStartCharacters()), digits(Ascii::Digits()), whitespace(Ascii::WhitespaceCharacters()),
      arena(arena), tokens(tokens), probeMatcher(BreakdownKeywordTable()), matchedMatcher(BreakdownKeywordTable()),
      operatorMatcher(BreakdownOperatorTable()), textBegin(nullptr), textEnd(nullptr) {}

void BreakdownLexer::Scan(const char* text) {
    Scan(ConstData(text, std::strlen(text)));
}

void BreakdownLexer::Scan(ConstData text) {
    textBegin = text.begin;
    textEnd = text.end;
    const char* p = textBegin;
    while (p < textEnd) {
        char byte = *p;
        if (letters.Contains(byte))
            p = ScanPhraseRun(p);
        else if (digits.Contains(byte))
            p = ScanInteger(p);
        else if (byte == '"')
            p = ScanString(p);
        else if (whitespace.Contains(byte))
            ++p;
        else if (byte == '/' && p + 1 < textEnd && p[1] == '*')
            p = ScanComment(p);
        else if (OperatorCharacters.Contains(byte))
            p = ScanOperator(p);
        else
            p = ScanIllegalCharacter(p);
    }
    Append(arena.Make<BreakdownParsingAction>(RangeOf(textEnd, textEnd)), Kind::EndOfInput);
}

BreakdownRange BreakdownLexer::RangeOf(const char* begin, const char* end) const {
    return BreakdownRange{static_cast<std::uint32_t>(begin - textBegin), static_cast<std::uint32_t>(end - textBegin)};
}

void BreakdownLexer::Append(BreakdownParsingAction* lexeme, std::int32_t kind) {
    tokens.push_back({lexeme, kind});
}

void BreakdownLexer::AppendError(const char* begin, const char* end, const char* message) {
    Append(arena.Make<BreakdownErrorAction>(RangeOf(begin, end), message), Kind::LexicalError);
}

// Words and whitespace alternate until a byte that is neither; articles are
// dropped, the other words are cut into keywords and phrases.
const char* BreakdownLexer::ScanPhraseRun(const char* p) {
    wordList.words.clear();
    const SortedWordTable& articles = BreakdownArticleTable();
    for (;;) {
        const char* wordBegin = p++;
        while (p < textEnd && WordCharacters.Contains(*p))
            ++p;
        ConstData word = ConstData(wordBegin, p);
        if (!articles.Contains(word))
            wordList.words.push_back(word);
        const char* next = p;
        while (next < textEnd && whitespace.Contains(*next))
            ++next;
        if (next == textEnd || !letters.Contains(*next))
            break;
        p = next;
    }
    CutPhraseRun();
    return p;
}

// Longest keyword match at each word, backing off to the last complete match;
// the words between keywords form phrases.
void BreakdownLexer::CutPhraseRun() {
    WordList& list = wordList;
    list.start = 0;
    list.phraseStart = 0;
    while (list.start < list.Count()) {
        list.probe = list.start;
        list.matchEnd = -1;
        probeMatcher.Reset();
        matchedMatcher.Reset();
        for (;;) {
            if (list.probe == list.Count()) {
                FinishKeywordCandidate();
                break;
            }
            probeMatcher.FeedText(list.words[list.probe]);
            probeMatcher.FeedChar(' ');
            ++list.probe;
            if (probeMatcher.CandidateCount() == 0) {
                FinishKeywordCandidate();
                break;
            }
            if (probeMatcher.IsComplete()) {
                matchedMatcher = probeMatcher;
                list.matchEnd = list.probe - 1;
            }
        }
    }
    if (list.phraseStart < list.Count())
        AppendPhrase(list.phraseStart, list.Count() - 1);
}

void BreakdownLexer::FinishKeywordCandidate() {
    WordList& list = wordList;
    if (list.matchEnd < list.start || list.matchEnd >= list.Count()) {
        ++list.start;
        return;
    }
    if (list.phraseStart < list.start)
        AppendPhrase(list.phraseStart, list.start - 1);
    const GuardParsingAction& action = BreakdownEntryAction(*matchedMatcher.Action());
    BreakdownRange range = RangeOf(list.words[list.start].begin, list.words[list.matchEnd].end);
    Append(arena.Make<BreakdownOperatorAction>(range, &action), action.Kind());
    list.start = list.matchEnd + 1;
    list.phraseStart = list.start;
}

// A phrase covers its first word to its last, with the whitespace and dropped
// articles between them.
void BreakdownLexer::AppendPhrase(std::ptrdiff_t first, std::ptrdiff_t last) {
    ConstData phrase = ConstData(wordList.words[first].begin, wordList.words[last].end);
    Append(arena.Make<BreakdownPhraseAction>(RangeOf(phrase.begin, phrase.end), phrase), Kind::Phrase);
}

const char* BreakdownLexer::ScanInteger(const char* p) {
    const char* begin = p;
    std::uint64_t value = 0;
    bool overflow = false;
    for (; p < textEnd && digits.Contains(*p); ++p) {
        unsigned digit = static_cast<unsigned>(*p - '0');
        if (!overflow && value <= (std::numeric_limits<std::uint64_t>::max() - digit) / 10)
            value = value * 10 + digit;
        else
            overflow = true;
    }
    if (overflow)
        AppendError(begin, p, BreakdownLexerMessage::IntegerTooLarge);
    else
        Append(arena.Make<BreakdownNumeralAction>(RangeOf(begin, p), value), Kind::Literal);
    return p;
}

const char* BreakdownLexer::ScanString(const char* p) {
    const char* begin = p;
    const char* content = p + 1;
    std::size_t sequences = 0;
    bool improper = false;
    p = content;
    while (p < textEnd && *p != '"') {
        if (*p == '%') {
            if (textEnd - p > 2 && Ascii::HexDigits().Contains(p[1]) && Ascii::HexDigits().Contains(p[2])) {
                ++sequences;
                p += 3;
            } else {
                improper = true;
                ++p;
            }
        } else {
            ++p;
        }
    }
    if (p == textEnd) {
        AppendError(begin, textEnd, BreakdownLexerMessage::UnterminatedString);
        return textEnd;
    }
    const char* end = p + 1;
    std::size_t length = static_cast<std::size_t>(p - content) - 2 * sequences;
    if (improper) {
        AppendError(begin, end, BreakdownLexerMessage::ImproperSequence);
    } else if (length <= BreakdownMaximumStringLength) {
        Append(arena.Make<BreakdownStringAction>(RangeOf(begin, end), ConstData(content, p)), Kind::Literal);
    } else {
        std::string message = BreakdownLexerMessage::StringTooLong;
        message.replace(message.find("$length"), 7, std::to_string(length));
        char* text = static_cast<char*>(arena.Allocate(message.size() + 1));
        std::memcpy(text, message.c_str(), message.size() + 1);
        AppendError(begin, end, text);
    }
    return end;
}

// Comments do not nest: the first "*/" ends one.
const char* BreakdownLexer::ScanComment(const char* p) {
    for (const char* q = p + 2; q + 1 < textEnd; ++q) {
        if (q[0] == '*' && q[1] == '/')
            return q + 2;
    }
    AppendError(p, textEnd, BreakdownLexerMessage::UnterminatedComment);
    return textEnd;
}

// The longest operator that begins here; bytes that complete none are an error.
const char* BreakdownLexer::ScanOperator(const char* p) {
    operatorMatcher.Reset();
    ConstData input = ConstData(p, textEnd);
    operatorMatcher.MatchLongest(input);
    const char* end = input.begin > p ? input.begin : p + 1;
    if (operatorMatcher.IsComplete()) {
        const GuardParsingAction& action = BreakdownEntryAction(*operatorMatcher.Action());
        Append(arena.Make<BreakdownOperatorAction>(RangeOf(p, end), &action), action.Kind());
    } else {
        AppendError(p, end, BreakdownLexerMessage::IllegalOperator);
    }
    return end;
}

// One byte, or two for a lead byte of the active multibyte code page that has
// a second byte.
const char* BreakdownLexer::ScanIllegalCharacter(const char* p) {
    const char* end = p + 1;
    if (end < textEnd && IsMultibyteLeadByte(static_cast<unsigned char>(*p)))
        ++end;
    AppendError(p, end, BreakdownLexerMessage::IllegalCharacter);
    return end;
}
