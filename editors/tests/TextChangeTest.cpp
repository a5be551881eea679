#include "editors/TextChange.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

TEST(TextChange, IsTheReplacementBetweenTheCommonStartAndEnd) {
    struct Case {
        const wchar_t* before;
        const wchar_t* after;
        TextChange change;
    } cases[] = {
        {L"", L"", {0, 0, 0}},
        {L"name of it", L"name of it", {10, 10, 10}},
        {L"", L"abc", {0, 0, 3}},          // typed into an empty text
        {L"abc", L"", {0, 3, 0}},          // everything deleted
        {L"name", L"names", {4, 4, 5}},    // typed at the end
        {L"name", L"xname", {0, 0, 1}},    // typed at the start
        {L"nme", L"name", {1, 1, 2}},      // typed in the middle
        {L"name", L"nae", {2, 3, 2}},      // Backspace in the middle
        {L"a(b)c", L"a\"b\"c", {1, 4, 4}}, // both ends of a selection replaced at once
        {L"aa", L"aaa", {2, 2, 3}},        // repeated characters: the change is as late as it can be
        {L"aaa", L"aa", {2, 3, 2}},
        {L"abab", L"ab", {2, 4, 2}},
        {L"x\r\ry", L"x\ry", {2, 3, 2}},       // a paragraph break removed
        {L"\x30a2", L"\x30a2\x41", {1, 1, 2}}, // a wide character counts one position
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.change, DeriveTextChange(c.before, c.after))
            << testing::PrintToString(std::wstring(c.before)) << " -> "
            << testing::PrintToString(std::wstring(c.after));
}

TEST(TextChange, InAWindowIsFoundWhenTheWindowHoldsItWhole) {
    const std::wstring before = L"0123456789";
    struct Case {
        const wchar_t* after; // the whole new text, for the window's characters
        int windowStart, windowEnd;
        bool found;
        TextChange change;
    } cases[] = {
        {L"01234x56789", 3, 8, true, {5, 5, 6}},     // typed inside the window
        {L"0123456789", 3, 8, true, {8, 8, 8}},      // nothing changed in the window
        {L"012346789", 2, 7, true, {5, 6, 5}},       // deleted inside
        {L"x0123456789", 0, 4, true, {0, 0, 1}},     // at the text's start
        {L"0123456789x", 7, 11, true, {10, 10, 11}}, // at its end
        {L"01234x56789", 5, 9, false, {}},           // the change begins at the window's start
        {L"01234x56789", 1, 5, false, {}},           // outside the window, before its end
        {L"0123x5678", 2, 6, false, {}},             // the change reaches past the window's end
        {L"01234x56789", 0, 30, false, {}},          // past the text
    };
    for (const Case& c : cases) {
        std::wstring after = c.after;
        int end = std::min(c.windowEnd, static_cast<int>(after.size()));
        std::wstring window =
            after.substr(static_cast<size_t>(c.windowStart), static_cast<size_t>(std::max(end - c.windowStart, 0)));
        if (c.windowEnd > static_cast<int>(after.size()))
            window.resize(static_cast<size_t>(c.windowEnd - c.windowStart), L' ');
        TextChange change;
        EXPECT_EQ(c.found,
                  DeriveTextChangeInWindow(before, window, c.windowStart, static_cast<int>(after.size()), change))
            << testing::PrintToString(after) << " " << c.windowStart;
        if (c.found) {
            EXPECT_EQ(c.change, change) << testing::PrintToString(after) << " " << c.windowStart;
        }
    }
}

} // namespace
