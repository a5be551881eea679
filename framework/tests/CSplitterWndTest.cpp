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
