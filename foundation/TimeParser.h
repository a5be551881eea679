#pragma once
// The date-time parser: reads the time text that FormatDateTime writes and
// RFC 822 dates ("1 jan 2000 10:20 GMT") into a DateTime with the zone offset
// that the text names.
//
// A TimeLexer turns the text into lexemes; a TimeParser turns each lexeme
// into a grammar symbol and drives a small table-driven parse engine over the
// rule table; the rules' actions run on a TimeRPNSemantics (TimeAutomaton).
#include "foundation/BlockStack.h"
#include "foundation/ConstData.h"
#include "foundation/DateTime.h"
#include "foundation/Lexemes.h"
#include "foundation/ParsingFailure.h"
#include "foundation/ReservedWordLexeme.h"
#include "foundation/TimeAutomaton.h"

#include <cstdint>

// Parses the whole text at once. The result holds the date and the time of day
// as written (wall-clock time in the zone of the text) and the zone's offset;
// TimeFromDateTime turns it into a Time. Throws ParsingFailure for text outside
// the grammar, StackFull, or one of the InvalidTime family.
DateTime ParseTimeText(ConstData text);

// Kinds of reserved words; each is the grammar symbol that the word stands for.
enum TimeParsingAction : int32_t { WeekdayWord = 0, MonthWord = 1, ZoneName = 6, MilitaryZone = 7 };

// Grammar symbols of the rule table.
namespace TimeSymbol {
enum : uint32_t {
    Weekday = 0,
    Month = 1,
    OneDigit = 2,
    TwoDigits = 3,
    ThreeDigits = 4,
    FourDigits = 5,
    Zone = 6,
    MilitaryLetter = 7,
    Comma = 8,
    Colon = 9,
    Plus = 10,
    Minus = 11,
    HourMinute = 12,
    TimeOfDay = 13,
    MonthYear = 14,
    Date = 15,
    DatedText = 16,
    // End of text; as a rule's result, acceptance.
    End = 18,
};
constexpr uint32_t rootCount = 18;
} // namespace TimeSymbol

struct TimeRule {
    void (TimeRPNSemantics::*action)();
    uint32_t length;
    uint32_t result;
};

// A position inside the rules that share a prefix: the next symbol expected
// (successor: the position after it), or an end node (symbol End) that refers
// to the completed rule. Siblings are the alternatives at one position, in
// the order in which the rules were entered.
struct TimeRuleNode {
    uint32_t symbol;
    TimeRuleNode* successor;
    TimeRuleNode* sibling;
    const TimeRule* rule;
};

// The grammar as one trie per first symbol; built once, on first use.
class TimeRuleTable {
public:
    static const TimeRuleTable& Instance();

    // The position after the symbol at the start of a rule, or null when no
    // rule starts with it.
    const TimeRuleNode* Root(uint32_t symbol) const { return symbol < TimeSymbol::rootCount ? roots[symbol] : nullptr; }

private:
    TimeRuleTable();
    void Enter(const TimeRule& rule, const uint32_t* symbols);
    TimeRuleNode* NewNode(uint32_t symbol, const TimeRule* rule);

    static constexpr unsigned maximumNodes = 64;
    TimeRuleNode nodes[maximumNodes];
    unsigned nodeCount = 0;
    TimeRuleNode* roots[TimeSymbol::rootCount] = {};
};

// Turns lexemes into grammar symbols and parses them. Every failure throws
// ParsingFailure.
class TimeParser : public ReservedWordAcceptor<TimeParsingAction>,
                   public TimeNumeralLexemeAcceptor,
                   public CharacterLexemeAcceptor,
                   public EndLexemeAcceptor {
public:
    TimeParser(TimeRPNSemantics& semantics, const TimeRuleTable& rules);
    TimeParser(const TimeParser&) = delete;
    TimeParser& operator=(const TimeParser&) = delete;

    // The parse engine.
    void Shift(uint32_t symbol);
    void Complete();
    void EndOfInput();

    bool IsAccepted() const { return accepted; }
    bool IsEnded() const { return ended; }

    void ReservedWord(LexerOffset start, LexerOffset end, TimeParsingAction kind, int32_t value) override;
    void UnknownWord(LexerOffset start, LexerOffset end, const char* wordBegin, const char* wordEnd) override;
    void Overlong(LexerOffset start, LexerOffset end) override;
    void OneDigit(uint32_t value) override;
    void TwoDigits(uint32_t value) override;
    void ThreeDigits(uint32_t value) override;
    void FourDigits(uint32_t value) override;
    void OtherNumeral() override;
    void Character(LexerOffset start, LexerOffset end, unsigned char byte) override;
    void Start() override;
    void End(LexerOffset total) override;

private:
    void Numeral(uint32_t symbol, uint32_t value);
    void Select(uint32_t symbol);
    const TimeRuleNode* Goto(uint32_t symbol) const;
    void Reduce();
    void PushNode(const TimeRuleNode* node);
    const TimeRuleNode* TopNode() const;
    bool TopIsEnd() const;

    TimeRPNSemantics* semantics;
    const TimeRuleTable* rules;
    const TimeRuleNode* pending = nullptr;
    bool accepted = false;
    bool ended = false;
    const TimeRuleNode* firstEntries[100];
    BlockStack stack;
};

// The lexer of time texts: white space is skipped, letters form reserved words
// (lower-cased, at most 3 letters; longer words are overlong), digits form
// numerals, anything else is a character.
class TimeLexer : public Lexer {
public:
    explicit TimeLexer(TimeParser& parser);

private:
    Lexeme& ChooseLexeme(unsigned char byte) override;

    char wordBuffer[4];
    ReservedWordLexeme<TimeParsingAction> words;
    TimeNumeralLexeme numerals;
    IgnoredTextLexeme whiteSpace;
    CharacterLexeme characters;
};
