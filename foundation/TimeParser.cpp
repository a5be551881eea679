#include "foundation/TimeParser.h"

#include "foundation/Ascii.h"
#include "foundation/CaseFilters.h"

namespace {

using namespace TimeSymbol;

struct RuleDefinition {
    TimeRule rule;
    uint32_t symbols[4];
};

// The grammar, in the order in which the rules are entered.
const RuleDefinition ruleDefinitions[] = {
    {{nullptr, 2, MonthYear}, {Month, FourDigits}},
    {{nullptr, 2, MonthYear}, {Month, ThreeDigits}},
    {{&TimeRPNSemantics::AddCentury, 2, MonthYear}, {Month, TwoDigits}},
    {{&TimeRPNSemantics::SetDate, 2, Date}, {OneDigit, MonthYear}},
    {{&TimeRPNSemantics::SetDate, 2, Date}, {TwoDigits, MonthYear}},
    {{&TimeRPNSemantics::CheckWeekday, 3, DatedText}, {Weekday, Comma, Date}},
    {{nullptr, 1, DatedText}, {Date}},
    {{nullptr, 3, HourMinute}, {TwoDigits, Colon, TwoDigits}},
    {{&TimeRPNSemantics::SetTimeWithSeconds, 3, TimeSymbol::TimeOfDay}, {HourMinute, Colon, TwoDigits}},
    {{&TimeRPNSemantics::SetTimeWithoutSeconds, 1, TimeSymbol::TimeOfDay}, {HourMinute}},
    {{&TimeRPNSemantics::SetZoneEast, 4, End}, {DatedText, TimeSymbol::TimeOfDay, Plus, FourDigits}},
    {{&TimeRPNSemantics::SetZoneWest, 4, End}, {DatedText, TimeSymbol::TimeOfDay, Minus, FourDigits}},
    {{&TimeRPNSemantics::SetNamedZone, 3, End}, {DatedText, TimeSymbol::TimeOfDay, Zone}},
    // A military zone letter parses, but binds no zone: the letters' signs
    // were defined backwards in RFC 822 and are not to be trusted, so such a
    // text ends without a zone (NoTimeZone).
    {{nullptr, 3, End}, {DatedText, TimeSymbol::TimeOfDay, MilitaryLetter}},
    {{nullptr, 2, End}, {DatedText, TimeSymbol::TimeOfDay}},
};

// Sorted by word; ended by the entry without a word.
const SortedTableEntry reservedWords[] = {
    {"a", {MilitaryZone, 3600}},
    {"apr", {MonthWord, 4}},
    {"aug", {MonthWord, 8}},
    {"b", {MilitaryZone, 7200}},
    {"c", {MilitaryZone, 10800}},
    {"cdt", {ZoneName, -18000}},
    {"cst", {ZoneName, -21600}},
    {"d", {MilitaryZone, 14400}},
    {"dec", {MonthWord, 12}},
    {"e", {MilitaryZone, 18000}},
    {"edt", {ZoneName, -14400}},
    {"est", {ZoneName, -18000}},
    {"f", {MilitaryZone, 21600}},
    {"feb", {MonthWord, 2}},
    {"fri", {WeekdayWord, 5}},
    {"g", {MilitaryZone, 25200}},
    {"gmt", {ZoneName, 0}},
    {"h", {MilitaryZone, 28800}},
    {"i", {MilitaryZone, 32400}},
    {"jan", {MonthWord, 1}},
    {"jul", {MonthWord, 7}},
    {"jun", {MonthWord, 6}},
    {"k", {MilitaryZone, 36000}},
    {"l", {MilitaryZone, 39600}},
    {"m", {MilitaryZone, 43200}},
    {"mar", {MonthWord, 3}},
    {"may", {MonthWord, 5}},
    {"mdt", {ZoneName, -21600}},
    {"mon", {WeekdayWord, 1}},
    {"mst", {ZoneName, -25200}},
    {"n", {MilitaryZone, -3600}},
    {"nov", {MonthWord, 11}},
    {"o", {MilitaryZone, -7200}},
    {"oct", {MonthWord, 10}},
    {"p", {MilitaryZone, -10800}},
    {"pdt", {ZoneName, -25200}},
    {"pst", {ZoneName, -28800}},
    {"q", {MilitaryZone, -14400}},
    {"r", {MilitaryZone, -18000}},
    {"s", {MilitaryZone, -21600}},
    {"sat", {WeekdayWord, 6}},
    {"sep", {MonthWord, 9}},
    {"sun", {WeekdayWord, 0}},
    {"t", {MilitaryZone, -25200}},
    {"thu", {WeekdayWord, 4}},
    {"tue", {WeekdayWord, 2}},
    {"u", {MilitaryZone, -28800}},
    {"ut", {ZoneName, 0}},
    {"v", {MilitaryZone, -32400}},
    {"w", {MilitaryZone, -36000}},
    {"wed", {WeekdayWord, 3}},
    {"x", {MilitaryZone, -39600}},
    {"y", {MilitaryZone, -43200}},
    {"z", {MilitaryZone, 0}},
    {nullptr, {0, 0}},
};

const SortedTable& ReservedWords() {
    static const SortedTable table = SortedTable::FromZeroTerminated(reservedWords);
    return table;
}

} // namespace

const TimeRuleTable& TimeRuleTable::Instance() {
    static const TimeRuleTable table;
    return table;
}

TimeRuleTable::TimeRuleTable() {
    for (const RuleDefinition& definition : ruleDefinitions)
        Enter(definition.rule, definition.symbols);
}

TimeRuleNode* TimeRuleTable::NewNode(uint32_t symbol, const TimeRule* rule) {
    TimeRuleNode& node = nodes[nodeCount++];
    node = TimeRuleNode{symbol, nullptr, nullptr, rule};
    return &node;
}

void TimeRuleTable::Enter(const TimeRule& rule, const uint32_t* symbols) {
    // Walks down while the symbols agree; the first differing node is appended
    // to its level's siblings, and the rest of the chain hangs below it.
    TimeRuleNode** level = &roots[symbols[0]];
    for (uint32_t i = 1; i <= rule.length; ++i) {
        bool isEnd = i == rule.length;
        uint32_t symbol = isEnd ? TimeSymbol::End : symbols[i];
        TimeRuleNode** link = level;
        TimeRuleNode* found = nullptr;
        for (; *link; link = &(*link)->sibling) {
            if (!isEnd && (*link)->symbol == symbol) {
                found = *link;
                break;
            }
        }
        if (!found) {
            found = NewNode(symbol, isEnd ? &rule : nullptr);
            *link = found;
        }
        level = &found->successor;
    }
}

TimeParser::TimeParser(TimeRPNSemantics& semantics, const TimeRuleTable& rules)
    : semantics(&semantics), rules(&rules), stack(firstEntries, firstEntries + 100, sizeof(const TimeRuleNode*)) {}

void TimeParser::PushNode(const TimeRuleNode* node) {
    *static_cast<const TimeRuleNode**>(stack.Push()) = node;
}

const TimeRuleNode* TimeParser::TopNode() const {
    return *static_cast<const TimeRuleNode* const*>(stack.Top());
}

bool TimeParser::TopIsEnd() const {
    return stack.Count() > 0 && TopNode()->symbol == TimeSymbol::End;
}

void TimeParser::Select(uint32_t symbol) {
    if (stack.Count() == 0)
        return;
    for (const TimeRuleNode* node = TopNode(); node; node = node->sibling) {
        if (node->symbol == symbol || node->symbol == TimeSymbol::End) {
            *static_cast<const TimeRuleNode**>(stack.Top()) = node;
            return;
        }
    }
}

const TimeRuleNode* TimeParser::Goto(uint32_t symbol) const {
    if (stack.Count() > 0 && TopNode()->symbol == symbol) {
        if (!TopNode()->successor)
            throw ParsingFailure();
        return TopNode()->successor;
    }
    const TimeRuleNode* root = rules->Root(symbol);
    if (!root)
        throw ParsingFailure();
    return root;
}

void TimeParser::Reduce() {
    const TimeRule& rule = *TopNode()->rule;
    if (stack.Count() < rule.length)
        throw ParsingFailure();
    stack.PopN(rule.length);
    if (rule.action)
        (semantics->*rule.action)();
    if (rule.result == TimeSymbol::End) {
        if (stack.Count() > 0)
            throw ParsingFailure();
        accepted = true;
        return;
    }
    Select(rule.result);
    PushNode(Goto(rule.result));
}

void TimeParser::Shift(uint32_t symbol) {
    Select(symbol);
    while (TopIsEnd()) {
        Reduce();
        Select(symbol);
    }
    if (accepted)
        throw ParsingFailure();
    pending = Goto(symbol);
}

void TimeParser::Complete() {
    if (!pending)
        throw ParsingFailure();
    PushNode(pending);
    pending = nullptr;
    while (TopIsEnd())
        Reduce();
}

void TimeParser::EndOfInput() {
    ended = true;
    if (accepted)
        return;
    Select(TimeSymbol::End);
    while (!accepted) {
        if (!TopIsEnd())
            throw ParsingFailure();
        Reduce();
        Select(TimeSymbol::End);
    }
}

void TimeParser::ReservedWord(LexerOffset, LexerOffset, TimeParsingAction kind, int32_t value) {
    Shift(static_cast<uint32_t>(kind));
    semantics->Push(value);
    Complete();
}

void TimeParser::UnknownWord(LexerOffset, LexerOffset, const char*, const char*) {
    throw ParsingFailure();
}

void TimeParser::Overlong(LexerOffset, LexerOffset) {
    throw ParsingFailure();
}

void TimeParser::Numeral(uint32_t symbol, uint32_t value) {
    Shift(symbol);
    semantics->Push(static_cast<int32_t>(value));
    Complete();
}

void TimeParser::OneDigit(uint32_t value) {
    Numeral(TimeSymbol::OneDigit, value);
}
void TimeParser::TwoDigits(uint32_t value) {
    Numeral(TimeSymbol::TwoDigits, value);
}
void TimeParser::ThreeDigits(uint32_t value) {
    Numeral(TimeSymbol::ThreeDigits, value);
}
void TimeParser::FourDigits(uint32_t value) {
    Numeral(TimeSymbol::FourDigits, value);
}
void TimeParser::OtherNumeral() {
    throw ParsingFailure();
}

void TimeParser::Character(LexerOffset, LexerOffset, unsigned char byte) {
    uint32_t symbol;
    switch (byte) {
    case '+':
        symbol = TimeSymbol::Plus;
        break;
    case ',':
        symbol = TimeSymbol::Comma;
        break;
    case '-':
        symbol = TimeSymbol::Minus;
        break;
    case ':':
        symbol = TimeSymbol::Colon;
        break;
    default:
        throw ParsingFailure();
    }
    Shift(symbol);
    Complete();
}

void TimeParser::Start() {
    stack.Clear();
    pending = nullptr;
    accepted = false;
    ended = false;
    semantics->Reset();
}

void TimeParser::End(LexerOffset) {
    EndOfInput();
}

TimeLexer::TimeLexer(TimeParser& parser)
    : Lexer(parser), words(parser, ReservedWords(), Ascii::Letters(), wordBuffer, wordBuffer + sizeof wordBuffer,
                           &Ascii::CaseLoweringFilter::Instance()),
      numerals(parser), whiteSpace(Ascii::WhitespaceCharacters()), characters(parser) {}

Lexeme& TimeLexer::ChooseLexeme(unsigned char byte) {
    if (Ascii::WhitespaceCharacters().Contains(byte))
        return whiteSpace;
    if (Ascii::Letters().Contains(byte))
        return words;
    if (Ascii::Digits().Contains(byte))
        return numerals;
    return characters;
}

DateTime ParseTimeText(ConstData text) {
    TimeAutomaton automaton;
    TimeParser parser(automaton, TimeRuleTable::Instance());
    TimeLexer lexer(parser);
    lexer.Start();
    lexer.Receive(text.begin, text.end);
    lexer.Finish();
    return automaton.Result();
}
