#include "framework/CDialog.h"
#include "framework/CEdit.h"
#include "framework/CFrameWnd.h"
#include "framework/CTabCtrl.h"
#include "framework/CView.h"

#include "ScriptedDialog.h"
#include "TestResources.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A modeless test dialog, destroyed with the fixture.
class ModelessDialog : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dialog.Create(IDD_EXTENDED)); }
    HWND Item(int id) { return ::GetDlgItem(dialog.GetSafeHwnd(), id); }
    ScriptedDialog dialog;
};

// An edit control that consumes EN_CHANGE reflected from its parent.
class ChangeCountingEdit : public CEdit {
public:
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override {
        if (message == WM_COMMAND && HIWORD(wParam) == EN_CHANGE) {
            ++changes;
            return TRUE;
        }
        return CEdit::OnChildNotify(message, wParam, lParam, result);
    }
    int changes = 0;
};

// A tab control that consumes TCN_SELCHANGE reflected from its parent.
class SelectionCountingTabs : public CTabCtrl {
public:
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override {
        if (message == WM_NOTIFY && reinterpret_cast<NMHDR*>(lParam)->code == static_cast<UINT>(TCN_SELCHANGE)) {
            ++selections;
            *result = 0;
            return TRUE;
        }
        return CTabCtrl::OnChildNotify(message, wParam, lParam, result);
    }
    int selections = 0;
};

TEST_F(ModelessDialog, NotificationsReachTheControlFirstAndTheRestTheParent) {
    ChangeCountingEdit edit;
    SelectionCountingTabs tabs;
    ASSERT_TRUE(edit.SubclassDlgItem(IDC_EDIT, &dialog));
    ASSERT_TRUE(tabs.SubclassDlgItem(IDC_TABS, &dialog));
    dialog.events.clear();

    edit.ReplaceSel("typed");
    EXPECT_EQ(1, edit.changes);
    EXPECT_EQ(std::vector<std::string>{"parent command " + std::to_string(EN_UPDATE)}, dialog.events);

    dialog.events.clear();
    for (UINT code : {static_cast<UINT>(TCN_SELCHANGE), static_cast<UINT>(NM_CLICK)}) {
        NMHDR header = {tabs.GetSafeHwnd(), IDC_TABS, code};
        dialog.SendMessage(WM_NOTIFY, IDC_TABS, reinterpret_cast<LPARAM>(&header));
    }
    EXPECT_EQ(1, tabs.selections);
    EXPECT_EQ(std::vector<std::string>{"parent notify " + std::to_string(static_cast<int>(NM_CLICK))}, dialog.events);
}

TEST_F(ModelessDialog, DefaultHandsTheMessageToThePreviousProcedure) {
    // Keeps WM_SETTEXT and swallows WM_CHAR.
    class FilteringEdit : public CWnd {
    public:
        LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
            if (message == WM_CHAR)
                return 0;
            if (message == WM_SETTEXT)
                ++textsSet;
            return CWnd::WindowProc(message, wParam, lParam);
        }
        int textsSet = 0;
    };
    FilteringEdit edit;
    ASSERT_TRUE(edit.SubclassWindow(Item(IDC_EDIT)));
    EXPECT_FALSE(edit.SubclassWindow(Item(IDC_EDIT)));
    EXPECT_EQ(&edit, CWnd::FromHandlePermanent(Item(IDC_EDIT)));
    edit.SetWindowText("abc");
    edit.SendMessage(WM_CHAR, 'x', 1);
    CString text;
    edit.GetWindowText(text);
    EXPECT_STREQ("abc", text);
    EXPECT_EQ(1, edit.textsSet);

    EXPECT_EQ(Item(IDC_EDIT), edit.UnsubclassWindow());
    EXPECT_EQ(nullptr, CWnd::FromHandlePermanent(Item(IDC_EDIT)));
    ::SetWindowTextA(Item(IDC_EDIT), "def");
    EXPECT_EQ(1, edit.textsSet);
    // A window without an object gets a temporary one until idle time.
    CWnd* temporary = CWnd::FromHandle(Item(IDC_EDIT));
    ASSERT_NE(nullptr, temporary);
    EXPECT_EQ(temporary, dialog.GetDlgItem(IDC_EDIT));
    CWnd::DeleteTempMap();
    EXPECT_TRUE(::IsWindow(Item(IDC_EDIT)));
}

TEST(CWnd, MessageBoxCaptionIsTheApplicationName) {
    // Ends the message box the moment it is shown, reporting its caption.
    static std::string caption;
    struct Closer {
        static LRESULT CALLBACK Hook(int code, WPARAM wParam, LPARAM lParam) {
            char className[16] = {};
            if (code == HCBT_ACTIVATE && ::GetClassNameA(reinterpret_cast<HWND>(wParam), className, sizeof className) &&
                std::string(className) == "#32770") {
                char text[64] = {};
                ::GetWindowTextA(reinterpret_cast<HWND>(wParam), text, sizeof text);
                caption = text;
                ::PostMessageA(reinterpret_cast<HWND>(wParam), WM_COMMAND, IDOK, 0);
            }
            return CallNextHookEx(nullptr, code, wParam, lParam);
        }
    };
    CWinApp application;
    application.InitializeForModule(GetModuleHandleA(nullptr));
    HHOOK hook = SetWindowsHookExA(WH_CBT, Closer::Hook, nullptr, GetCurrentThreadId());
    CWnd window;
    ASSERT_TRUE(window.CreateEx(0, nullptr, "owner", WS_POPUP, CRect(0, 0, 50, 50), nullptr, 0));
    EXPECT_EQ(IDOK, window.MessageBox("text"));
    EXPECT_EQ("framework_tests", caption);
    EXPECT_EQ(IDOK, AfxMessageBox("text"));
    EXPECT_EQ("framework_tests", caption);
    UnhookWindowsHookEx(hook);
}

// Counts the living objects of a class, to show that frames and views delete
// themselves.
template <class Base> class Counted : public Base {
public:
    Counted() { ++alive; }
    ~Counted() override { --alive; }
    static int alive;
};
template <class Base> int Counted<Base>::alive = 0;

TEST(CFrameWnd, FramesAndViewsDeleteThemselvesAndTheFrameSizesItsPane) {
    auto* frame = new Counted<CFrameWnd>;
    ASSERT_TRUE(frame->Create(nullptr, "Frame", WS_POPUP, CRect(0, 0, 300, 200)));
    auto* view = new Counted<CView>;
    ASSERT_TRUE(view->Create(nullptr, nullptr, WS_VISIBLE, CRect(0, 0, 10, 10), frame, AFX_IDW_PANE_FIRST));
    frame->MoveWindow(0, 0, 320, 240);
    CRect pane;
    view->GetClientRect(&pane);
    EXPECT_EQ(CRect(0, 0, 320, 240), pane);
    EXPECT_EQ(1, Counted<CFrameWnd>::alive);
    EXPECT_EQ(1, Counted<CView>::alive);
    frame->DestroyWindow();
    EXPECT_EQ(0, Counted<CFrameWnd>::alive);
    EXPECT_EQ(0, Counted<CView>::alive);
}

TEST(CView, InitialUpdateAndClickToFocus) {
    class RecordingView : public CView {
    public:
        void OnInitialUpdate() override { ++initialUpdates; }
        int initialUpdates = 0;
    };
    CFrameWnd* frame = new CFrameWnd;
    ASSERT_TRUE(frame->Create(nullptr, "Frame", WS_POPUP | WS_VISIBLE, CRect(0, 0, 200, 200)));
    auto* first = new RecordingView;
    auto* second = new RecordingView;
    ASSERT_TRUE(first->Create(nullptr, nullptr, WS_VISIBLE, CRect(0, 0, 100, 100), frame, 1));
    ASSERT_TRUE(second->Create(nullptr, nullptr, WS_VISIBLE, CRect(100, 0, 200, 100), frame, 2));
    first->SendMessage(WM_INITIALUPDATE);
    EXPECT_EQ(1, first->initialUpdates);
    EXPECT_EQ(0, second->initialUpdates);
    first->SetFocus();
    second->SendMessage(WM_MOUSEACTIVATE, reinterpret_cast<WPARAM>(frame->GetSafeHwnd()),
                        MAKELPARAM(HTCLIENT, WM_LBUTTONDOWN));
    EXPECT_EQ(second->GetSafeHwnd(), ::GetFocus());
    frame->DestroyWindow();
}

} // namespace
