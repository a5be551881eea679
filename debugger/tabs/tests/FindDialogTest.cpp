#include "debugger/window/FindDialog.h"
#include "debugger/window/FindDialogResources.h"

#include "PaneWindow.h"
#include "ViewsTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// The dialog with its message boxes recorded instead of shown.
class RecordingFindDialog : public CFindDialog {
public:
    using CFindDialog::CFindDialog;
    std::vector<std::string> messages;

protected:
    void ShowMessage(const char* text) override { messages.push_back(text); }
};

using FindRun = Scripted<RecordingFindDialog>;

const char notFound[] = "The specified text was not found.";
const char startingPoint[] = "Find has reached the starting point of the search.";

struct Selection {
    long start;
    long end;
    bool operator==(const Selection& other) const { return start == other.start && end == other.end; }
};

std::ostream& operator<<(std::ostream& out, const Selection& selection) {
    return out << "(" << selection.start << ", " << selection.end << ")";
}

Selection SelectionOf(CRichEditCtrl& editor) {
    Selection selection = {};
    editor.GetSel(selection.start, selection.end);
    return selection;
}

Selection FieldSelection(HWND field) {
    DWORD start = 0;
    DWORD end = 0;
    SendMessageA(field, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    return {static_cast<long>(start), static_cast<long>(end)};
}

bool Enabled(FindRun& dialog, int id) {
    return IsWindowEnabled(dialog.Item(id)) != FALSE;
}

class FindDialogTest : public ::testing::Test {
protected:
    // The text of the target, the caret placed at caret.
    void Prepare(const char* text, long caret) {
        editor.SetReadOnly(false);
        editor.SetText(text);
        editor.EmptyUndoBuffer();
        editor.SetSel(caret, caret);
    }
    std::string Text() { return editor.GetText(true).GetString(); }
    void Click(FindRun& dialog, int id) { PostClick(dialog.Item(id)); }
    void Type(FindRun& dialog, int id, const char* text) { PostText(dialog.Item(id), text); }
    INT_PTR Run(FindRun& dialog) { return dialog.DoModal(); }

    PaneWindow& window = PaneWindow::Shared();
    CRelevanceRichEditCtrl& editor = window.UpperEditor();
};

TEST_F(FindDialogTest, FindsOnFromTheCaretWrapsAndSaysWhenTheFirstMatchComesRound) {
    Prepare("one two one two one", 5);
    FindRun dialog(&editor, &window.frame);
    dialog.steps = {
        [&](FindRun& d) {
            // Nothing to find yet.
            for (int id : {IDC_FIND_BUTTON, IDC_REPLACE_BUTTON, IDC_REPLACE_ALL_BUTTON})
                EXPECT_FALSE(Enabled(d, id)) << id;
            EXPECT_TRUE(Enabled(d, IDC_REPLACE_WITH));
            Type(d, IDC_FIND_WHAT, "one");
        },
        [&](FindRun& d) {
            for (int id : {IDC_FIND_BUTTON, IDC_REPLACE_BUTTON, IDC_REPLACE_ALL_BUTTON})
                EXPECT_TRUE(Enabled(d, id)) << id;
            Click(d, IDC_FIND_BUTTON);
        },
        [&](FindRun& d) {
            EXPECT_EQ((Selection{8, 11}), SelectionOf(editor));
            Click(d, IDC_FIND_BUTTON);
        },
        [&](FindRun& d) {
            EXPECT_EQ((Selection{16, 19}), SelectionOf(editor));
            Click(d, IDC_FIND_BUTTON);
        },
        [&](FindRun& d) {
            // Round the end of the text to the top.
            EXPECT_EQ((Selection{0, 3}), SelectionOf(editor));
            EXPECT_TRUE(d.messages.empty());
            Click(d, IDC_FIND_BUTTON);
        },
        [&](FindRun& d) {
            EXPECT_EQ((Selection{8, 11}), SelectionOf(editor));
            EXPECT_EQ(std::vector<std::string>{startingPoint}, d.messages);
            window.Showcase();
        },
    };
    EXPECT_EQ(IDCANCEL, Run(dialog));
    EXPECT_EQ("one two one two one", Text());
}

TEST_F(FindDialogTest, AFirstFindAfterTheLastMatchStartsAgainAtTheTopAndAMissingTextIsReported) {
    Prepare("abc x abc x", 8);
    FindRun dialog(&editor, &window.frame);
    dialog.steps = {
        [&](FindRun& d) { Type(d, IDC_FIND_WHAT, "ABC"); },
        [&](FindRun& d) { Click(d, IDC_FIND_BUTTON); },
        [&](FindRun& d) {
            EXPECT_EQ((Selection{0, 3}), SelectionOf(editor));
            EXPECT_TRUE(d.messages.empty());
            // Match case makes it a new search that finds nothing.
            Click(d, IDC_MATCH_CASE);
        },
        [&](FindRun& d) {
            EXPECT_EQ(static_cast<UINT>(BST_CHECKED), d.IsDlgButtonChecked(IDC_MATCH_CASE));
            Click(d, IDC_FIND_BUTTON);
        },
        [&](FindRun& d) {
            EXPECT_EQ(std::vector<std::string>{notFound}, d.messages);
            EXPECT_EQ((Selection{0, 3}), SelectionOf(editor));
            // Emptying the find text disables the buttons again.
            SetWindowTextA(d.Item(IDC_FIND_WHAT), "");
            for (int id : {IDC_FIND_BUTTON, IDC_REPLACE_BUTTON, IDC_REPLACE_ALL_BUTTON})
                EXPECT_FALSE(Enabled(d, id)) << id;
        },
    };
    EXPECT_EQ(IDCANCEL, Run(dialog));
}

TEST_F(FindDialogTest, ReplaceSelectsThenReplacesEachMatchAsOneUndoableEdit) {
    Prepare("cat dog cat", 0);
    FindRun dialog(&editor, &window.frame);
    dialog.steps = {
        [&](FindRun& d) {
            Type(d, IDC_FIND_WHAT, "cat");
            Type(d, IDC_REPLACE_WITH, "cow");
        },
        [&](FindRun& d) { Click(d, IDC_REPLACE_BUTTON); },
        [&](FindRun& d) {
            // The first press only selects.
            EXPECT_EQ("cat dog cat", Text());
            EXPECT_EQ((Selection{0, 3}), SelectionOf(editor));
            Click(d, IDC_REPLACE_BUTTON);
        },
        [&](FindRun& d) {
            EXPECT_EQ("cow dog cat", Text());
            EXPECT_EQ((Selection{8, 11}), SelectionOf(editor));
            Click(d, IDC_REPLACE_BUTTON);
        },
        [&](FindRun& d) {
            EXPECT_EQ("cow dog cow", Text());
            EXPECT_EQ(std::vector<std::string>{notFound}, d.messages);
        },
    };
    EXPECT_EQ(IDCANCEL, Run(dialog));
    ASSERT_TRUE(editor.CanUndo());
    editor.Undo();
    EXPECT_EQ("cow dog cat", Text());
    editor.Undo();
    EXPECT_EQ("cat dog cat", Text());
}

TEST_F(FindDialogTest, ReplaceGoesOnBehindAReplacementThatHoldsTheFindText) {
    Prepare("a-a", 0);
    FindRun dialog(&editor, &window.frame);
    dialog.steps = {
        [&](FindRun& d) {
            Type(d, IDC_FIND_WHAT, "a");
            Type(d, IDC_REPLACE_WITH, "aa");
        },
        [&](FindRun& d) { Click(d, IDC_REPLACE_BUTTON); },
        [&](FindRun& d) { Click(d, IDC_REPLACE_BUTTON); },
        [&](FindRun& d) {
            EXPECT_EQ("aa-a", Text());
            EXPECT_EQ((Selection{3, 4}), SelectionOf(editor));
            Click(d, IDC_REPLACE_BUTTON);
        },
        [&](FindRun& d) {
            // Every match is the inserted text's now.
            EXPECT_EQ("aa-aa", Text());
            EXPECT_EQ((Selection{0, 1}), SelectionOf(editor));
            EXPECT_TRUE(d.messages.empty());
        },
    };
    EXPECT_EQ(IDCANCEL, Run(dialog));
}

struct ReplaceAllCase {
    const char* text;
    const char* find;
    bool matchCase;
    const char* expected;
    const char* message;
};

TEST_F(FindDialogTest, ReplaceAllReplacesEveryMatchAsOneUndoableEdit) {
    const ReplaceAllCase cases[] = {
        {"ab Ab aB AB", "ab", false, "x x x x", "4 occurrences replaced."},
        {"ab Ab aB AB", "ab", true, "x Ab aB AB", "1 occurrences replaced."},
        {"no match", "ab", false, "no match", notFound},
        // Letters of the code page beyond ASCII in either case ("\xC4" and
        // "\xE4" in the western code page of the test machine).
        {"\xC4pfel und \xE4pfel", "\xE4pfel", false, "x und x", "2 occurrences replaced."},
    };
    for (const ReplaceAllCase& c : cases) {
        Prepare(c.text, 5);
        FindRun dialog(&editor, &window.frame);
        dialog.steps = {
            [&](FindRun& d) {
                Type(d, IDC_FIND_WHAT, c.find);
                Type(d, IDC_REPLACE_WITH, "x");
                if (c.matchCase)
                    Click(d, IDC_MATCH_CASE);
            },
            [&](FindRun& d) { Click(d, IDC_REPLACE_ALL_BUTTON); },
        };
        EXPECT_EQ(IDCANCEL, Run(dialog));
        EXPECT_EQ(std::vector<std::string>{c.message}, dialog.messages) << c.text;
        EXPECT_EQ(c.expected, Text()) << c.text;
        if (std::string(c.expected) != c.text) {
            ASSERT_TRUE(editor.CanUndo());
            editor.Undo();
            EXPECT_EQ(c.text, Text());
        }
    }
}

TEST_F(FindDialogTest, AReadOnlyTargetCanOnlyBeSearched) {
    Prepare("result text", 0);
    editor.SetReadOnly(true);
    FindRun dialog(&editor, &window.frame);
    dialog.steps = {
        [&](FindRun& d) {
            EXPECT_FALSE(Enabled(d, IDC_REPLACE_WITH));
            Type(d, IDC_FIND_WHAT, "text");
        },
        [&](FindRun& d) {
            EXPECT_TRUE(Enabled(d, IDC_FIND_BUTTON));
            EXPECT_FALSE(Enabled(d, IDC_REPLACE_BUTTON));
            EXPECT_FALSE(Enabled(d, IDC_REPLACE_ALL_BUTTON));
            Click(d, IDC_FIND_BUTTON);
        },
        [&](FindRun&) {
            EXPECT_EQ((Selection{7, 11}), SelectionOf(editor));
        },
    };
    EXPECT_EQ(IDCANCEL, Run(dialog));
    editor.SetReadOnly(false);
}

TEST_F(FindDialogTest, CtrlAAndATripleClickSelectAFieldsWholeText) {
    Prepare("", 0);
    // Half the double-click time is the limit for the third click: make it
    // long enough that the test never depends on how fast it runs.
    const UINT doubleClickTime = GetDoubleClickTime();
    SetDoubleClickTime(20000);
    std::unique_ptr<HeldKey> control;
    HWND find = nullptr;
    HWND replace = nullptr;
    POINT word = {};
    FindRun dialog(&editor, &window.frame);
    dialog.steps = {
        [&](FindRun& d) {
            find = d.Item(IDC_FIND_WHAT);
            replace = d.Item(IDC_REPLACE_WITH);
            Type(d, IDC_FIND_WHAT, "hello world");
            Type(d, IDC_REPLACE_WITH, "other text");
        },
        [&](FindRun&) {
            for (HWND field : {find, replace}) {
                SendMessageA(field, EM_SETSEL, 2, 2);
                control.reset(new HeldKey(VK_CONTROL));
                SetFocus(field);
                PostKey(field, 'A');
                PumpMessages();
                control.reset();
                EXPECT_EQ((Selection{0, GetWindowTextLengthA(field)}), FieldSelection(field));
            }
        },
        [&](FindRun&) {
            // A double click on the first word selects it; a third click at
            // the same place selects everything.
            LRESULT position = SendMessageA(find, EM_POSFROMCHAR, 1, 0);
            word = {static_cast<short>(LOWORD(position)), static_cast<short>(HIWORD(position)) + 3};
            SetFocus(find);
            PostDoubleClick(find, word);
        },
        [&](FindRun&) {
            // The word (with the blank behind it, as the system selects it).
            const Selection selection = FieldSelection(find);
            EXPECT_EQ(0, selection.start);
            EXPECT_GE(selection.end, 5);
            EXPECT_LT(selection.end, 11);
            PostClick(find, word);
        },
        [&](FindRun&) {
            EXPECT_EQ((Selection{0, 11}), FieldSelection(find));
            // A third click elsewhere is a click.
            PostDoubleClick(find, word);
        },
        [&](FindRun&) {
            LRESULT position = SendMessageA(find, EM_POSFROMCHAR, 8, 0);
            PostClick(find, POINT{static_cast<short>(LOWORD(position)), static_cast<short>(HIWORD(position)) + 3});
        },
        [&](FindRun&) {
            Selection selection = FieldSelection(find);
            EXPECT_EQ(selection.start, selection.end);
            EXPECT_EQ(8, selection.start);
        },
    };
    EXPECT_EQ(IDCANCEL, Run(dialog));
    SetDoubleClickTime(doubleClickTime);
}

} // namespace
