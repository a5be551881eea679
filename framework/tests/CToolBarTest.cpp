#include "framework/CToolBar.h"
#include "framework/Afx.h"
#include "framework/CComboBox.h"
#include "framework/CImageList.h"

#include "ScriptedDialog.h"
#include "TestResources.h"

#include <gtest/gtest.h>

#include <commctrl.h>

namespace {

const UINT ID_TEST_UNHANDLED = 40003;

class ToolBar : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dialog.Create(IDD_EXTENDED));
        ASSERT_TRUE(toolBar.CreateEx(&dialog, TBSTYLE_FLAT | TBSTYLE_TRANSPARENT | TBSTYLE_TOOLTIPS,
                                     WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP | CBRS_BORDER_BOTTOM));
        const UINT buttons[] = {ID_TEST_RUN, 0, ID_TEST_OTHER, ID_TEST_UNHANDLED};
        ASSERT_TRUE(toolBar.SetButtons(buttons, 4));
    }
    bool Enabled(UINT id) { return toolBar.SendMessage(TB_ISBUTTONENABLED, id) != 0; }
    void Click(UINT id) {
        dialog.SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(toolBar.GetSafeHwnd()));
    }

    ScriptedDialog dialog;
    CToolBar toolBar;
};

TEST_F(ToolBar, IdleUpdateEnablesButtonsAndADisabledButtonIsRefused) {
    EXPECT_EQ(AFX_IDW_TOOLBAR, static_cast<UINT>(toolBar.GetDlgCtrlID()));
    EXPECT_EQ(CBRS_ALIGN_TOP | CBRS_BORDER_BOTTOM, toolBar.GetBarStyle());
    EXPECT_EQ(4, toolBar.GetCount());
    EXPECT_EQ(0u, toolBar.GetItemID(1));
    EXPECT_EQ(ID_TEST_OTHER, toolBar.GetItemID(2));
    // TBSTYLE_TOOLTIPS reaches the window: the toolbar has its tooltip control,
    // whose TTN_GETDISPINFO notifications go to the dialog's OnNotify.
    EXPECT_NE(0, toolBar.SendMessage(TB_GETTOOLTIPS));
    EXPECT_EQ(0u, toolBar.GetStyle() & CBRS_ALIGN_TOP);

    dialog.events.clear();
    toolBar.OnUpdateCmdUI(&dialog, TRUE);
    EXPECT_FALSE(Enabled(ID_TEST_RUN));
    EXPECT_TRUE(Enabled(ID_TEST_OTHER));
    EXPECT_FALSE(Enabled(ID_TEST_UNHANDLED));
    Click(ID_TEST_RUN);
    Click(ID_TEST_OTHER);
    EXPECT_EQ(0, dialog.runs);
    EXPECT_EQ(std::vector<std::string>{"other"}, dialog.events);

    dialog.runEnabled = true;
    toolBar.OnUpdateCmdUI(&dialog, FALSE);
    EXPECT_TRUE(Enabled(ID_TEST_RUN));
    Click(ID_TEST_RUN);
    EXPECT_EQ(1, dialog.runs);
}

TEST_F(ToolBar, LayoutPutsTheBarAboveTheFreeArea) {
    CRect client;
    dialog.GetClientRect(&client);
    CRect free;
    dialog.RepositionBars(AFX_IDW_CONTROLBAR_FIRST, AFX_IDW_CONTROLBAR_LAST, 0, true, &free);
    EXPECT_EQ(CRect(0, toolBar.GetBarHeight(), client.right, client.bottom), free);
    EXPECT_GT(toolBar.GetBarHeight(), 0);
    dialog.RepositionBars(AFX_IDW_CONTROLBAR_FIRST, AFX_IDW_CONTROLBAR_LAST, 0);
    CRect bar;
    toolBar.GetWindowRect(&bar);
    dialog.ScreenToClient(&bar);
    EXPECT_EQ(CRect(0, 0, client.right, toolBar.GetBarHeight()), bar);
}

TEST_F(ToolBar, ImageListsTakeMaskedBitmaps) {
    CImageList images;
    ASSERT_TRUE(images.Create(16, 16, ILC_COLOR32 | ILC_MASK, 14, 10));
    HBITMAP bitmap = CreateBitmap(32, 16, 1, 32, nullptr);
    EXPECT_EQ(0, images.Add(bitmap, RGB(255, 0, 255)));
    EXPECT_EQ(2, images.GetImageCount());
    DeleteObject(bitmap);
    toolBar.SetImageList(&images);
    toolBar.SetDisabledImageList(&images);
    EXPECT_EQ(images.GetSafeHandle(), reinterpret_cast<HIMAGELIST>(toolBar.SendMessage(TB_GETIMAGELIST)));
    toolBar.SetImageList(nullptr);
    toolBar.SetDisabledImageList(nullptr);
}

TEST(CComboBox, OwnerDrawMessagesGoToTheControlObject) {
    class Colours : public CComboBox {
    public:
        void DrawItem(DRAWITEMSTRUCT* item) override { drawn = static_cast<int>(item->itemID); }
        void MeasureItem(MEASUREITEMSTRUCT* item) override { item->itemHeight = 21; }
        int CompareItem(COMPAREITEMSTRUCT*) override { return -1; }
        int drawn = -1;
    };
    ScriptedDialog dialog;
    ASSERT_TRUE(dialog.Create(IDD_EXTENDED));
    Colours colours;
    ASSERT_TRUE(
        colours.Create(CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS, CRect(0, 0, 100, 200), &dialog, 7));
    EXPECT_EQ(0, colours.AddString("Red"));
    DRAWITEMSTRUCT draw = {};
    draw.CtlType = ODT_COMBOBOX;
    draw.hwndItem = colours.GetSafeHwnd();
    draw.itemID = 0;
    EXPECT_EQ(TRUE, dialog.SendMessage(WM_DRAWITEM, 7, reinterpret_cast<LPARAM>(&draw)));
    EXPECT_EQ(0, colours.drawn);
    MEASUREITEMSTRUCT measure = {};
    measure.CtlType = ODT_COMBOBOX;
    measure.CtlID = 7;
    dialog.SendMessage(WM_MEASUREITEM, 7, reinterpret_cast<LPARAM>(&measure));
    EXPECT_EQ(21u, measure.itemHeight);
    COMPAREITEMSTRUCT compare = {};
    compare.CtlType = ODT_COMBOBOX;
    compare.hwndItem = colours.GetSafeHwnd();
    EXPECT_EQ(-1, dialog.SendMessage(WM_COMPAREITEM, 7, reinterpret_cast<LPARAM>(&compare)));
    CString text;
    colours.GetLBText(0, text);
    EXPECT_STREQ("Red", text);
}

} // namespace
