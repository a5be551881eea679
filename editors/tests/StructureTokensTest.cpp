#include "editors/StructureTokens.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace {

std::vector<StructureTokens::Token> ScannedWhole(const std::string& text) {
    StructureTokens whole;
    whole.Rebuild(text);
    return whole.Tokens();
}

TEST(StructureTokens, AfterEveryEditAreThoseOfAWholeScan) {
    // Pieces that open and close strings, words, parentheses and lines, so
    // that edits start and end inside all of them.
    const char* const pieces[] = {"(", ")", "\"", "\r", " ", "if", "then", "else", "and", "x", "ifs", "\"a(\"", "/*"};
    std::mt19937 random(24);
    auto piece = [&] { return std::string(pieces[random() % std::size(pieces)]); };
    std::string text;
    for (int i = 0; i < 200; ++i)
        text += piece();
    StructureTokens tokens;
    tokens.Rebuild(text);
    size_t scanned = 0;
    for (int edit = 0; edit < 2000; ++edit) {
        std::string before = text;
        size_t start = random() % (text.size() + 1);
        size_t count = std::min<size_t>(random() % 4, text.size() - start);
        std::string inserted;
        for (size_t n = random() % 3; n > 0; --n)
            inserted += piece();
        text.replace(start, count, inserted);
        std::wstring wideBefore(before.begin(), before.end());
        std::wstring wideAfter(text.begin(), text.end());
        scanned += tokens.Update(text, DeriveTextChange(wideBefore, wideAfter));
        ASSERT_EQ(ScannedWhole(text), tokens.Tokens()) << "edit " << edit << ": " << text;
    }
    // Most edits scan a few lines, not the whole text.
    EXPECT_LT(scanned, 2000 * text.size() / 2);
}

TEST(StructureTokens, AnEditScansItsLinesUnlessItOpensAString) {
    std::string text = "(a)\r(b)\r(c)\r";
    StructureTokens tokens;
    tokens.Rebuild(text);
    std::string typed = "(a)\r(bx)\r(c)\r";
    EXPECT_EQ(5u, tokens.Update(typed, {6, 6, 7}));
    EXPECT_EQ(ScannedWhole(typed), tokens.Tokens());
    std::string quoted = "(a)\r(\"bx)\r(c)\r";
    EXPECT_EQ(quoted.size() - 4, tokens.Update(quoted, {5, 5, 6}));
    EXPECT_EQ(ScannedWhole(quoted), tokens.Tokens());
}

} // namespace
