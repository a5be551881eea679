#include "action/ActionParameterList.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string Value(const ActionParameterList& list, const char* name) {
    ConstData value;
    if (!list.Find(ConstData(name), value))
        return "<none>";
    return std::string(value.begin, value.end);
}

} // namespace

TEST(ActionParameterList, AddsOnlyAQuotedNameAndAQuotedValue) {
    struct Case {
        const char* text;
        bool percentDecoding;
        const char* name;  // looked up after the add
        const char* value; // "<none>" when refused
    };
    const Case cases[] = {
        {"\"a\"=\"b\"", false, "a", "b"},
        {"  \"a\" \t=\t \"b c\"  \r\n", false, "a", "b c"},
        {"\"a\"=\"say \"hi\"\"", false, "a", "say \"hi\""},
        {"\"a\"=\"\"", false, "a", ""},
        {"\"a\"=\"%41%4a%z1\"", true, "a", "AJ\x01"},
        {"\"a\"=\"%41\"", false, "a", "%41"},
        {"\"a\"=\"%4\"", true, "a", "<none>"},
        {"\"a=b\"=\"c\"", false, "a", "<none>"},
        {"a=\"b\"", false, "a", "<none>"},
        {"\"a\"\"b\"", false, "a", "<none>"},
        {"\"a\"=b\"", false, "a", "<none>"},
        {"\"a\"=\"b", false, "a", "<none>"},
        {"\"\"=\"b\"", false, "", "<none>"},
        {"\"a\"", false, "a", "<none>"},
        {"", false, "a", "<none>"},
    };
    for (const Case& c : cases) {
        ActionParameterList list;
        bool added = list.AddQuoted(c.text, c.percentDecoding);
        EXPECT_EQ(std::string(c.value) != "<none>", added) << c.text;
        EXPECT_EQ(c.value, Value(list, c.name)) << c.text;
    }
}

TEST(ActionParameterList, KeepsEachNameOnceAndComparesNamesWithCase) {
    ActionParameterList list;
    EXPECT_TRUE(list.AddQuoted("\"name\"=\"one\"", false));
    EXPECT_FALSE(list.AddQuoted("\"name\"=\"two\"", false));
    EXPECT_TRUE(list.AddQuoted("\"Name\"=\"three\"", false));
    EXPECT_TRUE(list.AddQuoted("\"nam\"=\"four\"", false));
    EXPECT_EQ(3u, list.Count());
    EXPECT_EQ("one", Value(list, "name"));
    EXPECT_EQ("three", Value(list, "Name"));
    EXPECT_EQ("four", Value(list, "nam"));
    EXPECT_EQ("<none>", Value(list, "na"));
}

// Entries are found by their whole name among many; a looked-for name that
// holds "=" still matches the text of an entry up to an "=" in its value.
TEST(ActionParameterList, FindsEachOfManyEntriesByItsWholeName) {
    ActionParameterList list;
    for (int i = 0; i < 300; ++i)
        ASSERT_TRUE(list.AddQuoted(("\"p" + std::to_string(i) + "\"=\"v" + std::to_string(i) + "\"").c_str(), false));
    EXPECT_FALSE(list.AddQuoted("\"p17\"=\"again\"", false));
    EXPECT_EQ("v0", Value(list, "p0"));
    EXPECT_EQ("v17", Value(list, "p17"));
    EXPECT_EQ("v299", Value(list, "p299"));
    EXPECT_EQ("<none>", Value(list, "p300"));
    EXPECT_EQ("<none>", Value(list, "p"));
    EXPECT_EQ("<none>", Value(list, ""));

    ActionParameterList withEquals;
    ASSERT_TRUE(withEquals.AddQuoted("\"a\"=\"b=c\"", false));
    EXPECT_EQ("b=c", Value(withEquals, "a"));
    EXPECT_EQ("c", Value(withEquals, "a=b"));
}
