#include "framework/CSplitterWnd.h"
#include "framework/Afx.h"
#include "framework/CFrameWnd.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// A frame of 400 x 300 client pixels holding a splitter of two rows, the
// upper 100 pixels high.
class Splitter : public ::testing::Test {
protected:
    void SetUp() override {
        frame = new CFrameWnd;
        ASSERT_TRUE(frame->Create(nullptr, "Frame", WS_POPUP | WS_VISIBLE, CRect(0, 0, 400, 300)));
        ASSERT_TRUE(splitter.CreateStatic(frame, 2, 1));
        ASSERT_TRUE(splitter.CreateView(0, 0, MakeView<CView>, CSize(400, 100)));
        ASSERT_TRUE(splitter.CreateView(1, 0, MakeView<CView>, CSize(400, 100)));
        frame->RecalcLayout();
    }
    void TearDown() override { frame->DestroyWindow(); }

    CRect Pane(int row) {
        CRect rect;
        splitter.GetPane(row, 0)->GetWindowRect(&rect);
        splitter.ScreenToClient(&rect);
        return rect;
    }
    void Resize(int height) { frame->MoveWindow(0, 0, 400, height); }
    void Drag(int fromY, int toY) {
        splitter.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, fromY));
        splitter.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(10, toY));
        splitter.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(10, toY));
    }

    CFrameWnd* frame = nullptr;
    CSplitterWnd splitter;
};

const int bar = CSplitterWnd::barHeight;

TEST_F(Splitter, PanesAfterCreateResizeAndDrag) {
    EXPECT_EQ(static_cast<int>(AFX_IDW_PANE_FIRST), splitter.GetDlgCtrlID());
    EXPECT_EQ(CSplitterWnd::IdFromRowCol(1, 0), splitter.GetPane(1, 0)->GetDlgCtrlID());
    EXPECT_EQ(nullptr, splitter.GetPane(2, 0));
    EXPECT_EQ(nullptr, splitter.GetPane(0, 1));
    EXPECT_EQ(CRect(0, 0, 400, 100), Pane(0));
    EXPECT_EQ(CRect(0, 100 + bar, 400, 300), Pane(1));

    struct Step {
        int height;   // the frame's new height, or 0
        int dragFrom; // the drag, when dragFrom != dragTo
        int dragTo;
        int upper; // the upper row's height afterwards
    };
    const Step steps[] = {
        {200, 0, 0, 100},          // the last row takes the change
        {50, 0, 0, 50 - bar},      // the upper row gives way
        {300, 0, 0, 100},          // and comes back to its height
        {0, 102, 132, 130},        // a drag moves the bar
        {0, 50, 80, 130},          // a press outside the bar drags nothing
        {0, 131, 1000, 300 - bar}, // and stays inside the splitter
        {0, 300 - bar + 1, -50, 0},
    };
    for (const Step& step : steps) {
        if (step.height)
            Resize(step.height);
        if (step.dragFrom != step.dragTo)
            Drag(step.dragFrom, step.dragTo);
        CRect client;
        splitter.GetClientRect(&client);
        EXPECT_EQ(CRect(0, 0, 400, step.upper), Pane(0)) << step.height << " " << step.dragTo;
        EXPECT_EQ(CRect(0, step.upper + bar, 400, std::max(client.bottom, static_cast<long>(step.upper + bar))),
                  Pane(1))
            << step.height << " " << step.dragTo;
        EXPECT_EQ(step.upper, splitter.GetRowHeight(0));
    }
}

// Regions of a window's client area, compared.
bool WhollyInvalid(HWND window) {
    RECT client;
    ::GetClientRect(window, &client);
    HRGN update = ::CreateRectRgn(0, 0, 0, 0);
    ::GetUpdateRgn(window, update, FALSE);
    HRGN whole = ::CreateRectRgnIndirect(&client);
    const bool equal = ::EqualRgn(update, whole) != FALSE;
    ::DeleteObject(update);
    ::DeleteObject(whole);
    return equal;
}

// Mouse input as the user makes it, at a point of the screen.
void SendMouse(POINT at, DWORD flags) {
    INPUT input = {};
    input.type = INPUT_MOUSE;
    input.mi.dx = static_cast<LONG>(at.x * 65535 / (::GetSystemMetrics(SM_CXSCREEN) - 1));
    input.mi.dy = static_cast<LONG>(at.y * 65535 / (::GetSystemMetrics(SM_CYSCREEN) - 1));
    input.mi.dwFlags = flags | MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    ::SendInput(1, &input, sizeof input);
}

// Handles the mouse input that has arrived, and nothing else: no painting.
void HandleMouseInput() {
    for (int round = 0; round < 20; ++round) {
        MSG message;
        while (::PeekMessageA(&message, nullptr, WM_MOUSEFIRST, WM_MOUSELAST, PM_REMOVE))
            ::DispatchMessageA(&message);
        ::Sleep(10);
    }
}

// Draws every window of the thread that waits for it.
void Paint() {
    MSG message;
    while (::PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        ::TranslateMessage(&message);
        ::DispatchMessageA(&message);
    }
}

// A bar dragged with the mouse leaves each pane that it moved or resized to
// be drawn whole, its children too: a pane's old picture, copied along, kept
// text that the drag had moved away.
TEST_F(Splitter, ADraggedBarDrawsThePanesWhole) {
    // A child in the lower pane, as the editors are.
    CWnd* lower = splitter.GetPane(1, 0);
    HWND child = ::CreateWindowExA(0, "STATIC", "old text", WS_CHILD | WS_VISIBLE, 0, 0, 200, 40, lower->GetSafeHwnd(),
                                   nullptr, ::GetModuleHandleA(nullptr), nullptr);
    ASSERT_NE(nullptr, child);
    ::SetWindowPos(frame->GetSafeHwnd(), HWND_TOP, 0, 0, 400, 300, SWP_SHOWWINDOW);
    ::SetForegroundWindow(frame->GetSafeHwnd());
    POINT cursor = {};
    ::GetCursorPos(&cursor);
    POINT bar = {200, 100 + CSplitterWnd::barHeight / 2};
    ::ClientToScreen(splitter.GetSafeHwnd(), &bar);
    for (const int by : {40, -70}) {
        SCOPED_TRACE(by);
        Paint();
        frame->UpdateWindow();
        ASSERT_FALSE(WhollyInvalid(lower->GetSafeHwnd())) << "drawn before the drag";
        SendMouse(bar, 0);
        SendMouse(bar, MOUSEEVENTF_LEFTDOWN);
        bar.y += by;
        SendMouse(bar, 0);
        HandleMouseInput();
        EXPECT_TRUE(WhollyInvalid(splitter.GetPane(0, 0)->GetSafeHwnd()));
        EXPECT_TRUE(WhollyInvalid(lower->GetSafeHwnd()));
        EXPECT_TRUE(WhollyInvalid(child));
        SendMouse(bar, MOUSEEVENTF_LEFTUP);
        HandleMouseInput();
    }
    EXPECT_EQ(100 + 40 - 70, splitter.GetRowHeight(0)) << "the drags moved the bar";
    // The mouse goes back where it was, so that it finds the windows of the
    // tests after this one as it did before.
    SendMouse(cursor, 0);
    HandleMouseInput();
}

TEST(SplitterCreation, OnlyOneColumnOfRows) {
    CFrameWnd* frame = new CFrameWnd;
    ASSERT_TRUE(frame->Create(nullptr, "Frame", WS_POPUP, CRect(0, 0, 100, 100)));
    CSplitterWnd wide;
    EXPECT_FALSE(wide.CreateStatic(frame, 2, 2));
    CSplitterWnd tall;
    ASSERT_TRUE(tall.CreateStatic(frame, 2, 1));
    EXPECT_FALSE(tall.CreateView(2, 0, MakeView<CView>, CSize(10, 10)));
    EXPECT_TRUE(tall.CreateView(0, 0, MakeView<CView>, CSize(10, 10)));
    EXPECT_FALSE(tall.CreateView(0, 0, MakeView<CView>, CSize(10, 10)));
    frame->DestroyWindow();
}

} // namespace
