#pragma once
// The one replacement that turns one text into another, found from the texts
// themselves: their longest common start and, of the rest, their longest
// common end. Texts are UTF-16, one unit per character position of an
// editor, so the change is exact for any code page.
#include <string>

struct TextChange {
    // The characters [start, oldEnd) of the old text became [start, newEnd)
    // of the new one; start == oldEnd == newEnd for equal texts.
    int start = 0;
    int oldEnd = 0;
    int newEnd = 0;
    bool Empty() const { return start == oldEnd && start == newEnd; }
    int Difference() const { return newEnd - oldEnd; }
    bool operator==(const TextChange& other) const {
        return start == other.start && oldEnd == other.oldEnd && newEnd == other.newEnd;
    }
};

TextChange DeriveTextChange(const std::wstring& before, const std::wstring& after);

// The change from before to a text of newLength characters whose characters
// [windowStart, windowStart + window.size()) are window, on the assumption
// that nothing outside the window changed: for an edit at a known place
// (the caret) in a text too long to be read whole. False when the change
// may reach past the window, and for windows outside either text.
bool DeriveTextChangeInWindow(const std::wstring& before, const std::wstring& window, int windowStart, int newLength,
                              TextChange& change);
