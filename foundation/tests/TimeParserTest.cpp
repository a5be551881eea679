#include "foundation/TimeParser.h"

#include "foundation/DateTime.h"

#include <gtest/gtest.h>

#include <string>
#include <typeinfo>

namespace {

DateTime Parse(const std::string& text) {
    return ParseTimeText(ConstDataOfStdString(text));
}

std::string Stamp(const DateTime& dt) {
    FixedText<31> text = FormatDateTime(dt);
    return std::string(text.CStr(), text.Length());
}

// The class name of what parsing the text throws, or "none".
std::string Failure(const std::string& text) {
    try {
        Parse(text);
    } catch (const DebuggableException& e) {
        return e.what();
    }
    return "none";
}

} // namespace

TEST(ParseTimeText, AcceptedForms) {
    struct Case {
        const char* text;
        const char* stamp;
    } cases[] = {
        {"Sat, 01 Jan 2000 00:00:00 +0000", "Sat, 01 Jan 2000 00:00:00 +0000"},
        {"Thu, 01 Jan 1970 00:00:00 +0000", "Thu, 01 Jan 1970 00:00:00 +0000"},
        {"1 jan 2000 10:20 GMT", "Sat, 01 Jan 2000 10:20:00 +0000"},
        {"01 Jan 2000 10:20 EST", "Sat, 01 Jan 2000 10:20:00 -0500"},
        {"01 JAN 2000 10:20:30 -0130", "Sat, 01 Jan 2000 10:20:30 -0130"},
        {"01 Jan 99 00:00 GMT", "Fri, 01 Jan 1999 00:00:00 +0000"},
        {"01 Jan 05 00:00 GMT", "Sun, 01 Jan 1905 00:00:00 +0000"},
        {"29 Feb 996 23:59:59 ut", "Mon, 29 Feb 0996 23:59:59 +0000"},
        {"01Jan2000 10:20pdt", "Sat, 01 Jan 2000 10:20:00 -0700"},
        {"  tue ,\t29\r\nfeb 2000 09:05:07 +0530 ", "Tue, 29 Feb 2000 09:05:07 +0530"},
        {"31 Dec 2001 23:59:59 +0099", "Mon, 31 Dec 2001 23:59:59 +0139"},
        {"15 Jul 2020 12:00 CDT", "Wed, 15 Jul 2020 12:00:00 -0500"},
    };
    for (const Case& c : cases) {
        DateTime dt;
        ASSERT_NO_THROW(dt = Parse(c.text)) << c.text;
        EXPECT_EQ(c.stamp, Stamp(dt)) << c.text;
        EXPECT_EQ(int64_t(dt.zone.seconds) * 1000000, dt.zone.microseconds) << c.text;
    }
}

// Parses the text fed to the lexer one byte at a time.
DateTime ParseByteByByte(const std::string& text) {
    TimeAutomaton automaton;
    TimeParser parser(automaton, TimeRuleTable::Instance());
    TimeLexer lexer(parser);
    lexer.Start();
    for (size_t i = 0; i < text.size(); ++i)
        lexer.Receive(text.data() + i, text.data() + i + 1);
    lexer.Finish();
    EXPECT_TRUE(parser.IsAccepted());
    EXPECT_TRUE(parser.IsEnded());
    return automaton.Result();
}

TEST(ParseTimeText, ChunkingDoesNotMatter) {
    for (const char* text : {"Sat, 01 Jan 2000 00:00:00 +0000", "01 JAN 2000 10:20:30 -0130", "01Jan2000 10:20pdt",
                             "  tue ,\t29\r\nfeb 2000 09:05:07 +0530 "}) {
        EXPECT_EQ(Stamp(Parse(text)), Stamp(ParseByteByByte(text))) << text;
    }
    EXPECT_THROW(ParseByteByByte("01 Janu 2000 10:20 GMT"), ParsingFailure) << "a word of four letters is overlong";
}

TEST(ParseTimeText, ZoneSeconds) {
    EXPECT_EQ(-18000, Parse("01 Jan 2000 10:20 EST").zone.seconds);
    EXPECT_EQ(-5400, Parse("01 JAN 2000 10:20:30 -0130").zone.seconds);
    EXPECT_EQ(5940, Parse("01 Jan 2000 10:20 +0139").zone.seconds);
    EXPECT_EQ(ZeroTime(), TimeFromDateTime(Parse("Thu, 01 Jan 1970 01:00:00 +0100")));
}

TEST(ParseTimeText, ReadsBackWhatFormatTimeWrites) {
    for (int64_t seconds : {0LL, 951782400LL, 1594814400LL, 4102444799LL}) {
        for (int32_t zone : {0, -18000, 19800, 3600}) {
            Time t(seconds * 1000000);
            FixedText<31> text = FormatTime(t, ZoneOffset(zone));
            DateTime parsed = ParseTimeText(text.Range());
            EXPECT_EQ(t, TimeFromDateTime(parsed)) << text.CStr();
            EXPECT_EQ(zone, parsed.zone.seconds) << text.CStr();
        }
    }
}

TEST(ParseTimeText, Failures) {
    struct Case {
        const char* text;
        const char* failure;
    } cases[] = {
        {"Sun, 01 Jan 2000 00:00:00 +0000", "class WrongDayOfWeek"},
        {"Sat 01 Jan 2000 00:00:00 +0000", "class ParsingFailure"},
        {"31 Feb 2001 00:00 GMT", "class NoSuchDate"},
        {"00 Jan 2001 00:00 GMT", "class NoSuchDate"},
        {"29 Feb 1900 00:00 GMT", "class NoSuchDate"},
        {"01 Jan 2001 24:00 GMT", "class NoSuchTimeOfDay"},
        {"01 Jan 2001 23:60 GMT", "class NoSuchTimeOfDay"},
        {"01 Jan 2001 00:00", "class NoTimeZone"},
        {"01 Jan 2001 00:00 Z", "class NoTimeZone"},
        {"31 Feb 2001 24:00", "class NoSuchDate"},
        {"01 Jan 2001 00:00 +100", "class ParsingFailure"},
        {"01 January 2001 00:00 GMT", "class ParsingFailure"},
        {"01 Jan 2001 00:00 UTC", "class ParsingFailure"},
        {"01 Jan 2001 00:00 GMT x", "class ParsingFailure"},
        {"01 Jan 2001 00:00 GMT GMT", "class ParsingFailure"},
        {"01 Jan 20001 00:00 GMT", "class ParsingFailure"},
        {"01 Jan 2001 00:00 GMT.", "class ParsingFailure"},
        {"01 Xyz 2001 00:00 GMT", "class ParsingFailure"},
        {"", "class ParsingFailure"},
        {"   ", "class ParsingFailure"},
        {"01 Jan", "class ParsingFailure"},
        {"GMT", "class ParsingFailure"},
        {"01 Jan 2001 1:00 GMT", "class ParsingFailure"},
        {"1 1 1 1 1 1 1", "class StackFull"},
        // A numeric zone of 100 hours or more has no time text to be
        // written back with.
        {"13 Dec 1984 00:04 +9986", "class NoSuchZoneOffset"},
        {"01 Jan 2001 00:00 +9960", "class NoSuchZoneOffset"},
        {"01 Jan 2001 00:00 -9999", "class NoSuchZoneOffset"},
        // East of UTC, the first day of year 0 begins before the calendar.
        {"1 Jan 000 15:00 +3441", "class TimeBeforeCalendar"},
        {"01 Jan 0000 00:00 +0001", "class TimeBeforeCalendar"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.failure, Failure(c.text)) << '"' << c.text << '"';
}

TEST(ParseTimeText, EdgesOfTheZoneAndTheCalendar) {
    EXPECT_EQ(99 * 3600 + 59 * 60, Parse("01 Jan 2001 00:00 +9959").zone.seconds);
    EXPECT_EQ(-(99 * 3600 + 59 * 60), Parse("01 Jan 2001 00:00 -9959").zone.seconds);
    EXPECT_EQ(-(98 * 3600 + 99 * 60), Parse("01 Jan 2001 00:00 -9899").zone.seconds);
    for (const char* text : {"01 Jan 0000 00:00 +0000", "01 Jan 0000 00:00 -2300", "01 Jan 0000 23:59:59 +2359"}) {
        DateTime parsed = Parse(text);
        DateTime back(TimeFromDateTime(parsed), parsed.zone);
        EXPECT_STREQ(FormatDateTime(parsed).CStr(), FormatDateTime(back).CStr()) << text;
    }
}

TEST(ParseTimeText, FailuresShareTheInvalidTimeBase) {
    EXPECT_THROW(Parse("31 Feb 2001 00:00 GMT"), InvalidTime);
    EXPECT_THROW(Parse("01 Jan 2001 00:00"), InvalidTime);
    EXPECT_THROW(Parse("x"), ParsingFailure);
}

TEST(TimeRuleTable, SharesCommonPrefixesInOrderOfEntry) {
    const TimeRuleTable& table = TimeRuleTable::Instance();
    EXPECT_EQ(&table, &TimeRuleTable::Instance());
    const TimeRuleNode* afterDatedText = table.Root(TimeSymbol::DatedText);
    ASSERT_NE(nullptr, afterDatedText);
    EXPECT_EQ(TimeSymbol::TimeOfDay, afterDatedText->symbol);
    EXPECT_EQ(nullptr, afterDatedText->sibling) << "rules 11 to 15 share the node for the time of day";
    uint32_t expected[] = {TimeSymbol::Plus, TimeSymbol::Minus, TimeSymbol::Zone, TimeSymbol::MilitaryLetter,
                           TimeSymbol::End};
    const TimeRuleNode* node = afterDatedText->successor;
    for (uint32_t symbol : expected) {
        ASSERT_NE(nullptr, node);
        EXPECT_EQ(symbol, node->symbol);
        node = node->sibling;
    }
    EXPECT_EQ(nullptr, node);
    EXPECT_EQ(nullptr, table.Root(TimeSymbol::Zone)) << "no rule begins with a zone";
    EXPECT_EQ(nullptr, table.Root(TimeSymbol::End));
}

TEST(TimeAutomaton, ValueStackHoldsSix) {
    TimeAutomaton automaton;
    automaton.Reset();
    for (int32_t i = 0; i < 6; ++i)
        automaton.Push(i);
    EXPECT_THROW(automaton.Push(6), StackFull);
    EXPECT_EQ(6u, automaton.ValueCount());
    automaton.Reset();
    EXPECT_EQ(0u, automaton.ValueCount());
    EXPECT_THROW(automaton.SetDate(), ParsingFailure) << "an action without its values";
}

TEST(TimeAutomaton, MilitaryZoneSetsTheZoneAndTheFlag) {
    TimeAutomaton automaton;
    automaton.Reset();
    automaton.Push(-3600);
    automaton.SetMilitaryZone();
    EXPECT_TRUE(automaton.HasZone());
    EXPECT_TRUE(automaton.IsMilitaryZone());
    EXPECT_EQ(0u, automaton.ValueCount());
}
