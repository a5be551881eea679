#include "EditorTestSupport.h"

#include "editors/RelevanceColorization.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>

namespace {

using ColorizedEditor = HostedEditor<RelevanceColoredEditor>;

TEST_F(ColorizedEditor, TypedTextIsColouredAsTheOneShotColouringSays) {
    const std::string text = "exists file \"a\" whose (size of it > 10) /* big */";
    Type(editor, text);
    EXPECT_EQ(RelevanceLooks(editor.ColorScheme(), text), LooksOf(editor));
}

TEST_F(ColorizedEditor, EditsRecolourTheChangedRegion) {
    editor.SetText("name of it");
    editor.SetSel(4, 4);
    Type(editor, " \"x\"");
    std::string text = "name \"x\" of it";
    EXPECT_EQ(RelevanceLooks(editor.ColorScheme(), text), LooksOf(editor));

    // Deleting the closing quote makes the string run to the end.
    editor.SetSel(8, 8);
    PressKey(editor, VK_BACK);
    text = "name \"x of it";
    EXPECT_EQ(RelevanceLooks(editor.ColorScheme(), text), LooksOf(editor));
}

// The range that an edit replaces, as the control reports it before the edit.
TEST_F(ColorizedEditor, ProtectedNotificationsRecordTheRangeTheKeyReplaces) {
    struct Case {
        UINT message;
        WPARAM key;
        long cpMin, cpMax;
        int start, end;
    } cases[] = {
        {WM_KEYDOWN, VK_BACK, 0, 0, 0, 0}, // Backspace at the start
        {WM_KEYDOWN, VK_BACK, 2, 2, 1, 2}, {WM_KEYDOWN, VK_DELETE, 5, 5, 5, 6},
        {WM_KEYDOWN, VK_BACK, 3, 7, 3, 7}, // a selection is replaced as it is
        {WM_CHAR, 'x', 9, 4, 4, 9},        // reversed
        {WM_PASTE, 0, -3, 2, 0, 2},        // negative
    };
    for (const Case& c : cases) {
        ENPROTECTED notification = {};
        notification.nmhdr = {editor.GetSafeHwnd(), 1, EN_PROTECTED};
        notification.msg = c.message;
        notification.wParam = c.key;
        notification.chrg = {c.cpMin, c.cpMax};
        EXPECT_EQ(0, host.SendMessage(WM_NOTIFY, 1, reinterpret_cast<LPARAM>(&notification)));
        EXPECT_TRUE(editor.ChangePending());
        EXPECT_EQ(c.start, editor.ChangeStart()) << c.cpMin << " " << c.cpMax;
        EXPECT_EQ(c.end, editor.ChangeEnd()) << c.cpMin << " " << c.cpMax;
    }
}

TEST_F(ColorizedEditor, CaretStatusShowsLineAndColumnFromOne) {
    CWnd line;
    CWnd column;
    ASSERT_TRUE(line.CreateEx(0, "STATIC", "", WS_CHILD, CRect(0, 0, 50, 20), &host, 2));
    ASSERT_TRUE(column.CreateEx(0, "STATIC", "", WS_CHILD, CRect(0, 0, 50, 20), &host, 3));
    editor.SetStatusWindows(line, column);
    editor.SetText("first\rsecond");
    editor.SetSel(6, 6);
    editor.UpdateCaretStatus();
    CString text;
    line.GetWindowText(text);
    EXPECT_STREQ("Ln 2", text);
    column.GetWindowText(text);
    EXPECT_STREQ("Ch 1", text);
    editor.SetSel(0, 9);
    editor.UpdateCaretStatus();
    column.GetWindowText(text);
    EXPECT_STREQ("Ch 4", text);
    line.DestroyWindow();
    column.DestroyWindow();
}

TEST_F(ColorizedEditor, GetTextTurnsLineBreaksIntoLineFeedsOnRequest) {
    editor.SetWindowText("a\r\nb");
    EXPECT_STREQ("a\r\nb", editor.GetText(false));
    EXPECT_STREQ("a\nb", editor.GetText(true));
}

// Counts the prompt's grey pixels in the first line of the editor.
int PromptPixels(CWnd& editor) {
    editor.Invalidate();
    editor.UpdateWindow();
    HDC dc = GetDC(editor);
    int grey = 0;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 200; ++x)
            if (GetPixel(dc, x, y) == 0xA0A0A0)
                ++grey;
    ReleaseDC(editor, dc);
    return grey;
}

TEST_F(ColorizedEditor, PromptShowsWhileEmptyUntilTheFirstChange) {
    editor.SetCueText("Q: Enter a Relevance expression here...");
    EXPECT_GT(PromptPixels(editor), 20);
    Type(editor, "x");
    EXPECT_EQ(0, PromptPixels(editor));
    PressKey(editor, VK_BACK);
    EXPECT_EQ(0, editor.GetTextLength());
    EXPECT_EQ(0, PromptPixels(editor));
}

TEST_F(ColorizedEditor, ReadOnlyEditorKeepsTheGreyBackgroundAfterASchemeChange) {
    editor.SetText("name of it");
    editor.SetReadOnly(true);
    COLORREF face = GetSysColor(COLOR_BTNFACE);
    EXPECT_EQ(face, LookAt(editor, 0).background);
    editor.SetColorScheme(TextStyleArray());
    EXPECT_EQ(face, LookAt(editor, 0).background);
    EXPECT_EQ(face, editor.ColorScheme().At(0).background);
    editor.SetReadOnly(false);
    EXPECT_EQ(0xFFFFFFu, LookAt(editor, 0).background);
}

TEST_F(ColorizedEditor, UndoIsFollowedByAWholeRecolouring) {
    Type(editor, "name");
    Type(editor, " \"x");
    MSG message = {};
    message.hwnd = editor.GetSafeHwnd();
    message.message = WM_KEYDOWN;
    message.wParam = 'Z';
    message.lParam = 1;
    BYTE keys[256] = {};
    GetKeyboardState(keys);
    keys[VK_CONTROL] = 0x80;
    SetKeyboardState(keys);
    CWnd::WalkPreTranslateTree(message);
    keys[VK_CONTROL] = 0;
    SetKeyboardState(keys);
    MSG posted;
    EXPECT_TRUE(PeekMessageA(&posted, editor, WM_RECOLOR_AFTER_UNDO, WM_RECOLOR_AFTER_UNDO, PM_NOREMOVE));
    editor.Undo();
    Pump();
    CString text = editor.GetText(false);
    EXPECT_EQ(RelevanceLooks(editor.ColorScheme(), text.GetString()), LooksOf(editor)) << text.GetString();
}

TEST_F(ColorizedEditor, PasteInsertsOnlyThePlainTextColouredAsTyped) {
    const char plain[] = "exists file \"x\"";
    const char rtf[] = "{\\rtf1{\\colortbl;\\red0\\green255\\blue0;}\\cf1\\b exists file \"x\"}";
    ASSERT_TRUE(OpenClipboard(host));
    EmptyClipboard();
    for (auto format : {std::make_pair(static_cast<UINT>(CF_TEXT), plain),
                        std::make_pair(RegisterClipboardFormatA("Rich Text Format"), rtf)}) {
        HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, std::strlen(format.second) + 1);
        std::strcpy(static_cast<char*>(GlobalLock(memory)), format.second);
        GlobalUnlock(memory);
        SetClipboardData(format.first, memory);
    }
    CloseClipboard();
    editor.SendMessage(WM_PASTE);
    EXPECT_STREQ(plain, editor.GetText(false));
    EXPECT_EQ(RelevanceLooks(editor.ColorScheme(), plain), LooksOf(editor));
}

TEST_F(ColorizedEditor, ALongTextInAFreshControlKeepsTheZoomAndTheSchemeInUse) {
    // A scheme handed over but never saved to the profile.
    TextStyleArray scheme = editor.ColorScheme();
    scheme.At(0).text = RGB(10, 20, 30);
    editor.SetColorScheme(scheme);
    editor.SendMessage(EM_SETZOOM, 3, 2);
    std::string text;
    for (int i = 0; i < 1500; ++i)
        text += "name of file \"f" + std::to_string(i) + "\"\r";
    const HWND before = editor.GetSafeHwnd();
    editor.SetText(text.c_str());
    EXPECT_NE(before, editor.GetSafeHwnd());
    EXPECT_EQ(text, editor.GetTextBytes());
    EXPECT_EQ(RGB(10, 20, 30), editor.ColorScheme().At(0).text);
    EXPECT_EQ(RGB(10, 20, 30), LookAt(editor, 4).text);
    int numerator = 0;
    int denominator = 0;
    editor.SendMessage(EM_GETZOOM, reinterpret_cast<WPARAM>(&numerator), reinterpret_cast<LPARAM>(&denominator));
    EXPECT_EQ(3, numerator);
    EXPECT_EQ(2, denominator);
    // And through a whole-text replacement.
    editor.ReplaceAllText(("Q" + text).c_str());
    editor.SendMessage(EM_GETZOOM, reinterpret_cast<WPARAM>(&numerator), reinterpret_cast<LPARAM>(&denominator));
    EXPECT_EQ(3, numerator);
    EXPECT_EQ(RGB(10, 20, 30), editor.ColorScheme().At(0).text);
}

void PutTextOnClipboard(HWND owner, const std::string& text) {
    ASSERT_TRUE(OpenClipboard(owner));
    EmptyClipboard();
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, text.size() + 1);
    std::memcpy(GlobalLock(memory), text.c_str(), text.size() + 1);
    GlobalUnlock(memory);
    SetClipboardData(CF_TEXT, memory);
    CloseClipboard();
}

TEST_F(ColorizedEditor, AMegabytePasteArrivesByteForByteAndIsUndoneAsOneEdit) {
    std::string pasted;
    std::string kept;
    for (int i = 0; pasted.size() < 1000000; ++i) {
        const std::string line =
            "Q: exists file \"f" + std::to_string(i) + "\" whose (size of it > " + std::to_string(i % 977) + ")";
        // Mostly CR LF, as the clipboard has it; now and then a lone LF or
        // an empty line.
        const char* lineBreak = i % 97 == 0 ? "\n" : i % 89 == 0 ? "\r\n\r\n" : "\r\n";
        pasted += line + lineBreak;
        kept += line + (i % 89 == 0 && i % 97 != 0 ? "\r\r" : "\r");
    }
    editor.SetText("start\rend");
    editor.SetSel(6, 6);
    PutTextOnClipboard(host, pasted);
    {
        BYTE keys[256] = {};
        GetKeyboardState(keys);
        keys[VK_CONTROL] = 0x80;
        SetKeyboardState(keys);
        PressKey(editor, 'V');
        keys[VK_CONTROL] = 0;
        SetKeyboardState(keys);
    }
    Pump();
    const std::string text = editor.GetTextBytes();
    EXPECT_EQ(6 + kept.size() + 3, text.size());
    EXPECT_TRUE("start\r" + kept + "end" == text);
    // The first difference, if any.
    const auto differ = std::mismatch(kept.begin(), kept.end(), text.begin() + 6);
    EXPECT_EQ(kept.size(), static_cast<size_t>(differ.first - kept.begin()));
    long start = 0;
    long end = 0;
    editor.GetSel(start, end);
    EXPECT_EQ(static_cast<long>(6 + kept.size()), start);
    EXPECT_EQ(start, end);
    editor.Undo();
    EXPECT_EQ("start\rend", editor.GetTextBytes());
}

// Whether the edit command may run, as its menu item shows it.
bool Enabled(CWnd& editor, UINT id) {
    CCmdUI probe(id);
    EXPECT_TRUE(editor.OnCmdMsg(id, &probe)) << id;
    return probe.IsEnabled();
}

TEST_F(ColorizedEditor, EditCommandsAreEnabledByTheSelectionAndReadOnlyState) {
    struct Case {
        bool readOnly;
        long start, end;
        bool cut, copy, clear;
    } cases[] = {
        {false, 1, 1, false, false, false},
        {false, 1, 3, true, true, true},
        {true, 1, 1, false, false, false},
        {true, 1, 3, false, true, false},
    };
    editor.SetText("name of it");
    for (const Case& c : cases) {
        editor.SetReadOnly(c.readOnly);
        editor.SetSel(c.start, c.end);
        EXPECT_EQ(c.cut, Enabled(editor, ID_EDIT_CUT)) << c.readOnly << c.start << c.end;
        EXPECT_EQ(c.copy, Enabled(editor, ID_EDIT_COPY)) << c.readOnly << c.start << c.end;
        EXPECT_EQ(c.clear, Enabled(editor, ID_EDIT_CLEAR)) << c.readOnly << c.start << c.end;
        EXPECT_TRUE(Enabled(editor, ID_EDIT_SELECT_ALL));
    }
    ASSERT_TRUE(OpenClipboard(host));
    EmptyClipboard();
    CloseClipboard();
    EXPECT_FALSE(Enabled(editor, ID_EDIT_PASTE));

    editor.SetReadOnly(false);
    editor.OnCmdMsg(ID_EDIT_SELECT_ALL, nullptr);
    long start = 0;
    long end = 0;
    editor.GetSel(start, end);
    EXPECT_EQ(0, start);
    // The whole text, and the final paragraph mark where the control has one.
    EXPECT_GE(end, 10);
    editor.OnCmdMsg(ID_EDIT_CUT, nullptr);
    EXPECT_EQ(0, editor.GetTextLength());
    EXPECT_TRUE(Enabled(editor, ID_EDIT_PASTE));
}

TEST_F(ColorizedEditor, ReplaceAllTextIsOneUndoableEdit) {
    editor.SetText("name of it");
    editor.EmptyUndoBuffer();
    editor.ReplaceAllText("exists file \"x\"");
    EXPECT_STREQ("exists file \"x\"", editor.GetText(false));
    EXPECT_EQ(RelevanceLooks(editor.ColorScheme(), "exists file \"x\""), LooksOf(editor));
    long start = 0;
    long end = 0;
    editor.GetSel(start, end);
    EXPECT_EQ(0, end);
    editor.Undo();
    EXPECT_STREQ("name of it", editor.GetText(false));
}

// Whole replacements go into a fresh control; their undo and redo are kept
// below the control's own history.
TEST_F(ColorizedEditor, WholeReplacementsAreUndoneAndRedoneInTurn) {
    editor.SetText("name of it");
    editor.ReplaceAllText("exists file \"x\"");
    editor.ReplaceAllText("size of it");
    EXPECT_STREQ("size of it", editor.GetText(false));
    EXPECT_EQ(RelevanceLooks(editor.ColorScheme(), "size of it"), LooksOf(editor));
    EXPECT_EQ(editor.GetSafeHwnd(), ::GetFocus());
    EXPECT_TRUE(editor.GetModify());

    ASSERT_TRUE(editor.CanUndo());
    editor.Undo();
    EXPECT_STREQ("exists file \"x\"", editor.GetText(false));
    EXPECT_EQ(RelevanceLooks(editor.ColorScheme(), "exists file \"x\""), LooksOf(editor));
    editor.Undo();
    EXPECT_STREQ("name of it", editor.GetText(false));
    EXPECT_FALSE(editor.CanUndo());

    ASSERT_TRUE(editor.SendMessage(EM_CANREDO));
    editor.SendMessage(EM_REDO);
    EXPECT_STREQ("exists file \"x\"", editor.GetText(false));
    // An edit leaves nothing to redo; its own undo comes first.
    editor.SetSel(0, 0);
    Type(editor, "a");
    EXPECT_FALSE(editor.SendMessage(EM_CANREDO));
    editor.Undo();
    EXPECT_STREQ("exists file \"x\"", editor.GetText(false));
    editor.Undo();
    EXPECT_STREQ("name of it", editor.GetText(false));
    EXPECT_EQ(editor.GetSafeHwnd(), ::GetFocus());

    // A loaded text starts a history of its own.
    editor.ReplaceAllText("size of it");
    editor.SetText("name");
    EXPECT_FALSE(editor.CanUndo());
}

// Long texts with empty lines and every kind of line break go in whole, in
// pieces where the control takes them faster so, coloured while under the
// limit.
TEST_F(ColorizedEditor, LongTextsGoInWholeWhetherLoadedOrReplacing) {
    std::string text;
    std::string paragraphs;
    for (int line = 0; line < 700; ++line) {
        text += "name of it\r\n\nsize\r";
        paragraphs += "name of it\r\rsize\r";
    }
    editor.SetText(text.c_str());
    EXPECT_EQ(paragraphs, editor.GetTextBytes());
    const std::vector<CharacterLook> looks = RelevanceLooks(editor.ColorScheme(), "name of it");
    EXPECT_EQ(looks[0], LookAt(editor, 0));
    const long last = static_cast<long>(paragraphs.size()) - 5;
    EXPECT_EQ(RelevanceLooks(editor.ColorScheme(), "size")[0], LookAt(editor, last));

    editor.ReplaceAllText((text + text).c_str());
    EXPECT_EQ(paragraphs + paragraphs, editor.GetTextBytes());
    EXPECT_EQ(looks[0], LookAt(editor, static_cast<long>(paragraphs.size())));
    editor.SetText(text.c_str());
    EXPECT_EQ(paragraphs, editor.GetTextBytes());
    EXPECT_EQ(editor.GetSafeHwnd(), ::GetFocus());
}

TEST_F(ColorizedEditor, TextsOverTheLimitAreNotColoured) {
    const std::string keyword = "name";
    // In short lines, which the control lays out quickly.
    std::string text = keyword;
    while (text.size() <= static_cast<size_t>(CColorizedRichEditCtrl::ColorizationLimit))
        text += "\r" + std::string(79, 'x');
    editor.SetText(text.c_str());
    EXPECT_EQ(LookOfStyle(editor.ColorScheme().At(0)), LookAt(editor, 0));
    editor.SetText(keyword.c_str());
    EXPECT_EQ(RelevanceLooks(editor.ColorScheme(), keyword), LooksOf(editor));
}

} // namespace
