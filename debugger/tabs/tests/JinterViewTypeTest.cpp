#include "debugger/tabs/questions/JinterViewType.h"

#include "FakeEvaluation.h"
#include "GuardedAllocation.h"
#include "PaneWindow.h"
#include "ViewsTestSupport.h"

#include "foundation/WellKnownLocations.h"
#include "foundation/tests/TestFolder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace {

// Types text into the focused editor as the keyboard does ("\n" is Enter).
void TypeKeys(HWND editor, const std::string& text) {
    for (char character : text) {
        if (character == '\n') {
            PostMessageA(editor, WM_KEYDOWN, VK_RETURN, 1);
            PostMessageA(editor, WM_CHAR, '\r', 1);
            PostMessageA(editor, WM_KEYUP, VK_RETURN, 0xC0000001);
        } else {
            PostMessageA(editor, WM_CHAR, static_cast<unsigned char>(character), 1);
        }
    }
    PumpMessages();
}

std::string WindowText(HWND window) {
    char text[256] = {};
    GetWindowTextA(window, text, sizeof text);
    return text;
}

// The tab with its message boxes recorded instead of shown.
class RecordingJinterTab : public CJinterViewType {
public:
    std::vector<std::string> messages;

protected:
    void ShowMessage(const char* text, const char* caption) override {
        messages.push_back(std::string(caption ? caption : "") + "|" + text);
    }
};

// A caption pane whose editor view cannot be made (its window fails in
// WM_CREATE, as a view whose rich edit could not be made does), with its
// objects counted and unreadable once deleted.
int unmakeableViewsDeleted = 0;
int unmakeablePanesDeleted = 0;

class UnmakeableEditorView : public CJINTERRichEditView, public GuardedAllocation {
public:
    ~UnmakeableEditorView() override { ++unmakeableViewsDeleted; }
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == WM_CREATE)
            return -1;
        return CJINTERRichEditView::WindowProc(message, wParam, lParam);
    }
};

class UnmakeablePane : public CJINTERTitlePane, public GuardedAllocation {
public:
    ~UnmakeablePane() override { ++unmakeablePanesDeleted; }

protected:
    CWnd* MakeHostedView() override { return new UnmakeableEditorView; }
};

class TabWithUnmakeablePane : public CJinterViewType {
protected:
    CJINTERTitlePane* MakePane() override { return new UnmakeablePane; }
};

TEST(JinterTabCreation, ATabWhosePaneCannotBeMadeFailsAndDeletesThePaneOnce) {
    PaneWindow& window = PaneWindow::Shared();
    unmakeableViewsDeleted = unmakeablePanesDeleted = 0;
    TabWithUnmakeablePane* tab = new TabWithUnmakeablePane;
    RECT area = {0, 0, 300, 200};
    EXPECT_FALSE(tab->Create(&window.frame, area));
    EXPECT_EQ(1, unmakeableViewsDeleted);
    EXPECT_EQ(1, unmakeablePanesDeleted);
    EXPECT_FALSE(tab->HasActiveEditor());
    EXPECT_EQ(nullptr, tab->GetEditCtrl());
    // Evaluating and the other editor commands do nothing without an editor.
    tab->Evaluate();
    tab->RemoveAnswers();
    tab->DestroyWindow();
}

// One question-and-answer tab over the shared window, with status windows of
// its own; the tab is destroyed after each case (a child window, at no cost).
class JinterTabTest : public ::testing::Test {
protected:
    void SetUp() override {
        window.splitter.ShowWindow(SW_HIDE);
        CRect client;
        window.frame.GetClientRect(&client);
        status = CreateWindowExA(0, "STATIC", "", WS_CHILD | WS_VISIBLE, 0, client.bottom - 20, 300, 20,
                                 window.frame.GetSafeHwnd(), nullptr, nullptr, nullptr);
        line = CreateWindowExA(0, "STATIC", "", WS_CHILD | WS_VISIBLE, 300, client.bottom - 20, 80, 20,
                               window.frame.GetSafeHwnd(), nullptr, nullptr, nullptr);
        column = CreateWindowExA(0, "STATIC", "", WS_CHILD | WS_VISIBLE, 380, client.bottom - 20, 80, 20,
                                 window.frame.GetSafeHwnd(), nullptr, nullptr, nullptr);
        tab = new RecordingJinterTab;
        RECT area = {0, 0, client.right, client.bottom - 20};
        ASSERT_TRUE(tab->Create(&window.frame, area));
        tab->ShowWindow(SW_SHOW);
        tab->SetStatusWindows(line, column);
        tab->SetStatusWindow(status);
        tab->SetEvaluator(std::ref(fake));
        tab->Pane()->GetHostedView()->SendMessage(WM_INITIALUPDATE);
        editor = tab->Editor();
        tab->SetFocus();
        PumpMessages();
    }
    void TearDown() override {
        tab->DestroyWindow();
        for (HWND made : {status, line, column})
            DestroyWindow(made);
        window.splitter.ShowWindow(SW_SHOW);
    }
    std::string Text() { return editor->GetText(true).GetString(); }

    PaneWindow& window = PaneWindow::Shared();
    FakeEvaluation fake;
    RecordingJinterTab* tab = nullptr;
    CJINTERRichEditCtrl* editor = nullptr;
    HWND status = nullptr;
    HWND line = nullptr;
    HWND column = nullptr;
};

TEST_F(JinterTabTest, IsAFrameWithACaptionedEditorPane) {
    EXPECT_EQ(TabKind::QuestionAndAnswer, tab->Kind());
    EXPECT_EQ("JinterViewType", WindowText(tab->GetSafeHwnd()));
    EXPECT_EQ(CJinterViewType::PaneId, static_cast<UINT>(tab->Pane()->GetDlgCtrlID()));
    EXPECT_STREQ("Jinter", tab->Pane()->GetCaption());
    EXPECT_TRUE(tab->HasActiveEditor());
    EXPECT_EQ(editor, tab->GetEditCtrl());
    EXPECT_TRUE(editor->IsReady());
    EXPECT_EQ(editor->GetSafeHwnd(), ::GetFocus());
    // The pane fills the frame.
    CRect frame;
    tab->GetClientRect(&frame);
    CRect pane;
    tab->Pane()->GetClientRect(&pane);
    EXPECT_EQ(frame, pane);
}

TEST_F(JinterTabTest, TypedQuestionsAreAnsweredInPlaceWithTheTotalTime) {
    TypeKeys(editor->GetSafeHwnd(), "Q: 1\nQ: plural\n");
    EXPECT_TRUE(tab->IsModified());
    tab->SetShowTypes(true);
    tab->Evaluate();
    const std::string once = "Q: 1\nA: 1\nI: singular integer\n\nQ: plural\nA: 1\nA: 2\nI: plural integer\n\n";
    EXPECT_EQ(once, Text());
    EXPECT_EQ("Total evaluation time: 0.020 ms", WindowText(status));
    // Again: the same text, the time of this pass alone.
    tab->Evaluate();
    EXPECT_EQ(once, Text());
    EXPECT_EQ("Total evaluation time: 0.020 ms", WindowText(status));
    // Each pass is one undoable edit.
    editor->Undo();
    EXPECT_EQ(once, Text());
    editor->Undo();
    EXPECT_EQ("Q: 1\nQ: plural\n", Text());
}

TEST_F(JinterTabTest, TheCaretAndTheScrollPositionStay) {
    std::string text;
    for (int i = 0; i < 400; ++i)
        text += "Q: " + std::to_string(i) + "\n";
    tab->SetText(text.c_str());
    tab->SetInsertNewlines(false);
    tab->Evaluate();
    editor->SetSel(0, 0);
    editor->LineScroll(100);
    const int firstVisible = editor->GetFirstVisibleLine();
    ASSERT_GT(firstVisible, 50);
    // A question line (answers are on the odd lines), on the screen.
    const int questionLine = firstVisible + 2 + firstVisible % 2;
    const long caret = editor->LineIndex(questionLine) + 3;
    editor->SetSel(caret, caret + 2);
    tab->Evaluate();
    EXPECT_EQ(firstVisible, editor->GetFirstVisibleLine());
    long start = 0;
    long end = 0;
    editor->GetSel(start, end);
    EXPECT_EQ(caret, start);
    EXPECT_EQ(caret + 2, end);
}

TEST_F(JinterTabTest, TextsComeInWithAnyLineBreaksAndLeaveUnmodified) {
    tab->SetText("Q: 1\nQ: 2\r\nQ: 3");
    EXPECT_FALSE(tab->IsModified());
    EXPECT_EQ("Q: 1\nQ: 2\nQ: 3", Text());
    CString text;
    tab->GetText(text);
    EXPECT_STREQ("Q: 1\r\nQ: 2\r\nQ: 3", text.GetString());
    // A selection in a removed answer line becomes the caret at the first
    // visible line.
    tab->SetText("Q: 1\nA: old\n");
    editor->SetSel(7, 9);
    tab->Evaluate();
    long start = 0;
    long end = 0;
    editor->GetSel(start, end);
    EXPECT_EQ(0, start);
    EXPECT_EQ(0, end);
}

long Caret(CJINTERRichEditCtrl* editor) {
    long start = 0;
    long end = 0;
    editor->GetSel(start, end);
    EXPECT_EQ(start, end);
    return start;
}

TEST_F(JinterTabTest, TheCaretStaysOnTheUsersCharacter) {
    // Typed "Q: 1", Enter: the caret stays in front of the line after the
    // question, behind its new answers, ready for the next question.
    TypeKeys(editor->GetSafeHwnd(), "Q: 1\n");
    tab->Evaluate();
    EXPECT_EQ("Q: 1\nA: 1\n\n", Text());
    EXPECT_EQ(11, Caret(editor));
    TypeKeys(editor->GetSafeHwnd(), "Q: 2\n");
    tab->Evaluate();
    EXPECT_EQ("Q: 1\nA: 1\n\nQ: 2\nA: 2\n\n", Text());
    EXPECT_EQ(22, Caret(editor));
    // At the start of the line after an old answer: still there, not at
    // the first visible line.
    editor->SetSel(10, 10);
    tab->Evaluate();
    EXPECT_EQ(10, Caret(editor));
    // In the middle of an old answer: the first visible line.
    editor->SetSel(7, 7);
    tab->Evaluate();
    EXPECT_EQ(0, Caret(editor));
}

TEST_F(JinterTabTest, AnswersWithLineBreaksAndNulStayOnTheirLines) {
    tab->SetText("Q: breaks\n");
    tab->Evaluate();
    const std::string once = Text();
    EXPECT_EQ("Q: breaks\nA: a%0aQ: 2\nA: a%0ab%00c\xff"
              "d<&>\nA: x%0d%0ay\nE: broken%0aE: line\n\n",
              once);
    for (int pass = 0; pass < 4; ++pass)
        tab->Evaluate();
    EXPECT_EQ(once, Text());
    EXPECT_EQ(std::vector<std::string>(5, "breaks"), fake.evaluated);
}

TEST_F(JinterTabTest, AnswersThatATabCannotHoldAreRefusedBeforeAnythingChanges) {
    tab->SetText("Q: 1\nQ: huge\n");
    editor->SetSel(3, 3);
    tab->Evaluate();
    EXPECT_EQ("Q: 1\nQ: huge\n", Text());
    EXPECT_FALSE(tab->IsModified());
    EXPECT_FALSE(editor->CanUndo());
    EXPECT_EQ(3, Caret(editor));
    ASSERT_EQ(1u, tab->messages.size());
    EXPECT_EQ("Text Too Large|Answered, the text of \"this tab\" would be 2,500,024 characters, more than the "
              "2,500,000 characters that a tab can hold; nothing was changed. Answer a file of that size with "
              "\"SarnicDebugger /e\", which writes its answers to a file.",
              tab->messages[0]);
}

TEST_F(JinterTabTest, RemoveAnswersKeepsTheCaretAndTheView) {
    std::string text;
    for (int i = 0; i < 400; ++i)
        text += "Q: " + std::to_string(i) + "\n";
    tab->SetText(text.c_str());
    tab->SetInsertNewlines(false);
    tab->Evaluate();
    // Question 150 on line 300 at the top, the caret on its "1".
    const long caret = editor->LineIndex(300) + 3;
    editor->SetSel(caret, caret);
    editor->LineScroll(300 - editor->GetFirstVisibleLine());
    const int firstVisible = editor->GetFirstVisibleLine();
    ASSERT_GT(firstVisible, 200);
    const long topText = editor->LineIndex(firstVisible);
    const std::string all = Text();
    const std::string topLine = all.substr(static_cast<size_t>(topText), all.find('\n', topText) - topText);
    tab->RemoveAnswers();
    EXPECT_EQ(text, Text());
    EXPECT_EQ("Q: 150", std::string(Text(), static_cast<size_t>(Caret(editor)) - 3, 6));
    const long newTop = editor->LineIndex(editor->GetFirstVisibleLine());
    const std::string now = Text();
    // The same question at the top (or its answer's question when an answer
    // was there).
    EXPECT_EQ(topLine[0] == 'Q' ? topLine : "Q: " + std::to_string(firstVisible / 2 + 1),
              now.substr(static_cast<size_t>(newTop), now.find('\n', newTop) - newTop));
}

TEST_F(JinterTabTest, RemoveAnswersIsOneUndoableEdit) {
    tab->SetText("Q: 1\nA: 1\nT: 1 ms\n\nQ: 2\nE: failed\n");
    tab->RemoveAnswers();
    EXPECT_EQ("Q: 1\n\nQ: 2\n", Text());
    editor->Undo();
    EXPECT_EQ("Q: 1\nA: 1\nT: 1 ms\n\nQ: 2\nE: failed\n", Text());
}

TEST_F(JinterTabTest, TheFocusShowsTheCaretAndTheLastStatus) {
    tab->SetText("Q: 1\nQ: 2\n");
    tab->Evaluate();
    SetWindowTextA(status, "other");
    editor->SetSel(6, 6);
    window.frame.SetFocus();
    tab->SetFocus();
    EXPECT_EQ(editor->GetSafeHwnd(), ::GetFocus());
    EXPECT_EQ("Total evaluation time: 0.020 ms", WindowText(status));
    EXPECT_EQ("Ln 2", WindowText(line));
    EXPECT_EQ("Ch 2", WindowText(column));
    window.Showcase();
}

// The external script runs the tests' own script program, copied to a path
// with blanks, with the temporary files in a folder with blanks.
class ExternalScriptTest : public JinterTabTest {
protected:
    void SetUp() override {
        JinterTabTest::SetUp();
        ASSERT_TRUE(CreateDirectoryA(folder.File("my scripts").c_str(), nullptr));
        ASSERT_TRUE(CreateDirectoryA(folder.File("temp files").c_str(), nullptr));
        script = folder.File("my scripts") + "\\rewrite script.exe";
        const std::string fixture = ExecutableFolder().ToStdString() + "\\ScriptFixture.exe";
        ASSERT_TRUE(CopyFileA(fixture.c_str(), script.c_str(), FALSE)) << fixture;
        record = folder.File("record");
        SetEnvironmentVariableA("KVE_SCRIPT_RECORD", record.c_str());
        for (const char* name : {"TMP", "TEMP"}) {
            char value[MAX_PATH] = {};
            GetEnvironmentVariableA(name, value, sizeof value);
            savedTemp.push_back(value);
            SetEnvironmentVariableA(name, folder.File("temp files").c_str());
        }
    }
    void TearDown() override {
        SetEnvironmentVariableA("KVE_SCRIPT_RECORD", nullptr);
        SetEnvironmentVariableA("KVE_SCRIPT_MODE", nullptr);
        SetEnvironmentVariableA("TMP", savedTemp[0].c_str());
        SetEnvironmentVariableA("TEMP", savedTemp[1].c_str());
        JinterTabTest::TearDown();
    }
    void Run(const char* mode) {
        SetEnvironmentVariableA("KVE_SCRIPT_MODE", mode);
        tab->RunExternalScript(script);
    }
    std::string Recorded(const char* suffix) {
        std::string bytes;
        if (FILE* in = std::fopen((record + suffix).c_str(), "rb")) {
            char buffer[4096];
            for (size_t got; (got = std::fread(buffer, 1, sizeof buffer, in)) > 0;)
                bytes.append(buffer, got);
            std::fclose(in);
        }
        return bytes;
    }

    TestFolder folder;
    std::string script;
    std::string record;
    std::vector<std::string> savedTemp;
};

TEST_F(ExternalScriptTest, TheScriptsQuestionsReplaceTheTabsAsOneEdit) {
    tab->SetText("Q: if a then (b) else c\nA: 1\nQ: 2\n");
    Run("rewrite");
    EXPECT_TRUE(tab->messages.empty());
    EXPECT_EQ("Q:(rewritten 0) < 2 & x\nA: 1\nQ:(rewritten 1) < 2 & x\n", Text());
    // The script got the hand-over document and its two paths as two words.
    EXPECT_EQ("<?xml version=\"1.0\"?>\r\n\t<number>2</number>\r\n\t<relevance>\r\n\t\tif\r\n\t\ta "
              "\r\n\t\tthen\r\n\t\t<p0>\r\n\t\t\tb\r\n\t\t</p0>\r\n\t\telse\r\n\t\tc\r\n\t</"
              "relevance>\r\n\t<relevance>\r\n\t\t2\r\n\t</relevance>",
              Recorded(".in"));
    std::vector<std::string> arguments;
    const std::string recorded = Recorded(".args");
    for (size_t start = 0, end; (end = recorded.find('\n', start)) != std::string::npos; start = end + 1)
        arguments.push_back(recorded.substr(start, end - start));
    const std::string temp = folder.File("temp files");
    ASSERT_EQ(3u, arguments.size()) << recorded;
    EXPECT_EQ(script, arguments[0]);
    EXPECT_EQ(0u, arguments[1].find(temp + "\\")) << arguments[1];
    EXPECT_EQ(0u, arguments[2].find(temp + "\\")) << arguments[2];
    EXPECT_NE(arguments[1], arguments[2]);
    // The temporary files are gone.
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA((temp + "\\*.TMP").c_str(), &found);
    EXPECT_EQ(INVALID_HANDLE_VALUE, search);
    if (search != INVALID_HANDLE_VALUE)
        FindClose(search);
    editor->Undo();
    EXPECT_EQ("Q: if a then (b) else c\nA: 1\nQ: 2\n", Text());
}

TEST_F(ExternalScriptTest, FewerQuestionsBackReplaceOnlyThoseAndSaySo) {
    tab->SetText("Q: 1\nQ: 2\nQ: 3\n");
    Run("fewer");
    EXPECT_EQ("Q:(rewritten 0) < 2 & x\nQ:(rewritten 1) < 2 & x\nQ: 3\n", Text());
    EXPECT_EQ("The script returned 2 of 3 questions; 1 left unchanged.", WindowText(status));
    tab->SetText("Q: 1\n");
    Run("more");
    EXPECT_EQ("Q:(rewritten 0) < 2 & x\nQ:(rewritten 1) < 2 & x\n", Text());
    // Onto a text without a final line break, the added question starts a
    // line of its own.
    tab->SetText("Q: 1\nA: 1");
    Run("more");
    EXPECT_EQ("Q:(rewritten 0) < 2 & x\nA: 1\nQ:(rewritten 1) < 2 & x\n", Text());
}

TEST_F(ExternalScriptTest, AScriptNamedRelativeToTheCurrentFolderRuns) {
    tab->SetText("Q: 1\n");
    {
        ScopedCurrentFolder current(folder / "my scripts");
        SetEnvironmentVariableA("KVE_SCRIPT_MODE", "rewrite");
        tab->RunExternalScript("rewrite script.exe");
    }
    EXPECT_TRUE(tab->messages.empty());
    EXPECT_EQ("Q:(rewritten 0) < 2 & x\n", Text());
}

TEST_F(ExternalScriptTest, AnOutputWithoutTagsChangesNothing) {
    tab->SetText("Q: 1\n");
    Run("notags");
    EXPECT_EQ("Q: 1\n", Text());
    EXPECT_TRUE(tab->messages.empty());
}

TEST_F(ExternalScriptTest, AScriptThatCannotStartOrDoesNotReturnIsReported) {
    tab->SetText("Q: 1\n");
    tab->RunExternalScript(folder.File("missing.exe"));
    ASSERT_EQ(1u, tab->messages.size());
    EXPECT_EQ(0u, tab->messages[0].find("|Failed to run script: " + folder.File("missing.exe") + "\n with argument:\""))
        << tab->messages[0];
    EXPECT_EQ("Q: 1\n", Text());
    tab->messages.clear();
    tab->SetScriptTimeout(1);
    Run("sleep");
    // Ended; its empty output then holds no questions.
    const std::vector<std::string> expected = {"|The script did not return after 1 seconds.",
                                               "Script Error|Error reading from output file"};
    EXPECT_TRUE(tab->messages == expected || tab->messages == std::vector<std::string>{expected[0]})
        << tab->messages.size();
    EXPECT_EQ("Q: 1\n", Text());
}

TEST_F(ExternalScriptTest, TheExportIsTheHandOverDocument) {
    tab->SetText("Q: 1 < 2\nQ: a & \"b\"\n");
    const FileLocation target = folder / "export.xml";
    tab->ExportRelevanceXml(target);
    FILE* in = std::fopen(folder.File("export.xml").c_str(), "rb");
    ASSERT_NE(nullptr, in);
    char bytes[512] = {};
    const size_t got = std::fread(bytes, 1, sizeof bytes, in);
    std::fclose(in);
    EXPECT_EQ(tab->BuildRelevanceXml(), std::string(bytes, got));
    EXPECT_EQ("<?xml version=\"1.0\"?>\r\n\t<number>2</number>\r\n\t<relevance>\r\n\t\t1 &lt; 2\r\n\t</relevance>"
              "\r\n\t<relevance>\r\n\t\ta &amp; \"b\"\r\n\t</relevance>",
              std::string(bytes, got));
    // A read-only target is refused and kept.
    SetFileAttributesA(folder.File("export.xml").c_str(), FILE_ATTRIBUTE_READONLY);
    tab->SetText("Q: 3\n");
    EXPECT_ANY_THROW(tab->ExportRelevanceXml(target));
    SetFileAttributesA(folder.File("export.xml").c_str(), FILE_ATTRIBUTE_NORMAL);
}

} // namespace
