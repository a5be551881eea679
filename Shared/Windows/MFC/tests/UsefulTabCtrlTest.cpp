#include "Shared/Windows/MFC/UsefulTabCtrl.h"

#include "framework/CDialog.h"

#include "foundation/RequirementFailure.h"

#include "LayoutResources.h"
#include "LayoutTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// A host dialog with the tab control and pages that are child dialogs of the
// host, as the program's windows use it.
class TabTest : public LayoutTest {
protected:
    void SetUp() override {
        LayoutTest::SetUp();
        ASSERT_TRUE(host.Create(IDD_TABHOST));
        host.ShowWindow(SW_SHOWNORMAL);
        ASSERT_TRUE(tabs.SubclassDlgItem(IDC_TABS, &host));
        tabs.pageSelected.connect([this](int index) { selections.push_back(index); });
    }
    void TearDown() override {
        for (auto& page : pages)
            page->DestroyWindow();
        host.DestroyWindow();
        LayoutTest::TearDown();
    }

    CDialog& AddPage(const char* title, UINT id = IDD_PAGE) {
        pages.push_back(std::make_unique<CDialog>(id));
        CDialog& page = *pages.back();
        EXPECT_TRUE(page.Create(id, &host));
        tabs.AddPage(title, &page);
        return page;
    }
    void AddPages(int count) {
        for (int i = 0; i < count; ++i)
            AddPage(("Page " + std::to_string(i)).c_str());
    }
    std::vector<bool> Visibility() {
        std::vector<bool> visible;
        for (auto& page : pages)
            visible.push_back(page->IsWindowVisible() != FALSE);
        return visible;
    }
    // Puts the focus on the host's button, outside the control and its pages.
    void FocusOutside() { ::SetFocus(::GetDlgItem(host, IDC_BOTTOMRIGHT)); }
    HWND Edit(int page) { return ::GetDlgItem(*pages[static_cast<size_t>(page)], IDC_PAGE_EDIT); }
    std::string Title(int index) {
        char text[64] = {};
        TCITEMA item = {};
        item.mask = TCIF_TEXT;
        item.pszText = text;
        item.cchTextMax = sizeof(text);
        tabs.GetItem(index, &item);
        return text;
    }

    CDialog host{IDD_TABHOST};
    CUsefulTabCtrl tabs;
    std::vector<std::unique_ptr<CDialog>> pages;
    std::vector<int> selections;
};

TEST_F(TabTest, PagesFillTheDisplayAreaAndFollowTheControlsSize) {
    AddPages(2);
    CRect expected = ChildRect(tabs);
    tabs.AdjustRect(FALSE, &expected);
    EXPECT_EQ(expected, tabs.DisplayArea());
    for (auto& page : pages)
        EXPECT_EQ(expected, ChildRect(*page));

    tabs.SetWindowPos(nullptr, 10, 12, 300, 220, SWP_NOZORDER | SWP_NOACTIVATE);
    CRect moved = ChildRect(tabs);
    EXPECT_EQ(CRect(10, 12, 310, 232), moved);
    tabs.AdjustRect(FALSE, &moved);
    for (auto& page : pages)
        EXPECT_EQ(moved, ChildRect(*page));
}

TEST_F(TabTest, TitlesComeNarrowOrWide) {
    AddPage("Narrow");
    pages.push_back(std::make_unique<CDialog>(IDD_PAGE));
    ASSERT_TRUE(pages.back()->Create(IDD_PAGE, &host));
    tabs.InsertPage(0, L"Wide\u00e9 title", 5, pages.back().get());
    EXPECT_EQ("Wide\xe9", Title(0));
    EXPECT_EQ("Narrow", Title(1));
    EXPECT_EQ(1, tabs.IndexOfPage(pages[0].get()));
    EXPECT_EQ(0, tabs.IndexOfPage(pages[1].get()));
    EXPECT_EQ(-1, tabs.IndexOfPage(&host));
    tabs.SetPageTitle(1, L"Renamed", 7);
    EXPECT_EQ("Renamed", Title(1));
}

TEST_F(TabTest, SelectingShowsOnlyThatPageAndFocusesItsFirstTabStop) {
    AddPages(3);
    // The control selects its first tab itself; the page stays as it was made.
    EXPECT_EQ(pages[0].get(), tabs.GetCurrentPage());
    EXPECT_EQ((std::vector<bool>{false, false, false}), Visibility());
    tabs.SetCurSel(-1);
    EXPECT_EQ(nullptr, tabs.GetCurrentPage());
    FocusOutside();

    ::SetWindowTextA(Edit(2), "some text in the edit");
    ::SendMessageA(Edit(2), EM_SETSEL, 4, 9);
    tabs.SetCurrentPage(2, true);
    PumpMessages();
    EXPECT_EQ(pages[2].get(), tabs.GetCurrentPage());
    EXPECT_EQ((std::vector<bool>{false, false, true}), Visibility());
    EXPECT_EQ(Edit(2), ::GetFocus());
    DWORD start = 1, end = 1;
    ::SendMessageA(Edit(2), EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    EXPECT_EQ(0u, start);
    EXPECT_EQ(0u, end);

    tabs.SetCurrentPage(0, false);
    PumpMessages();
    EXPECT_EQ((std::vector<bool>{true, false, false}), Visibility());
    EXPECT_EQ(Edit(2), ::GetFocus()) << "no focus asked";
    EXPECT_EQ((std::vector<int>{2, 0}), selections);
}

// A page that is a tab stop itself (here an edit control) takes the focus,
// with its caret put back at the start.
TEST_F(TabTest, APageWithATabStopTakesTheFocusItself) {
    AddPage("Plain");
    CWnd editPage;
    ASSERT_TRUE(editPage.CreateEx(WS_EX_CLIENTEDGE, "EDIT", "text of the page", WS_CHILD | WS_TABSTOP | ES_AUTOHSCROLL,
                                  CRect(0, 0, 50, 20), &host, 0));
    tabs.AddPage("Edit page", &editPage);
    editPage.SendMessage(EM_SETSEL, 5, 9);
    FocusOutside();
    tabs.SetCurrentPage(1, true);
    PumpMessages();
    EXPECT_EQ(editPage.GetSafeHwnd(), ::GetFocus());
    DWORD start = 1, end = 1;
    editPage.SendMessage(EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    EXPECT_EQ(0u, start);
    EXPECT_EQ(0u, end);

    // Without the reset the selection stays.
    tabs.SetResetFocusedEdit(false);
    tabs.SetCurrentPage(0, false);
    editPage.SendMessage(EM_SETSEL, 5, 9);
    FocusOutside();
    tabs.SetCurrentPage(1, true);
    PumpMessages();
    EXPECT_EQ(editPage.GetSafeHwnd(), ::GetFocus());
    editPage.SendMessage(EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    EXPECT_EQ(5u, start);
    EXPECT_EQ(9u, end);
    tabs.DeletePage(1);
    editPage.DestroyWindow();
}

TEST_F(TabTest, TheFocusStaysWhenTheControlHasIt) {
    AddPages(2);
    tabs.SetFocus();
    tabs.SetCurrentPage(1, true);
    PumpMessages();
    EXPECT_EQ(tabs.GetSafeHwnd(), ::GetFocus());
}

// The click gives the tab control the focus, which it keeps for the keyboard.
TEST_F(TabTest, AClickOnATabSwitchesPagesThroughTheReflectedNotifications) {
    AddPages(3);
    tabs.SetCurrentPage(0, false);
    selections.clear();
    CRect item;
    ASSERT_TRUE(tabs.GetItemRect(1, &item));
    const CPoint centre = item.CenterPoint();
    tabs.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(centre.x, centre.y));
    tabs.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(centre.x, centre.y));
    PumpMessages();
    EXPECT_EQ(1, tabs.GetCurSel());
    EXPECT_EQ((std::vector<bool>{false, true, false}), Visibility());
    EXPECT_EQ((std::vector<int>{1}), selections);
    EXPECT_EQ(tabs.GetSafeHwnd(), ::GetFocus());
}

struct DeleteCase {
    const char* name;
    int pages;
    unsigned selected;
    unsigned deleted;
    int selectionAfter;
    std::vector<int> signals;
    // The page whose edit has the focus afterwards; -1 the tab control.
    int focusedPage;
};

TEST_F(TabTest, DeletingPagesKeepsTabsPagesAndSelectionInStep) {
    const DeleteCase cases[] = {
        {"selected of three", 3, 1, 1, 0, {0}, 0},     {"first, selected of three", 3, 0, 0, 0, {0}, 0},
        {"not selected, before", 3, 2, 0, 1, {1}, -2}, {"not selected, after", 3, 0, 2, 0, {0}, -2},
        {"the last one", 1, 0, 0, -1, {}, -1},
    };
    for (const DeleteCase& c : cases) {
        SCOPED_TRACE(c.name);
        AddPages(c.pages);
        tabs.SetCurrentPage(c.selected, false);
        PumpMessages();
        FocusOutside();
        selections.clear();
        CWnd* deleted = pages[c.deleted].get();
        tabs.DeletePage(c.deleted);
        PumpMessages();
        EXPECT_EQ(c.selectionAfter, tabs.GetCurSel());
        EXPECT_EQ(static_cast<size_t>(c.pages - 1), tabs.PageCount());
        EXPECT_EQ(static_cast<int>(tabs.PageCount()), tabs.GetItemCount());
        EXPECT_EQ(-1, tabs.IndexOfPage(deleted));
        EXPECT_TRUE(::IsWindow(deleted->GetSafeHwnd())) << "pages are not owned";
        EXPECT_EQ(c.signals, selections);
        if (c.focusedPage == -1) {
            EXPECT_EQ(tabs.GetSafeHwnd(), ::GetFocus());
        } else if (c.focusedPage >= 0) {
            EXPECT_EQ(::GetDlgItem(*tabs.GetCurrentPage(), IDC_PAGE_EDIT), ::GetFocus());
        } else {
            EXPECT_EQ(host.GetDlgItem(IDC_BOTTOMRIGHT)->GetSafeHwnd(), ::GetFocus());
        }
        while (tabs.PageCount())
            tabs.DeletePage(0);
        PumpMessages();
        for (auto& page : pages)
            page->DestroyWindow();
        pages.clear();
    }
}

TEST_F(TabTest, IndicesBeyondThePagesAreRequirementFailures) {
    AddPages(2);
    EXPECT_THROW(tabs.SetCurrentPage(2, true), RequirementFailure);
    EXPECT_THROW(tabs.DeletePage(2), RequirementFailure);
    try {
        tabs.DeletePage(7);
        FAIL() << "no failure";
    } catch (const RequirementFailure& failure) {
        EXPECT_NE(std::string::npos, std::string(failure.what()).find("index < m_wnds.size()"));
    }
    // A tab without a page is a selection beyond the pages.
    tabs.InsertItem(2, "No page");
    tabs.SetCurSel(2);
    EXPECT_EQ(nullptr, tabs.GetCurrentPage());
    EXPECT_THROW(tabs.SetCurrentPage(0, false), RequirementFailure);
    EXPECT_EQ(2u, tabs.PageCount());
}

// The control erases nothing itself (its background comes with the buffered
// print) and its paint reaches the screen.
TEST_F(TabTest, PaintingGoesThroughTheBufferOnly) {
    AddPages(2);
    tabs.SetCurrentPage(1, false);
    host.UpdateWindow();
    const CRect client = ClientRect(tabs);
    const CPoint strip(client.right - 3, 3);
    HDC dc = ::GetDC(tabs);
    HBRUSH red = ::CreateSolidBrush(RGB(255, 0, 0));
    ::FillRect(dc, AsRect(&client), red);
    EXPECT_EQ(0, tabs.SendMessage(WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc)));
    EXPECT_EQ(RGB(255, 0, 0), ::GetPixel(dc, strip.x, strip.y));
    tabs.Invalidate(FALSE);
    EXPECT_NO_THROW(tabs.UpdateWindow());
    EXPECT_NE(RGB(255, 0, 0), ::GetPixel(dc, strip.x, strip.y));
    ::ReleaseDC(tabs, dc);
    ::DeleteObject(red);
}

} // namespace
