// Edits of every kind made with keyboard and clipboard input to real editors,
// each followed by a comparison of every character's look with a fresh
// colouring of the text the control holds then.
#include "EditorTestSupport.h"

#include "editors/controls/CActionRichEditCtrl.h"
#include "editors/controls/CJINTERRichEditCtrl.h"
#include "editors/controls/CRelevanceRichEditCtrl.h"

#include "editors/ColorizationSyntaxMatcher.h"
#include "editors/IncrementalSyntaxColorizer.h"
#include "editors/ItemRange.h"
#include "editors/RelevanceIndenter.h"
#include "editors/TextCharacterStream.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

// Dispatches what waits through the windows' pre-translation, as the
// program's message loop does (the editors watch Ctrl+Z and Ctrl+Y there).
void PumpAsTheLoopDoes() {
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (CWnd::WalkPreTranslateTree(message))
            continue;
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
}

// Ctrl with a letter, posted as the keyboard would post it.
void PressControlWith(CWnd& editor, char letter) {
    BYTE keys[256] = {};
    GetKeyboardState(keys);
    keys[VK_CONTROL] = 0x80;
    SetKeyboardState(keys);
    editor.PostMessage(WM_KEYDOWN, static_cast<WPARAM>(letter), 1);
    PumpAsTheLoopDoes();
    keys[VK_CONTROL] = 0;
    SetKeyboardState(keys);
    editor.PostMessage(WM_KEYUP, static_cast<WPARAM>(letter), 0xC0000001);
    PumpAsTheLoopDoes();
}

void PutOnClipboard(CWnd& owner, const std::string& text) {
    ASSERT_TRUE(OpenClipboard(owner));
    EmptyClipboard();
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, text.size() + 1);
    std::memcpy(GlobalLock(memory), text.c_str(), text.size() + 1);
    GlobalUnlock(memory);
    SetClipboardData(CF_TEXT, memory);
    CloseClipboard();
}

// The caret's position, the end of the selection.
long Caret(CRichEditCtrl& editor) {
    long start = 0;
    long end = 0;
    editor.GetSel(start, end);
    return end;
}

struct Step {
    const char* what;
    std::function<void(CColorizedRichEditCtrl&, CWnd&)> act;
};

// The steps shared by the relevance editors: typing, Enter, Backspace and
// Delete, a replaced selection, a paste that opens a string, undo and redo of
// it, a comment opened before the text, and caret moves.
std::vector<Step> EditSteps() {
    return {
        {"typed", [](CColorizedRichEditCtrl& e, CWnd&) { Type(e, "exists file \"a\" whose (size of it > 10)"); }},
        {"an opening parenthesis typed",
         [](CColorizedRichEditCtrl& e, CWnd&) {
             e.SetSel(7, 7);
             Type(e, "(");
         }},
        {"its partner typed",
         [](CColorizedRichEditCtrl& e, CWnd&) {
             e.SetSel(12, 12);
             Type(e, ")");
         }},
        {"Enter in the middle",
         [](CColorizedRichEditCtrl& e, CWnd&) {
             e.SetSel(20, 20);
             Type(e, "\r");
         }},
        {"Backspace", [](CColorizedRichEditCtrl& e, CWnd&) { PressKey(e, VK_BACK); }},
        {"Backspace held",
         [](CColorizedRichEditCtrl& e, CWnd&) {
             e.SetSel(13, 13);
             for (int i = 0; i < 4; ++i)
                 PressKey(e, VK_BACK);
         }},
        {"Delete of the closing quote",
         [](CColorizedRichEditCtrl& e, CWnd&) {
             std::string text = e.GetTextBytes();
             long quote = static_cast<long>(text.find('"', text.find('"') + 1));
             e.SetSel(quote, quote);
             PressKey(e, VK_DELETE);
         }},
        {"a selection replaced",
         [](CColorizedRichEditCtrl& e, CWnd&) {
             e.SetSel(0, 6);
             Type(e, "not (");
         }},
        {"a paste that opens a string",
         [](CColorizedRichEditCtrl& e, CWnd& host) {
             PutOnClipboard(host, "(name of it) and \"x");
             e.SetSel(4, 4);
             e.SendMessage(WM_PASTE);
         }},
        {"Ctrl+Z", [](CColorizedRichEditCtrl& e, CWnd&) { PressControlWith(e, 'Z'); }},
        {"Ctrl+Y", [](CColorizedRichEditCtrl& e, CWnd&) { PressControlWith(e, 'Y'); }},
        {"Ctrl+Z again", [](CColorizedRichEditCtrl& e, CWnd&) { PressControlWith(e, 'Z'); }},
        {"a comment opened at the start",
         [](CColorizedRichEditCtrl& e, CWnd&) {
             e.SetSel(0, 0);
             Type(e, "/*");
         }},
        {"Ctrl+Z twice",
         [](CColorizedRichEditCtrl& e, CWnd&) {
             PressControlWith(e, 'Z');
             PressControlWith(e, 'Z');
         }},
        {"the caret after a closing parenthesis",
         [](CColorizedRichEditCtrl& e, CWnd&) {
             std::string text = e.GetTextBytes();
             long close = static_cast<long>(text.rfind(')') + 1);
             e.SetSel(close, close);
         }},
        {"the caret at the start", [](CColorizedRichEditCtrl& e, CWnd&) { e.SetSel(0, 0); }},
        {"everything deleted",
         [](CColorizedRichEditCtrl& e, CWnd&) {
             e.SetSel(0, -1);
             PressKey(e, VK_DELETE);
         }},
        {"typed into the empty editor", [](CColorizedRichEditCtrl& e, CWnd&) { Type(e, "if (a) then b else (c"); }},
    };
}

using ColorizedEditSequence = HostedEditor<RelevanceColoredEditor>;

TEST_F(ColorizedEditSequence, EveryEditLeavesTheColoursOfTheOneShotColouring) {
    for (const Step& step : EditSteps()) {
        step.act(editor, host);
        PumpAsTheLoopDoes();
        std::string text = editor.GetTextBytes();
        EXPECT_EQ(RelevanceLooks(editor.ColorScheme(), text), LooksOf(editor)) << step.what << ": " << text;
    }
}

using RelevanceEditSequence = HostedEditor<CRelevanceRichEditCtrl>;

// Shows the matcher's unmatched parentheses and its group at the caret.
void ShowMatching(const TextStyleArray& scheme, ColorizationSyntaxMatcher& matcher, long caret,
                  std::vector<CharacterLook>& looks) {
    std::vector<ColorRun> runs;
    matcher.Highlight(static_cast<int>(caret), runs);
    for (const ColorRun& run : runs)
        if (run.style == ColorizationSyntaxMatcher::MatchingSyntaxStyle ||
            run.style == ColorizationSyntaxMatcher::UnmatchedParenthesisStyle)
            for (int i = run.begin; i < run.end; ++i)
                looks[static_cast<size_t>(i)] = LookOfStyle(scheme.At(run.style));
}

// The syntax colours with the unmatched parentheses and the group at the
// caret shown, as a fresh colouring of the text shows them.
std::vector<CharacterLook> MatchedLooks(const TextStyleArray& scheme, const std::string& text, long caret) {
    std::vector<CharacterLook> looks = RelevanceLooks(scheme, text);
    ColorizationSyntaxMatcher matcher;
    matcher.ScanText(ConstData(text.c_str(), text.size()), 0);
    ShowMatching(scheme, matcher, caret, looks);
    return looks;
}

TEST_F(RelevanceEditSequence, EveryEditLeavesTheColoursOfAFreshColouringWithTheStructureAtTheCaret) {
    for (const Step& step : EditSteps()) {
        step.act(editor, host);
        PumpAsTheLoopDoes();
        std::string text = editor.GetTextBytes();
        long caret = Caret(editor);
        std::vector<CharacterLook> looks = LooksOf(editor);
        EXPECT_EQ(MatchedLooks(editor.ColorScheme(), text, caret), looks) << step.what << ": " << text;

        // The same text loaded afresh looks the same.
        editor.SetText(text.c_str());
        editor.SetSel(caret, caret);
        EXPECT_EQ(looks, LooksOf(editor)) << step.what << " loaded afresh: " << text;
    }
}

// Many short expressions: more runs than are applied one by one.
std::string LongRelevance(size_t size) {
    const std::string expressions[] = {
        "exists file \"c:\\a{b}.txt\" whose (size of it > 10)\r",
        "if exists key \"HKLM\\Software\" of registry then \"\xe9t\xe9\" else (1, 2)\r",
        "\tnumber of processes /* {running} */ > 0\r",
    };
    std::string text;
    for (size_t i = 0; text.size() < size; ++i)
        text += expressions[i % 3];
    return text;
}

TEST_F(RelevanceEditSequence, ALongTextLoadsWithTheColoursOfAFreshColouringAndKeepsItsUndoState) {
    for (bool readOnly : {false, true}) {
        editor.SetReadOnly(readOnly);
        std::string text = LongRelevance(1000);
        editor.SetText(text.c_str());
        EXPECT_EQ(text, editor.GetTextBytes()) << readOnly;
        EXPECT_FALSE(editor.CanUndo()) << readOnly;
        EXPECT_FALSE(editor.GetModify()) << readOnly;
        editor.SetSel(0, 0);
        EXPECT_EQ(MatchedLooks(editor.ColorScheme(), text, 0), LooksOf(editor)) << readOnly;
    }
    editor.SetReadOnly(false);

    // A scheme change with an undo history keeps the history.
    editor.SetSel(0, 0);
    Type(editor, "x");
    ASSERT_TRUE(editor.CanUndo());
    TextStyleArray scheme;
    scheme.At(1).text = 0x00AA00;
    scheme.At(1).bold = false;
    editor.SetColorScheme(scheme);
    EXPECT_TRUE(editor.CanUndo());
    std::string text = editor.GetTextBytes();
    EXPECT_EQ(MatchedLooks(editor.ColorScheme(), text, Caret(editor)), LooksOf(editor));
}

TEST_F(RelevanceEditSequence, IndentAndTheOneLineFormAreEachOneUndoableEdit) {
    editor.SetText("if a then (b) else c");
    editor.EmptyUndoBuffer();
    editor.IndentRelevance();
    std::string expected = "if a then (b) else c";
    ::IndentRelevance(expected, " ", "\r");
    std::string text = editor.GetTextBytes();
    EXPECT_EQ(expected, text);
    EXPECT_NE(std::string::npos, text.find("\r then\r")) << text;
    EXPECT_EQ(RelevanceLooks(editor.ColorScheme(), text), LooksOf(editor));

    editor.RemoveLineBreaks();
    EXPECT_EQ("if a then (b) else c", editor.GetTextBytes());
    EXPECT_EQ(RelevanceLooks(editor.ColorScheme(), "if a then (b) else c"), LooksOf(editor));

    PressControlWith(editor, 'Z');
    EXPECT_EQ(text, editor.GetTextBytes());
    PressControlWith(editor, 'Z');
    EXPECT_EQ("if a then (b) else c", editor.GetTextBytes());
    EXPECT_EQ(RelevanceLooks(editor.ColorScheme(), "if a then (b) else c"), LooksOf(editor));
}

// The looks of [begin, end) only: reading every character of a long text
// through the selection takes long.
std::vector<CharacterLook> LooksIn(CRichEditCtrl& editor, long begin, long end) {
    UnpaintedReading reading(editor);
    std::vector<CharacterLook> looks;
    for (long i = begin; i < end; ++i)
        looks.push_back(LookAt(editor, i));
    return looks;
}

TEST_F(ColorizedEditSequence, ATextBackUnderTheLimitIsColouredAsAFreshColouring) {
    std::string text = LongRelevance(CColorizedRichEditCtrl::ColorizationLimit - 40);
    editor.SetText(text.c_str());
    long middle = static_cast<long>(text.rfind('\r', text.size() / 2) + 1);
    // Over the limit and back: a paste that opens a string, typing, undo.
    PutOnClipboard(host, std::string(50, 'y') + "\"");
    editor.SetSel(middle, middle);
    editor.SendMessage(WM_PASTE);
    Type(editor, "name");
    EXPECT_GT(editor.GetTextLength(), CColorizedRichEditCtrl::ColorizationLimit);
    // Undone as far as the control groups the edits.
    for (int i = 0; i < 4 && editor.GetTextLength() > CColorizedRichEditCtrl::ColorizationLimit; ++i)
        PressControlWith(editor, 'Z');
    PumpAsTheLoopDoes();
    std::string now = editor.GetTextBytes();
    ASSERT_LE(now.size(), static_cast<size_t>(CColorizedRichEditCtrl::ColorizationLimit));
    std::vector<CharacterLook> expected = RelevanceLooks(editor.ColorScheme(), now);
    for (long begin : {0L, middle - 200, middle + 1000, static_cast<long>(now.size()) - 300}) {
        long end = std::min<long>(begin + 300, static_cast<long>(now.size()));
        EXPECT_EQ(std::vector<CharacterLook>(expected.begin() + begin, expected.begin() + end),
                  LooksIn(editor, begin, end))
            << begin;
    }
}

using QuestionEditSequence = HostedEditor<CJINTERRichEditCtrl>;

// The question-and-answer colours, with the unmatched parentheses of every
// question and the group at the caret shown.
std::vector<CharacterLook> QuestionLooks(const TextStyleArray& scheme, const std::string& text, long caret) {
    JINTERColorization rules;
    ColorizationDriver driver(rules);
    TextCharacterStream stream(text);
    IncrementalSyntaxColorizer colorizer(stream);
    colorizer.SetDriver(&driver);
    std::vector<CharacterLook> looks(text.size(), LookOfStyle(scheme.At(0)));
    for (const ColorRun& run : colorizer.Recolor(0, 0, static_cast<int>(text.size())))
        for (int i = run.begin; i < run.end; ++i)
            looks[static_cast<size_t>(i)] = LookOfStyle(scheme.At(run.style));
    std::vector<ItemRange> questions;
    FindItems(ConstData(text.c_str(), text.size()), ItemKind::Question, questions);
    ColorizationSyntaxMatcher matcher;
    for (const ItemRange& question : questions)
        if (question.byteStart < static_cast<int>(text.size()))
            matcher.ScanText(ConstData(text.c_str() + question.byteStart, text.c_str() + question.byteEnd),
                             question.charStart);
    ShowMatching(scheme, matcher, caret, looks);
    return looks;
}

TEST_F(QuestionEditSequence, EveryEditLeavesTheColoursOfAFreshColouringOfItsQuestions) {
    const struct {
        const char* what;
        std::function<void()> act;
    } steps[] = {
        {"typed", [&] { Type(editor, "Q: exists file \"a\" whose (size of it\rA: True\rq: (1, 2) /* x */\r"); }},
        {"a parenthesis closed in the first question",
         [&] {
             editor.SetSel(37, 37);
             Type(editor, ")");
         }},
        {"a key broken",
         [&] {
             editor.SetSel(1, 1);
             PressKey(editor, VK_BACK);
         }},
        {"Ctrl+Z", [&] { PressControlWith(editor, 'Z'); }},
        {"a question pasted at the end",
         [&] {
             PutOnClipboard(host, "x-relevant-when: (if a then b\rT: 1 ms");
             editor.SetSel(-1, -1);
             editor.SendMessage(WM_PASTE);
         }},
        {"the caret after a closing parenthesis",
         [&] {
             std::string text = editor.GetTextBytes();
             long close = static_cast<long>(text.find(')') + 1);
             editor.SetSel(close, close);
         }},
    };
    for (const auto& step : steps) {
        step.act();
        PumpAsTheLoopDoes();
        std::string text = editor.GetTextBytes();
        EXPECT_EQ(QuestionLooks(editor.ColorScheme(), text, Caret(editor)), LooksOf(editor))
            << step.what << ": " << text;
    }
}

class ActionEditSequence : public HostedEditor<CActionRichEditCtrl> {
protected:
    // Every character of a marked logical line has its mark's colour, every
    // other character none of the mark colours.
    void ExpectMarks(const std::vector<int>& markedScriptLines, COLORREF color, const char* what) {
        std::string text = editor.GetTextBytes();
        int script = 0;
        size_t start = 0;
        while (start <= text.size()) {
            size_t end = std::min(text.find('\r', start), text.size());
            std::string line = text.substr(start, end - start);
            bool blank = line.find_first_not_of(" \t") == std::string::npos;
            bool marked = !blank && std::find(markedScriptLines.begin(), markedScriptLines.end(), script) !=
                                        markedScriptLines.end();
            for (size_t i = start; i < end; ++i) {
                COLORREF background = LookAt(editor, static_cast<long>(i)).background;
                if (marked)
                    EXPECT_EQ(color, background) << what << ": " << line << " at " << i - start;
                else
                    EXPECT_TRUE(background != CActionRichEditCtrl::BreakpointColor &&
                                background != CActionRichEditCtrl::ErrorColor)
                        << what << ": " << line << " at " << i - start;
            }
            if (!blank)
                ++script;
            if (end == text.size())
                break;
            start = end + 1;
        }
    }
};

TEST_F(ActionEditSequence, MarksFollowTheirScriptLinesThroughEveryEdit) {
    editor.SetText("delete a\r\rdelete b\rdelete c\rdelete d");
    editor.SetBreakpoints({1, 3});
    // Script line 1, "delete b": its first character keeps the breakpoint's
    // colour. The first edit clears the error.
    editor.SetErrorLines({2});
    editor.RefreshLineMarks();
    EXPECT_EQ(CActionRichEditCtrl::BreakpointColor, LookAt(editor, 10).background);
    EXPECT_EQ(CActionRichEditCtrl::ErrorColor, LookAt(editor, 11).background);
    struct ActionStep {
        const char* what;
        std::function<void()> act;
    } steps[] = {
        {"typed at the end of a marked line",
         [&] {
             editor.SetSel(18, 18);
             Type(editor, "x");
         }},
        {"typed at the start of a marked line",
         [&] {
             editor.SetSel(10, 10);
             Type(editor, "y");
         }},
        {"a line inserted above",
         [&] {
             editor.SetSel(0, 0);
             Type(editor, "copy a b\r");
         }},
        {"a blank line filled",
         [&] {
             editor.SetSel(18, 18);
             Type(editor, "run z");
         }},
        {"Backspace joining two lines",
         [&] {
             long start = editor.LineIndex(3);
             editor.SetSel(start, start);
             PressKey(editor, VK_BACK);
         }},
        {"Ctrl+Z", [&] { PressControlWith(editor, 'Z'); }},
        {"Ctrl+Y", [&] { PressControlWith(editor, 'Y'); }},
    };
    for (const ActionStep& step : steps) {
        step.act();
        PumpAsTheLoopDoes();
        ExpectMarks({1, 3}, CActionRichEditCtrl::BreakpointColor, step.what);
    }
}

} // namespace
