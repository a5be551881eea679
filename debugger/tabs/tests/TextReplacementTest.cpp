#include "debugger/window/TextReplacement.h"

#include <gtest/gtest.h>

#include <string>

namespace {

void LowerAscii(std::string& text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
}

struct ReplacementCase {
    const char* text;
    const char* find;
    const char* replace;
    bool matchCase;
    const char* expected;
    int count;
};

const ReplacementCase replacementCases[] = {
    // Every combination of case alike without "Match case".
    {"ab Ab aB AB", "ab", "x", false, "x x x x", 4},
    {"ab Ab aB AB", "AB", "x", false, "x x x x", 4},
    {"ab Ab aB AB", "ab", "x", true, "x Ab aB AB", 1},
    // A replacement that holds the find text is not searched again.
    {"a-a", "a", "aa", false, "aa-aa", 2},
    {"AAA", "a", "ba", false, "bababa", 3},
    // Non-overlapping, left to right.
    {"aaaa", "aa", "b", true, "bb", 2},
    {"aaa", "aa", "b", true, "ba", 1},
    // The replacement keeps its own case; the rest of the text keeps its.
    {"Exists File", "file", "FOLDER", false, "Exists FOLDER", 1},
    {"nothing here", "xyz", "q", false, "nothing here", 0},
    {"", "a", "b", false, "", 0},
    {"abc", "", "x", false, "abc", 0},
    {"abc", "abc", "", false, "", 1},
    {"line one\r\nline two", "line", "row", true, "row one\r\nrow two", 2},
};

TEST(TextReplacement, ReplacesEveryOccurrenceOnce) {
    for (const ReplacementCase& c : replacementCases) {
        std::string text = c.text;
        EXPECT_EQ(c.count, ReplaceOccurrences(text, c.find, c.replace, c.matchCase, LowerAscii))
            << c.text << " / " << c.find << " / " << c.matchCase;
        EXPECT_EQ(c.expected, text) << c.text << " / " << c.find;
    }
}

} // namespace
