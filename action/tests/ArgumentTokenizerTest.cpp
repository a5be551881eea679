#include "action/ArgumentTokenizer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Every token of text, joined with "|".
std::string Tokens(std::string text, bool keepQuotes) {
    std::vector<char> buffer(text.begin(), text.end());
    buffer.push_back('\0');
    ArgumentTokenizer tokenizer;
    std::string joined;
    bool first = true;
    for (char* token = tokenizer.First(buffer.data(), keepQuotes); token; token = tokenizer.Next(keepQuotes)) {
        if (!first)
            joined += "|";
        joined += token;
        first = false;
    }
    return joined;
}

} // namespace

TEST(ArgumentTokenizer, SplitsAtSeparatorsAndGroupsQuotedParts) {
    struct Case {
        const char* text;
        bool keepQuotes;
        const char* expected;
    };
    const Case cases[] = {
        {"", false, ""},
        {" \t\b\r\n", false, ""},
        {"a b", false, "a|b"},
        {"  a\t\bb\r\nc  ", false, "a|b|c"},
        {"\"a b\" c", false, "a b|c"},
        {"\"a b\" c", true, "\"a b\"|c"},
        {"x\"a b\"y z", false, "xa by|z"},
        {"x\"a b\"y z", true, "x\"a b\"y|z"},
        {"\"never closed", false, "never closed"},
        {"\"never closed", true, "\"never closed"},
        {"\"", false, ""},
        {"a \"", false, "a"},
        {"\"\" b", false, "|b"},
        {"\"\" b", true, "\"\"|b"},
        {"a\"b", false, "ab"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, Tokens(c.text, c.keepQuotes)) << "text [" << c.text << "] keep " << c.keepQuotes;
}

TEST(ArgumentTokenizer, WritesIntoTheTextItIsGiven) {
    char text[] = "\"a b\"c d";
    ArgumentTokenizer tokenizer;
    char* first = tokenizer.First(text, false);
    EXPECT_EQ(text + 1, first);
    EXPECT_STREQ("a bc", first);
    EXPECT_STREQ("d", tokenizer.Next(false));
    EXPECT_EQ(nullptr, tokenizer.Next(false));
    EXPECT_EQ(nullptr, tokenizer.Next(false));
}

TEST(ArgumentTokenizer, TheSeparatorsAreTheFiveBlanks) {
    for (int c = 1; c < 256; ++c) {
        bool expected = c == ' ' || c == '\t' || c == 8 || c == '\n' || c == '\r';
        EXPECT_EQ(expected, ArgumentTokenizer::IsSeparator(static_cast<char>(c))) << c;
    }
}
