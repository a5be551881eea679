// The main window's document commands and the document named at start-up,
// with fake tabs and a prompter that answers for the user.
#include "MainWindowTestSupport.h"

#include "foundation/tests/TestFolder.h"

namespace {
void NoCrypto(bool) {}
} // namespace

// A document named at start-up opens in place of the start-up mode; one that
// cannot be read is reported, and the start-up mode runs then.
TEST_F(MainWindowTest, TheDocumentNamedAtStartUpOpensOrTheStartUpModeRuns) {
    TestFolder folder;
    const std::string question = folder.File("plain.txt");
    WriteTestFile(question, "Q: 1\r\n");
    SetProfileInt("Startup", 1);
    SetProfileInt("ViewType", 2);
    OpenDialog(NoCrypto, question.c_str());
    ASSERT_EQ(1u, dialog->Tabs().Tabs().size());
    EXPECT_EQ(TabKind::QuestionAndAnswer, Tab(0)->Kind());
    EXPECT_EQ("plain.txt", Caption(0));
    CString text;
    Tab(0)->GetText(text);
    EXPECT_STREQ("Q: 1\r\n", text);
    EXPECT_TRUE(prompter.messages.empty());
    CloseDialog();
    EXPECT_EQ(1u, ProfileInt("ViewType")) << "the kind of the tab selected at the end";

    SetProfileInt("ViewType", 2);
    OpenDialog(NoCrypto, folder.File("missing.jinter").c_str());
    ASSERT_EQ(1u, prompter.messages.size());
    EXPECT_NE(std::string::npos, prompter.messages[0].find("missing.jinter"));
    ASSERT_EQ(1u, dialog->Tabs().Tabs().size());
    EXPECT_EQ(TabKind::SingleClause, Tab(0)->Kind()) << "the remembered kind";
    EXPECT_EQ("Edit 1", Caption(0));
}

class DocumentCommandsTest : public SharedMainWindowTest {
protected:
    TestFolder folder;
};

// Ctrl+S on a tab without a path asks for a name; a name without a dot gets
// ".jinter", and the tab is captioned with the file's name.
TEST_F(DocumentCommandsTest, SavingANewTabAsksForANameAndAddsTheExtension) {
    Press('1', {VK_CONTROL});
    Tab(0)->editor.SetFocus();
    Press('Q', {VK_SHIFT});
    EXPECT_EQ(EditCaption(0) + "*", Caption(0));
    prompter.paths = {folder.File("kept")};
    Press('S', {VK_CONTROL});
    ASSERT_EQ(1u, prompter.titles.size());
    EXPECT_EQ("Save \"" + EditCaption(0) + "\" As", prompter.titles[0]);
    EXPECT_EQ(
        "<?xml version=\"1.0\"?>\r\n<SarnicDebuggerFile>\r\n\t<JinterView>Q</JinterView>\r\n</SarnicDebuggerFile>",
        ReadTestFile(folder.File("kept.jinter")));
    EXPECT_EQ("kept.jinter", Caption(0));
    EXPECT_EQ("kept.jinter - Sarnic Debugger", Title());
    EXPECT_FALSE(Tab(0)->IsModified());
    // Saving again writes to the same path without asking.
    Press('R', {VK_SHIFT});
    Press('S', {VK_CONTROL});
    EXPECT_EQ(1u, prompter.titles.size());
    EXPECT_EQ(
        "<?xml version=\"1.0\"?>\r\n<SarnicDebuggerFile>\r\n\t<JinterView>QR</JinterView>\r\n</SarnicDebuggerFile>",
        ReadTestFile(folder.File("kept.jinter")));
    EXPECT_EQ("kept.jinter", Caption(0));
}

// F12 onto a read-only file: the error names the file, the file stays, and
// the tab stays modified and unbound.
TEST_F(DocumentCommandsTest, SaveAsOntoAReadOnlyFileFailsAndKeepsTheFile) {
    const std::string target = folder.File("locked.jinter");
    WriteTestFile(target, "kept as it was");
    SetFileAttributesA(target.c_str(), FILE_ATTRIBUTE_READONLY);
    Press('1', {VK_CONTROL});
    Tab(0)->editor.SetFocus();
    Press('Q', {VK_SHIFT});
    prompter.paths = {target};
    Press(VK_F12);
    SetFileAttributesA(target.c_str(), FILE_ATTRIBUTE_NORMAL);
    EXPECT_EQ("kept as it was", ReadTestFile(target));
    ASSERT_EQ(1u, prompter.messages.size());
    EXPECT_NE(std::string::npos, prompter.messages[0].find("locked.jinter"));
    EXPECT_FALSE(Tab(0)->HasPath());
    EXPECT_EQ(EditCaption(0) + "*", Caption(0));
}

// Ctrl+O opens the chosen file as a tab named after it; a document file of
// two tabs opens both.
TEST_F(DocumentCommandsTest, CtrlOOpensTheChosenFile) {
    const std::string document = folder.File("two.jinter");
    WriteTestFile(document, "<?xml version=\"1.0\"?>\r\n<SarnicDebuggerFile>\r\n\t<Actions>dos dir</Actions>\r\n"
                            "\t<SingleClause"
                            "View>1 &amp; 2</SingleClauseView>\r\n</SarnicDebuggerFile>");
    prompter.paths = {document};
    Press('O', {VK_CONTROL});
    ASSERT_EQ(2u, dialog->Tabs().Tabs().size());
    EXPECT_EQ(TabKind::Action, Tab(0)->Kind());
    EXPECT_EQ(TabKind::SingleClause, Tab(1)->Kind());
    EXPECT_EQ("two.jinter", Caption(1));
    CString text;
    Tab(1)->GetText(text);
    EXPECT_STREQ("1 & 2", text);
    EXPECT_EQ(folder.Path().ToStdString(), std::string(dialog->LastDocumentFolder()));
    EXPECT_EQ("Open", prompter.titles.at(0));
}

// Escape on a modified tab answered Yes saves it through the file dialog,
// then the window closes.
TEST_F(DocumentCommandsTest, EscapeWithYesSavesThenCloses) {
    Press('1', {VK_CONTROL});
    Tab(0)->editor.SetFocus();
    Press('Q', {VK_SHIFT});
    prompter.answer = IDYES;
    prompter.paths = {folder.File("on close.jinter")};
    Press(VK_ESCAPE);
    EXPECT_NE("<missing>", ReadTestFile(folder.File("on close.jinter")));
    EXPECT_FALSE(dialog->IsWindowVisible());
}

// A file name outside ASCII captions its tab as it is in the code page of
// the window's text, and the title follows.
TEST_F(DocumentCommandsTest, ACaptionKeepsTheFileNameAsItIs) {
    const std::string name = "caf\xe9.txt";
    WriteTestFile(folder.File(name.c_str()), "Q: 1");
    prompter.paths = {folder.File(name.c_str())};
    Press('O', {VK_CONTROL});
    ASSERT_EQ(1u, dialog->Tabs().Tabs().size());
    EXPECT_EQ(name, Caption(0));
    EXPECT_EQ(name + " - Sarnic Debugger", Title());
}
