#include "debugger/window/TabHistory.h"

#include <algorithm>

void TabHistory::Erase(CWnd* window) {
    for (size_t index = entries.size(); index-- > 0;) {
        if (entries[index] != window)
            continue;
        entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(index));
        if (index < cursor)
            --cursor;
    }
    if (cursor > entries.size())
        cursor = entries.size();
}

void TabHistory::Touch(CWnd* window) {
    if (navigating && cursor < entries.size() && entries[cursor] == window)
        navigating = false;
    Erase(window);
    entries.insert(entries.begin(), window);
}

void TabHistory::Remove(CWnd* window) {
    navigating = false;
    Erase(window);
}

CWnd* TabHistory::Navigate(CWnd* current, bool forward) {
    if (entries.size() < 2)
        return current;
    if (navigating) {
        Erase(current);
        entries.insert(entries.begin() + static_cast<std::ptrdiff_t>(std::min(cursor, entries.size())), current);
    } else {
        cursor = 0;
        navigating = true;
    }
    if (forward)
        cursor = cursor + 1 < entries.size() ? cursor + 1 : 0;
    else
        cursor = cursor > 0 ? cursor - 1 : entries.size() - 1;
    return entries[cursor];
}
