#include "debugger/tabs/EditorViews.h"

#include "PaneWindow.h"
#include "ViewsTestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class EditorViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        editor.SetText("");
        editor.EmptyUndoBuffer();
        editor.SetFocus();
    }
    PaneWindow& window = PaneWindow::Shared();
    CRelevanceRichEditCtrl& editor = window.UpperEditor();
};

TEST_F(EditorViewTest, TheFirstUpdateInitialisesEveryEditor) {
    EXPECT_TRUE(window.UpperEditor().IsReady());
    EXPECT_TRUE(window.LowerEditor().IsReady());
    EXPECT_EQ(static_cast<int>(CRichEditHostView::EditorId), window.UpperEditor().GetDlgCtrlID());
    const DWORD style = window.UpperEditor().GetStyle();
    for (DWORD bit :
         {static_cast<DWORD>(WS_VSCROLL), static_cast<DWORD>(ES_MULTILINE), static_cast<DWORD>(ES_AUTOVSCROLL),
          static_cast<DWORD>(ES_NOHIDESEL), static_cast<DWORD>(ES_WANTRETURN)})
        EXPECT_TRUE(style & bit) << std::hex << bit;
}

TEST_F(EditorViewTest, TheViewPassesItsFocusToTheEditor) {
    window.lower->GetView()->SetFocus();
    EXPECT_EQ(window.LowerEditor().GetSafeHwnd(), ::GetFocus());
    window.upper->GetView()->SetFocus();
    EXPECT_EQ(editor.GetSafeHwnd(), ::GetFocus());
}

TEST_F(EditorViewTest, TabTypesATabCharacterThatCanBeUndone) {
    PostText(editor, "a");
    PostKey(editor, VK_TAB);
    PostText(editor, "b");
    PumpMessages();
    EXPECT_STREQ("a\tb", editor.GetText(true).GetString());
    // The focus stayed in the editor.
    EXPECT_EQ(editor.GetSafeHwnd(), ::GetFocus());
    editor.SetSel(1, 2);
    PostKey(editor, VK_TAB);
    PumpMessages();
    EXPECT_STREQ("a\tb", editor.GetText(true).GetString());
    editor.SetSel(0, 1);
    PostKey(editor, VK_TAB);
    PumpMessages();
    EXPECT_STREQ("\t\tb", editor.GetText(true).GetString());
    EXPECT_TRUE(editor.CanUndo());
    editor.Undo();
    EXPECT_STREQ("a\tb", editor.GetText(true).GetString());
}

TEST_F(EditorViewTest, CtrlTabIsLeftToTheWindowsAbove) {
    editor.SetText("x");
    editor.SetSel(1, 1);
    {
        HeldKey control(VK_CONTROL);
        PostKey(editor, VK_TAB);
        PumpMessages();
    }
    EXPECT_STREQ("x", editor.GetText(true).GetString());
}

TEST_F(EditorViewTest, TabInAReadOnlyEditorChangesNothing) {
    CActionRichEditCtrl& output = window.LowerEditor();
    output.SetText("out");
    output.SetReadOnly(true);
    output.SetFocus();
    output.SetSel(3, 3);
    PostKey(output, VK_TAB);
    PumpMessages();
    EXPECT_STREQ("out", output.GetText(true).GetString());
    EXPECT_EQ(output.GetSafeHwnd(), ::GetFocus());
    output.SetReadOnly(false);
}

} // namespace
