#include "Shared/Windows/MFC/ResizableLayout.h"

#include "LayoutTestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A layout over a plain parent window, with its decisions open to the test.
class ParentLayout : public CResizableLayout {
public:
    explicit ParentLayout(CWnd& parent) : parent(parent) {}
    CWnd* GetLayoutWnd() override { return &parent; }
    using CResizableLayout::ChildNeedsRedraw;
    using CResizableLayout::ChildWantsClipping;
    CWnd& parent;
};

class LayoutDecisionTest : public LayoutTest {
protected:
    void SetUp() override {
        LayoutTest::SetUp();
        ASSERT_TRUE(
            parent.CreateEx(0, nullptr, "Layout parent", WS_OVERLAPPEDWINDOW, CRect(0, 0, 300, 200), nullptr, 0));
    }
    void TearDown() override {
        parent.DestroyWindow();
        LayoutTest::TearDown();
    }
    tagLAYOUTINFO Child(const char* className, DWORD style) {
        HWND child = ::CreateWindowExA(0, className, "", WS_CHILD | WS_VISIBLE | style, 10, 10, 80, 30, parent, nullptr,
                                       nullptr, nullptr);
        EXPECT_TRUE(child);
        tagLAYOUTINFO entry(child, AnchorTopLeft, AnchorTopLeft);
        ::GetClassNameA(child, entry.className, MAX_PATH);
        return entry;
    }

    CWnd parent;
    ParentLayout layout{parent};
};

struct StyleCase {
    const char* className;
    DWORD style;
    bool wantsClipping;
    // A change of width only, and of height only.
    bool redrawOnWidth;
    bool redrawOnHeight;
};

TEST_F(LayoutDecisionTest, ClippingAndRedrawFollowTheChildsClassAndStyle) {
    const StyleCase cases[] = {
        {"Button", BS_PUSHBUTTON, true, false, false},
        {"Button", BS_GROUPBOX, false, false, false},
        {"Button", BS_AUTOCHECKBOX, true, false, false},
        {"Static", SS_LEFT, true, true, false},
        {"Static", SS_CENTER | SS_CENTERIMAGE, true, true, true},
        {"Static", SS_ICON, true, true, true},
        {"Static", SS_ICON | SS_CENTERIMAGE, false, true, true},
        {"Static", SS_ETCHEDFRAME, false, true, true},
        {"Static", SS_GRAYFRAME, false, true, true},
        {"Static", SS_GRAYRECT, true, false, false},
        {"Static", SS_SIMPLE, false, false, false},
        {"Static", SS_LEFTNOWORDWRAP, true, false, false},
        {"Static", SS_LEFTNOWORDWRAP | SS_ENDELLIPSIS, true, true, false},
        {"Static", SS_OWNERDRAW, false, false, false},
        {"Edit", 0, true, false, false},
    };
    for (const StyleCase& c : cases) {
        SCOPED_TRACE(std::string(c.className) + " style " + std::to_string(c.style));
        tagLAYOUTINFO entry = Child(c.className, c.style);
        EXPECT_EQ(c.wantsClipping, layout.ChildWantsClipping(entry));
        const CRect old(10, 10, 90, 40);
        EXPECT_FALSE(layout.ChildNeedsRedraw(entry, old, CRect(20, 30, 100, 60))) << "moved only";
        EXPECT_EQ(c.redrawOnWidth, layout.ChildNeedsRedraw(entry, old, CRect(10, 10, 120, 40)));
        EXPECT_EQ(c.redrawOnHeight, layout.ChildNeedsRedraw(entry, old, CRect(10, 10, 90, 70)));
        ::DestroyWindow(entry.window);
    }
}

// A child that answers the support message decides for itself.
class SupportingChild : public CWnd {
public:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message != WMU_RESIZESUPPORT)
            return CWnd::WindowProc(message, wParam, lParam);
        switch (wParam) {
        case RSZSUP_QUERYPROPERTIES: {
            RESIZEPROPERTIES* properties = reinterpret_cast<RESIZEPROPERTIES*>(lParam);
            properties->askClipping = TRUE;
            properties->askRefresh = FALSE;
            properties->needsRefresh = TRUE;
            return 1;
        }
        case RSZSUP_LIKESCLIPPING:
            *reinterpret_cast<int*>(lParam) = 0;
            return 1;
        default:
            return 0;
        }
    }
};

TEST_F(LayoutDecisionTest, AChildAnsweringTheSupportMessageIsAskedInstead) {
    SupportingChild child;
    ASSERT_TRUE(child.CreateEx(0, nullptr, "", WS_CHILD | WS_VISIBLE, CRect(10, 10, 60, 40), &parent, 0));
    layout.AnchorChild(&child, AnchorTopLeft, AnchorBottomRight);
    CRect rect;
    UINT flags = 0;
    tagLAYOUTINFO entry(child, AnchorTopLeft, AnchorBottomRight);
    ASSERT_EQ(1, ::SendMessageA(child, WMU_RESIZESUPPORT, RSZSUP_QUERYPROPERTIES,
                                reinterpret_cast<LPARAM>(&entry.properties)));
    entry.messageSupport = TRUE;
    EXPECT_FALSE(layout.ChildWantsClipping(entry));
    // The cached answer: a redraw without asking, even for a move.
    CRect area = ClientRect(parent);
    layout.ComputeChildRect(entry, area, rect, flags);
    EXPECT_TRUE(flags & SWP_NOCOPYBITS);
    EXPECT_EQ(static_cast<UINT>(SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOOWNERZORDER | SWP_NOCOPYBITS), flags & 0x314);
    layout.ForgetChildren();
    child.DestroyWindow();
}

TEST_F(LayoutDecisionTest, PlacementFlagsSkipWhatDoesNotChange) {
    HWND child =
        ::CreateWindowExA(0, "Edit", "", WS_CHILD | WS_VISIBLE, 10, 10, 80, 30, parent, nullptr, nullptr, nullptr);
    layout.AnchorChild(child, AnchorTopLeft, AnchorTopLeft);
    tagLAYOUTINFO moving(child, AnchorBottomRight, AnchorBottomRight);
    moving.properties.askRefresh = FALSE;
    CRect area = ClientRect(parent);
    CRect rect;
    UINT flags = 0;
    // Unchanged, wider, and moved to the bottom right corner at its size.
    tagLAYOUTINFO still(child, AnchorTopLeft, AnchorTopLeft);
    still.topLeftMargin = CSize(10, 10);
    still.bottomRightMargin = CSize(90, 40);
    still.properties.askRefresh = FALSE;
    layout.ComputeChildRect(still, area, rect, flags);
    EXPECT_EQ(CRect(10, 10, 90, 40), rect);
    EXPECT_EQ(static_cast<UINT>(0x214 | SWP_NOMOVE | SWP_NOSIZE), flags);
    still.bottomRightMargin = CSize(120, 40);
    layout.ComputeChildRect(still, area, rect, flags);
    EXPECT_EQ(static_cast<UINT>(0x214 | SWP_NOMOVE), flags);
    moving.topLeftMargin = CSize(-80, -30);
    moving.bottomRightMargin = CSize(0, 0);
    layout.ComputeChildRect(moving, area, rect, flags);
    EXPECT_EQ(CRect(area.right - 80, area.bottom - 30, area.right, area.bottom), rect);
    EXPECT_EQ(static_cast<UINT>(0x214 | SWP_NOSIZE), flags);
    layout.ForgetChildren();
    ::DestroyWindow(child);
}

// The background erase leaves out the children that want clipping and keeps
// the others' areas, so that a group box's frame is erased behind it.
TEST_F(LayoutDecisionTest, TheClippingRegionLeavesOutTheChildrenThatWantIt) {
    parent.ShowWindow(SW_SHOWNORMAL);
    HWND edit =
        ::CreateWindowExA(0, "Edit", "", WS_CHILD | WS_VISIBLE, 10, 10, 80, 30, parent, nullptr, nullptr, nullptr);
    HWND group = ::CreateWindowExA(0, "Button", "Group", WS_CHILD | WS_VISIBLE | BS_GROUPBOX, 120, 10, 80, 60, parent,
                                   nullptr, nullptr, nullptr);
    HWND hidden = ::CreateWindowExA(0, "Edit", "", WS_CHILD, 10, 100, 80, 30, parent, nullptr, nullptr, nullptr);
    for (HWND child : {edit, group, hidden})
        layout.AnchorChild(child, AnchorTopLeft, AnchorBottomRight);
    HRGN region = layout.CreateClippingRegion();
    EXPECT_FALSE(::PtInRegion(region, 50, 25)) << "edit";
    EXPECT_TRUE(::PtInRegion(region, 160, 40)) << "group box";
    EXPECT_TRUE(::PtInRegion(region, 50, 115)) << "hidden edit";
    EXPECT_TRUE(::PtInRegion(region, 250, 150)) << "empty client area";
    ::DeleteObject(region);
    layout.ForgetChildren();
    for (HWND child : {edit, group, hidden})
        ::DestroyWindow(child);
}

} // namespace
