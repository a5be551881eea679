#include "jinter/JinterWindow.h"
#include "jinter/JinterProgram.h"

#include "JinterTestSupport.h"
#include "jinter/JinterResources.h"

#include <commctrl.h>
#include <richedit.h>

#include <gtest/gtest.h>

#include <memory>

namespace {

class JinterWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        window = std::make_unique<JinterWindow>(GetModuleHandleA(nullptr), services, prompter);
        ASSERT_TRUE(window->Create()) << "error " << GetLastError();
    }
    void TearDown() override {
        if (window->Window()) {
            SendMessageA(window->Editor(), EM_SETMODIFY, FALSE, 0);
            DestroyWindow(window->Window());
        }
        DrainMessages();
    }
    std::string Title() const {
        char text[MAX_PATH] = {};
        GetWindowTextA(window->Window(), text, sizeof text);
        return text;
    }
    std::string Text() const {
        std::string text;
        window->GetEditorText(text);
        return text;
    }
    void SetText(const char* text) {
        SetWindowTextA(window->Editor(), text);
        SendMessageA(window->Editor(), EM_SETMODIFY, FALSE, 0);
    }
    CHARRANGE Selection() const {
        CHARRANGE selection = {};
        SendMessageA(window->Editor(), EM_EXGETSEL, 0, reinterpret_cast<LPARAM>(&selection));
        return selection;
    }

    FakeServices services;
    FakePrompter prompter;
    std::unique_ptr<JinterWindow> window;
    TestFolder folder;
};

TEST_F(JinterWindowTest, CreatesTheWindowWithItsControlsAndResources) {
    char className[64] = {};
    GetClassNameA(window->Window(), className, sizeof className);
    EXPECT_STREQ("JinterWindowClassName", className);
    EXPECT_EQ("Untitled - jinter", Title());
    EXPECT_EQ(IDC_TOOLBAR, GetDlgCtrlID(window->Toolbar()));
    EXPECT_EQ(11, SendMessageA(window->Toolbar(), TB_BUTTONCOUNT, 0, 0));
    EXPECT_EQ(IDC_EDITOR, GetDlgCtrlID(window->Editor()));
    EXPECT_EQ(0x100000, SendMessageA(window->Editor(), EM_GETLIMITTEXT, 0, 0));

    HMENU menu = GetMenu(window->Window());
    char item[64] = {};
    GetMenuStringA(menu, ID_QUESTION_ANSWER, item, sizeof item, MF_BYCOMMAND);
    EXPECT_STREQ("&Question/Answer\tCtrl+A", item);
    GetMenuStringA(menu, 2, item, sizeof item, MF_BYPOSITION);
    EXPECT_STREQ("Settings", item);

    HACCEL table = LoadAcceleratorsA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDC_JINTER));
    ACCEL entries[32];
    int count = CopyAcceleratorTableA(table, entries, 32);
    EXPECT_EQ(19, count);
    bool stripKey = false;
    for (int index = 0; index < count; ++index)
        stripKey |=
            entries[index].cmd == ID_STRIP_ANSWERS && entries[index].key == 'Q' && (entries[index].fVirt & FCONTROL);
    EXPECT_TRUE(stripKey);
}

// The toolbar takes 11 images of 16 by 16 from one strip.
TEST_F(JinterWindowTest, TheToolbarStripHoldsElevenImages) {
    HBITMAP strip = LoadBitmapA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDB_TOOLBAR));
    ASSERT_NE(nullptr, strip);
    BITMAP info = {};
    GetObjectA(strip, sizeof info, &info);
    EXPECT_EQ(11 * 16, info.bmWidth);
    EXPECT_EQ(16, info.bmHeight);
    DeleteObject(strip);
}

TEST_F(JinterWindowTest, TooltipsComeFromTheStringTable) {
    struct TipCase {
        UINT id;
        const char* text;
    };
    const TipCase tips[] = {
        {ID_QUESTION_ANSWER, "Question/Answer"}, {ID_FILE_MAIL_FORM, "Mail Form"}, {ID_FILE_SAVE_AS, ""}};
    for (const TipCase& tip : tips) {
        TOOLTIPTEXTA request = {};
        request.hdr.code = TTN_NEEDTEXTA;
        request.hdr.idFrom = tip.id;
        lstrcpyA(request.szText, "stale");
        SendMessageA(window->Window(), WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&request));
        EXPECT_STREQ(tip.text, request.szText);
    }
}

TEST_F(JinterWindowTest, AboutBoxShowsTheVersion) {
    std::string version;
    prompter.dialog = [&](HINSTANCE instance, int resource, HWND owner, DLGPROC procedure, LPARAM parameter) {
        HWND dialog = CreateDialogParamA(instance, MAKEINTRESOURCEA(resource), owner, procedure, parameter);
        char text[64] = {};
        GetDlgItemTextA(dialog, IDC_VERSION, text, sizeof text);
        version = text;
        DestroyWindow(dialog);
        return static_cast<INT_PTR>(IDOK);
    };
    SendMessageA(window->Window(), WM_COMMAND, IDM_ABOUT, 0);
    EXPECT_EQ("8.0.584.0", version);
}

TEST_F(JinterWindowTest, SettingsTogglesShowAsCheckMarks) {
    SendMessageA(window->Window(), WM_COMMAND, ID_POST_ERRORS, 0);
    SendMessageA(window->Window(), WM_COMMAND, ID_POST_TYPES, 0);
    HMENU settings = GetSubMenu(GetMenu(window->Window()), 2);
    SendMessageA(window->Window(), WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(settings), 2);
    EXPECT_FALSE(GetMenuState(settings, ID_POST_ERRORS, MF_BYCOMMAND) & MF_CHECKED);
    EXPECT_FALSE(GetMenuState(settings, ID_POST_TIMES, MF_BYCOMMAND) & MF_CHECKED);
    EXPECT_TRUE(GetMenuState(settings, ID_POST_TYPES, MF_BYCOMMAND) & MF_CHECKED);
}

TEST_F(JinterWindowTest, EditCommandsAreEnabledByTheEditorsState) {
    SetText("some text");
    CHARRANGE none = {0, 0};
    SendMessageA(window->Editor(), EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&none));
    HMENU edit = GetSubMenu(GetMenu(window->Window()), 1);
    SendMessageA(window->Window(), WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(edit), 1);
    EXPECT_TRUE(GetMenuState(edit, ID_EDIT_COPY, MF_BYCOMMAND) & MF_GRAYED);
    EXPECT_TRUE(GetMenuState(edit, ID_EDIT_CUT, MF_BYCOMMAND) & MF_GRAYED);
    CHARRANGE word = {0, 4};
    SendMessageA(window->Editor(), EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&word));
    SendMessageA(window->Window(), WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(edit), 1);
    EXPECT_FALSE(GetMenuState(edit, ID_EDIT_COPY, MF_BYCOMMAND) & MF_GRAYED);
    EXPECT_FALSE(GetMenuState(edit, ID_EDIT_CUT, MF_BYCOMMAND) & MF_GRAYED);
}

TEST_F(JinterWindowTest, TheEditorFillsTheClientAreaBelowTheToolbar) {
    SetWindowPos(window->Window(), nullptr, 0, 0, 640, 480, SWP_NOZORDER | SWP_NOACTIVATE);
    RECT client = {}, bar = {}, edit = {};
    GetClientRect(window->Window(), &client);
    GetWindowRect(window->Toolbar(), &bar);
    GetWindowRect(window->Editor(), &edit);
    MapWindowPoints(nullptr, window->Window(), reinterpret_cast<POINT*>(&edit), 2);
    EXPECT_EQ(bar.bottom - bar.top, edit.top);
    EXPECT_EQ(client.right, edit.right);
    EXPECT_EQ(client.bottom, edit.bottom);
}

TEST_F(JinterWindowTest, SaveAsAddsTheExtensionOnlyToAPathWithoutAFullStop) {
    CreateDirectoryA(folder.File("my.docs").c_str(), nullptr);
    CreateDirectoryA(folder.File("docs").c_str(), nullptr);
    struct SaveCase {
        const char* chosen;
        const char* saved;
        const char* name;
    };
    const SaveCase cases[] = {{"my.docs\\notes", "my.docs\\notes", "notes"},
                              {"docs\\notes", "docs\\notes.jinter", "notes.jinter"}};
    for (const SaveCase& item : cases) {
        SetText("Q: true\r\n");
        prompter.savePath = folder.File(item.chosen);
        ASSERT_TRUE(window->SaveDocumentAs());
        EXPECT_EQ("Q: true\r\n", ReadTestFile(folder.File(item.saved)));
        EXPECT_EQ(item.name, window->DocumentName());
        EXPECT_EQ(std::string(item.name) + " - jinter", Title());
        EXPECT_FALSE(window->IsModified());
    }
}

TEST_F(JinterWindowTest, SavingANewDocumentAsksForAName) {
    SendMessageA(window->Window(), WM_COMMAND, ID_FILE_SAVE, 0);
    EXPECT_EQ(1, prompter.saveRequests);
    EXPECT_EQ("Untitled", window->DocumentName());
}

TEST_F(JinterWindowTest, ClosingAModifiedDocumentAsks) {
    SetWindowTextA(window->Editor(), "changed");
    SendMessageA(window->Editor(), EM_SETMODIFY, TRUE, 0);
    prompter.answer = IDCANCEL;
    SendMessageA(window->Window(), WM_CLOSE, 0, 0);
    ASSERT_EQ(1u, prompter.messages.size());
    EXPECT_EQ("Save changes to Untitled", prompter.messages[0]);
    EXPECT_TRUE(IsWindow(window->Window()));

    prompter.answer = IDNO;
    SendMessageA(window->Window(), WM_COMMAND, IDM_EXIT, 0);
    EXPECT_EQ(nullptr, window->Window());
}

TEST_F(JinterWindowTest, ADocumentNamedWithTwoUnderscoresClosesWithoutAsking) {
    std::string path = folder.File("__scratch.jinter");
    WriteTestFile(path, "Q: 1\r\n");
    ASSERT_TRUE(window->OpenInitialDocument(path.c_str()));
    EXPECT_EQ("__scratch.jinter", window->DocumentName());
    EXPECT_EQ(folder.Path().ToStdString(), window->DocumentFolder());
    SendMessageA(window->Editor(), EM_SETMODIFY, TRUE, 0);
    SendMessageA(window->Window(), WM_CLOSE, 0, 0);
    EXPECT_TRUE(prompter.messages.empty());
    EXPECT_EQ(nullptr, window->Window());
}

TEST_F(JinterWindowTest, ADroppedFileThatCannotBeReadChangesNothing) {
    SetText("kept");
    SendMessageA(window->Editor(), EM_SETMODIFY, TRUE, 0);
    prompter.answer = IDNO;
    std::string missing = folder.File("missing.jinter");
    window->OpenDroppedFile(missing.c_str());
    ASSERT_EQ(2u, prompter.messages.size());
    EXPECT_EQ("Cannot open file '" + missing + "' for read.", prompter.messages[1]);
    EXPECT_EQ("kept", Text());
    EXPECT_EQ("Untitled", window->DocumentName());
    EXPECT_TRUE(window->IsModified());
}

TEST_F(JinterWindowTest, OpenNewAndSaveKeepTheDocumentState) {
    std::string path = folder.File("doc.jinter");
    WriteTestFile(path, "Q: names of files\r\n");
    prompter.openPath = path;
    SendMessageA(window->Window(), WM_COMMAND, ID_FILE_OPEN, 0);
    EXPECT_EQ("Q: names of files\r\n", Text());
    EXPECT_EQ("doc.jinter - jinter", Title());
    SetWindowTextA(window->Editor(), "Q: changed\r\n");
    SendMessageA(window->Editor(), EM_SETMODIFY, TRUE, 0);
    SendMessageA(window->Window(), WM_COMMAND, ID_FILE_SAVE, 0);
    EXPECT_EQ("Q: changed\r\n", ReadTestFile(path));
    EXPECT_FALSE(window->IsModified());
    EXPECT_EQ(std::vector<std::string>{"doc.jinter"}, folder.Names());
    SendMessageA(window->Window(), WM_COMMAND, ID_FILE_NEW, 0);
    EXPECT_EQ("", Text());
    EXPECT_EQ("Untitled - jinter", Title());
    EXPECT_TRUE(prompter.messages.empty());
}

// The editor drops a byte-order mark and decodes the UTF-8 after it, so its
// text is shorter than the file: the file still counts as loaded whole.
TEST_F(JinterWindowTest, AFileWithAByteOrderMarkOpensWhole) {
    struct BomCase {
        std::string content;
        std::string text;
    };
    const BomCase cases[] = {{"\xEF\xBB\xBFQ: bom\r\n", "Q: bom\r\n"},
                             {"\xEF\xBB\xBFQ: caf\xC3\xA9\r\n", "Q: caf\xE9\r\n"},
                             {"\xEF\xBB\xBF", ""}};
    for (const BomCase& item : cases) {
        SetText("Q: kept\r\n");
        std::string path = folder.File("bom.jinter");
        WriteTestFile(path, item.content);
        prompter.openPath = path;
        SendMessageA(window->Window(), WM_COMMAND, ID_FILE_OPEN, 0);
        EXPECT_TRUE(prompter.messages.empty()) << prompter.messages[0];
        EXPECT_EQ(item.text, Text());
        EXPECT_EQ("bom.jinter - jinter", Title());
        EXPECT_FALSE(window->IsModified());
        prompter.messages.clear();
    }
}

// A document larger than the editor's default limit loads whole, and saving
// it writes every byte back.
TEST_F(JinterWindowTest, ALargeDocumentIsNeitherCutOnLoadingNorOnSaving) {
    std::string line = "Q: " + std::string(95, 'x') + "\r\n";
    std::string content;
    while (content.size() < 0x100000 + 5000)
        content += line;
    std::string path = folder.File("large.jinter");
    WriteTestFile(path, content);
    ASSERT_TRUE(window->OpenInitialDocument(path.c_str()));
    EXPECT_EQ(content.size(), static_cast<size_t>(GetWindowTextLengthA(window->Editor())));
    ASSERT_TRUE(window->SaveDocument());
    EXPECT_TRUE(ReadTestFile(path) == content);
    EXPECT_TRUE(prompter.messages.empty());
}

TEST_F(JinterWindowTest, StripAnswersKeepsTheQuestionsAndLeavesNoTemporaryFiles) {
    ScopedTempFolder temp(folder.Path());
    SetText("Q: true\r\nA: True\r\n\r\nx-relevant-when: true\r\nQ: 1\r\nE: failed\r\n  continued\r\n");
    ASSERT_TRUE(window->StripAnswers());
    EXPECT_EQ("Q: true\r\nx-relevant-when: true\r\nQ: 1\r\n", Text());
    EXPECT_TRUE(window->IsModified());
    EXPECT_TRUE(folder.Names().empty());
    EXPECT_TRUE(prompter.messages.empty());
}

TEST_F(JinterWindowTest, WithoutATemporaryFolderBothCommandsRefuse) {
    ScopedTempFolder temp(folder.File("missing"));
    SetText("Q: true\r\n");
    EXPECT_FALSE(window->StripAnswers());
    EXPECT_FALSE(window->AskQuestions(true, false, true, false));
    ASSERT_EQ(2u, prompter.messages.size());
    EXPECT_EQ("Unable to create temp file for storing intermediate results.", prompter.messages[0]);
    EXPECT_EQ("Q: true\r\n", Text());
    EXPECT_FALSE(window->IsModified());
}

TEST_F(JinterWindowTest, QuestionAnswerReplacesTheDocumentWithThePipelinesOutput) {
    ScopedTempFolder temp(folder.Path());
    std::string seen;
    bool flags[4] = {};
    services.pipeline = [&](const char* source, const char* destination, bool errors, bool times, bool evaluate,
                            bool types) {
        seen = ReadTestFile(source);
        flags[0] = errors, flags[1] = times, flags[2] = evaluate, flags[3] = types;
        WriteTestFile(destination, "Q: 1\r\nA: 1\r\n\r\nQ: 2\r\nA: 2\r\n\r\n");
        return true;
    };
    SetText("Q: 1\r\nQ: 2\r\n");
    SendMessageA(window->Window(), WM_COMMAND, ID_POST_TIMES, 0);
    SendMessageA(window->Window(), WM_COMMAND, ID_QUESTION_ANSWER, 0);
    EXPECT_EQ("Q: 1\r\nQ: 2\r\n", seen);
    EXPECT_TRUE(flags[0] && flags[1] && flags[2] && !flags[3]);
    EXPECT_EQ("Q: 1\r\nA: 1\r\n\r\nQ: 2\r\nA: 2\r\n\r\n", Text());
    EXPECT_TRUE(window->IsModified());
    EXPECT_EQ("Untitled", window->DocumentName());
    EXPECT_TRUE(folder.Names().empty());
    EXPECT_TRUE(prompter.messages.empty());
}

TEST_F(JinterWindowTest, AFailedEvaluationLeavesTheDocument) {
    ScopedTempFolder temp(folder.Path());
    services.pipeline = [](const char*, const char*, bool, bool, bool, bool) { return false; };
    SetText("Q: 1\r\n");
    EXPECT_FALSE(window->AskQuestions(true, false, true, false));
    ASSERT_EQ(1u, prompter.messages.size());
    EXPECT_EQ("Error processing temporary file.", prompter.messages[0]);
    EXPECT_EQ("Q: 1\r\n", Text());
    EXPECT_FALSE(window->IsModified());
    EXPECT_TRUE(folder.Names().empty());
}

TEST_F(JinterWindowTest, AnAnswerFileLargerThanTheDefaultLimitLoadsWhole) {
    ScopedTempFolder temp(folder.Path());
    std::string answered;
    while (answered.size() < 0x100000 + 100)
        answered += "Q: 1\r\nA: " + std::string(90, '1') + "\r\n";
    services.pipeline = [&](const char*, const char* destination, bool, bool, bool, bool) {
        WriteTestFile(destination, answered);
        return true;
    };
    ASSERT_TRUE(window->AskQuestions(true, false, true, false));
    EXPECT_EQ(answered.size(), static_cast<size_t>(GetWindowTextLengthA(window->Editor())));
}

TEST_F(JinterWindowTest, FindNextSearchesForwardFromTheSelectionAndDoesNotWrap) {
    SetText("alpha beta Alpha alpha");
    window->SetFindText("alpha", true);
    struct Step {
        bool found;
        LONG start, end;
    };
    const Step steps[] = {{true, 0, 5}, {true, 17, 22}, {false, 17, 22}};
    for (const Step& step : steps) {
        EXPECT_EQ(step.found, window->FindNext());
        EXPECT_EQ(step.start, Selection().cpMin);
        EXPECT_EQ(step.end, Selection().cpMax);
    }
    window->SetFindText("ALPHA", false);
    CHARRANGE start = {0, 0};
    SendMessageA(window->Editor(), EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&start));
    EXPECT_TRUE(window->FindNext());
    EXPECT_EQ(0, Selection().cpMin);
}

TEST_F(JinterWindowTest, TheFindDialogOffersAShortSelectionOrThePreviousText) {
    std::string text(64, 'b');
    SetText(text.c_str());
    window->SetFindText("previous", false);
    std::string offered;
    std::string typed;
    prompter.dialog = [&](HINSTANCE instance, int resource, HWND owner, DLGPROC procedure, LPARAM parameter) {
        HWND dialog = CreateDialogParamA(instance, MAKEINTRESOURCEA(resource), owner, procedure, parameter);
        char field[128] = {};
        GetDlgItemTextA(dialog, IDC_FIND_TEXT, field, sizeof field);
        offered = field;
        SetDlgItemTextA(dialog, IDC_FIND_TEXT, typed.c_str());
        SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDC_MATCH_CASE, BN_CLICKED), 0);
        SendMessageA(dialog, WM_COMMAND, IDOK, 0);
        DestroyWindow(dialog);
        return static_cast<INT_PTR>(IDOK);
    };
    struct OfferCase {
        LONG selected;
        std::string offered;
    };
    const OfferCase cases[] = {{64, "previous"}, {63, std::string(63, 'b')}};
    for (const OfferCase& item : cases) {
        CHARRANGE selection = {0, item.selected};
        SendMessageA(window->Editor(), EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&selection));
        typed = "";
        window->ShowFindDialog();
        EXPECT_EQ(item.offered, offered);
        EXPECT_EQ("previous", window->FindText());
    }
    EXPECT_FALSE(window->MatchCase());

    typed = "bb";
    CHARRANGE none = {0, 0};
    SendMessageA(window->Editor(), EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&none));
    window->ShowFindDialog();
    EXPECT_EQ("bb", window->FindText());
    EXPECT_TRUE(window->MatchCase());
    EXPECT_EQ(0, Selection().cpMin);
    EXPECT_EQ(2, Selection().cpMax);
}

} // namespace

namespace {

// Services whose start-up steps fail on request and are recorded.
class StartupServices : public FakeServices {
public:
    bool InitializeCryptography(const FileLocation& masthead) override {
        mastheadSeen = masthead.CStr();
        return cryptoWorks;
    }
    bool LoadEngineAndInspectors(const FileLocation& programFolder, void (*)(const char*)) override {
        engineFolder = programFolder.CStr();
        return false;
    }
    void SetHostLocations(const FileLocation& client, const FileLocation& storage, const FileLocation&) override {
        clientFolder = client.CStr();
        storageFolder = storage.CStr();
    }
    bool cryptoWorks = true;
    std::string mastheadSeen, engineFolder, clientFolder, storageFolder;
};

TEST(RunJinter, AFailingStartUpEndsWithZeroAndTakesTheWindowDown) {
    char program[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, program, sizeof program);
    std::string folder(program);
    folder.resize(folder.rfind('\\'));
    for (bool cryptoWorks : {false, true}) {
        StartupServices services;
        services.cryptoWorks = cryptoWorks;
        FakePrompter prompter;
        EXPECT_EQ(0, RunJinter(GetModuleHandleA(nullptr), SW_HIDE, services, prompter));
        EXPECT_EQ(program, services.clientFolder);
        EXPECT_EQ(folder + "\\ActionSite.vmst", services.mastheadSeen);
        // No options key in the test prefix: the storage folder is the program folder.
        EXPECT_EQ(folder, services.storageFolder);
        EXPECT_EQ(cryptoWorks ? folder : "", services.engineFolder);
        EXPECT_EQ(nullptr, FindWindowA("JinterWindowClassName", nullptr));
        DrainMessages();
    }
}

} // namespace
