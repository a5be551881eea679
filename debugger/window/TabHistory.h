#pragma once
// The most-recently-used order of the main window's tabs, walked by Ctrl+Tab
// and Ctrl+Shift+Tab. Holds non-owning pointers to the tabs' frame windows,
// most recent first; a window is at most once in the list.
#include <cstddef>
#include <vector>

class CWnd;

class TabHistory {
public:
    // A tab was selected: it moves to the front. Selecting the window that a
    // navigation just returned ends that navigation.
    void Touch(CWnd* window);
    // A tab closes: it leaves the history, and a navigation ends.
    void Remove(CWnd* window);
    // The tab to select after current: the next (forward) or previous entry
    // from the cursor, wrapping at the ends. The first call of a navigation
    // starts at the front; later calls put current back before the cursor
    // first. With fewer than two entries, current itself.
    CWnd* Navigate(CWnd* current, bool forward);
    // The Ctrl key was released: the next navigation starts at the front.
    void EndNavigation() { navigating = false; }

    bool IsNavigating() const { return navigating; }
    const std::vector<CWnd*>& Entries() const { return entries; }

private:
    void Erase(CWnd* window);

    std::vector<CWnd*> entries;
    // Index into entries; valid only while navigating.
    size_t cursor = 0;
    bool navigating = false;
};
