#include "editors/TextChange.h"

#include <algorithm>

namespace {

// The common start and, of the rest, the common end of two ranges.
void CommonEnds(const wchar_t* a, std::size_t aSize, const wchar_t* b, std::size_t bSize, std::size_t& start,
                std::size_t& tail) {
    std::size_t shorter = std::min(aSize, bSize);
    start = static_cast<std::size_t>(std::mismatch(a, a + shorter, b).first - a);
    // The common end never reaches into the common start.
    tail = 0;
    while (tail < shorter - start && a[aSize - 1 - tail] == b[bSize - 1 - tail])
        ++tail;
}

} // namespace

TextChange DeriveTextChange(const std::wstring& before, const std::wstring& after) {
    std::size_t start = 0;
    std::size_t tail = 0;
    CommonEnds(before.data(), before.size(), after.data(), after.size(), start, tail);
    return {static_cast<int>(start), static_cast<int>(before.size() - tail), static_cast<int>(after.size() - tail)};
}

bool DeriveTextChangeInWindow(const std::wstring& before, const std::wstring& window, int windowStart, int newLength,
                              TextChange& change) {
    int difference = newLength - static_cast<int>(before.size());
    int windowEnd = windowStart + static_cast<int>(window.size());
    int oldWindowEnd = windowEnd - difference;
    if (windowStart < 0 || windowEnd > newLength || oldWindowEnd < windowStart ||
        oldWindowEnd > static_cast<int>(before.size()))
        return false;
    std::size_t oldSize = static_cast<std::size_t>(oldWindowEnd - windowStart);
    std::size_t start = 0;
    std::size_t tail = 0;
    CommonEnds(before.data() + windowStart, oldSize, window.data(), window.size(), start, tail);
    bool same = start == oldSize && start == window.size();
    // A change that begins at the window's start or ends at its end may go on
    // outside it, unless the text ends there.
    if (!same && ((windowStart > 0 && start == 0) || (windowEnd < newLength && tail == 0)))
        return false;
    if (same && difference != 0)
        return false;
    change = {windowStart + static_cast<int>(start), oldWindowEnd - static_cast<int>(tail),
              windowEnd - static_cast<int>(tail)};
    return true;
}
