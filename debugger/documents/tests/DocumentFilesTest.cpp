#include "debugger/documents/DocumentFiles.h"

#include "debugger/documents/DocumentFormat.h"
#include "debugger/documents/tests/FakeTabs.h"
#include "foundation/tests/TestFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace {

std::string Golden(const char* name) {
    std::ifstream file(std::string(KVE_DOCUMENT_GOLDEN_DIR) + "/" + name, std::ios::binary);
    EXPECT_TRUE(file.good()) << name;
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// Two megabytes of questions, more than one read block holds many times and
// less than a tab holds.
std::string LargeQuestions() {
    std::string text;
    for (int i = 0; text.size() < 2 * 1024 * 1024; ++i)
        text += "Q: " + std::to_string(i) + " + 1\r\n";
    return text;
}

std::string CurrentFolder() {
    char folder[MAX_PATH];
    GetCurrentDirectoryA(MAX_PATH, folder);
    return folder;
}

// Each case works in a folder of its own that is also the current folder, so
// that names without a folder part are tried as a user types them.
class DocumentFiles : public ::testing::Test {
protected:
    DocumentFiles() : current(folder.Path()), saver(tabs, prompter) { saver.SetOwner(nullptr); }

    bool Open(const std::string& path) { return OpenDocument(nullptr, tabs, CString(path), prompter); }

    TestFolder folder;
    ScopedCurrentFolder current;
    FakeTabs tabs;
    FakePrompter prompter;
    DocumentSaver saver;
};

TEST_F(DocumentFiles, PlainFilesOpenAsOneQuestionTab) {
    struct Case {
        const char* name;
        std::string content;
        std::string text;
    } cases[] = {
        {"questions.txt", "Q: 1\r\nA: 1\r\n", "Q: 1\r\nA: 1\r\n"},
        {"empty.jinter", "", ""},
        // After a byte-order mark, the text is the content decoded.
        {"bom.txt", Golden("bom-question.txt"), "<?xml version=\"1.0\"?>\r\nQ: 1"},
        {"upper", "<?XML version=\"1.0\"?><R><JinterView>x</JinterView></R>",
         "<?XML version=\"1.0\"?><R><JinterView>x</JinterView></R>"},
        {"large.txt", LargeQuestions(), LargeQuestions()},
    };
    for (const Case& c : cases) {
        FakeTabs opened;
        WriteTestFile(c.name, c.content);
        ASSERT_TRUE(OpenDocument(nullptr, opened, CString(c.name), prompter)) << c.name;
        ASSERT_EQ(1u, opened.views.size());
        EXPECT_EQ(TabKind::QuestionAndAnswer, opened.View(0).Kind());
        EXPECT_TRUE(c.text == opened.View(0).text) << c.name;
        EXPECT_EQ(c.name, opened.captions[0]);
        EXPECT_TRUE(opened.selected[0]);
        EXPECT_TRUE(opened.View(0).HasPath());
        EXPECT_STREQ(c.name, opened.View(0).Path());
    }
    EXPECT_TRUE(prompter.messages.empty());
}

TEST_F(DocumentFiles, ADocumentOpensItsTabsAndBindsThemAll) {
    std::string path = folder.File("two-tabs.jinter");
    WriteTestFile(path, Golden("two-tabs.jinter"));
    ASSERT_TRUE(Open(path));
    ASSERT_EQ(2u, tabs.views.size());
    EXPECT_EQ(TabKind::SingleClause, tabs.View(0).Kind());
    EXPECT_EQ("1 + 1", tabs.View(0).text);
    EXPECT_EQ(TabKind::QuestionAndAnswer, tabs.View(1).Kind());
    EXPECT_EQ("Q: 2", tabs.View(1).text);
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_EQ("two-tabs.jinter", tabs.captions[i]);
        EXPECT_TRUE(tabs.View(i).HasPath());
        EXPECT_STREQ(path.c_str(), tabs.View(i).Path());
    }
    EXPECT_NE(nullptr, tabs.View(0).Document());
    EXPECT_EQ(tabs.View(0).Document(), tabs.View(1).Document());
}

// Saving any tab of a document of several tabs writes every tab of it, each
// open one with its text, a closed one as it was read; the saved tabs lose
// their modified marks. Saving one as another file takes it out of the
// document. (This replaces the rule that only the first tab was bound and
// saving it wrote that tab alone, which dropped the others from the file.)
TEST_F(DocumentFiles, SavingATabOfADocumentWritesEveryTab) {
    const std::vector<DocumentTab> three = {{2, "1 + 1"}, {1, "Q: 2 & 3"}, {4, "delete \"a\""}};
    struct Case {
        const char* name;
        size_t tabCount;
        std::vector<size_t> closed;
        size_t modified;
        std::string text;
        size_t saved;
        std::vector<DocumentTab> expected;
    } cases[] = {
        {"two, second modified", 2, {}, 1, "Q: <4>", 1, {{2, "1 + 1"}, {1, "Q: <4>"}}},
        {"two, first modified, saved from the second", 2, {}, 0, "2 + 2", 1, {{2, "2 + 2"}, {1, "Q: 2 & 3"}}},
        {"three, one closed, one modified",
         3,
         {1},
         1,
         "copy \xe9 b",
         0,
         {{2, "1 + 1"}, {1, "Q: 2 & 3"}, {4, "copy \xe9 b"}}},
        {"three, first closed", 3, {0}, 1, "Q: x", 0, {{2, "1 + 1"}, {1, "Q: 2 & 3"}, {4, "Q: x"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        tabs.views.clear();
        tabs.captions.clear();
        tabs.selected.clear();
        const std::string path = folder.File("doc.jinter");
        const std::vector<DocumentTab> written(three.begin(), three.begin() + static_cast<std::ptrdiff_t>(c.tabCount));
        WriteTestFile(path, BuildDocumentText(written));
        ASSERT_TRUE(Open(path));
        // The modified index counts the tabs left open.
        for (size_t index : c.closed)
            tabs.Close(index);
        tabs.Modify(c.modified, c.text);
        ASSERT_TRUE(saver.SaveTab(&tabs.View(c.saved)));
        EXPECT_EQ(BuildDocumentText(c.expected), ReadTestFile(path));
        for (size_t i = 0; i < tabs.views.size(); ++i) {
            EXPECT_FALSE(tabs.View(i).IsModified()) << i;
            EXPECT_EQ("doc.jinter", tabs.captions[i]) << i;
        }
    }
    EXPECT_TRUE(prompter.messages.empty());

    // Save As takes a tab out of its document: it writes that tab alone, and
    // the document keeps the tab's element as last saved.
    tabs.Modify(0, "9 + 9");
    prompter.chosenFiles.push_back(folder.File("alone"));
    ASSERT_TRUE(saver.SaveTabAs(&tabs.View(0)));
    EXPECT_EQ(BuildDocumentText(1, "9 + 9"), ReadTestFile(folder.File("alone.jinter")));
    tabs.Modify(1, "Q: y");
    ASSERT_TRUE(saver.SaveTab(&tabs.View(1)));
    EXPECT_EQ(BuildDocumentText({{2, "1 + 1"}, {1, "Q: 2 & 3"}, {4, "Q: y"}}), ReadTestFile(folder.File("doc.jinter")));
}

TEST_F(DocumentFiles, FilesThatCannotBeOpenedSayWhyAndOpenNothing) {
    WriteTestFile("cut.jinter", Golden("escapes.jinter").substr(0, 60));
    WriteTestFile("none.jinter", "<?xml version=\"1.0\"?>\r\n<SarnicDebuggerFile>\r\n</SarnicDebuggerFile>");
    WriteTestFile("notxml.jinter", "<?xml but nothing else");
    WriteTestFile("zero.txt", std::string("Q: 1\0Q: 2", 9));
    WriteTestFile("utf16.txt", std::string("\xFF\xFEQ\0\0\0", 6));
    WriteTestFile("entity-zero.jinter",
                  "<?xml version=\"1.0\"?>\r\n<SarnicDebuggerFile>\r\n\t<JinterView>Q: 1</JinterView>\r\n"
                  "\t<Actions>a&#x0;b</Actions>\r\n</SarnicDebuggerFile>");
    MakeTestFolder(folder / "folder.jinter");
    // One byte more than a tab holds, as questions and as a document.
    WriteTestFile("huge.txt", std::string(2500001, 'Q'));
    WriteTestFile("huge.jinter", BuildDocumentText(1, std::string(2500000, 'Q')));
    const std::string tooLarge = " bytes, more than the 2,500,000 characters that a tab can hold, and was not opened. "
                                 "Answer a file of that size with \"SarnicDebugger /e\", which writes its answers to "
                                 "a file.";
    struct Case {
        const char* path;
        std::string text;
    } cases[] = {
        {"missing.jinter", "Error opening file \"missing.jinter\" for reading"},
        {"", "Error opening file \"\" for reading"},
        {"nofolder\\a.jinter", "Error opening file \"nofolder\\a.jinter\" for reading"},
        {"folder.jinter", "Error opening file \"folder.jinter\" for reading"},
        {"cut.jinter", "The file \"cut.jinter\" is not a well-formed document file."},
        {"notxml.jinter", "The file \"notxml.jinter\" is not a well-formed document file."},
        {"none.jinter", "The file \"none.jinter\" holds no tab that can be opened."},
        {"zero.txt", "The file \"zero.txt\" holds bytes that a question tab cannot show."},
        {"utf16.txt", "The file \"utf16.txt\" holds bytes that a question tab cannot show."},
        {"entity-zero.jinter",
         "The file \"entity-zero.jinter\" holds a NUL character (\"&#x0;\"), which a tab cannot show."},
        {"huge.txt", "The file \"huge.txt\" is 2,500,001" + tooLarge},
    };
    for (const Case& c : cases) {
        prompter.messages.clear();
        EXPECT_FALSE(Open(c.path)) << c.path;
        ASSERT_EQ(1u, prompter.messages.size()) << c.path;
        EXPECT_EQ(c.text, prompter.messages[0].text);
        EXPECT_EQ("Error Loading File", prompter.messages[0].caption);
        EXPECT_EQ(static_cast<UINT>(MB_ICONERROR), prompter.messages[0].flags);
    }
    prompter.messages.clear();
    EXPECT_FALSE(Open("huge.jinter"));
    ASSERT_EQ(1u, prompter.messages.size());
    const std::string& said = prompter.messages[0].text;
    EXPECT_EQ(0u, said.find("The file \"huge.jinter\" is 2,500,")) << said;
    EXPECT_EQ(said.size() - tooLarge.size(), said.find(tooLarge)) << said;
    EXPECT_TRUE(tabs.views.empty());
}

TEST_F(DocumentFiles, ATabThatCannotBeMadeFailsTheOpen) {
    WriteTestFile("plain.txt", "Q: 1");
    WriteTestFile("doc.jinter", Golden("action.jinter"));
    tabs.failAdding = true;
    for (const char* name : {"plain.txt", "doc.jinter"}) {
        prompter.messages.clear();
        EXPECT_FALSE(Open(name)) << name;
        ASSERT_EQ(1u, prompter.messages.size());
        EXPECT_EQ("The file \"" + std::string(name) + "\": no tab could be opened.", prompter.messages[0].text);
    }
}

TEST_F(DocumentFiles, OpenThenSaveWritesTheSameBytes) {
    for (const char* name : {"escapes.jinter", "action.jinter", "empty-breakdown.jinter"}) {
        FakeTabs opened;
        DocumentSaver openedSaver(opened, prompter);
        WriteTestFile(name, Golden(name));
        ASSERT_TRUE(OpenDocument(nullptr, opened, CString(name), prompter));
        WriteTestFile(name, "something else");
        ASSERT_TRUE(openedSaver.SaveTab(&opened.View(0))) << name;
        EXPECT_EQ(Golden(name), ReadTestFile(name)) << name;
        EXPECT_TRUE(opened.View(0).IsSaved());
    }
    EXPECT_TRUE(prompter.messages.empty());
    // Nothing but the documents is left in the folder.
    EXPECT_EQ(3u, folder.Names().size());
}

TEST_F(DocumentFiles, SaveClearsTheModifiedMarkAndKeepsTheCaption) {
    WriteTestFile("doc.jinter", Golden("action.jinter"));
    ASSERT_TRUE(Open("doc.jinter"));
    tabs.Modify(0, "new <text>");
    ASSERT_EQ("doc.jinter*", tabs.captions[0]);
    ASSERT_TRUE(saver.SaveTab(&tabs.View(0)));
    EXPECT_EQ("doc.jinter", tabs.captions[0]);
    EXPECT_FALSE(tabs.View(0).HasModifiedMark());
    EXPECT_FALSE(tabs.View(0).IsModified());
    EXPECT_EQ(BuildDocumentText(4, "new <text>"), ReadTestFile("doc.jinter"));
    EXPECT_TRUE(prompter.dialogs.empty());
}

TEST_F(DocumentFiles, SavingUnderAnotherExtensionAsksFirst) {
    WriteTestFile("plain.txt", "Q: 1");
    ASSERT_TRUE(Open("plain.txt"));
    tabs.Modify(0, "Q: 2");

    // No goes to the save-as dialog; cancelling it saves nothing.
    prompter.answers.push_back(IDNO);
    EXPECT_FALSE(saver.SaveTab(&tabs.View(0)));
    ASSERT_EQ(1u, prompter.messages.size());
    EXPECT_EQ("This file will be saved in xml format, do you want to continue?", prompter.messages[0].text);
    EXPECT_EQ("Confirm File Save", prompter.messages[0].caption);
    EXPECT_EQ(static_cast<UINT>(MB_YESNO), prompter.messages[0].flags);
    EXPECT_EQ(1u, prompter.dialogs.size());
    EXPECT_EQ("Q: 1", ReadTestFile("plain.txt"));
    EXPECT_EQ("plain.txt*", tabs.captions[0]);

    // Yes writes the document format into the file of the other extension.
    prompter.answers.push_back(IDYES);
    EXPECT_TRUE(saver.SaveTab(&tabs.View(0)));
    EXPECT_EQ(BuildDocumentText(1, "Q: 2"), ReadTestFile("plain.txt"));
    EXPECT_EQ("plain.txt", tabs.captions[0]);
    EXPECT_EQ(1u, prompter.dialogs.size());
}

TEST_F(DocumentFiles, NamesWithoutADotOrWithTheDocumentExtensionAreNotAsked) {
    for (const char* name : {"nodot", "doc.jinter"}) {
        FakeTabs opened;
        DocumentSaver openedSaver(opened, prompter);
        WriteTestFile(name, "Q: 1");
        ASSERT_TRUE(OpenDocument(nullptr, opened, CString(name), prompter));
        ASSERT_TRUE(openedSaver.SaveTab(&opened.View(0)));
        EXPECT_EQ(BuildDocumentText(1, "Q: 1"), ReadTestFile(name));
    }
    // ".Jinter" is another extension: names are compared with case.
    WriteTestFile("upper.Jinter", "Q: 1");
    ASSERT_TRUE(Open("upper.Jinter"));
    prompter.answers.push_back(IDYES);
    ASSERT_TRUE(saver.SaveTab(&tabs.View(0)));
    EXPECT_EQ(1u, prompter.messages.size());
}

TEST_F(DocumentFiles, SaveAsNamesTheFileAndTheTab) {
    struct Case {
        std::string chosen;
        std::string written;
        std::string caption;
    } cases[] = {
        {"first", "first.jinter", "first.jinter"},
        {"second.txt", "second.txt", "second.txt"},
        {folder.File("third"), folder.File("third.jinter"), "third.jinter"},
        {"a.b\\plain", "a.b\\plain.jinter", "plain.jinter"},
    };
    MakeTestFolder(folder / "a.b");
    for (const Case& c : cases) {
        FakeTabs own;
        DocumentSaver ownSaver(own, prompter);
        CRelevanceView* tab = own.AddTab(TabKind::Action, "(action)", true);
        own.Modify(0, "wait x");
        prompter.chosenFiles.push_back(c.chosen);
        ASSERT_TRUE(ownSaver.SaveTabAs(tab)) << c.chosen;
        EXPECT_EQ(BuildDocumentText(4, "wait x"), ReadTestFile(c.written));
        EXPECT_EQ(c.caption, own.captions[0]);
        EXPECT_STREQ(c.written.c_str(), tab->Path());
        EXPECT_EQ("Save \"(action)\" As", prompter.dialogs.back().title);
    }
    EXPECT_TRUE(prompter.messages.empty());
}

TEST_F(DocumentFiles, TheSaveDialogIsAskedAsTheMainWindowNeedsIt) {
    CString lastFolder(folder.Path().CStr());
    saver.SetLastFolder(&lastFolder);
    CRelevanceView* tab = tabs.AddTab(TabKind::SingleClause, "(single clause)", true);
    std::string before = CurrentFolder();
    EXPECT_FALSE(saver.SaveTabAs(tab));
    ASSERT_EQ(1u, prompter.dialogs.size());
    const FakePrompter::FileDialog& dialog = prompter.dialogs[0];
    EXPECT_EQ(ChooseFileSave, dialog.mode);
    EXPECT_EQ("Save \"(single clause)\" As", dialog.title);
    EXPECT_EQ(lastFolder.Str(), dialog.initialFolder);
    EXPECT_EQ("Sarnic Debugger Files (*.jinter)|*.Jinter|All Files (*.*)|*.*|", dialog.filter);
    EXPECT_EQ(static_cast<DWORD>(OFN_OVERWRITEPROMPT | OFN_NOCHANGEDIR), dialog.flags);
    EXPECT_EQ(32768u, dialog.maxFile) << "room for the longest path the system names";
    EXPECT_EQ(before, CurrentFolder());
    EXPECT_FALSE(tab->HasPath());

    // An empty last folder is no initial folder; a tab not in the list is
    // saved under the plain title.
    lastFolder.Empty();
    FakeView stranger(TabKind::QuestionAndAnswer);
    EXPECT_FALSE(saver.SaveTabAs(&stranger));
    EXPECT_EQ("<none>", prompter.dialogs[1].initialFolder);
    EXPECT_EQ("Save As", prompter.dialogs[1].title);
}

TEST_F(DocumentFiles, OpenDialog) {
    CString path;
    prompter.chosenFiles.push_back("C:\\x\\doc.jinter");
    ASSERT_TRUE(ChooseFile(path, nullptr, "Open", DocumentFileFilter, "", ChooseFileOpen,
                           OFN_FILEMUSTEXIST | OFN_HIDEREADONLY, prompter));
    EXPECT_STREQ("C:\\x\\doc.jinter", path);
    EXPECT_EQ(ChooseFileOpen, prompter.dialogs[0].mode);
    EXPECT_EQ(static_cast<DWORD>(OFN_FILEMUSTEXIST | OFN_HIDEREADONLY | OFN_NOCHANGEDIR), prompter.dialogs[0].flags);
    EXPECT_EQ("<none>", prompter.dialogs[0].initialFolder);
    // Another mode shows nothing.
    EXPECT_FALSE(ChooseFile(path, nullptr, "Open", DocumentFileFilter, nullptr, 2, 0, prompter));
    EXPECT_EQ(1u, prompter.dialogs.size());
    EXPECT_STREQ("C:\\x\\doc.jinter", path);
}

TEST_F(DocumentFiles, FailedSavesLeaveTheFileAndSayWhere) {
    WriteTestFile("locked.jinter", "old bytes");
    SetTestReadOnly(folder / "locked.jinter", true);
    MakeTestFolder(folder / "folder.jinter");
    struct Case {
        const char* path;
    } cases[] = {{"locked.jinter"}, {"missing\\a.jinter"}, {"folder.jinter"}};
    for (const Case& c : cases) {
        FakeTabs own;
        DocumentSaver ownSaver(own, prompter);
        CRelevanceView* tab = own.AddTab(TabKind::QuestionAndAnswer, "x", true);
        SetDocumentPath(tab, c.path);
        own.Modify(0, "Q: new");
        prompter.messages.clear();
        EXPECT_FALSE(ownSaver.SaveTab(tab)) << c.path;
        ASSERT_EQ(1u, prompter.messages.size());
        EXPECT_EQ("Error opening file \"" + std::string(c.path) + "\" for writing", prompter.messages[0].text);
        EXPECT_EQ("Error Saving File", prompter.messages[0].caption);
        EXPECT_TRUE(tab->IsModified());
        EXPECT_TRUE(tab->HasModifiedMark());
        EXPECT_FALSE(tab->IsSaved());
        EXPECT_EQ("x*", own.captions[0]);
    }
    EXPECT_EQ("old bytes", ReadTestFile("locked.jinter"));
    SetTestReadOnly(folder / "locked.jinter", false);
    // No temporary file is left behind.
    EXPECT_EQ(2u, folder.Names().size());
}

TEST_F(DocumentFiles, AFailedSaveAsKeepsThePathTheTabHad) {
    WriteTestFile("doc.jinter", Golden("action.jinter"));
    WriteTestFile("locked.jinter", "old");
    SetTestReadOnly(folder / "locked.jinter", true);
    ASSERT_TRUE(Open("doc.jinter"));
    CRelevanceView* bound = &tabs.View(0);
    CRelevanceView* unbound = tabs.AddTab(TabKind::QuestionAndAnswer, "(jinter)", true);
    for (CRelevanceView* tab : {bound, unbound}) {
        prompter.chosenFiles.push_back("locked.jinter");
        EXPECT_FALSE(saver.SaveTabAs(tab));
    }
    EXPECT_TRUE(bound->HasPath());
    EXPECT_STREQ("doc.jinter", bound->Path());
    EXPECT_EQ("doc.jinter", tabs.captions[0]);
    EXPECT_FALSE(unbound->HasPath());
    EXPECT_TRUE(unbound->Path().IsEmpty());
    EXPECT_EQ("old", ReadTestFile("locked.jinter"));
    SetTestReadOnly(folder / "locked.jinter", false);
}

TEST_F(DocumentFiles, AskingToSaveAModifiedTab) {
    CRelevanceView* tab = tabs.AddTab(TabKind::QuestionAndAnswer, "questions.jinter", true);
    // Unmodified: no question.
    EXPECT_EQ(IDNO, saver.AskToSaveTab(tab));
    EXPECT_TRUE(prompter.messages.empty());
    tabs.Modify(0, "Q: 1");
    for (int answer : {IDYES, IDNO, IDCANCEL}) {
        prompter.answers.push_back(answer);
        EXPECT_EQ(answer, saver.AskToSaveTab(tab));
    }
    ASSERT_EQ(3u, prompter.messages.size());
    EXPECT_EQ("Save changes to \"questions.jinter\"?", prompter.messages[0].text);
    EXPECT_EQ("\"questions.jinter\" has been modified", prompter.messages[0].caption);
    EXPECT_EQ(static_cast<UINT>(MB_YESNOCANCEL), prompter.messages[0].flags);
    // A modified tab that is not in the list is not asked about.
    FakeView stranger(TabKind::QuestionAndAnswer);
    stranger.Edit("x");
    EXPECT_EQ(IDNO, saver.AskToSaveTab(&stranger));
    EXPECT_EQ(3u, prompter.messages.size());
}

TEST(DocumentPaths, FolderAndNameOfAPath) {
    struct Case {
        const char* path;
        const char* folder;
        const char* name;
    } cases[] = {
        {"C:\\work\\doc.jinter", "C:\\work", "doc.jinter"},
        {"doc.jinter", "<kept>", "doc.jinter"},
        {"a\\b\\", "a\\b", ""},
        {"\\\\server\\share\\x", "\\\\server\\share", "x"},
        {"", "<kept>", ""},
        {"C:/mixed/slash.txt", "<kept>", "C:/mixed/slash.txt"},
    };
    for (const Case& c : cases) {
        CString folder("<kept>");
        CString name("<kept>");
        FolderOfPath(folder, c.path);
        NameOfPath(name, c.path);
        EXPECT_STREQ(c.folder, folder) << c.path;
        EXPECT_STREQ(c.name, name) << c.path;
    }
}

} // namespace

// A question file after a byte-order mark with characters that the code
// page lacks opens modified, after a message that names the file and counts
// them; one whose characters all fit opens as it is, unmodified.
TEST_F(DocumentFiles, CharactersTheCodePageLacksAreCountedAndTheTabIsModified) {
    struct Case {
        const char* name;
        std::string content;
        const char* count;
    } cases[] = {
        {"utf8.txt", "\xEF\xBB\xBFQ: \xCE\xA9 + \xE4\xB8\xAD \xC3\xA9", "2 characters"},
        {"utf16.txt", std::string("\xFF\xFEQ\0:\0 \0\x3D\xD8\x00\xDE", 12), "1 character"},
        {"fits.txt", "\xEF\xBB\xBFQ: caf\xC3\xA9", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        tabs.views.clear();
        tabs.captions.clear();
        tabs.selected.clear();
        prompter.messages.clear();
        WriteTestFile(c.name, c.content);
        ASSERT_TRUE(Open(c.name));
        ASSERT_EQ(1u, tabs.views.size());
        if (!c.count) {
            EXPECT_TRUE(prompter.messages.empty());
            EXPECT_FALSE(tabs.View(0).IsModified());
            EXPECT_EQ("Q: caf\xe9", tabs.View(0).text);
            continue;
        }
        ASSERT_EQ(1u, prompter.messages.size());
        EXPECT_NE(std::string::npos, prompter.messages[0].text.find(std::string("\"") + c.name + "\""));
        EXPECT_NE(std::string::npos, prompter.messages[0].text.find(std::string("holds ") + c.count + " that"))
            << prompter.messages[0].text;
        EXPECT_TRUE(tabs.View(0).IsModified());
    }
}

// Save As with a path longer than the file functions take (three folders of
// 60 characters and a name of 280) is refused with a message that says why,
// and so is one the dialog had no room for; the tab keeps its state.
TEST_F(DocumentFiles, APathTooLongIsRefusedWithAMessage) {
    CRelevanceView* tab = tabs.AddTab(TabKind::SingleClause, "(single clause)", true);
    const std::string deep = folder.File((std::string(60, 'a') + "\\" + std::string(60, 'b') + "\\" +
                                          std::string(60, 'c') + "\\" + std::string(280, 'n'))
                                             .c_str());
    struct Case {
        std::string chosen;
        const char* said;
    } cases[] = {
        {deep, "characters; a file's path may have at most 259 here"},
        {std::string(40000, 'x'), "too long for this program"},
    };
    for (const Case& c : cases) {
        prompter.messages.clear();
        prompter.chosenFiles.push_back(c.chosen);
        EXPECT_FALSE(saver.SaveTabAs(tab));
        ASSERT_EQ(1u, prompter.messages.size());
        EXPECT_NE(std::string::npos, prompter.messages[0].text.find(c.said)) << prompter.messages[0].text;
        EXPECT_FALSE(tab->HasPath());
    }
}
