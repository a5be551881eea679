#include "PaneWindow.h"

#include "ViewsTestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>

PaneWindow& PaneWindow::Shared() {
    static PaneWindow* window = nullptr;
    if (window)
        return *window;
    window = new PaneWindow;
    EXPECT_TRUE(window->frame.Create(IDD_PANE_WINDOW));
    window->frame.MoveWindow(20, 20, 640, 500);
    EXPECT_TRUE(window->splitter.CreateStatic(&window->frame, 2, 1));
    CRect client;
    window->frame.GetClientRect(&client);
    window->splitter.MoveWindow(client);
    EXPECT_TRUE(window->splitter.CreateView(0, 0, MakeView<CRelevanceTitlePane>, CSize(600, UpperHeight)));
    EXPECT_TRUE(window->splitter.CreateView(1, 0, MakeView<CActionTitlePane>, CSize(600, 100)));
    window->upper = static_cast<CRelevanceTitlePane*>(window->splitter.GetPane(0, 0));
    window->lower = static_cast<CActionTitlePane*>(window->splitter.GetPane(1, 0));
    static const char upperCaption[] = "Relevance";
    static const char lowerCaption[] = "Output";
    window->upper->SetCaption(upperCaption);
    window->upper->SetIcon(EditorPaneIcon);
    window->lower->SetCaption(lowerCaption);
    window->lower->SetIcon(OutputPaneIcon);
    ::SetForegroundWindow(window->frame.GetSafeHwnd());
    window->frame.UpdateWindow();
    PumpMessages();
    return *window;
}

void PaneWindow::Showcase() {
    const char* shown = std::getenv("KVE_VIEWS_SHOW_MS");
    if (!shown)
        return;
    const DWORD until = ::GetTickCount() + static_cast<DWORD>(std::atoi(shown));
    while (static_cast<int>(until - ::GetTickCount()) > 0) {
        ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
        PumpMessages();
    }
}
