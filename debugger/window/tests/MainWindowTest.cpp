// The main window with fake tabs, driven by keystrokes and clicks.
#include "MainWindowTestSupport.h"

#include "debugger/window/TabHistory.h"

#include "foundation/tests/TestFolder.h"

#include <shlobj.h>

#include <cstring>

#include <stdexcept>

namespace {

std::vector<std::string> Expect(std::initializer_list<const char*> calls) {
    return std::vector<std::string>(calls.begin(), calls.end());
}

} // namespace

// Start-up with an empty profile opens one tab of each kind, the first
// selected, the evaluation time ticked and no "Scripts" menu.
TEST_F(MainWindowTest, AnEmptyProfileOpensOneTabOfEachKind) {
    OpenDialog();
    ASSERT_EQ(4u, dialog->Tabs().Tabs().size());
    const char* captions[] = {"(jinter)", "(single clause)", "(graphical)", "(action)"};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(captions[i], Caption(i));
        EXPECT_EQ(static_cast<int>(i + 1), TabKindNumber(Tab(i)->Kind()));
    }
    EXPECT_EQ(0, dialog->Tabs().GetCurSel());
    EXPECT_EQ("(jinter) - Sarnic Debugger", Title());
    const std::vector<CWnd*> order = {Tab(0), Tab(1), Tab(2), Tab(3)};
    EXPECT_EQ(order, dialog->History().Entries());
    HMENU menu = dialog->GetMenu();
    EXPECT_EQ(5, GetMenuItemCount(menu));
    char text[64] = {};
    GetMenuStringA(menu, 4, text, sizeof text, MF_BYPOSITION);
    EXPECT_STREQ("&Help", text);
    EXPECT_EQ(static_cast<UINT>(MF_CHECKED), GetMenuState(menu, ID_VIEW_SHOW_TIME, MF_BYCOMMAND) & MF_CHECKED);
    EXPECT_EQ(0u, GetMenuState(menu, ID_VIEW_SHOW_TYPES, MF_BYCOMMAND) & MF_CHECKED);
    // The kept display options reach every tab, after its creation.
    const std::vector<std::string> log = TakeLog();
    EXPECT_NE(log.end(), std::find(log.begin(), log.end(), "ShowTime 1 4"));
    EXPECT_NE(log.end(), std::find(log.begin(), log.end(), "ScriptTimeout 15 1"));
}

TEST_F(MainWindowTest, StartupModesAndTheRememberedKind) {
    struct Case {
        DWORD startup;
        DWORD viewType;
        std::vector<int> kinds;
    } cases[] = {
        {1, 7, {1}},
        {1, 4, {4}},
        {4, 2, {}},
        {0, 2, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("startup " + std::to_string(c.startup) + " view type " + std::to_string(c.viewType));
        SetProfileInt("Startup", c.startup);
        SetProfileInt("ViewType", c.viewType);
        OpenDialog();
        std::vector<int> kinds;
        for (CRelevanceView* tab : dialog->Tabs().Tabs())
            kinds.push_back(TabKindNumber(tab->Kind()));
        EXPECT_EQ(c.kinds, kinds);
        if (!kinds.empty()) {
            EXPECT_EQ("Edit 1", Caption(0));
            EXPECT_EQ(0, dialog->Tabs().GetCurSel());
        }
        CloseDialog();
    }
}

// The welcome screen at start-up: its button adds a tab of its kind and
// closes it.
TEST_F(MainWindowTest, TheWelcomeScreenOpensTheChosenTab) {
    SetProfileInt("Startup", 3);
    static HWND welcome = nullptr;
    welcome = nullptr;
    // The welcome dialog runs modally inside start-up; a timer of the thread
    // finds it and clicks its action button.
    struct Clicker {
        static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD) {
            HWND found = FindWindowA(nullptr, "KVE Sarnic Debugger");
            if (!found || !IsWindowVisible(found) || welcome)
                return;
            welcome = found;
            HWND button = GetDlgItem(found, IDC_WELCOME_ACTION);
            ::PostMessageA(button, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
            ::PostMessageA(button, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
        }
    };
    const UINT_PTR timer = SetTimer(nullptr, 0, 200, Clicker::Tick);
    OpenDialog();
    KillTimer(nullptr, timer);
    ASSERT_NE(nullptr, welcome);
    ASSERT_EQ(1u, dialog->Tabs().Tabs().size());
    EXPECT_EQ(TabKind::Action, Tab(0)->Kind());
    EXPECT_EQ("Edit 1", Caption(0));
}

// The cases below share one dialog (start-up mode "Do nothing"), each
// starting with no tab.

TEST_F(SharedMainWindowTest, CtrlDigitsOpenTabsOfEachKind) {
    Press('1', {VK_CONTROL});
    Press('2', {VK_CONTROL});
    Press('3', {VK_CONTROL});
    Press('4', {VK_CONTROL});
    ASSERT_EQ(4u, dialog->Tabs().Tabs().size());
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(static_cast<int>(i + 1), TabKindNumber(Tab(i)->Kind()));
        EXPECT_EQ(EditCaption(static_cast<int>(i)), Caption(i));
    }
    EXPECT_EQ(3, dialog->Tabs().GetCurSel());
    EXPECT_EQ(EditCaption(3) + " - Sarnic Debugger", Title());
}

// The enabling rules, as the toolbar shows them after the idle update.
TEST_F(SharedMainWindowTest, TheToolbarFollowsTheSelectedTab) {
    struct Row {
        const char* state;
        std::function<void(MainWindowTest&)> arrange;
        std::vector<UINT> enabled;
        std::vector<UINT> disabled;
    };
    const std::vector<UINT> actionCommands = {ID_START_DEBUGGING, ID_START_WITHOUT_DEBUGGING, ID_CONTINUE_DEBUGGING,
                                              ID_PAUSE_DEBUGGING, ID_STOP_DEBUGGING,          ID_STEP_OVER};
    Row rows[] = {
        {"no tab",
         [](MainWindowTest&) {},
         {ID_FILE_NEW, ID_FILE_OPEN},
         {ID_FILE_SAVE, ID_FILE_CLOSE, IDM_EDIT_FIND, ID_EVALUATE_RELEVANCE, ID_START_DEBUGGING, ID_STEP_OVER,
          ID_INDENT_RELEVANCE, ID_ZOOM_IN}},
        {"question tab",
         [](MainWindowTest& t) { t.Press('1', {VK_CONTROL}); },
         {ID_FILE_SAVE, ID_FILE_CLOSE, IDM_EDIT_FIND, ID_EVALUATE_RELEVANCE},
         {ID_INDENT_RELEVANCE, ID_REMOVE_LINE_BREAKS, ID_START_DEBUGGING, ID_STEP_OVER, ID_ZOOM_IN, IDM_EDIT_CUT}},
        {"single clause tab",
         [](MainWindowTest& t) { t.Press('2', {VK_CONTROL}); },
         {ID_INDENT_RELEVANCE, ID_REMOVE_LINE_BREAKS, ID_EVALUATE_RELEVANCE},
         {ID_START_DEBUGGING}},
        {"idle action tab",
         [](MainWindowTest& t) { t.Press('4', {VK_CONTROL}); },
         {ID_START_DEBUGGING, ID_START_WITHOUT_DEBUGGING, ID_STEP_OVER},
         {ID_EVALUATE_RELEVANCE, ID_CONTINUE_DEBUGGING, ID_PAUSE_DEBUGGING, ID_STOP_DEBUGGING, ID_TOGGLE_BREAKPOINT}},
        {"running action tab",
         [](MainWindowTest& t) {
             t.Press('4', {VK_CONTROL});
             FakeTab* tab = static_cast<FakeTab*>(t.dialog->Tabs().GetCurrentView());
             tab->running = tab->debugging = true;
         },
         {ID_PAUSE_DEBUGGING, ID_STOP_DEBUGGING},
         {ID_START_DEBUGGING, ID_CONTINUE_DEBUGGING, ID_STEP_OVER}},
        {"paused action tab",
         [](MainWindowTest& t) {
             t.Press('4', {VK_CONTROL});
             FakeTab* tab = static_cast<FakeTab*>(t.dialog->Tabs().GetCurrentView());
             tab->running = tab->debugging = tab->paused = true;
             tab->SetText("copy a b");
         },
         {ID_CONTINUE_DEBUGGING, ID_STOP_DEBUGGING, ID_STEP_OVER, ID_TOGGLE_BREAKPOINT, ID_CLEAR_BREAKPOINTS},
         {ID_START_DEBUGGING, ID_PAUSE_DEBUGGING}},
    };
    for (Row& row : rows) {
        SCOPED_TRACE(row.state);
        CloseAllTabs();
        row.arrange(*this);
        Settle();
        for (UINT id : row.enabled)
            EXPECT_TRUE(ToolbarEnabled(id)) << id;
        for (UINT id : row.disabled)
            EXPECT_FALSE(ToolbarEnabled(id)) << id;
    }
    CloseAllTabs();
}

// F5, Ctrl+Enter and the "Evaluate" button evaluate a question tab, start or
// continue an action tab, and do nothing without a tab.
TEST_F(SharedMainWindowTest, EvaluationKeysAndTheEvaluateButton) {
    HWND button = dialog->GetDlgItem(IDC_EVALUATE)->GetSafeHwnd();
    Press(VK_F5);
    Press(VK_RETURN, {VK_CONTROL});
    Click(button);
    EXPECT_TRUE(TakeLog().empty());

    Press('1', {VK_CONTROL});
    TakeLog();
    Press(VK_F5);
    Press(VK_RETURN, {VK_CONTROL});
    Click(button);
    EXPECT_EQ(Expect({"Evaluate 1", "Evaluate 1", "Evaluate 1"}), TakeLog());

    Press('4', {VK_CONTROL});
    TakeLog();
    Press(VK_F5);
    Press(VK_RETURN, {VK_CONTROL});
    Press(VK_F5, {VK_CONTROL});
    Press(VK_F6);
    EXPECT_EQ(Expect({"DebugOrContinue 4", "DebugOrContinue 4", "Evaluate 4"}), TakeLog())
        << "F6 pauses only a running debug run";
    CloseAllTabs();
}

// A failed crypto start-up is shown over the window and nothing is evaluated.
TEST_F(MainWindowTest, ACryptoFailureIsShownAndNothingIsEvaluated) {
    SetProfileInt("Startup", 4);
    OpenDialog([](bool) { throw std::runtime_error("no provider"); });
    Press('1', {VK_CONTROL});
    TakeLog();
    prompter.messages.clear();
    Press(VK_RETURN, {VK_CONTROL});
    Press(VK_F5);
    EXPECT_TRUE(TakeLog().empty());
    ASSERT_EQ(2u, prompter.messages.size());
    EXPECT_NE(std::string::npos, prompter.messages[0].find("could not be initialized"));
}

// Ctrl+Tab goes back to the tab used before; Ctrl+Shift+Tab walks to the
// least recently used one.
TEST_F(SharedMainWindowTest, CtrlTabFollowsTheHistory) {
    for (int i = 0; i < 4; ++i)
        Press('1', {VK_CONTROL});
    // Used last to first: 3, 2, 1, 0 (the newest tab is selected).
    ASSERT_EQ(3, dialog->Tabs().GetCurSel());
    Press(VK_TAB, {VK_CONTROL});
    EXPECT_EQ(2, dialog->Tabs().GetCurSel());
    Press(VK_TAB, {VK_CONTROL});
    EXPECT_EQ(3, dialog->Tabs().GetCurSel());
    Press(VK_TAB, {VK_CONTROL, VK_SHIFT});
    EXPECT_EQ(0, dialog->Tabs().GetCurSel());
    Press(VK_TAB, {VK_CONTROL, VK_SHIFT});
    EXPECT_EQ(1, dialog->Tabs().GetCurSel());
    EXPECT_EQ(EditCaption(1) + " - Sarnic Debugger", Title());
    CloseAllTabs();
}

// Typing marks the tab modified once, and the title follows.
TEST_F(SharedMainWindowTest, TypingMarksTheTabModified) {
    Press('1', {VK_CONTROL});
    Tab(0)->editor.SetFocus();
    Press('A');
    Press('B');
    EXPECT_EQ(EditCaption(0) + "*", Caption(0));
    EXPECT_EQ(EditCaption(0) + "* - Sarnic Debugger", Title());
    CloseAllTabs();
}

// Ctrl+W asks before closing a modified tab; Cancel keeps it, No closes it.
TEST_F(SharedMainWindowTest, CtrlWAsksBeforeClosingAModifiedTab) {
    Press('1', {VK_CONTROL});
    Press('1', {VK_CONTROL});
    Tab(1)->editor.SetFocus();
    Press('X');
    prompter.answer = IDCANCEL;
    Press('W', {VK_CONTROL});
    ASSERT_EQ(1u, prompter.messages.size());
    EXPECT_EQ("Save changes to \"" + EditCaption(1) + "\"?", prompter.messages[0]);
    EXPECT_EQ(2u, dialog->Tabs().Tabs().size());
    prompter.answer = IDNO;
    Press('W', {VK_CONTROL});
    EXPECT_EQ(1u, dialog->Tabs().Tabs().size());
    EXPECT_EQ(EditCaption(0) + " - Sarnic Debugger", Title());
    // An unmodified tab closes without a question; the strip is then empty.
    Press('W', {VK_CONTROL});
    EXPECT_EQ(2u, prompter.messages.size());
    EXPECT_TRUE(dialog->Tabs().Tabs().empty());
    EXPECT_FALSE(dialog->Tabs().HasCurrentTab());
    EXPECT_THROW(dialog->Tabs().GetCurrentView(), NoRelevanceTabSelectedException);
    EXPECT_EQ("Sarnic Debugger", Title());
    // Tab numbers are not reused.
    Press('1', {VK_CONTROL});
    EXPECT_EQ(EditCaption(2), Caption(0));
    CloseAllTabs();
}

// Escape goes through the closing rules: a modified tab asks, a running tab
// refuses, and once the run is stopped the window closes.
TEST_F(SharedMainWindowTest, EscapeClosesOnlyWhenNothingRunsAndTheUserAgrees) {
    Press('1', {VK_CONTROL});
    Tab(0)->editor.SetFocus();
    Press('X');
    prompter.answer = IDCANCEL;
    Press(VK_ESCAPE);
    EXPECT_EQ(1u, prompter.messages.size());
    EXPECT_TRUE(dialog->IsWindowVisible());

    Press('4', {VK_CONTROL});
    Tab(1)->running = Tab(1)->debugging = true;
    TakeLog();
    Press(VK_ESCAPE);
    EXPECT_EQ(Expect({"refused to close 4"}), TakeLog());
    EXPECT_EQ(1u, prompter.messages.size()) << "no save question while a run goes on";
    EXPECT_TRUE(dialog->IsWindowVisible());

    Press(VK_F5, {VK_SHIFT});
    EXPECT_EQ(Expect({"StopRun 4"}), TakeLog());
    prompter.answer = IDNO;
    Press(VK_ESCAPE);
    EXPECT_FALSE(dialog->IsWindowVisible());
}

// The tab control on its own: a tab whose window cannot be made is dropped,
// a new tab gets the current script time-out, closing the middle tab selects
// the one after it.
TEST_F(SharedMainWindowTest, TheTabControlAddsAndClosesTabs) {
    CSarnicDebuggerTabCtrl& tabs = dialog->Tabs();
    FakeTab::FailNextCreate() = true;
    EXPECT_EQ(nullptr, tabs.AddTab(TabKind::SingleClause, "dropped", true));
    EXPECT_EQ(0, tabs.GetItemCount());
    tabs.SetScriptTimeout(30);
    for (int i = 0; i < 3; ++i)
        tabs.AddTab(TabKind::QuestionAndAnswer, tabs.MakeTabCaption(), true);
    EXPECT_EQ(30, Tab(2)->scriptTimeout);
    tabs.SetCurrentPage(1, true);
    FakeTab* third = Tab(2);
    tabs.CloseCurrentTab();
    EXPECT_EQ(1, tabs.GetCurSel());
    EXPECT_EQ(third, tabs.GetCurrentView());
    tabs.CloseCurrentTab();
    EXPECT_EQ(0, tabs.GetCurSel());
    CString caption = "unchanged";
    FakeTab stranger(TabKind::Action);
    EXPECT_FALSE(tabs.GetTabCaption(&stranger, caption));
    EXPECT_STREQ("unchanged", caption);
    tabs.SetTabCaption(&stranger, "x");
    CloseAllTabs();
}

// The View options flip with their keys, tick their menu items and reach
// every tab; they are in the profile after the window goes, with the kind
// of the selected tab.
TEST_F(SharedMainWindowTest, ViewOptionsAndTheKindOfTheLastTabAreKept) {
    Press('2', {VK_CONTROL});
    TakeLog();
    Press('I', {VK_CONTROL});
    Press('T', {VK_CONTROL});
    EXPECT_EQ(Expect({"ShowTime 1 2", "ShowTypes 1 2", "ShowFingerprint 0 2", "ShowTime 0 2", "ShowTypes 1 2",
                      "ShowFingerprint 0 2"}),
              TakeLog());
    HMENU menu = dialog->GetMenu();
    EXPECT_EQ(0u, GetMenuState(menu, ID_VIEW_SHOW_TIME, MF_BYCOMMAND) & MF_CHECKED);
    EXPECT_EQ(static_cast<UINT>(MF_CHECKED), GetMenuState(menu, ID_VIEW_SHOW_TYPES, MF_BYCOMMAND) & MF_CHECKED);
    CloseDialog();
    EXPECT_EQ(0u, ProfileInt("ShowTime"));
    EXPECT_EQ(1u, ProfileInt("ShowTypes"));
    EXPECT_EQ(2u, ProfileInt("ViewType"));
}

// The placement of the window is restored at the next start.
TEST_F(SharedMainWindowTest, ThePlacementIsKept) {
    dialog->SetWindowPos(nullptr, 40, 30, 700, 520, SWP_NOZORDER);
    CRect before;
    dialog->GetWindowRect(&before);
    CloseDialog();
    OpenDialog();
    CRect after;
    dialog->GetWindowRect(&after);
    EXPECT_EQ(before.left, after.left);
    EXPECT_EQ(before.top, after.top);
    EXPECT_EQ(before.Width(), after.Width());
    EXPECT_EQ(before.Height(), after.Height());
}

// Tooltips come from the string table under each button's command.
TEST_F(SharedMainWindowTest, TooltipsNameTheCommands) {
    const struct {
        UINT id;
        const char* text;
    } tips[] = {{ID_FILE_NEW, "New"},
                {ID_REMOVE_LINE_BREAKS, "Flatten Relevance"},
                {ID_CLEAR_BREAKPOINTS, "Clear Breakpoints"}};
    for (const auto& tip : tips) {
        NMTTDISPINFOA info = {};
        info.hdr.hwndFrom = dialog->ToolBar().GetSafeHwnd();
        info.hdr.idFrom = tip.id;
        info.hdr.code = TTN_GETDISPINFOA;
        dialog->SendMessage(WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&info));
        EXPECT_STREQ(tip.text, info.szText);
    }
}

// The real question-and-answer tab: Ctrl+1 opens it with the keyboard in its
// editor, so that what is typed next lands there.
TEST_F(SharedMainWindowTest, ANewQuestionTabTakesWhatIsTyped) {
    dialog->Tabs().SetTabFactory(MakeTabFrame);
    Press('1', {VK_CONTROL});
    ASSERT_EQ(1u, dialog->Tabs().Tabs().size());
    Press('Q', {VK_SHIFT});
    Press('1');
    CString text;
    dialog->Tabs().GetCurrentView()->GetText(text);
    EXPECT_STREQ("Q1", text);
    EXPECT_EQ(EditCaption(0) + "*", Caption(0));
    dialog->Tabs().GetCurrentView()->ClearModified();
}

// A closed tab leaves the history: Ctrl+Tab then goes to the tab used before
// it among those still open.
TEST_F(SharedMainWindowTest, AClosedTabLeavesTheHistory) {
    for (int i = 0; i < 3; ++i)
        Press('1', {VK_CONTROL});
    Press(VK_TAB, {VK_CONTROL});
    ASSERT_EQ(1, dialog->Tabs().GetCurSel());
    Press('W', {VK_CONTROL});
    ASSERT_EQ(2u, dialog->Tabs().Tabs().size());
    EXPECT_EQ(2u, dialog->History().Entries().size());
    Press(VK_TAB, {VK_CONTROL});
    Press(VK_TAB, {VK_CONTROL});
    EXPECT_EQ(EditCaption(2), Caption(static_cast<size_t>(dialog->Tabs().GetCurSel())));
    CloseAllTabs();
}

// Closing the selected tab selects the one after it and no other: Ctrl+Tab
// then goes to the tab used before, not to the first tab (which three tabs
// would not show).
TEST_F(SharedMainWindowTest, ClosingTheSelectedTabKeepsTheHistory) {
    for (int i = 0; i < 5; ++i)
        Press('1', {VK_CONTROL});
    std::vector<CWnd*> tab;
    for (size_t i = 0; i < 5; ++i)
        tab.push_back(Tab(i));
    // Used last to first: 4, 3, 2, 1, 0; Ctrl+Tab goes to 3.
    Press(VK_TAB, {VK_CONTROL});
    ASSERT_EQ(3, dialog->Tabs().GetCurSel());
    Press('W', {VK_CONTROL});
    ASSERT_EQ(4u, dialog->Tabs().Tabs().size());
    EXPECT_EQ(tab[4], dialog->Tabs().GetCurrentPage()) << "the tab after the closed one";
    EXPECT_EQ((std::vector<CWnd*>{tab[4], tab[2], tab[1], tab[0]}), dialog->History().Entries());
    Press(VK_TAB, {VK_CONTROL});
    EXPECT_EQ(tab[2], dialog->Tabs().GetCurrentPage()) << "the tab used before";
    // The last tab closed: the one before it takes its place.
    dialog->Tabs().SetCurrentPage(3, true);
    Settle();
    Press('W', {VK_CONTROL});
    EXPECT_EQ(tab[2], dialog->Tabs().GetCurrentPage());
    EXPECT_EQ((std::vector<CWnd*>{tab[2], tab[1], tab[0]}), dialog->History().Entries());
    CloseAllTabs();
}

// Clear Breakpoints asks first: No changes nothing, Yes clears.
TEST_F(SharedMainWindowTest, ClearBreakpointsAsksFirst) {
    Press('4', {VK_CONTROL});
    Tab(0)->SetText("delete a");
    TakeLog();
    for (int answer : {IDNO, IDYES}) {
        prompter.answer = answer;
        Press(VK_F9, {VK_CONTROL, VK_SHIFT});
    }
    EXPECT_EQ(2u, prompter.messages.size());
    EXPECT_EQ("Do you want to clear all breakpoints?", prompter.messages.at(0));
    EXPECT_EQ(Expect({"ClearBreakpoints 4"}), TakeLog());
    CloseAllTabs();
}

// A file dropped on the window opens as a tab; only the first of several.
TEST_F(SharedMainWindowTest, ADroppedFileOpens) {
    TestFolder folder;
    const std::string first = folder.File("first.txt");
    const std::string second = folder.File("second.txt");
    WriteTestFile(first, "Q: 1");
    WriteTestFile(second, "Q: 2");
    // The drop as the shell hands it over: a DROPFILES block with the names.
    const std::string names = first + '\0' + second + '\0' + '\0';
    HGLOBAL drop = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, sizeof(DROPFILES) + names.size());
    ASSERT_NE(nullptr, drop);
    auto* header = static_cast<DROPFILES*>(GlobalLock(drop));
    header->pFiles = sizeof(DROPFILES);
    memcpy(reinterpret_cast<char*>(header) + sizeof(DROPFILES), names.data(), names.size());
    GlobalUnlock(drop);
    dialog->PostMessage(WM_DROPFILES, reinterpret_cast<WPARAM>(drop));
    Settle();
    ASSERT_EQ(1u, dialog->Tabs().Tabs().size());
    EXPECT_EQ("first.txt", Caption(0));
    CloseAllTabs();
}

// A resize draws again, whole, every child that the layout moved: the
// bottom edge's panes and the Evaluate button took the picture of their old
// place along (an editor's text that had grown over it) and were never drawn.
TEST_F(SharedMainWindowTest, AResizeDrawsWhatItMovedWhole) {
    Press('1', {VK_CONTROL});
    for (const char c : std::string("QWERTY"))
        Press(static_cast<UINT>(c));
    const int moved[] = {IDC_EVALUATE, IDC_LINE_PANE, IDC_COLUMN_PANE, IDC_STATUS_PANE};
    auto whollyInvalid = [](HWND window) {
        CRect client;
        ::GetClientRect(window, reinterpret_cast<RECT*>(&client));
        HRGN update = ::CreateRectRgn(0, 0, 0, 0);
        ::GetUpdateRgn(window, update, FALSE);
        HRGN whole = ::CreateRectRgn(client.left, client.top, client.right, client.bottom);
        const bool equal = ::EqualRgn(update, whole) != FALSE;
        ::DeleteObject(update);
        ::DeleteObject(whole);
        return equal;
    };
    CRect start;
    dialog->GetWindowRect(&start);
    // Larger, then smaller again; between the two, everything is drawn.
    for (const CSize size : {CSize(start.Width() + 300, start.Height() + 200), CSize(start.Width(), start.Height())}) {
        SCOPED_TRACE(size.cx);
        Settle();
        dialog->UpdateWindow();
        dialog->SetWindowPos(nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER);
        // Before any painting: what moved waits to be drawn whole.
        for (int id : moved)
            EXPECT_TRUE(whollyInvalid(dialog->GetDlgItem(id)->GetSafeHwnd())) << "child " << id;
    }
    Settle();
    CloseAllTabs();
}
