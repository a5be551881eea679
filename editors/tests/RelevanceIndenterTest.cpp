#include "editors/RelevanceIndenter.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace {

std::string Collapsed(std::string text) {
    CollapseRelevanceWhitespace(text);
    return text;
}

// Indented with the editor's unit and newline, but a visible unit so that
// the expectations show it.
std::string Indented(std::string text) {
    IndentRelevance(text, ".", "\n");
    return text;
}

struct TransformCase {
    const char* text;
    const char* result;
};

class OneLineForm : public ::testing::TestWithParam<TransformCase> {};

TEST_P(OneLineForm, CollapsesBlanks) {
    EXPECT_EQ(GetParam().result, Collapsed(GetParam().text)) << GetParam().text;
}

const TransformCase collapseCases[] = {
    {"  exists\r\n file  \t \"x\"  ", "exists file \"x\""},
    {"name of it )", "name of it)"},
    {"( ( a ) )", "((a))"},
    {"(a)and(b)", "(a) and(b)"},
    {"f \"a   b\"  x", "f \"a   b\" x"},
    {"\"open   string", "\"open   string"},
    {"x /*  keep   this */   y", "x /*  keep   this */ y"},
    {"x /* open   comment", "x /* open   comment"},
    {"a / b", "a / b"},
    {"a )  ) x", "a)) x"},
    {"(\n  (a)\n)", "((a))"},
    {"x)", "x)"},
    {" \r\n\t ", ""},
    {"", ""},
};

INSTANTIATE_TEST_SUITE_P(Table, OneLineForm, ::testing::ValuesIn(collapseCases));

class Indentation : public ::testing::TestWithParam<TransformCase> {};

TEST_P(Indentation, OneStructureElementPerLine) {
    EXPECT_EQ(GetParam().result, Indented(GetParam().text)) << GetParam().text;
}

const TransformCase indentCases[] = {
    {"if a then b else c", ".if\n...a \n.then\n...b \n.else\n...c"},
    {"exists file \"x\"", ".exists file \"x\""},
    {"  ", "."},
    {"", "."},
    // A closing parenthesis at the end still breaks the line after it.
    {"((a))", ".(\n...(\n.....a\n...)\n.)\n."},
    // "and" and "or" stand at the level in force, without the extra unit.
    {"(a) and (b)", ".(\n...a\n.)\nand\n.(\n...b\n.)\n."},
    {"a or b", ".a \nor\n.b"},
    {"names whose (it = \"then (\")", ".names \n.whose\n.(\n...it = \"then (\"\n.)\n."},
    // Only the blank after a structure token is dropped.
    {"x /* if */ y", ".x /* \n.if\n...*/ y"},
    {"if (a) then b else c", ".if\n...(\n.....a\n...)\n.then\n...b \n.else\n...c"},
};

INSTANTIATE_TEST_SUITE_P(Table, Indentation, ::testing::ValuesIn(indentCases));

TEST(IndentRelevance, UnitAndNewlineAreTheCallers) {
    std::string text = "if a then b";
    IndentRelevance(text, "  ", "\r\n");
    EXPECT_EQ("  if\r\n      a \r\n  then\r\n      b", text);
}

// Relevance as people write it: structure words and "(" after a blank or "(",
// no structure word inside a comment.
std::string RandomRelevance(std::mt19937& random) {
    static const char* pieces[] = {
        "exists file \"a b\" ",
        "whose ",
        "(",
        ")",
        " (",
        ") ",
        "if ",
        " then ",
        " else ",
        " and ",
        " or ",
        "name of it ",
        "= \"then (x\" ",
        "not ",
        "/* note   here */ ",
        "\n",
        "\t",
        "  ",
        "size of it > 3 ",
        "it ",
        " number of items ",
    };
    std::uniform_int_distribution<std::size_t> which(0, std::size(pieces) - 1);
    std::string text;
    int count = std::uniform_int_distribution<int>(0, 30)(random);
    for (int i = 0; i < count; ++i)
        text += pieces[which(random)];
    return text;
}

TEST(RelevanceLayout, CollapseIsIdempotentAndUndoesIndentation) {
    std::mt19937 random(7);
    for (int i = 0; i < 500; ++i) {
        std::string text = RandomRelevance(random);
        std::string once = Collapsed(text);
        ASSERT_EQ(once, Collapsed(once)) << text;
        std::string indented = text;
        IndentRelevance(indented, " ", "\n");
        ASSERT_EQ(once, Collapsed(indented)) << text;
    }
}

TEST(RelevanceLayout, CollapseIsIdempotentOnAnyText) {
    std::mt19937 random(11);
    const char alphabet[] = "ab ()\"/*\r\n\t)";
    std::uniform_int_distribution<std::size_t> which(0, sizeof alphabet - 2);
    for (int i = 0; i < 2000; ++i) {
        std::string text;
        int length = std::uniform_int_distribution<int>(0, 24)(random);
        for (int j = 0; j < length; ++j)
            text += alphabet[which(random)];
        std::string once = Collapsed(text);
        ASSERT_EQ(once, Collapsed(once)) << text;
    }
}

} // namespace
