// Keys pressed while a box or dialog is up over the main window act on that
// box alone: the main window's accelerators never reach the window behind
// it, and the tab that a question was about is the one that closes.
#include "MainWindowTestSupport.h"

#include "debugger/preferences/PreferencesDialogResources.h"

#include "editors/controls/SyntaxColorizationPreferenceDialogResources.h"

namespace {

// The keys of the main window that change the selection, add a tab or
// evaluate.
const std::vector<std::vector<UINT>> MainWindowKeys = {
    {VK_CONTROL, VK_TAB}, {VK_CONTROL, VK_SHIFT, VK_TAB}, {VK_F5}, {VK_CONTROL, '1'}, {VK_CONTROL, 'N'},
};

// Runs the command with the system's file dialogs (and boxes).
void WithSystemFileDialogs(MainWindowTest& test, const std::function<void()>& command) {
    test.prompter.realBoxes = true;
    command();
    test.prompter.realBoxes = false;
}

// In a dialog, Ctrl+W too: it would close the tab behind.
std::vector<std::vector<UINT>> DialogKeys() {
    std::vector<std::vector<UINT>> keys = MainWindowKeys;
    keys.push_back({VK_CONTROL, 'W'});
    return keys;
}

} // namespace

class BoxKeysTest : public SharedMainWindowTest {
protected:
    // Three question tabs, the middle one selected.
    void OpenThreeTabs() {
        for (int i = 0; i < 3; ++i)
            Press('1', {VK_CONTROL});
        dialog->Tabs().SetCurrentPage(1, true);
        Settle();
        TakeLog();
    }
    void ExpectMainWindowUntouched(const std::vector<FakeTab*>& before, int selection) {
        std::vector<FakeTab*> after;
        for (size_t i = 0; i < dialog->Tabs().Tabs().size(); ++i)
            after.push_back(Tab(i));
        EXPECT_EQ(before, after) << "no tab added or closed";
        EXPECT_EQ(selection, dialog->Tabs().GetCurSel());
        for (const std::string& call : TakeLog())
            EXPECT_EQ(std::string::npos, call.find("Evaluate")) << call;
    }
};

// Ctrl+W's "Save changes?" box: the keys stay in the box, and No closes the
// tab that was asked about.
TEST_F(BoxKeysTest, TheSaveQuestionKeepsTheKeysAndClosesTheTabItAskedAbout) {
    OpenThreeTabs();
    FakeTab* asked = Tab(1);
    asked->editor.SetFocus();
    Press('X');
    const std::vector<FakeTab*> kept = {Tab(0), Tab(2)};
    prompter.realBoxes = true;
    BoxScript::Run(dialog->GetSafeHwnd(), {BoxScript::Keys(MainWindowKeys), BoxScript::Wait(), BoxScript::Answer(IDNO)},
                   [&] { Press('W', {VK_CONTROL}); });
    prompter.realBoxes = false;
    ASSERT_EQ(1u, prompter.messages.size());
    EXPECT_EQ("Save changes to \"" + EditCaption(1) + "\"?", prompter.messages[0]);
    ASSERT_EQ(2u, dialog->Tabs().Tabs().size());
    EXPECT_EQ(kept[0], Tab(0));
    EXPECT_EQ(kept[1], Tab(1)) << "the tab asked about closed, not the one selected meanwhile";
    for (const std::string& call : TakeLog())
        EXPECT_EQ(std::string::npos, call.find("Evaluate")) << call;
    CloseAllTabs();
}

// Escape's questions: the keys stay in the box, Cancel keeps the window and
// every tab.
TEST_F(BoxKeysTest, TheClosingQuestionsKeepTheKeys) {
    OpenThreeTabs();
    for (int index : {0, 2}) {
        Tab(static_cast<size_t>(index))->editor.SetFocus();
        Press('X');
    }
    dialog->Tabs().SetCurrentPage(1, true);
    Settle();
    const std::vector<FakeTab*> before = {Tab(0), Tab(1), Tab(2)};
    prompter.realBoxes = true;
    BoxScript::Run(dialog->GetSafeHwnd(),
                   {BoxScript::Keys(MainWindowKeys), BoxScript::Wait(), BoxScript::Answer(IDNO),
                    BoxScript::Keys(MainWindowKeys), BoxScript::Wait(), BoxScript::Answer(IDCANCEL)},
                   [&] { Press(VK_ESCAPE); });
    prompter.realBoxes = false;
    EXPECT_EQ(2u, prompter.messages.size());
    EXPECT_TRUE(dialog->IsWindowVisible());
    ExpectMainWindowUntouched(before, 1);
    CloseAllTabs();
}

// The program's dialogs: the keys of the main window pressed in each act on
// the dialog alone.
TEST_F(BoxKeysTest, TheDialogsKeepTheKeys) {
    struct Row {
        const char* dialog;
        std::function<void(MainWindowTest&)> open;
        std::vector<BoxScript::Step> steps;
    };
    const Row rows[] = {
        {"find",
         [](MainWindowTest& t) { t.Press('F', {VK_CONTROL}); },
         {BoxScript::Keys(MainWindowKeys), BoxScript::Wait(), BoxScript::Keys({{VK_CONTROL, VK_RETURN}}),
          BoxScript::Wait(), BoxScript::Answer(IDCANCEL)}},
        {"welcome",
         [](MainWindowTest& t) { t.Press('N', {VK_CONTROL}); },
         {BoxScript::Keys(MainWindowKeys), BoxScript::Wait(), BoxScript::Answer(IDCANCEL)}},
        {"about",
         [](MainWindowTest& t) { t.dialog->SendMessage(WM_COMMAND, ID_APP_ABOUT); },
         {BoxScript::Keys(MainWindowKeys), BoxScript::Wait(), BoxScript::Answer(IDCANCEL)}},
        {"preferences",
         [](MainWindowTest& t) { t.dialog->SendMessage(WM_COMMAND, ID_PREFERENCES); },
         {BoxScript::Keys(MainWindowKeys), BoxScript::Wait(), BoxScript::Answer(IDCANCEL)}},
        {"open file",
         [](MainWindowTest& t) { WithSystemFileDialogs(t, [&] { t.Press('O', {VK_CONTROL}); }); },
         {BoxScript::Wait(), BoxScript::Keys(DialogKeys()), BoxScript::Wait(), BoxScript::Answer(IDCANCEL)}},
        {"save as",
         [](MainWindowTest& t) {
             WithSystemFileDialogs(t, [&] { t.dialog->SendMessage(WM_COMMAND, ID_FILE_SAVE_AS); });
         },
         {BoxScript::Wait(), BoxScript::Keys(DialogKeys()), BoxScript::Wait(), BoxScript::Answer(IDCANCEL)}},
        {"colours",
         [](MainWindowTest& t) { t.dialog->SendMessage(WM_COMMAND, ID_PREFERENCES); },
         // A face of the scheme that the system lacks is named in a box
         // first.
         {BoxScript::ClickControl(IDC_COLORIZATION_PREFERENCES), BoxScript::Wait(),
          BoxScript::AnswerAnyBoxBut(IDC_COLORIZATION_FONT_SIZE), BoxScript::Wait(), BoxScript::Keys(MainWindowKeys),
          BoxScript::Wait(), BoxScript::Answer(IDCANCEL), BoxScript::Wait(), BoxScript::Answer(IDCANCEL)}},
    };
    OpenThreeTabs();
    const std::vector<FakeTab*> before = {Tab(0), Tab(1), Tab(2)};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.dialog);
        Tab(1)->editor.SetFocus();
        BoxScript::Run(dialog->GetSafeHwnd(), row.steps, [&] { row.open(*this); });
        Settle();
        ExpectMainWindowUntouched(before, 1);
        // The main window takes its keys again once the dialog is gone.
        EXPECT_TRUE(dialog->IsWindowEnabled());
    }
    EXPECT_EQ((std::vector<std::string>{"Open", "Save \"" + EditCaption(1) + "\" As"}), prompter.titles)
        << "the file dialogs ran";
    Press(VK_TAB, {VK_CONTROL});
    EXPECT_EQ(2, dialog->Tabs().GetCurSel()) << "the keys reach the main window again";
    CloseAllTabs();
}
