#include "EngineHarness.h"

#include <gtest/gtest.h>

namespace {
struct ValueCase {
    const char* text;
    const char* values; // joined with "|"
    const char* type;   // precoercion type name
    bool singular;
};

const ValueCase valueCases[] = {
    {"1", "1", "integer", true},
    {"1 + 2 * 3", "7", "integer", true},
    {"(1 + 2) * 3", "9", "integer", true},
    {"7 / 2", "3", "integer", true},
    {"7 mod 3", "1", "integer", true},
    {"-7 / 2", "-3", "integer", true},
    {"10 - 4 - 3", "3", "integer", true},
    {"-(2 + 3)", "-5", "integer", true},
    {"9223372036854775807 + 1", "-9223372036854775808", "integer", true},
    {"\"abc\"", "abc", "string", true},
    {"\"Mixed Case\"", "Mixed Case", "string", true},
    {"\"a%41b\"", "aAb", "string", true},
    {"\"ab\" & \"cd\"", "abcd", "string", true},
    {"length of \"abcd\"", "4", "integer", true},
    {"true", "True", "boolean", true},
    {"false", "False", "boolean", true},
    {"not true", "False", "boolean", true},
    {"1 = 1", "True", "boolean", true},
    {"1 != 1", "False", "boolean", true},
    {"1 < 2", "True", "boolean", true},
    {"2 > 1", "True", "boolean", true},
    {"2 <= 1", "False", "boolean", true},
    {"2 >= 2", "True", "boolean", true},
    {"\"abc\" < \"abd\"", "True", "boolean", true},
    {"\"abc\" = \"ABC\"", "False", "boolean", true},
    {"\"abc\" starts with \"ab\"", "True", "boolean", true},
    {"\"abc\" ends with \"bc\"", "True", "boolean", true},
    {"\"abc\" contains \"x\"", "False", "boolean", true},
    {"\"abc\" does not contain \"x\"", "True", "boolean", true},
    {"true = false", "False", "boolean", true},
    {"true and false", "False", "boolean", true},
    {"true or false", "True", "boolean", true},
    {"false and (1 / 0 = 1)", "False", "boolean", true},
    {"true or (1 / 0 = 1)", "True", "boolean", true},
    {"exists true", "True", "boolean", true},
    {"exists nothing", "False", "boolean", true},
    {"not exists nothing", "True", "boolean", true},
    {"number of nothing", "0", "integer", true},
    {"number of (1; 2; 3)", "3", "integer", true},
    {"(1; 2; 3)", "1|2|3", "integer", false},
    {"nothing", "", "undefined", false},
    {"(1; 2; 3) whose (it > 1)", "2|3", "integer", false},
    {"(1; 2; 3) whose (it > 1 and it < 3)", "2", "integer", false},
    {"(1; 2; 3) whose (10 / (it - 2) > 0)", "3", "integer", false},
    {"if true then 1 else 2", "1", "integer", true},
    {"if 1 = 2 then \"a\" else \"b\"", "b", "string", true},
    {"if true then 1 else nothing", "1", "integer", false},
    {"1, \"a\"", "1, a", "( integer, string )", true},
    {"1, 2, 3", "1, 2, 3", "( integer, integer, integer )", true},
    {"item 0 of (1, \"a\")", "1", "integer", true},
    {"item 1 of (1, \"a\")", "a", "string", true},
    {"item 2 of (1, 2, 3)", "3", "integer", true},
    {"item 1 of (1, (2, \"b\"))", "2, b", "( integer, string )", true},
    {"(1; 2), 3", "1, 3|2, 3", "( integer, integer )", false},
    {"(it * 2) of (1; 2)", "2|4", "integer", false},
    {"(it + 1) of 5", "6", "integer", true},
    {"1 as string", "1", "string", true},
    {"\"42\" as integer", "42", "integer", true},
    {"\"AbC\" as lowercase", "abc", "string", true},
    {"(1 / 0) | 7", "7", "integer", true},
    {"1 | 2", "1", "integer", true},
    {"(now as string) ends with \" +0000\"", "True", "boolean", true},
    {"now as string", "", "string", true},
    {"name of type \"integer\"", "integer", "string", true},
    {"type \"folder\"", "folder", "type", true},
    {"parent of type \"folder\"", "file", "type", true},
    {"exists parent of type \"integer\"", "False", "boolean", true},
    {"number of properties whose (direct object type of it is type \"property\") > 3", "True", "boolean", true},
    {"singular names of properties whose (direct object type of it is type \"string\")", "length", "string", false},
    {"plural name of properties whose (singular name of it is \"file\" and direct object type of it is type \"folder\""
     " and index type of it is type \"world\")",
     "files", "string", false},
    {"/* comment */ 1", "1", "integer", true},
    // The queries the host and the breakdown send.
    {"properties whose (direct object type of it is type \"unrepresentable object\")", "label", "property", false},
    {"number of properties whose (direct object type of it is type \"folder\" or direct object type of it is type "
     "\"file\") > 8",
     "True", "boolean", true},
    {"plural name of property whose ( singular name of it is \"file\" and index type of it is type \"string\" and "
     "direct object type of it is type \"folder\" )",
     "files", "string", true},
    {"exists property whose (singular name of it is \"no such\")", "False", "boolean", true},
    {"exists true whose (false)", "False", "boolean", true},
    {"(if exists true whose (exists number of (file \"z:\\none\")) then number of (file \"z:\\none\") else -1)", "0",
     "integer", true},
    {"(if exists true whose ((true) of (1 + 1)) then (1 + 1) else nothing) ", "2", "integer", false},
    {"(if exists it whose ((true) of (it * 10)) then (it * 10) else nothing) of (if exists true whose ((true) of "
     "((1; 2))) then ((1; 2)) else nothing)",
     "10|20", "integer", false},
    {"(if exists true whose (exists number of (1 / 0)) then number of (1 / 0) else -1)", "-1", "integer", true},
    {"(if exists true whose (exists number of ((1;2))) then number of ((1;2)) else -1)", "2", "integer", true},
    {"singular names of properties whose (singular name of it is \"file\")", "file|file|file", "string", false},
    {"singular names of properties whose (singular name of it is \"file\" and direct object type of it is type "
     "\"folder\")",
     "file|file", "string", false},
};

class EngineValueTest : public ::testing::TestWithParam<ValueCase> {};

TEST_P(EngineValueTest, EvaluatesToItsValues) {
    const ValueCase& c = GetParam();
    TestExpression expression(nullptr);
    try {
        expression.Parse(c.text);
    } catch (const OperationNotDefined& e) {
        FAIL() << c.text << ": not defined: " << ToStdString(e.OperatorText());
    }
    if (*c.type) {
        EXPECT_EQ(c.type, expression.TypeName()) << c.text;
    }
    EXPECT_EQ(c.singular, expression.IsSingular()) << c.text;
    expression.Coerce();
    std::string joined;
    for (const std::string& value : expression.Values())
        joined += (joined.empty() ? "" : "|") + value;
    if (std::string(c.text) == "now as string") {
        EXPECT_EQ(31u, joined.size()) << joined; // "Thu, 01 Jan 1970 00:00:00 +0000"
    } else {
        EXPECT_EQ(c.values, joined) << c.text;
    }
}

INSTANTIATE_TEST_SUITE_P(Constructs, EngineValueTest, ::testing::ValuesIn(valueCases));
} // namespace
