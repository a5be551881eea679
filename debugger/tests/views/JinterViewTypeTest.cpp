#include "debugger/JinterViewType.h"

#include "FakeEvaluation.h"
#include "PaneWindow.h"
#include "ViewsTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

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
        tab = new CJinterViewType;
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
    CJinterViewType* tab = nullptr;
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

} // namespace
