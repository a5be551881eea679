#include "framework/CDialog.h"
#include "framework/CWinApp.h"
#include "framework/ExceptionBarrier.h"
#include "framework/base/CException.h"

#include "ScriptedDialog.h"
#include "TestResources.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

// The application object of a dialog test: translates the test accelerators
// for the main window in the message-filter hook, as a program does.
class TestApp : public CWinApp {
public:
    TestApp() {
        InitializeForModule(GetModuleHandleA(nullptr));
        accelerators = LoadAcceleratorsA(m_hInstance, MAKEINTRESOURCEA(IDR_TEST_ACCELERATORS));
    }
    BOOL ProcessMessageFilter(int code, MSG* message) override {
        if (message->message == WM_KEYDOWN && message->wParam == VK_F2)
            filtered.push_back("filter");
        if (throwInFilter)
            throw new CSimpleException("filter failed");
        if (m_pMainWnd && TranslateAcceleratorA(m_pMainWnd->GetSafeHwnd(), accelerators, message))
            return TRUE;
        return CWinApp::ProcessMessageFilter(code, message);
    }
    HACCEL accelerators = nullptr;
    std::vector<std::string> filtered;
    bool throwInFilter = false;
};

std::vector<std::string> reports;
void RecordReport(const char* boundary, const std::string& text) {
    reports.push_back(std::string(boundary) + ": " + text);
}

class DialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        reports.clear();
        previousReporter = SetFrameworkExceptionReporter(RecordReport);
    }
    void TearDown() override { SetFrameworkExceptionReporter(previousReporter); }

    HWND Item(ScriptedDialog& dialog, int id) { return ::GetDlgItem(dialog.GetSafeHwnd(), id); }

    TestApp application;
    FrameworkExceptionReporter previousReporter = nullptr;
};

TEST_F(DialogTest, AttachesBeforeNcCreateAndShowsAtTheFirstIdle) {
    ScriptedDialog dialog;
    bool restarted = false;
    dialog.onIdle = [&](ScriptedDialog& self, LONG count) {
        if (!restarted && count == 2) {
            // Input restarts the counts.
            self.PostMessage(WM_KEYUP, 'A');
            restarted = true;
            return FALSE;
        }
        if (restarted && count == 1)
            self.EndDialog(42);
        return TRUE;
    };
    EXPECT_EQ(42, dialog.DoModal());
    EXPECT_FALSE(dialog.visibleDuringInit);
    EXPECT_EQ(nullptr, dialog.GetSafeHwnd());
    const std::vector<std::string> expected = {"WM_NCCREATE",  "WM_INITDIALOG", "idle 0 shown", "idle 1 shown",
                                               "idle 2 shown", "idle 0 shown",  "idle 1 shown"};
    EXPECT_EQ(expected, dialog.events);
}

TEST_F(DialogTest, EscapeEnterAndCloseEndTheDialog) {
    struct Case {
        UINT message;
        WPARAM key;
        INT_PTR result;
    };
    const Case cases[] = {{WM_KEYDOWN, VK_ESCAPE, IDCANCEL}, {WM_KEYDOWN, VK_RETURN, IDOK}, {WM_CLOSE, 0, IDCANCEL}};
    for (const Case& c : cases) {
        ScriptedDialog dialog;
        dialog.steps = {[&](ScriptedDialog& self) {
                            ::SetFocus(Item(self, IDC_EDIT));
                            ::PostMessageA(c.message == WM_CLOSE ? self.GetSafeHwnd() : Item(self, IDC_EDIT), c.message,
                                           c.key, 0);
                        },
                        [](ScriptedDialog& self) { self.EndDialog(99); }};
        EXPECT_EQ(c.result, dialog.DoModal()) << c.message << " " << c.key;
    }
}

TEST_F(DialogTest, MissingTemplateGivesMinusOne) {
    ScriptedDialog dialog(9999);
    EXPECT_EQ(-1, dialog.DoModal());
    EXPECT_TRUE(dialog.events.empty());
}

TEST_F(DialogTest, NestedModalDisablesItsOwnerWhileItRuns) {
    ScriptedDialog outer;
    bool outerEnabledDuringInner = true;
    INT_PTR innerResult = 0;
    outer.steps = {[&](ScriptedDialog& self) {
        ScriptedDialog inner(IDD_EXTENDED, &self);
        inner.steps = {[&](ScriptedDialog& innerSelf) {
            outerEnabledDuringInner = self.IsWindowEnabled() != FALSE;
            innerSelf.EndDialog(7);
        }};
        // A temporary object outlives the idle times of the nested loop.
        CWnd* label = self.GetDlgItem(IDC_LABEL);
        innerResult = inner.DoModal();
        EXPECT_EQ(::GetDlgItem(self.GetSafeHwnd(), IDC_LABEL), label->GetSafeHwnd());
        EXPECT_TRUE(self.IsWindowEnabled());
        self.EndDialog(8);
    }};
    EXPECT_EQ(8, outer.DoModal());
    EXPECT_EQ(7, innerResult);
    EXPECT_FALSE(outerEnabledDuringInner);
}

TEST_F(DialogTest, FilterHookThenTargetThenDialogPreTranslate) {
    // An edit control object that records the key before its dialog.
    class RecordingEdit : public CWnd {
    public:
        explicit RecordingEdit(std::vector<std::string>& events) : events(events) {}
        BOOL PreTranslateMessage(MSG* message) override {
            if (message->message == WM_KEYDOWN && message->wParam == VK_F2)
                events.push_back("control pre-translate");
            return FALSE;
        }
        std::vector<std::string>& events;
    };
    ScriptedDialog dialog;
    RecordingEdit edit(dialog.events);
    dialog.onInit = [&](ScriptedDialog& self) { edit.SubclassDlgItem(IDC_EDIT, &self); };
    dialog.steps = {[&](ScriptedDialog& self) {
                        self.events.clear();
                        edit.PostMessage(WM_KEYDOWN, VK_F2);
                    },
                    [](ScriptedDialog& self) { self.EndDialog(IDOK); }};
    EXPECT_EQ(IDOK, dialog.DoModal());
    EXPECT_EQ(std::vector<std::string>{"filter"}, application.filtered);
    const std::vector<std::string> expected = {"control pre-translate", "dialog pre-translate", "idle 0 shown"};
    EXPECT_EQ(expected, dialog.events);
}

TEST_F(DialogTest, DisabledCommandIsRefusedFromMenuAndAccelerator) {
    ScriptedDialog dialog;
    application.m_pMainWnd = &dialog;
    UINT menuStateDisabled = 0;
    UINT menuStateEnabled = 0;
    auto popup = [](ScriptedDialog& self) { return ::GetSubMenu(self.GetMenu(), 0); };
    auto tryAll = [&](ScriptedDialog& self) {
        self.SendMessage(WM_COMMAND, MAKEWPARAM(ID_TEST_RUN, 0));
        self.SendMessage(WM_COMMAND, MAKEWPARAM(ID_TEST_RUN, 1));
        ::SetFocus(Item(self, IDC_EDIT));
        ::PostMessageA(Item(self, IDC_EDIT), WM_KEYDOWN, VK_F5, 0);
    };
    int runsWhileDisabled = -1;
    dialog.steps = {[&](ScriptedDialog& self) {
                        self.SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(popup(self)), 0);
                        menuStateDisabled = ::GetMenuState(popup(self), ID_TEST_RUN, MF_BYCOMMAND);
                        tryAll(self);
                    },
                    [&](ScriptedDialog& self) {
                        runsWhileDisabled = self.runs;
                        self.runEnabled = true;
                        self.SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(popup(self)), 0);
                        menuStateEnabled = ::GetMenuState(popup(self), ID_TEST_RUN, MF_BYCOMMAND);
                        tryAll(self);
                    },
                    [](ScriptedDialog& self) { self.EndDialog(IDOK); }};
    EXPECT_EQ(IDOK, dialog.DoModal());
    application.m_pMainWnd = nullptr;
    EXPECT_TRUE(menuStateDisabled & MF_GRAYED);
    EXPECT_FALSE(menuStateEnabled & MF_GRAYED);
    EXPECT_EQ(0, runsWhileDisabled);
    // Once enabled: the menu item, the accelerator command and the key.
    EXPECT_EQ(3, dialog.runs);
}

TEST_F(DialogTest, ExceptionsStopAtTheBarriers) {
    ScriptedDialog dialog;
    dialog.onInit = [](ScriptedDialog&) { throw new CSimpleException("init failed"); };
    dialog.steps = {[&](ScriptedDialog& self) {
                        application.throwInFilter = true;
                        ::PostMessageA(Item(self, IDC_EDIT), WM_KEYDOWN, 'X', 0);
                    },
                    [&](ScriptedDialog& self) {
                        application.throwInFilter = false;
                        self.PostMessage(WM_NULL);
                        throw std::runtime_error("idle failed");
                    },
                    [](ScriptedDialog& self) { self.EndDialog(IDOK); }};
    EXPECT_EQ(IDOK, dialog.DoModal());
    ASSERT_FALSE(reports.empty());
    EXPECT_EQ("dialog procedure: init failed", reports.front());
    EXPECT_NE(reports.end(), std::find(reports.begin(), reports.end(), "message filter hook: filter failed"));
    EXPECT_EQ("window procedure: idle failed", reports.back());
}

} // namespace
