#include "debugger/tabs/clause/SingleClauseViewType.h"

#include "PaneWindow.h"
#include "ViewsTestSupport.h"

#include "enginehost/EngineLoader.h"
#include "enginehost/tests/EngineTesting.h"

#include "framework/CWinApp.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

// The application object of the tests: its profile lies under a test key of
// its own, removed afterwards.
class ProfileApp : public CWinApp {
public:
    ProfileApp() {
        InitializeForModule(GetModuleHandleA(nullptr));
        company = "KorvaneTests\\" + std::to_string(GetCurrentProcessId());
        SetRegistryKey(company.c_str());
    }
    ~ProfileApp() override {
        RegDeleteTreeA(HKEY_CURRENT_USER, ("Software\\" + company).c_str());
        RegDeleteKeyA(HKEY_CURRENT_USER, ("Software\\" + company).c_str());
    }
    std::string company;
};

std::string CellText(CListCtrl& list, int row, int column) {
    char text[256] = {};
    LVITEMA item = {};
    item.iSubItem = column;
    item.pszText = text;
    item.cchTextMax = sizeof text;
    list.SendMessage(LVM_GETITEMTEXTA, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
    return text;
}

std::vector<std::string> Row(CListCtrl& list, int row) {
    return {CellText(list, row, 0), CellText(list, row, 1), CellText(list, row, 2), CellText(list, row, 3)};
}

class SingleClauseTabTest : public ::testing::Test {
protected:
    void SetUp() override {
        RequireEngine();
        ASSERT_TRUE(BindEngineTypeApi(TestEnginePath()));
        window.splitter.ShowWindow(SW_HIDE);
        Open();
    }
    void TearDown() override {
        if (tab)
            tab->DestroyWindow();
        window.splitter.ShowWindow(SW_SHOW);
    }
    void Open() {
        tab = new CSingleClauseViewType;
        CRect client;
        window.frame.GetClientRect(&client);
        RECT area = {0, 0, client.right, client.bottom};
        ASSERT_TRUE(tab->Create(&window.frame, area));
        tab->ShowWindow(SW_SHOW);
        tab->Splitter().GetPane(0, 0)->SendMessage(WM_INITIALUPDATE);
        editor = tab->Editor();
        results = tab->ResultsView();
        tab->SetFocus();
        PumpMessages();
    }
    void Close() {
        tab->DestroyWindow();
        tab = nullptr;
    }
    std::string Output() { return results->OutputBox().GetText(true).GetString(); }

    ProfileApp application;
    PaneWindow& window = PaneWindow::Shared();
    CSingleClauseViewType* tab = nullptr;
    CRelevanceRichEditCtrl* editor = nullptr;
    CRelevanceResultsView* results = nullptr;
};

TEST_F(SingleClauseTabTest, IsAFrameOfTwoCaptionedPanes) {
    EXPECT_EQ(TabKind::SingleClause, tab->Kind());
    char name[64] = {};
    GetWindowTextA(tab->GetSafeHwnd(), name, sizeof name);
    EXPECT_STREQ("SingleRelevanceWindow", name);
    EXPECT_STREQ("Relevance", static_cast<CTitlePane*>(tab->Splitter().GetPane(0, 0))->GetCaption());
    EXPECT_STREQ("Output", static_cast<CTitlePane*>(tab->Splitter().GetPane(1, 0))->GetCaption());
    EXPECT_TRUE(editor->IsReady());
    EXPECT_TRUE(results->IsOutputShown());
    EXPECT_TRUE(results->OutputBox().GetStyle() & ES_READONLY);
    EXPECT_EQ(editor, tab->GetEditCtrl());
    EXPECT_EQ(editor->GetSafeHwnd(), ::GetFocus());
    // The output box is the edit target while it has the focus.
    results->OutputBox().SetFocus();
    EXPECT_EQ(&results->OutputBox(), tab->GetEditCtrl());
    // Half the frame's height by default.
    CRect client;
    tab->GetClientRect(&client);
    EXPECT_EQ(client.Height() / 2, tab->Splitter().GetRowHeight(0));
}

TEST_F(SingleClauseTabTest, EvaluatesTheClauseOrItsSelection) {
    PostText(editor->GetSafeHwnd(), "(1 + 2; 5)");
    PumpMessages();
    tab->Evaluate();
    EXPECT_EQ("3\n5\n", Output());
    editor->SetSel(1, 6);
    tab->SetShowTypes(true);
    tab->Evaluate();
    EXPECT_EQ("Current Selection Evaluates To:\n\n3\n\n\nEvaluates to singular object of type integer", Output());
    tab->SetShowTypes(false);
    tab->SetText("1 / 0");
    EXPECT_FALSE(tab->IsModified());
    tab->Evaluate();
    EXPECT_EQ(0u, Output().find("Error: ")) << Output();
}

TEST_F(SingleClauseTabTest, ListsTheSyntaxErrorsAndAClickSelectsOne) {
    tab->SetText("1 +\r\n(2 +");
    tab->Evaluate();
    ASSERT_FALSE(results->IsOutputShown());
    CListCtrl& list = results->ErrorList();
    ASSERT_TRUE(list.IsWindowVisible());
    ASSERT_GE(list.GetItemCount(), 1);
    for (int row = 0; row < list.GetItemCount(); ++row) {
        const std::vector<std::string> cells = Row(list, row);
        EXPECT_EQ("syntax error", cells[0]);
        EXPECT_FALSE(cells[1].empty());
        EXPECT_EQ("2", cells[2]) << cells[1];
    }
    // A click on the first row selects its text in the editor.
    RECT rowRect = {LVIR_BOUNDS, 0, 0, 0};
    list.SendMessage(LVM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&rowRect));
    SendClick(list.GetSafeHwnd(), POINT{rowRect.left + 20, (rowRect.top + rowRect.bottom) / 2});
    PumpMessages();
    long start = 0;
    long end = 0;
    editor->GetSel(start, end);
    ASSERT_FALSE(results->Ranges().empty());
    EXPECT_EQ(results->Ranges()[0].first, start);
    EXPECT_EQ(results->Ranges()[0].second, end);
    window.Showcase();
}

TEST_F(SingleClauseTabTest, ASelectionsErrorsArePlacedInTheWholeText) {
    tab->SetText("true and (1 +) and false");
    editor->SetSel(9, 14);
    tab->Evaluate();
    ASSERT_FALSE(results->IsOutputShown());
    ASSERT_GE(results->ErrorList().GetItemCount(), 1);
    for (const auto& range : results->Ranges()) {
        EXPECT_GE(range.first, 9);
        EXPECT_LE(range.second, 14);
    }
    const std::vector<std::string> cells = Row(results->ErrorList(), 0);
    EXPECT_EQ("1", cells[2]);
    EXPECT_EQ(0u, cells[3].find("(" + std::to_string(results->Ranges()[0].first + 1) + ", ")) << cells[3];
    // A new evaluation with output shows the output box again.
    editor->SetSel(0, 4);
    tab->Evaluate();
    EXPECT_TRUE(results->IsOutputShown());
    EXPECT_EQ("Current Selection Evaluates To:\n\nTrue\n", Output());
}

TEST_F(SingleClauseTabTest, OneLineAndIndentedFormsAreUndoableEdits) {
    tab->SetText("(1\r\n  +\r\n 2)");
    tab->RemoveLineBreaks();
    const std::string oneLine = editor->GetText(true).GetString();
    EXPECT_EQ(std::string::npos, oneLine.find('\n')) << oneLine;
    editor->Undo();
    EXPECT_EQ("(1\n  +\n 2)", std::string(editor->GetText(true).GetString()));
    tab->IndentText();
    EXPECT_NE(oneLine, std::string(editor->GetText(true).GetString()));
    editor->Undo();
    EXPECT_EQ("(1\n  +\n 2)", std::string(editor->GetText(true).GetString()));
}

TEST_F(SingleClauseTabTest, TheNextTabGetsThePaneSizeTheLastOneHad) {
    CRect pane;
    tab->Splitter().GetPane(0, 0)->GetWindowRect(&pane);
    // The user drags the bar down by 40 pixels.
    CRect bar;
    tab->Splitter().GetClientRect(&bar);
    const int barY = tab->Splitter().GetRowHeight(0) + CSplitterWnd::barHeight / 2;
    tab->Splitter().SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(100, barY));
    tab->Splitter().SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(100, barY + 40));
    tab->Splitter().SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(100, barY + 40));
    const int dragged = tab->Splitter().GetRowHeight(0);
    EXPECT_EQ(pane.Height() + 40, dragged);
    Close();
    EXPECT_EQ(static_cast<UINT>(dragged), application.GetProfileInt("", "SingleClauseCY", 0));
    Open();
    EXPECT_EQ(dragged, tab->Splitter().GetRowHeight(0));
    // And again: the size does not shrink from one tab to the next.
    Close();
    Open();
    EXPECT_EQ(dragged, tab->Splitter().GetRowHeight(0));
}

TEST_F(SingleClauseTabTest, TheErrorListKeepsItsColumnWidthsInTheProfile) {
    EXPECT_EQ(75, results->ErrorList().GetColumnWidth(0));
    EXPECT_EQ(200, results->ErrorList().GetColumnWidth(1));
    results->ErrorList().SetColumnWidth(1, 321);
    Close();
    EXPECT_EQ(321u, application.GetProfileInt("", "DescriptionSize", 0));
    Open();
    EXPECT_EQ(321, results->ErrorList().GetColumnWidth(1));
    EXPECT_EQ(100, results->ErrorList().GetColumnWidth(3));
}

} // namespace

namespace {

struct LargeClauseCase {
    const char* name;
    std::string clause;
    int errors;
};

TEST_F(SingleClauseTabTest, LargeAndDeepClausesAreAnsweredOrListed) {
    std::string sum = "1";
    // Kept small: the editor's colouring of one long line is slow under
    // Wine, and what is tested here is the tab's.
    for (int i = 0; i < 100; ++i)
        sum += " + 1";
    std::string deep(200, '(');
    deep += "1";
    deep += std::string(200, ')');
    const LargeClauseCase cases[] = {
        {"200 tokens", sum, 0},
        {"200 parentheses deep", deep, 0},
        {"three syntax errors", "(1 +) + (2 *) + (3 -)", 3},
        // Longer than a string constant may be.
        {"a string of 10,000 characters", "\"" + std::string(10000, 'x') + "\"", 1},
    };
    for (const LargeClauseCase& c : cases) {
        tab->SetText(c.clause.c_str());
        tab->Evaluate();
        EXPECT_EQ(c.errors == 0, results->IsOutputShown()) << c.name << ": " << Output();
        if (c.errors) {
            EXPECT_EQ(c.errors, results->ErrorList().GetItemCount()) << c.name;
        } else {
            EXPECT_FALSE(Output().empty()) << c.name;
            EXPECT_EQ(std::string::npos, Output().find("Error")) << c.name << ": " << Output();
        }
    }
}

} // namespace
