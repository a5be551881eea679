#pragma once
// A shown top-level window with one tab of the debugger over its client
// area, for the benchmarks that time a tab.
#include "foundation/DebuggableException.h"
#include "framework/CWnd.h"

class BenchWindowNotMade : public DebuggableException {};

// Makes the host window and the tab in it, shown; the window owns the tab.
template <class Tab> Tab* MakeTabWindow(CWnd& host, const char* title) {
    if (!host.CreateEx(0, nullptr, title, WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN | WS_VISIBLE, CRect(0, 0, 800, 600),
                       nullptr, 0))
        throw BenchWindowNotMade();
    Tab* tab = new Tab;
    CRect client;
    host.GetClientRect(&client);
    RECT area = {0, 0, client.right, client.bottom};
    if (!tab->Create(&host, area))
        throw BenchWindowNotMade();
    tab->ShowWindow(SW_SHOW);
    return tab;
}
