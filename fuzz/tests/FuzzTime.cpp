// The date-time parser. Invariants: the lexer fed in pieces gives the result
// (or the failure) of the whole text; a valid result formatted as the time
// text reads back as itself where the text can hold it; a valid result lies
// on or after the calendar's first moment and turned into a Time and back is
// unchanged.
#include "foundation/DateTime.h"
#include "foundation/DebuggableException.h"
#include "foundation/Time.h"
#include "foundation/TimeAutomaton.h"
#include "foundation/TimeParser.h"
#include "fuzz/tests/FuzzPieces.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <typeinfo>
#include <vector>

namespace {

// The result as a text, or the class of the failure.
std::string Outcome(const std::vector<Fuzz::Piece>& pieces, DateTime* result) {
    try {
        TimeAutomaton automaton;
        TimeParser parser(automaton, TimeRuleTable::Instance());
        TimeLexer lexer(parser);
        lexer.Start();
        for (const Fuzz::Piece& piece : pieces)
            lexer.Receive(piece.begin, piece.end);
        lexer.Finish();
        *result = automaton.Result();
        return std::string("ok ") + FormatDateTime(*result).CStr() + " " + std::to_string(result->zone.seconds);
    } catch (const DebuggableException& failure) {
        return typeid(failure).name();
    }
}

// 1 January of year 0, 00:00:00 UTC, in microseconds since 1970.
constexpr int64_t firstMomentOfTheCalendar = -62167219200LL * 1000000;

bool SameDateTime(const DateTime& a, const DateTime& b) {
    return a.date.year == b.date.year && a.date.month == b.date.month && a.date.day == b.date.day &&
           a.timeOfDay.SecondsOfDay() == b.timeOfDay.SecondsOfDay() && a.zone.seconds == b.zone.seconds;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const char* text = reinterpret_cast<const char*>(data);
    DateTime whole;
    std::string wholeOutcome = Outcome({Fuzz::Piece{text, text + size}}, &whole);
    DateTime cut;
    if (Outcome(Fuzz::CutIntoPieces(data, size), &cut) != wholeOutcome)
        Fuzz::Fail("the time text's result depends on where it is cut");
    if (wholeOutcome.compare(0, 3, "ok ") != 0 || !whole.IsValid())
        return 0;

    // The time text holds four-digit years; every zone that parses fits it.
    if (whole.date.year <= 9999) {
        FixedText<31> written = FormatDateTime(whole);
        DateTime read = ParseTimeText(written.Range());
        if (!SameDateTime(read, whole))
            Fuzz::Fail("the time text does not read back as the time it was written from");
    }
    // Every result lies on or after the calendar's first moment, so it has
    // a date to go back to.
    Time moment = TimeFromDateTime(whole);
    if (moment.microseconds < firstMomentOfTheCalendar)
        Fuzz::Fail("a time before the calendar's first moment parsed");
    DateTime back(moment, whole.zone);
    if (!SameDateTime(back, whole))
        Fuzz::Fail("a date-time turned into a Time and back changed");
    return 0;
}
