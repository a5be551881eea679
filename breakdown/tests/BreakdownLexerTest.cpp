#include "breakdown/BreakdownLexer.h"

#include "breakdown/BreakdownParsingAction.h"
#include "breakdown/BreakdownSemantics.h"
#include "breakdown/BreakdownWordTables.h"

#include <gtest/gtest.h>

#include <mbctype.h>
#include <string>
#include <vector>

namespace {

namespace Kind = BreakdownTokenKind;

// Records what a lexeme's Apply delivers.
class ApplyRecorder : public GuardRPNSemantics {
public:
    std::string applied;
    void Begin() override {}
    void Integer(std::uint64_t value) override { applied = "Integer " + std::to_string(value); }
    void String(ConstData content) override { applied = "String " + ToStdString(content); }
    void Phrase(ConstData phrase) override { applied = "Phrase " + ToStdString(phrase); }
    void Operator(OperatorInfo info) override {
        applied = "Operator " + std::to_string(info.code) + " " + std::to_string(info.swapped) + " " +
                  std::to_string(info.negated);
    }
    void It() override { applied = "It"; }
    void IndexedPhrase() override {}
    void Primary() override {}
    void PlainPhrase() override {}
    void Whose() override {}
    void Of() override {}
    void NoOf() override {}
    void Exists() override {}
    void NotExists() override {}
    void Cast() override {}
    void BinaryOperator() override {}
    void Not() override {}
    void UnaryMinus() override {}
    void Bar() override {}
    void BinaryMinus() override {}
    void And() override {}
    void Or() override {}
    void TupleEnd() override {}
    void TupleContinue() override {}
    void Collection() override {}
    void If() override {}
    void End() override {}
};

// One token as "kind:text", with "=applied" for what Apply delivers and
// "!message" for an error token.
struct Scanned {
    std::vector<std::string> tokens;
    std::vector<BreakdownRange> ranges;
};

class Lexing : public testing::Test {
protected:
    Scanned Scan(const std::string& text) {
        source = text;
        tokens.clear();
        arena.Reset();
        BreakdownLexer(arena, tokens).Scan(source.c_str());
        Scanned scanned;
        for (const BreakdownToken& token : tokens) {
            BreakdownRange range = token.lexeme->range;
            std::string item = std::to_string(token.kind) + ":" + source.substr(range.begin, range.end - range.begin);
            ApplyRecorder recorder;
            token.lexeme->Apply(recorder);
            if (!recorder.applied.empty())
                item += "=" + recorder.applied;
            if (token.lexeme->IsError())
                item += std::string("!") + token.lexeme->ErrorMessage();
            scanned.tokens.push_back(item);
            scanned.ranges.push_back(range);
        }
        return scanned;
    }

    std::string source;
    InlineBlockArena arena;
    BreakdownTokenList tokens;
};

struct TokenCase {
    const char* text;
    std::vector<std::string> tokens; // without the end token
};

class LexingCases : public Lexing, public testing::WithParamInterface<TokenCase> {};

TEST_P(LexingCases, YieldTheExpectedTokens) {
    const TokenCase& c = GetParam();
    Scanned scanned = Scan(c.text);
    std::vector<std::string> expected = c.tokens;
    expected.push_back("43:");
    EXPECT_EQ(expected, scanned.tokens) << c.text;
}

// Phrases, keywords with longest match and back-off, articles.
INSTANTIATE_TEST_SUITE_P(
    Phrases, LexingCases,
    testing::Values(
        TokenCase{"name of the file", {"12:name=Phrase name", "13:of", "12:file=Phrase file"}},
        TokenCase{"x is not less than or y",
                  {"12:x=Phrase x", "6:is not less than=Operator 7 0 1", "8:or", "12:y=Phrase y"}},
        TokenCase{"x is not less than or equal to y",
                  {"12:x=Phrase x", "6:is not less than or equal to=Operator 8 0 1", "12:y=Phrase y"}},
        // two words past the last complete match: back to it, then go on word by word
        TokenCase{"x is greater than or equal y",
                  {"12:x=Phrase x", "6:is greater than=Operator 7 1 0", "8:or", "12:equal y=Phrase equal y"}},
        // the input ends inside a longer candidate
        TokenCase{"x is not less than or", {"12:x=Phrase x", "6:is not less than=Operator 7 0 1", "8:or"}},
        TokenCase{"there exists no file", {"17:there exists no", "12:file=Phrase file"}},
        TokenCase{"exists file", {"16:exists", "12:file=Phrase file"}}, TokenCase{"there exist", {"16:there exist"}},
        // a word that begins a keyword but completes none joins the phrase
        TokenCase{"does not y", {"12:does=Phrase does", "2:not", "12:y=Phrase y"}},
        TokenCase{"last modification time of file",
                  {"12:last modification time=Phrase last modification time", "13:of", "12:file=Phrase file"}},
        TokenCase{"its", {"12:its=Phrase its"}}, TokenCase{"it's", {"12:it's=Phrase it's"}},
        TokenCase{"it", {"21:it=It"}}, TokenCase{"x_1 y'z", {"12:x_1 y'z=Phrase x_1 y'z"}},
        // articles are dropped; a phrase spans the articles inside it
        TokenCase{"the", {}}, TokenCase{"a | b", {"3:|", "12:b=Phrase b"}},
        TokenCase{"size the file", {"12:size the file=Phrase size the file"}},
        TokenCase{"an apple", {"12:apple=Phrase apple"}}, TokenCase{"theme", {"12:theme=Phrase theme"}},
        // matching is byte-exact: callers lower-case first
        TokenCase{"X OF Y", {"12:X OF Y=Phrase X OF Y"}},
        TokenCase{"whose(it)", {"14:whose", "0:(", "21:it=It", "1:)"}}));

// Numbers, strings, comments, operators and bad bytes.
INSTANTIATE_TEST_SUITE_P(
    Constants, LexingCases,
    testing::Values(
        TokenCase{"12abc", {"21:12=Integer 12", "12:abc=Phrase abc"}}, TokenCase{"007", {"21:007=Integer 7"}},
        TokenCase{"18446744073709551615", {"21:18446744073709551615=Integer 18446744073709551615"}},
        TokenCase{"18446744073709551616", {"44:18446744073709551616!integer constant is too large: '$token'"}},
        TokenCase{"99999999999999999999999+1",
                  {"44:99999999999999999999999!integer constant is too large: '$token'", "5:+=Operator 0 0 0",
                   "21:1=Integer 1"}},
        TokenCase{"\"abc\"", {"21:\"abc\"=String abc"}}, TokenCase{"\"\"", {"21:\"\"=String "}},
        TokenCase{"\"a%41%5a%5A\"", {"21:\"a%41%5a%5A\"=String a%41%5a%5A"}},
        TokenCase{"\"%4\"", {"44:\"%4\"!string contains an improper %-sequence"}},
        TokenCase{"\"%zz\" x", {"44:\"%zz\"!string contains an improper %-sequence", "12:x=Phrase x"}},
        TokenCase{"\"100%\"", {"44:\"100%\"!string contains an improper %-sequence"}},
        TokenCase{"\"abc", {"44:\"abc!unterminated string constant"}},
        // the improper sequence is not reported without a closing quote
        TokenCase{"\"%4", {"44:\"%4!unterminated string constant"}},
        TokenCase{"x \"a\" \"b", {"12:x=Phrase x", "21:\"a\"=String a", "44:\"b!unterminated string constant"}},
        TokenCase{"/* c */ x", {"12:x=Phrase x"}}, TokenCase{"/**/x", {"12:x=Phrase x"}},
        TokenCase{"x /* a /* b */ */", {"12:x=Phrase x", "4:*=Operator 2 0 0", "4:/=Operator 3 0 0"}},
        TokenCase{"x /* y", {"12:x=Phrase x", "44:/* y!unterminated comment"}},
        TokenCase{"/*/ x", {"44:/*/ x!unterminated comment"}}, TokenCase{" \t\r\n/* only */ \n", {}},
        TokenCase{"x / y", {"12:x=Phrase x", "4:/=Operator 3 0 0", "12:y=Phrase y"}},
        TokenCase{"x !y", {"12:x=Phrase x", "44:!!illegal operator: '$token'", "12:y=Phrase y"}},
        TokenCase{"!", {"44:!!illegal operator: '$token'"}},
        TokenCase{"<=<", {"6:<==Operator 8 0 0", "6:<=Operator 7 0 0"}},
        TokenCase{"< =", {"6:<=Operator 7 0 0", "6:==Operator 6 0 0"}},
        TokenCase{"x >", {"12:x=Phrase x", "6:>=Operator 7 1 0"}}, TokenCase{"#", {"44:#!illegal character: '$token'"}},
        TokenCase{"x\x0by", {"12:x=Phrase x", "44:\x0b!illegal character: '$token'", "12:y=Phrase y"}},
        TokenCase{"\xe9t\xe9",
                  {"44:\xe9!illegal character: '$token'", "12:t=Phrase t", "44:\xe9!illegal character: '$token'"}}));

struct OperatorRow {
    const char* text;
    std::int32_t kind;
    const char* applied; // "" for none
};

class OperatorTable : public Lexing, public testing::WithParamInterface<OperatorRow> {};

TEST_P(OperatorTable, EachOperatorHasItsKindAndInformation) {
    const OperatorRow& row = GetParam();
    Scanned scanned = Scan(row.text);
    ASSERT_EQ(2u, scanned.tokens.size()) << row.text;
    std::string expected = std::to_string(row.kind) + ":" + row.text;
    if (*row.applied)
        expected += std::string("=") + row.applied;
    EXPECT_EQ(expected, scanned.tokens[0]);
}

INSTANTIATE_TEST_SUITE_P(Rows, OperatorTable,
                         testing::Values(OperatorRow{"!=", 6, "Operator 6 0 1"}, OperatorRow{"&", 4, "Operator 5 0 0"},
                                         OperatorRow{"(", 0, ""}, OperatorRow{")", 1, ""},
                                         OperatorRow{"*", 4, "Operator 2 0 0"}, OperatorRow{"+", 5, "Operator 0 0 0"},
                                         OperatorRow{",", 9, ""}, OperatorRow{"-", 11, ""},
                                         OperatorRow{"/", 4, "Operator 3 0 0"}, OperatorRow{";", 10, ""},
                                         OperatorRow{"<", 6, "Operator 7 0 0"}, OperatorRow{"<=", 6, "Operator 8 0 0"},
                                         OperatorRow{"=", 6, "Operator 6 0 0"}, OperatorRow{">", 6, "Operator 7 1 0"},
                                         OperatorRow{">=", 6, "Operator 8 1 0"}, OperatorRow{"|", 3, ""}));

class KeywordTable : public Lexing, public testing::WithParamInterface<OperatorRow> {};

TEST_P(KeywordTable, EachKeywordPhraseIsOneTokenWithItsKindAndInformation) {
    const OperatorRow& row = GetParam();
    Scanned scanned = Scan(std::string("x ") + row.text + " y");
    ASSERT_EQ(4u, scanned.tokens.size()) << row.text;
    std::string expected = std::to_string(row.kind) + ":" + row.text;
    if (*row.applied)
        expected += std::string("=") + row.applied;
    EXPECT_EQ(expected, scanned.tokens[1]);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, KeywordTable,
    testing::Values(
        OperatorRow{"and", 7, ""}, OperatorRow{"as", 15, ""}, OperatorRow{"contains", 6, "Operator 11 0 0"},
        OperatorRow{"does not contain", 6, "Operator 11 0 1"}, OperatorRow{"does not end with", 6, "Operator 10 0 1"},
        OperatorRow{"does not equal", 6, "Operator 6 0 1"}, OperatorRow{"does not start with", 6, "Operator 9 0 1"},
        OperatorRow{"else", 20, ""}, OperatorRow{"ends with", 6, "Operator 10 0 0"},
        OperatorRow{"equals", 6, "Operator 6 0 0"}, OperatorRow{"exist", 16, ""}, OperatorRow{"exist no", 17, ""},
        OperatorRow{"exists", 16, ""}, OperatorRow{"exists no", 17, ""}, OperatorRow{"if", 18, ""},
        OperatorRow{"is", 6, "Operator 6 0 0"}, OperatorRow{"is contained by", 6, "Operator 11 1 0"},
        OperatorRow{"is equal to", 6, "Operator 6 0 0"}, OperatorRow{"is greater than", 6, "Operator 7 1 0"},
        OperatorRow{"is greater than or equal to", 6, "Operator 8 1 0"},
        OperatorRow{"is less than", 6, "Operator 7 0 0"}, OperatorRow{"is less than or equal to", 6, "Operator 8 0 0"},
        OperatorRow{"is not", 6, "Operator 6 0 1"}, OperatorRow{"is not contained by", 6, "Operator 11 1 1"},
        OperatorRow{"is not equal to", 6, "Operator 6 0 1"}, OperatorRow{"is not greater than", 6, "Operator 7 1 1"},
        OperatorRow{"is not greater than or equal to", 6, "Operator 8 1 1"},
        OperatorRow{"is not less than", 6, "Operator 7 0 1"},
        OperatorRow{"is not less than or equal to", 6, "Operator 8 0 1"}, OperatorRow{"it", 21, "It"},
        OperatorRow{"mod", 4, "Operator 4 0 0"}, OperatorRow{"not", 2, ""}, OperatorRow{"of", 13, ""},
        OperatorRow{"or", 8, ""}, OperatorRow{"starts with", 6, "Operator 9 0 0"}, OperatorRow{"then", 19, ""},
        OperatorRow{"there do not exist", 17, ""}, OperatorRow{"there does not exist", 17, ""},
        OperatorRow{"there exist", 16, ""}, OperatorRow{"there exist no", 17, ""}, OperatorRow{"there exists", 16, ""},
        OperatorRow{"there exists no", 17, ""}, OperatorRow{"whose", 14, ""}));

TEST(BreakdownWordTables, AreStrictlyAscendingInByteOrderWithTheirSizes) {
    struct Expectation {
        const SortedWordTable& table;
        std::size_t count;
    } tables[] = {{BreakdownKeywordTable(), 43}, {BreakdownOperatorTable(), 16}, {BreakdownArticleTable(), 3}};
    for (const Expectation& e : tables) {
        EXPECT_EQ(e.count, e.table.Count());
        for (const SortedWordEntry* entry = e.table.begin + 1; entry < e.table.end; ++entry)
            EXPECT_LT(CompareCStringWithRange(entry[-1].text, ConstData(entry->text)), 0) << entry->text;
    }
    for (const SortedWordEntry* entry = BreakdownKeywordTable().begin; entry < BreakdownKeywordTable().end; ++entry) {
        std::string text = entry->text;
        EXPECT_EQ(' ', text.back()) << text;
    }
}

TEST(BreakdownWordTables, TextsOfOneMeaningShareOneEntryAction) {
    auto actionOf = [](const SortedWordTable& table, const char* text) {
        return &BreakdownEntryAction(*table.Find(ConstData(text)));
    };
    EXPECT_EQ(actionOf(BreakdownKeywordTable(), "exists "), actionOf(BreakdownKeywordTable(), "there exist "));
    EXPECT_EQ(actionOf(BreakdownKeywordTable(), "is not "), actionOf(BreakdownOperatorTable(), "!="));
    EXPECT_NE(actionOf(BreakdownKeywordTable(), "is "), actionOf(BreakdownKeywordTable(), "is not "));
}

TEST_F(Lexing, PhraseAndKeywordRangesAreByteOffsetsCoveringTheirWords) {
    Scanned scanned = Scan("  size  the\tfile  is  not 1");
    ASSERT_EQ(4u, scanned.tokens.size());
    EXPECT_EQ((BreakdownRange{2, 16}), scanned.ranges[0]);
    EXPECT_EQ((BreakdownRange{18, 25}), scanned.ranges[1]);
    EXPECT_EQ((BreakdownRange{26, 27}), scanned.ranges[2]);
    EXPECT_EQ((BreakdownRange{27, 27}), scanned.ranges[3]) << "the end token is empty at the end of the text";
}

TEST_F(Lexing, TheEmptyTextYieldsOnlyTheEndToken) {
    Scanned scanned = Scan("");
    EXPECT_EQ(std::vector<std::string>{"43:"}, scanned.tokens);
    EXPECT_EQ((BreakdownRange{0, 0}), scanned.ranges[0]);
}

TEST_F(Lexing, StringsUpTo512DecodedCharactersAreAccepted) {
    struct Case {
        std::string content;
        std::string expected; // error message, or "" for a string token
    } cases[] = {
        {std::string(512, 'x'), ""},
        {std::string(510, 'x') + "%41", ""}, // 513 bytes, 511 characters
        {std::string(511, 'x') + "%41", ""}, // exactly 512 characters
        {std::string(513, 'x'),
         "string constant is longer than 512 characters (it's 513 characters long after encoding any %-sequences)"},
        {std::string(512, 'x') + "%41",
         "string constant is longer than 512 characters (it's 513 characters long after encoding any %-sequences)"},
        {std::string(2000, 'y'),
         "string constant is longer than 512 characters (it's 2000 characters long after encoding any %-sequences)"},
    };
    for (const Case& c : cases) {
        std::string text = "\"" + c.content + "\"";
        Scan(text);
        ASSERT_EQ(2u, tokens.size());
        const BreakdownParsingAction& lexeme = *tokens[0].lexeme;
        EXPECT_EQ((BreakdownRange{0, static_cast<std::uint32_t>(text.size())}), lexeme.range);
        if (c.expected.empty()) {
            EXPECT_EQ(Kind::Literal, tokens[0].kind) << c.content.size();
        } else {
            EXPECT_EQ(Kind::LexicalError, tokens[0].kind) << c.content.size();
            EXPECT_EQ(c.expected, lexeme.ErrorMessage());
        }
    }
}

TEST_F(Lexing, StringContentIsTheRawBytesBetweenTheQuotesOfTheScannedText) {
    Scan("\"a%20b\"");
    const auto& string = static_cast<const BreakdownStringAction&>(*tokens[0].lexeme);
    EXPECT_EQ(source.c_str() + 1, string.content.begin);
    EXPECT_EQ(source.c_str() + 6, string.content.end);
}

TEST_F(Lexing, ALeadByteOfTheActiveMultibyteCodePageTakesItsSecondByte) {
    int previous = _getmbcp();
    if (_setmbcp(932) != 0)
        GTEST_SKIP() << "code page 932 is not available";
    Scanned scanned = Scan("\x81\x40 x \x81");
    _setmbcp(previous);
    ASSERT_EQ(4u, scanned.tokens.size());
    EXPECT_EQ((BreakdownRange{0, 2}), scanned.ranges[0]);
    EXPECT_EQ("12:x=Phrase x", scanned.tokens[1]);
    EXPECT_EQ((BreakdownRange{5, 6}), scanned.ranges[2]) << "a lead byte at the end stands alone";
}

TEST_F(Lexing, ARangeIsScannedToItsEndAndANulInsideIsAnIllegalCharacter) {
    const char text[] = {'x', '\0', 'y', '+', '1'};
    BreakdownLexer(arena, tokens).Scan(ConstData(text, 4));
    ASSERT_EQ(5u, tokens.size());
    EXPECT_EQ(BreakdownTokenKind::Phrase, tokens[0].kind);
    EXPECT_EQ(BreakdownTokenKind::LexicalError, tokens[1].kind);
    EXPECT_EQ((BreakdownRange{1, 2}), tokens[1].lexeme->range);
    EXPECT_EQ(BreakdownTokenKind::Plus, tokens[3].kind);
    EXPECT_EQ((BreakdownRange{4, 4}), tokens[4].lexeme->range) << "the 1 after the range is not scanned";
}

TEST(BreakdownWordTablesActions, AValueThatIsNoEntrysIsRefused) {
    EXPECT_THROW(BreakdownEntryAction(-1), BreakdownNoSuchEntryAction);
    EXPECT_THROW(BreakdownEntryAction(1000), BreakdownNoSuchEntryAction);
}

TEST_F(Lexing, LexemesLiveInTheArena) {
    InlineBlockArena other;
    BreakdownTokenList list;
    std::string text;
    for (int i = 0; i < 2000; ++i)
        text += "x + ";
    text += "1";
    BreakdownLexer(other, list).Scan(text.c_str());
    EXPECT_EQ(4002u, list.size());
    EXPECT_FALSE(other.IsInFirstBlock()) << "4,000 lexemes do not fit the first block";
    other.Reset();
    EXPECT_EQ(0u, other.HeapBlockCount());
}

} // namespace
