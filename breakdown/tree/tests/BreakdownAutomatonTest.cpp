// The automaton's trees: classes, texts, ranges, flags and types of every
// node, the acceptor's events, and the construction rules of each class.
#include "BreakdownTreeTesting.h"

#include "breakdown/tree/BreakdownAcceptor.h"
#include "breakdown/tree/BreakdownAutomaton.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
struct DumpCase {
    const char* text;
    const char* dump;
};

void PrintTo(const DumpCase& c, std::ostream* os) {
    *os << c.text;
}

const DumpCase dumpCases[] = {
    {"number of files of folder \"c:\\\"", "BreakdownNumberOf \"number of files of folder \"c:\\\"\" [0,31) : integer\n"
                                           "  BreakdownProperty \"files of folder \"c:\\\"\" [10,31) : plural file\n"
                                           "    BreakdownComputedProperty \"\" [0,0) : world\n"
                                           "      BreakdownWorld \"\" [0,0) : world\n"
                                           "      BreakdownProperty \"folder \"c:\\\"\" [19,31) : folder\n"
                                           "        BreakdownComputedProperty \"\"c:\\\"\" [26,31) : string\n"
                                           "          BreakdownString \"\"c:\\\"\" [26,31) : string\n"
                                           "          BreakdownWorld \"\" [0,0) : world\n"
                                           "        BreakdownWorld \"\" [0,0) : world\n"
                                           "    BreakdownProperty \"folder \"c:\\\"\" [19,31) : folder\n"
                                           "      BreakdownComputedProperty \"\"c:\\\"\" [26,31) : string\n"
                                           "        BreakdownString \"\"c:\\\"\" [26,31) : string\n"
                                           "        BreakdownWorld \"\" [0,0) : world\n"
                                           "      BreakdownWorld \"\" [0,0) : world\n"},
    // A tuple is a right-nested chain of pairs ending in a world.
    {"1, \"a\", 3", "BreakdownTuple \"1, \"a\", 3\" [0,9) : ( integer, string, integer )\n"
                    "  BreakdownInteger \"1\" [0,1) : integer\n"
                    "  BreakdownTuple \"\"a\", 3\" [3,9) : ( string, integer )\n"
                    "    BreakdownString \"\"a\"\" [3,6) : string\n"
                    "    BreakdownTuple \"3\" [8,9) : ( integer )\n"
                    "      BreakdownInteger \"3\" [8,9) : integer\n"
                    "      BreakdownWorld \"\" [0,0) : world\n"},
    // "it" in the filter stands for the operand's values.
    {"(1; 2; 3) whose (it > 1)", "BreakdownWhose \"(1; 2; 3) whose (it > 1)\" [0,24) : plural integer\n"
                                 "  BreakdownCollection \"1; 2; 3\" [0,9) P : plural integer\n"
                                 "    BreakdownCollection \"1; 2\" [1,5) : plural integer\n"
                                 "      BreakdownInteger \"1\" [1,2) : integer\n"
                                 "      BreakdownInteger \"2\" [4,5) : integer\n"
                                 "    BreakdownInteger \"3\" [7,8) : integer\n"
                                 "  BreakdownBinaryOperator \"it > 1\" [16,24) IP : boolean\n"
                                 "    BreakdownIt \"it\" [17,19) I : integer\n"
                                 "    BreakdownInteger \"1\" [22,23) : integer\n"},
    {"(it * 2) of (1; 2)", "BreakdownComputedProperty \"(it * 2) of (1; 2)\" [0,18) : plural integer\n"
                           "  BreakdownBinaryOperator \"it * 2\" [0,8) IP : integer\n"
                           "    BreakdownIt \"it\" [1,3) I : integer\n"
                           "    BreakdownInteger \"2\" [6,7) : integer\n"
                           "  BreakdownCollection \"1; 2\" [12,18) P : plural integer\n"
                           "    BreakdownInteger \"1\" [13,14) : integer\n"
                           "    BreakdownInteger \"2\" [16,17) : integer\n"},
    {"item 1 of (1, \"a\")", "BreakdownItemOf \"item 1 of (1, \"a\")\" [0,18) : string\n"
                             "  BreakdownInteger \"1\" [5,6) : integer\n"
                             "  BreakdownTuple \"1, \"a\"\" [10,18) P : ( integer, string )\n"
                             "    BreakdownInteger \"1\" [11,12) : integer\n"
                             "    BreakdownTuple \"\"a\"\" [14,17) : ( string )\n"
                             "      BreakdownString \"\"a\"\" [14,17) : string\n"
                             "      BreakdownWorld \"\" [0,0) : world\n"},
    {"if 1 = 1 then \"a\" else \"b\"", "BreakdownIf \"if 1 = 1 then \"a\" else \"b\"\" [0,26) : string\n"
                                       "  BreakdownBinaryOperator \"1 = 1\" [3,8) : boolean\n"
                                       "    BreakdownInteger \"1\" [3,4) : integer\n"
                                       "    BreakdownInteger \"1\" [7,8) : integer\n"
                                       "  BreakdownString \"\"a\"\" [14,17) : string\n"
                                       "  BreakdownString \"\"b\"\" [23,26) : string\n"},
    {"-(1) - 2 | 3", "BreakdownBinaryOperator \"-(1) - 2 | 3\" [0,12) : integer\n"
                     "  BreakdownUnaryOperator \"-(1)\" [0,4) : integer\n"
                     "    BreakdownInteger \"1\" [1,4) P : integer\n"
                     "  BreakdownBar \"2 | 3\" [7,12) : integer\n"
                     "    BreakdownInteger \"2\" [7,8) : integer\n"
                     "    BreakdownInteger \"3\" [11,12) : integer\n"},
    // The second relation is reported on the phrase, whose text grows.
    {"x = y = z", "BreakdownBinaryOperator \"x = y = z\" [0,9) ST\n"
                  "  BreakdownProperty \"x\" [0,1) T\n"
                  "    BreakdownComputedProperty \"\" [0,0) : world\n"
                  "      BreakdownWorld \"\" [0,0) : world\n"
                  "      BreakdownWorld \"\" [0,0) : world\n"
                  "    BreakdownWorld \"\" [0,0) : world\n"
                  "  BreakdownProperty \"y = z\" [4,9) S\n"
                  "    BreakdownComputedProperty \"\" [0,0) : world\n"
                  "      BreakdownWorld \"\" [0,0) : world\n"
                  "      BreakdownWorld \"\" [0,0) : world\n"
                  "    BreakdownWorld \"\" [0,0) : world\n"},
    {"(1", "BreakdownInteger \"1\" [0,2) SP : integer\n"},
    {"", "BreakdownErrorExpression \"\" [0,0) S\n"},
    {"\"abc", "BreakdownErrorExpression \"\"abc\" [0,4) S\n"},
};

class AutomatonDump : public BreakdownTreeTest, public ::testing::WithParamInterface<DumpCase> {};

TEST_P(AutomatonDump, BuildsTheTypedTree) {
    ParsedExpression parsed(GetParam().text);
    EXPECT_EQ(GetParam().dump, DumpTree(parsed.Root()));
}

INSTANTIATE_TEST_SUITE_P(Trees, AutomatonDump, ::testing::ValuesIn(dumpCases));

struct ErrorCase {
    const char* text;
    const char* messages;
    BreakdownRange firstRange;
};

const ErrorCase syntaxCases[] = {
    {"x = y = z",
     "the property 'x' is not defined\n'=' -- only one relation may appear in each subexpression\n",
     {0, 1}},
    {"(1", "unmatched parenthesis\n", {0, 1}},
    {"x)", "')' unexpected following plain phrase\n", {1, 2}},
    {"if true then 1",
     "a literal value or parenthesized expression was expected before '<end of input>'\n"
     "missing 'else' keyword before '<end of input>'\n",
     {14, 14}},
    {"1 as", "missing typename following 'as' keyword\n", {4, 4}},
    {"", "a literal value or parenthesized expression was expected before '<end of input>'\n", {0, 0}},
    {"\"abc", "unterminated string constant\n", {0, 4}},
    {"1 whose (true) 2", "'2' unexpected following primary expression\n", {15, 16}},
};

TEST_F(BreakdownTreeTest, SyntaxErrorsLandOnTheirNodesWithTheirRanges) {
    for (const ErrorCase& c : syntaxCases) {
        ParsedExpression parsed(c.text);
        EXPECT_EQ(c.messages, parsed.Messages()) << c.text;
        ASSERT_FALSE(parsed.Errors().empty()) << c.text;
        EXPECT_EQ(c.firstRange, parsed.Errors()[0]->range) << c.text;
        EXPECT_TRUE(parsed.Root()->HasSyntaxError() || parsed.Root()->HasTypeError()) << c.text;
    }
}

// Records the acceptor's events by name and node text.
class RecordingAcceptor : public BreakdownAcceptor {
public:
    std::vector<std::string> events;
    void Phrase(BreakdownPhrase* node) override { Add("Phrase", node); }
    void Integer(BreakdownInteger* node) override { Add("Integer", node); }
    void String(BreakdownString* node) override { Add("String", node); }
    void It(BreakdownIt* node) override { Add("It", node); }
    void ErrorExpression(BreakdownErrorExpression* node) override { Add("ErrorExpression", node); }
    void Keyword(BreakdownKeyword* node) override { Add("Keyword", node); }
    void IndexedPhrase() override { events.push_back("IndexedPhrase"); }
    void Primary() override { events.push_back("Primary"); }
    void PlainPhrase() override { events.push_back("PlainPhrase"); }
    void NumberOf(BreakdownObject* node) override { Add("NumberOf", node); }
    void PropertyOf(BreakdownObject* node) override { Add("PropertyOf", node); }
    void PropertyWithoutOperand(BreakdownObject* node) override { Add("PropertyWithoutOperand", node); }
    void WhoseStart() override { events.push_back("WhoseStart"); }
    void Whose(BreakdownObject* node) override { Add("Whose", node); }
    void BinaryOperator(std::uint8_t code, BreakdownObject* node) override {
        Add("BinaryOperator " + std::to_string(code), node);
    }
    void TupleEnd(BreakdownObject* node) override { Add("TupleEnd", node); }
    void TupleContinue(BreakdownObject* node) override { Add("TupleContinue", node); }
    void End(BreakdownObject* node) override { Add("End", node); }

private:
    void Add(const std::string& name, BreakdownObject* node) {
        events.push_back(name + " " + (node ? node->Text().CStr() : "<none>"));
    }
};

struct EventCase {
    const char* text;
    std::vector<std::string> events;
};

TEST_F(BreakdownTreeTest, ReportsEachNodeOnceInBuildingOrder) {
    const EventCase cases[] = {
        {"number of files",
         {"Phrase number", "PlainPhrase", "Keyword of", "Phrase files", "PlainPhrase", "PropertyWithoutOperand files",
          "NumberOf number of files", "End number of files"}},
        {"1 > 2",
         {"Integer 1", "Primary", "PropertyWithoutOperand 1", "Keyword >", "Integer 2", "Primary",
          "PropertyWithoutOperand 2", "BinaryOperator 7 1 > 2", "End 1 > 2"}},
        {"1, 2, 3",
         {"Integer 1", "Primary", "PropertyWithoutOperand 1", "Keyword ,", "Integer 2", "Primary",
          "PropertyWithoutOperand 2", "Keyword ,", "Integer 3", "Primary", "PropertyWithoutOperand 3", "TupleEnd 2, 3",
          "TupleContinue 1, 2, 3", "End 1, 2, 3"}},
        // The filter's phrase level is complete before the whose starts.
        {"files whose (true)",
         {"Phrase files", "PlainPhrase", "Keyword whose", "Phrase true", "PlainPhrase", "PropertyWithoutOperand true",
          "WhoseStart", "PropertyWithoutOperand files", "Whose (files) whose (true)", "End (files) whose (true)"}},
    };
    for (const EventCase& c : cases) {
        BreakdownNodeArena arena;
        RecordingAcceptor acceptor;
        ParseBreakdown(arena, c.text, &acceptor, nullptr);
        EXPECT_EQ(c.events, acceptor.events) << c.text;
    }
}

TEST_F(BreakdownTreeTest, ChoosesTheNodeClassOfEachPhraseLevel) {
    struct ClassCase {
        const char* text;
        const char* rootClass;
    } cases[] = {
        {"number 2 of x", "BreakdownProperty"},
        {"items 1 of (1, 2)", "BreakdownItemOf"},
        {"item of x", "BreakdownProperty"},
        {"(1) of 2", "BreakdownComputedProperty"},
        {"(1)", "BreakdownInteger"},
        {"x", "BreakdownProperty"},
        {"there exists no x", "BreakdownExists"},
        {"x or y", "BreakdownLogicalExpression"},
        {"1 as string", "BreakdownCast"},
        {"not x", "BreakdownNot"},
    };
    for (const ClassCase& c : cases) {
        ParsedExpression parsed(c.text);
        std::string dump = DumpTree(parsed.Root());
        EXPECT_EQ(0u, dump.find(c.rootClass)) << c.text << "\n" << dump;
    }
    ParsedExpression items("items 1 of (1, 2)");
    EXPECT_TRUE(static_cast<BreakdownItemOf*>(items.Root())->IsPluralItems());
    EXPECT_TRUE(items.Root()->IsPlural());
}

TEST_F(BreakdownTreeTest, RelationsKeepTheirCodeAsIdentityAndTheSwappedFlag) {
    struct RelationCase {
        const char* text;
        std::uint8_t code;
        bool swapped;
    } cases[] = {{"2 > 1", 7, true}, {"1 != 2", 6, false}, {"\"a\" is contained by \"b\"", 11, true}};
    for (const RelationCase& c : cases) {
        ParsedExpression parsed(c.text);
        auto* node = dynamic_cast<BreakdownBinaryOperator*>(parsed.Root());
        ASSERT_NE(nullptr, node) << c.text;
        EXPECT_EQ(c.code, *reinterpret_cast<const std::uint8_t*>(node->Identity())) << c.text;
        EXPECT_EQ(BreakdownAutomaton::BinaryIdentity(c.code), node->Identity()) << c.text;
        EXPECT_EQ(c.swapped, node->IsSwapped()) << c.text;
    }
}

// Whose clauses written A then B wrap the property as ((R whose B) whose A);
// "of" binds tighter than binary operators.
TEST_F(BreakdownTreeTest, NestsWhoseClausesAndOfOperandsAsWritten) {
    ParsedExpression twice("files whose (true) whose (false) of folder \"c:\\\"");
    auto* outer = dynamic_cast<BreakdownWhose*>(twice.Root());
    ASSERT_NE(nullptr, outer);
    EXPECT_EQ("true", std::string(outer->Filter()->Text().CStr()));
    auto* inner = dynamic_cast<BreakdownWhose*>(outer->Operand());
    ASSERT_NE(nullptr, inner);
    EXPECT_EQ("false", std::string(inner->Filter()->Text().CStr()));
    EXPECT_EQ("", twice.Messages());

    ParsedExpression sum("length of \"ab\" + 1");
    EXPECT_EQ(0u, DumpTree(sum.Root()).find("BreakdownBinaryOperator \"length of \"ab\" + 1\""));
}
} // namespace

namespace {
std::string Repeated(const char* piece, int count, const char* last) {
    std::string text;
    for (int i = 0; i < count; ++i)
        text += piece;
    return text + last;
}

// Left-nested chains are built without recursion; a tree deeper than the
// walks may recurse is refused as a whole with a clear error.
TEST_F(BreakdownTreeTest, RefusesATreeTooDeepForTheTypeCheckWithOneError) {
    struct DeepCase {
        std::string text;
        bool refused;
    } cases[] = {
        {Repeated("1 + ", 1500, "1"), false},        {Repeated("1 + ", 100000, "1"), true},
        {Repeated("true and ", 5000, "true"), true}, {Repeated("1; ", 100000, "1"), true},
        {Repeated("1, ", 100000, "1"), true},        {Repeated("(", 300, "1") + std::string(300, ')'), false},
    };
    for (const DeepCase& c : cases) {
        ParsedExpression parsed(c.text);
        if (c.refused) {
            EXPECT_EQ(std::string(BreakdownTreeTooDeep) + "\n", parsed.Messages()) << c.text.substr(0, 20);
            EXPECT_EQ((BreakdownRange{0, static_cast<std::uint32_t>(c.text.size())}), parsed.Errors()[0]->range);
        } else {
            EXPECT_EQ(std::string::npos, parsed.Messages().find(BreakdownTreeTooDeep)) << c.text.substr(0, 20);
        }
    }
}
} // namespace
