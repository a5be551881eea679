// The type rules: each message with the token it names and the range it is
// recorded with, the types that pass, and the engine-conformance of every
// expression the stand-in engine evaluates.
#include "BreakdownTreeTesting.h"

#include "enginehost/EvalContext.h"
#include "enginehost/InspectorExpression.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {
struct TypeErrorCase {
    const char* text;
    const char* messages; // every collected error, one a line
    BreakdownRange range; // of the first
};

void PrintTo(const TypeErrorCase& c, std::ostream* os) {
    *os << c.text;
}

const TypeErrorCase typeErrorCases[] = {
    {"it", "'it' used without context\n", {0, 2}},
    {"1 + \"a\"", "the operator '+' is not defined for the types '<integer> + <string>'\n", {2, 3}},
    {"\"a\" > 1", "the operator '>' is not defined for the types '<string> > <integer>'\n", {4, 5}},
    {"(1; 2) = 1", "the left operand of '=' must be singular\n", {7, 8}},
    {"1 = (1; 2)", "the right operand of '=' must be singular\n", {2, 3}},
    {"-\"a\"", "the operator '-' is not defined for the type '- <string>'\n", {0, 1}},
    {"-(1; 2)", "the argument of '-' must be singular\n", {0, 1}},
    {"not 1", "the argument to 'not' must have type 'singular boolean' (it has type 'singular integer' now)\n", {0, 3}},
    {"1 and true",
     "the left operand of 'and' must have type 'singular boolean' (it has type 'singular integer' now)\n",
     {2, 5}},
    {"true or (true; false)",
     "the right operand of 'or' must have type 'singular boolean' (it has type 'plural boolean' now)\n",
     {5, 7}},
    {"1 | \"a\"", "the types in '<integer> | <string>' are not compatible\n", {2, 3}},
    {"1; \"a\"", "the types in '<integer> ; <string>' are not compatible\n", {1, 2}},
    {"1 as file", "the cast '<integer> as file' is not defined\n", {2, 4}},
    {"(1; 2) whose (it)", "a whose filter must have type 'boolean' (it has type 'integer' now)\n", {13, 17}},
    {"if 1 then 2 else 3",
     "if-condition's must have type 'singular boolean' (it has type 'singular integer' now)\n",
     {3, 4}},
    {"if true then 1 else \"a\"", "the types in 'then <integer> else <string>' are not compatible\n", {8, 23}},
    {"if true then 1 + \"a\" else 2 + \"b\"",
     "at most one branch of an if-statement may have type errors\n"
     "the operator '+' is not defined for the types '<integer> + <string>'\n"
     "the operator '+' is not defined for the types '<integer> + <string>'\n",
     {0, 2}},
    {"item 5 of (1, 2)", "the tuple index '5' is too big (there are 2 items in the tuple)\n", {5, 6}},
    // The walk stops at the first missing remainder: no four billion steps.
    {"item 4000000000 of (1, 2)",
     "the tuple index '4000000000' is too big (there are 2 items in the tuple)\n",
     {5, 15}},
    {"item 4294967296 of (1, 2)", "the tuple index '4294967296' is too big (it's quite unreasonably large)\n", {5, 15}},
    {"item 0 of 7", "the argument to 'item of' is not a tuple\n", {10, 11}},
    {"item (0 + 0) of (1, 2)", "the tuple index '0 + 0' is not an integer literal\n", {5, 12}},
    {"no such thing", "the property 'no such thing' is not defined\n", {0, 13}},
    {"no such thing of folder \"c:\\\"", "the property 'no such thing of <folder>' is not defined\n", {0, 16}},
    {"no such thing 1", "the property 'no such thing <integer>' is not defined\n", {0, 15}},
};

class TypeErrors : public BreakdownTreeTest, public ::testing::WithParamInterface<TypeErrorCase> {};

TEST_P(TypeErrors, RecordsTheRulesMessageOnTheToken) {
    const TypeErrorCase& c = GetParam();
    ParsedExpression parsed(c.text);
    EXPECT_EQ(c.messages, parsed.Messages());
    ASSERT_FALSE(parsed.Errors().empty());
    EXPECT_EQ(BreakdownErrorKind::Type, parsed.Errors()[0]->kind);
    EXPECT_EQ(c.range.begin, parsed.Errors()[0]->range.begin);
    EXPECT_EQ(c.range.end, parsed.Errors()[0]->range.end);
    EXPECT_TRUE(parsed.Root()->HasTypeError());
    EXPECT_EQ(nullptr, parsed.Root()->Type().type);
}

INSTANTIATE_TEST_SUITE_P(Rules, TypeErrors, ::testing::ValuesIn(typeErrorCases));

TEST_F(BreakdownTreeTest, AnIfToleratesOneBranchWithTypeErrorsAndTakesTheOthersType) {
    ParsedExpression parsed("if true then 1 + \"a\" else 2");
    EXPECT_EQ("", parsed.Messages());
    EXPECT_EQ("integer", std::string(parsed.Root()->TypeNameOf().CStr()));
    EXPECT_FALSE(parsed.Root()->HasTypeError());
}

TEST_F(BreakdownTreeTest, ItInsideAWhoseFilterHasTheOperandsTypeMadeSingular) {
    ParsedExpression parsed("files whose (exists it) of folder \"c:\\\"");
    EXPECT_EQ("", parsed.Messages());
    BreakdownObject* it = parsed.Find("it");
    ASSERT_NE(nullptr, it);
    EXPECT_EQ("file", std::string(it->TypeNameOf().CStr()));
    EXPECT_TRUE(it->IsSingular());
}

// A singular property filtered by a whose becomes plural; the whose stays
// singular.
TEST_F(BreakdownTreeTest, AWhoseMakesItsSingularPropertyPlural) {
    ParsedExpression parsed("folder \"c:\\\" whose (true)");
    EXPECT_EQ("", parsed.Messages());
    auto* whose = dynamic_cast<BreakdownWhose*>(parsed.Root());
    ASSERT_NE(nullptr, whose);
    auto* property = dynamic_cast<BreakdownProperty*>(whose->Operand());
    ASSERT_NE(nullptr, property);
    EXPECT_TRUE(property->UsesPluralName());
    EXPECT_TRUE(property->IsPlural());
    EXPECT_TRUE(whose->IsSingular());
}

TEST_F(BreakdownTreeTest, ErrorsOfContextPropagateToNodesThatUseIt) {
    ParsedExpression parsed("(1 + \"a\") whose (it = 1)");
    BreakdownObject* it = parsed.Find("it");
    ASSERT_NE(nullptr, it);
    EXPECT_TRUE(it->HasTypeError());
    EXPECT_EQ(nullptr, it->Type().type);
}

// The right operand of "and"/"or" may fail when it is not needed: only its
// syntax and type errors are collected unless the node itself failed.
TEST_F(BreakdownTreeTest, LogicalExpressionsCollectTheRightOperandsEvaluationErrorsOnlyWhenTheyFail) {
    ParsedExpression parsed("false and (1 / 0 = 1)");
    BreakdownObject* right = parsed.Find("1 / 0 = 1");
    ASSERT_NE(nullptr, right);
    right->AddError(parsed.Arena(), BreakdownErrorKind::Evaluation, right->Range(), StringPL("division by zero"));
    BreakdownErrorList errors;
    parsed.Root()->CollectErrors(errors);
    EXPECT_EQ("", MessagesOf(errors));
    parsed.Root()->AddError(parsed.Arena(), BreakdownErrorKind::Evaluation, parsed.Root()->Range(), StringPL("failed"));
    errors.clear();
    parsed.Root()->CollectEvaluationErrors(errors);
    EXPECT_EQ("failed\ndivision by zero\n", MessagesOf(errors));
}

// The contextual clause evaluates a node once per value of its context.
TEST_F(BreakdownTreeTest, ContextualClausesNestThroughTheContexts) {
    ParsedExpression parsed("(1; 2) whose (it > \"$clause $ofContext\" as integer)");
    EXPECT_STREQ("(if exists true whose ((true) of (1; 2)) then (1; 2) else nothing) ",
                 parsed.Find("1; 2")->ContextualClauseText().CStr());
    // A string constant naming the placeholders is copied as written.
    BreakdownObject* constant = parsed.Find("\"$clause $ofContext\"");
    ASSERT_NE(nullptr, constant);
    EXPECT_STREQ("(if exists it whose ((true) of (\"$clause $ofContext\")) then (\"$clause $ofContext\") else "
                 "nothing) of (if exists true whose ((true) of (1; 2)) then (1; 2) else nothing) ",
                 constant->ContextualClauseText().CStr());
}

// Every expression of the stand-in engine's own value tests parses without
// error and with the type the engine reports for it.
struct ConformanceCase {
    const char* text;
    const char* type; // the engine's precoercion type name
    bool singular;
};

void PrintTo(const ConformanceCase& c, std::ostream* os) {
    *os << c.text;
}

const ConformanceCase conformanceCases[] = {
    {"1", "integer", true},
    {"1 + 2 * 3", "integer", true},
    {"(1 + 2) * 3", "integer", true},
    {"7 / 2", "integer", true},
    {"7 mod 3", "integer", true},
    {"-7 / 2", "integer", true},
    {"10 - 4 - 3", "integer", true},
    {"-(2 + 3)", "integer", true},
    {"9223372036854775807 + 1", "integer", true},
    {"\"abc\"", "string", true},
    {"\"Mixed Case\"", "string", true},
    {"\"a%41b\"", "string", true},
    {"\"ab\" & \"cd\"", "string", true},
    {"length of \"abcd\"", "integer", true},
    {"true", "boolean", true},
    {"false", "boolean", true},
    {"not true", "boolean", true},
    {"1 = 1", "boolean", true},
    {"1 != 1", "boolean", true},
    {"1 < 2", "boolean", true},
    {"2 > 1", "boolean", true},
    {"2 <= 1", "boolean", true},
    {"2 >= 2", "boolean", true},
    {"\"abc\" < \"abd\"", "boolean", true},
    {"\"abc\" = \"ABC\"", "boolean", true},
    {"\"abc\" starts with \"ab\"", "boolean", true},
    {"\"abc\" ends with \"bc\"", "boolean", true},
    {"\"abc\" contains \"x\"", "boolean", true},
    {"\"abc\" does not contain \"x\"", "boolean", true},
    {"true = false", "boolean", true},
    {"true and false", "boolean", true},
    {"true or false", "boolean", true},
    {"false and (1 / 0 = 1)", "boolean", true},
    {"true or (1 / 0 = 1)", "boolean", true},
    {"exists true", "boolean", true},
    {"exists nothing", "boolean", true},
    {"not exists nothing", "boolean", true},
    {"number of nothing", "integer", true},
    {"number of (1; 2; 3)", "integer", true},
    {"(1; 2; 3)", "integer", false},
    {"nothing", "undefined", false},
    {"(1; 2; 3) whose (it > 1)", "integer", false},
    {"(1; 2; 3) whose (it > 1 and it < 3)", "integer", false},
    {"(1; 2; 3) whose (10 / (it - 2) > 0)", "integer", false},
    {"if true then 1 else 2", "integer", true},
    {"if 1 = 2 then \"a\" else \"b\"", "string", true},
    {"if true then 1 else nothing", "integer", false},
    {"1, \"a\"", "( integer, string )", true},
    {"1, 2, 3", "( integer, integer, integer )", true},
    {"item 0 of (1, \"a\")", "integer", true},
    {"item 1 of (1, \"a\")", "string", true},
    {"item 2 of (1, 2, 3)", "integer", true},
    {"item 1 of (1, (2, \"b\"))", "( integer, string )", true},
    {"(1; 2), 3", "( integer, integer )", false},
    {"(it * 2) of (1; 2)", "integer", false},
    {"(it + 1) of 5", "integer", true},
    {"1 as string", "string", true},
    {"\"42\" as integer", "integer", true},
    {"\"AbC\" as lowercase", "string", true},
    {"(1 / 0) | 7", "integer", true},
    {"1 | 2", "integer", true},
    {"(now as string) ends with \" +0000\"", "boolean", true},
    {"now as string", "string", true},
    {"name of type \"integer\"", "string", true},
    {"type \"folder\"", "type", true},
    {"parent of type \"folder\"", "type", true},
    {"exists parent of type \"integer\"", "boolean", true},
    {"number of properties whose (direct object type of it is type \"property\") > 3", "boolean", true},
    {"singular names of properties whose (direct object type of it is type \"string\")", "string", false},
    {"plural name of properties whose (singular name of it is \"file\" and direct object type of it is type "
     "\"folder\" and index type of it is type \"world\")",
     "string", false},
    {"/* comment */ 1", "integer", true},
    {"properties whose (direct object type of it is type \"unrepresentable object\")", "property", false},
    {"number of properties whose (direct object type of it is type \"folder\" or direct object type of it is type "
     "\"file\") > 8",
     "boolean", true},
    {"plural name of property whose ( singular name of it is \"file\" and index type of it is type \"string\" and "
     "direct object type of it is type \"folder\" )",
     "string", true},
    {"exists property whose (singular name of it is \"no such\")", "boolean", true},
    {"exists true whose (false)", "boolean", true},
    {"(if exists true whose (exists number of (file \"z:\\none\")) then number of (file \"z:\\none\") else -1)",
     "integer", true},
    {"(if exists true whose ((true) of (1 + 1)) then (1 + 1) else nothing) ", "integer", false},
    {"(if exists it whose ((true) of (it * 10)) then (it * 10) else nothing) of (if exists true whose ((true) of "
     "((1; 2))) then ((1; 2)) else nothing)",
     "integer", false},
    {"(if exists true whose (exists number of (1 / 0)) then number of (1 / 0) else -1)", "integer", true},
    {"(if exists true whose (exists number of ((1;2))) then number of ((1;2)) else -1)", "integer", true},
    {"singular names of properties whose (singular name of it is \"file\")", "string", false},
    {"singular names of properties whose (singular name of it is \"file\" and direct object type of it is type "
     "\"folder\")",
     "string", false},
};

class EngineConformance : public BreakdownTreeTest, public ::testing::WithParamInterface<ConformanceCase> {};

TEST_P(EngineConformance, ParsesWithoutErrorsAndWithTheEnginesType) {
    const ConformanceCase& c = GetParam();
    ParsedExpression parsed(c.text);
    EXPECT_EQ("", parsed.Messages());
    EXPECT_FALSE(parsed.Root()->HasAnyError());
    EXPECT_EQ(c.type, std::string(parsed.Root()->TypeNameOf().CStr()));
    EXPECT_EQ(c.singular, parsed.Root()->IsSingular());
}

INSTANTIATE_TEST_SUITE_P(StandInValueCases, EngineConformance, ::testing::ValuesIn(conformanceCases));
} // namespace

namespace {
void Fill(BreakdownObject* node, std::vector<std::uint32_t> counts) {
    std::vector<BreakdownSingleResult> lines;
    for (std::uint32_t count : counts)
        for (std::uint32_t i = 0; i < count; ++i)
            lines.push_back(BreakdownSingleResult{0, 0, StringPL("v")});
    node->Results()->SetResults(counts, lines);
}

// A selection of contexts in a whose maps to the lines of its operand for
// the filter, whose contexts are the operand's values.
TEST_F(BreakdownTreeTest, SelectionsReachTheFilterThroughTheOperandsLines) {
    ParsedExpression parsed("(1; 2; 3) whose (it > 1)");
    auto* whose = static_cast<BreakdownWhose*>(parsed.Root());
    BreakdownObject* operand = whose->Operand();
    BreakdownObject* filter = whose->Filter();
    Fill(whose, {2});
    Fill(operand, {3});
    Fill(filter, {1, 1, 1});
    Fill(parsed.Find("it"), {1, 1, 1});
    Fill(parsed.Find("1"), {1, 1, 1});
    whose->SelectRange({0, 1});
    EXPECT_EQ((BreakdownContextRange{0, 1}), whose->Results()->SelectedRange());
    EXPECT_EQ((BreakdownContextRange{0, 1}), operand->Results()->SelectedRange());
    EXPECT_EQ((BreakdownContextRange{0, 3}), filter->Results()->SelectedRange());
    EXPECT_EQ((BreakdownContextRange{0, 3}), parsed.Find("it")->Results()->SelectedRange());

    whose->SetListenerRecursive(whose);
    EXPECT_EQ(whose, operand->Listener());
    EXPECT_EQ(filter, filter->Listener());
    EXPECT_EQ(filter, parsed.Find("it")->Listener());
    filter->SelectRange({1, 2});
    parsed.Find("it")->NotifySelection({2, 3});
    EXPECT_EQ((BreakdownContextRange{2, 3}), filter->Results()->SelectedRange());
}
} // namespace

namespace {
// The stand-in engine's other tests: its inspector libraries' properties
// (loaded with the engine) and its expression interface. The engine itself
// is asked for the type and plurality of each.
const char* const libraryCases[] = {
    "client folder",
    "global data folder",
    "library folder",
    "inspectors folder",
    "data folder",
    "local folder name",
    "site vars folder of site \"alpha\"",
    "site profile files of sites",
    "names of sites",
    "(name of it, order of it, url of it) of sites",
    "number of secondary sites",
    "site list generation",
    "custom site \"corp\"",
    "process entry path 1",
    "exists process entry path 2",
    "first process entry 0",
    "running process entry 1",
    "executable path \"a.exe\"",
    "running executable path \"b.exe\"",
    "(record count of it, running count of it) of application usage summary \"a.exe\"",
    "start counts of application usage summary \"a.exe\"",
    "process table change count",
    "inspector library \"HostApplication\"",
    "exists inspector library 1",
    "value of setting \"Color\" of subsection \"Client\" of client setting store",
    "names of settings of subsection \"Client\" of site setting store",
    "values of settings of subsection \"Client\" of setting store",
    "effective date of setting \"Color\" of subsection \"Client\" of setting store",
    "fips mode",
    "fips mode request text",
    "rsop computer namespace",
    "parameter \"target\"",
    "action line",
    "(1; 2)",
    "files of folder \"c:\\\"",
    "types \"folder\"",
    "now",
    "wrongly coerced value",
    "1, unrepresentable value",
    "(it) of 0",
    "1, true",
    "exists folder \"c:\\\"",
    "delay 0",
    "(it * 3) of (1; 2; 3)",
};

class LibraryConformance : public BreakdownEvaluationTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(LibraryConformance, ParsesWithoutErrorsAndWithTheEnginesType) {
    const char* text = GetParam();
    EvalContext context(nullptr);
    InitInspectorCallbacks(context, true);
    InspectorExpression expression(&context);
    expression.AddText(text, static_cast<int32_t>(std::strlen(text)));
    expression.EndText();

    ParsedExpression parsed(text);
    EXPECT_EQ("", parsed.Messages());
    EXPECT_FALSE(parsed.Root()->HasAnyError());
    EXPECT_EQ(ToStdString(expression.PrecoercionTypeName()), std::string(parsed.Root()->TypeNameOf().CStr()));
    EXPECT_EQ(expression.IsSingular(), parsed.Root()->IsSingular());
}

INSTANTIATE_TEST_SUITE_P(StandInLibraryCases, LibraryConformance, ::testing::ValuesIn(libraryCases));
} // namespace
