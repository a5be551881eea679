#include "EditorTestSupport.h"

#include "editors/controls/CActionRichEditCtrl.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

class ActionEditor : public HostedEditor<CActionRichEditCtrl> {
protected:
    // The background of every character of a display line.
    std::vector<COLORREF> BackgroundsOf(int line) {
        std::vector<COLORREF> colors;
        int start = editor.LineIndex(line);
        for (int i = 0; i < editor.LineLength(start); ++i)
            colors.push_back(LookAt(editor, start + i).background);
        return colors;
    }
    bool LineIs(int line, COLORREF color) {
        std::vector<COLORREF> colors = BackgroundsOf(line);
        return !colors.empty() && std::all_of(colors.begin(), colors.end(), [&](COLORREF c) { return c == color; });
    }
    static constexpr COLORREF Breakpoint = CActionRichEditCtrl::BreakpointColor;
    static constexpr COLORREF Error = CActionRichEditCtrl::ErrorColor;
    static constexpr COLORREF Paused = CActionRichEditCtrl::PausedColor;
    static constexpr COLORREF Running = CActionRichEditCtrl::RunningColor;
};

TEST_F(ActionEditor, BlankLinesDoNotCountAsScriptLines) {
    editor.SetText("\r \t\rdelete a\r\rdelete b\rdelete c");
    struct Case {
        int display;
        int script;
    } lines[] = {{0, 0}, {1, 0}, {2, 0}, {3, 1}, {4, 1}, {5, 2}, {9, 2}};
    for (const Case& c : lines)
        EXPECT_EQ(c.script, editor.EditorLineToScriptLine(c.display)) << c.display;
    // The display line after the n-th complete logical line; blank lines just
    // before a command are not passed over.
    EXPECT_EQ(0, editor.ScriptLineToEditorLine(0));
    EXPECT_EQ(3, editor.ScriptLineToEditorLine(1));
    EXPECT_EQ(5, editor.ScriptLineToEditorLine(2));
    EXPECT_EQ(6, editor.ScriptLineToEditorLine(3));
    for (int line : {-1, 0, 1, 3, 6})
        EXPECT_TRUE(editor.IsBlankLine(line)) << line;
    for (int line : {2, 4, 5})
        EXPECT_FALSE(editor.IsBlankLine(line)) << line;
}

TEST_F(ActionEditor, MarksColourTheirLinesAndPassOverBlankLines) {
    editor.SetText("cmd0\rcmd1\r\rcmd2\rcmd3\rcmd4");
    editor.SetBreakpoints({1, 7});
    editor.SetErrorLines({3});
    editor.SetExecutionMarker(3, true, false, true);
    EXPECT_TRUE(LineIs(1, Breakpoint));
    EXPECT_TRUE(LineIs(3, Error));
    EXPECT_TRUE(LineIs(4, Running));
    for (int line : {0, 5})
        for (COLORREF color : BackgroundsOf(line))
            EXPECT_TRUE(color != Breakpoint && color != Error && color != Running) << line;
    // The breakpoint past the last command is gone.
    EXPECT_EQ(std::vector<std::uint16_t>{1}, editor.GetBreakpoints());

    // A marker that is shown but neither paused nor running draws nothing.
    editor.SetExecutionMarker(3, true, false, false);
    for (COLORREF color : BackgroundsOf(4))
        EXPECT_NE(Running, color);
}

TEST_F(ActionEditor, SeveralMarksOnOneLineLeaveEachOneCharacter) {
    editor.SetText("cmd0\rdelete x");
    editor.SetBreakpoints({1});
    editor.SetErrorLines({2});
    editor.RefreshLineMarks();
    std::vector<COLORREF> expected(8, Error);
    expected[0] = Breakpoint;
    EXPECT_EQ(expected, BackgroundsOf(1));

    editor.SetExecutionMarker(1, true, true, false);
    std::fill(expected.begin() + 1, expected.end() - 1, Paused);
    EXPECT_EQ(expected, BackgroundsOf(1));
}

TEST_F(ActionEditor, AWrappedCommandIsMarkedOnAllItsDisplayLines) {
    std::string command = "continue if";
    do {
        command += " {exists file \"c:\\windows\\notepad.exe\"}";
        editor.SetText(("cmd0\r" + command + "\rcmd2").c_str());
    } while (editor.GetLineCount() < 5 && command.size() < 2000);
    int lines = editor.GetLineCount();
    ASSERT_GE(lines, 5) << "the command wraps over at least three lines";
    editor.SetBreakpoints({1, 2});
    editor.RefreshLineMarks();
    for (int line = 1; line < lines; ++line)
        EXPECT_TRUE(LineIs(line, Breakpoint)) << line;
    EXPECT_FALSE(LineIs(0, Breakpoint));
    EXPECT_EQ(1, editor.EditorLineToScriptLine(lines - 2));
    EXPECT_EQ(2, editor.EditorLineToScriptLine(lines - 1));
}

// The translations keep what they found while nothing changes; every change
// that moves the lines (an edit, a narrower window, another font) moves them.
TEST_F(ActionEditor, TranslationsFollowEditsWidthAndFont) {
    std::string command = "continue if";
    for (int i = 0; i < 4; ++i)
        command += " {exists file \"c:\\windows\\notepad.exe\"}";
    const std::string text = "cmd0\r\r" + command + "\rcmd2\rcmd3";
    editor.SetText(text.c_str());
    HFONT large = CreateFontA(-28, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "Courier New");
    // Each step changes the layout or the text; afterwards the display line of
    // "cmd2" is the one after the second complete script line, and back.
    const struct Step {
        const char* name;
        std::function<void()> apply;
    } steps[] = {
        {"unchanged", [] {}},
        {"narrower", [&] { editor.MoveWindow(0, 0, 200, 400); }},
        {"larger font", [&] { editor.SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(large), TRUE); }},
        {"wider", [&] { editor.MoveWindow(0, 0, 1200, 400); }},
        {"edited",
         [&] {
             editor.SetSel(0, 0);
             Type(editor, "new\r");
         }},
    };
    for (const Step& step : steps) {
        step.apply();
        // Asked twice: the second answer comes from what the first found.
        for (int ask = 0; ask < 2; ++ask) {
            const int first = step.name == std::string("edited") ? 1 : 0;
            const long at = static_cast<long>(text.find("cmd2")) + (first ? 4 : 0);
            const int cmd2 = static_cast<int>(editor.LineFromChar(at));
            EXPECT_EQ(cmd2, editor.ScriptLineToEditorLine(first + 2)) << step.name;
            EXPECT_EQ(first + 2, editor.EditorLineToScriptLine(cmd2)) << step.name;
            EXPECT_EQ(first + 1, editor.EditorLineToScriptLine(cmd2 - 1)) << step.name;
        }
    }
    editor.SendMessage(WM_SETFONT, 0, FALSE);
    DeleteObject(large);
}

TEST_F(ActionEditor, AnEmptyTextHasOneBlankLineAndNoMarks) {
    editor.SetBreakpoints({0});
    editor.RefreshLineMarks();
    EXPECT_EQ(1, editor.GetLineCount());
    EXPECT_TRUE(editor.IsBlankLine(0));
    EXPECT_TRUE(editor.GetBreakpoints().empty());
}

TEST_F(ActionEditor, EditingRemovesTheErrorMarksAndKeepsBreakpoints) {
    editor.SetText("cmd0\rcmd1");
    editor.SetBreakpoints({0});
    editor.SetErrorLines({2});
    editor.RefreshLineMarks();
    EXPECT_TRUE(LineIs(1, Error));
    editor.SetSel(0, 0);
    Type(editor, "new\r");
    EXPECT_TRUE(LineIs(0, Breakpoint));
    for (int line : {1, 2})
        for (COLORREF color : BackgroundsOf(line))
            EXPECT_NE(Error, color) << line;
    EXPECT_EQ(std::vector<std::uint16_t>{0}, editor.GetBreakpoints());
}

TEST_F(ActionEditor, MarksSurviveAColourSchemeChange) {
    editor.SetText("cmd0\rcmd1\rcmd2");
    editor.SetBreakpoints({0});
    editor.SetErrorLines({2});
    editor.RefreshLineMarks();
    TextStyleArray scheme = editor.ColorScheme();
    scheme.At(0).background = RGB(250, 250, 210);
    editor.SetColorScheme(scheme);
    EXPECT_TRUE(LineIs(0, Breakpoint));
    EXPECT_TRUE(LineIs(1, Error));
    for (COLORREF color : BackgroundsOf(2))
        EXPECT_TRUE(color != Breakpoint && color != Error) << color;
}

// Every character's background as the control holds it, line breaks
// included: the colour, or 1 for the automatic background.
std::vector<COLORREF> AllBackgrounds(CRichEditCtrl& editor) {
    std::vector<COLORREF> colors;
    const long length = editor.GetTextLength();
    long start = 0;
    long end = 0;
    editor.GetSel(start, end);
    for (long i = 0; i < length; ++i) {
        editor.SetSel(i, i + 1);
        CHARFORMAT2A format = {};
        format.cbSize = sizeof format;
        editor.SendMessage(EM_GETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&format));
        colors.push_back(format.dwEffects & CFE_AUTOBACKCOLOR ? 1 : format.crBackColor);
    }
    editor.SetSel(start, end);
    return colors;
}

// A block of marked lines is painted and cleared as a block: each line of it
// shows its mark, the lines around it and the line breaks keep their
// backgrounds, and once the marks go every character is as it was.
TEST_F(ActionEditor, ABlockOfMarksComesAndGoesWithItsNeighboursUntouched) {
    std::string text = "before\r\r";
    for (int i = 0; i < 40; ++i)
        text += "delete line" + std::to_string(i) + "\r";
    text += "\rafter\rlast";
    editor.SetText(text.c_str());
    editor.SetBreakpoints({0, 42});
    editor.RefreshLineMarks();
    const std::vector<COLORREF> unmarked = AllBackgrounds(editor);
    const std::vector<int> block = [] {
        std::vector<int> lines;
        for (int i = 2; i <= 41; ++i)
            lines.push_back(i);
        return lines;
    }();
    // The paused marker on line 21 colours all but its last character, which
    // keeps the error.
    const struct Step {
        const char* name;
        std::function<void()> apply;
        bool paused;
    } steps[] = {
        {"errors", [&] { editor.SetErrorLines(block); }, false},
        {"marker over the errors", [&] { editor.SetExecutionMarker(20, true, true, false); }, true},
        {"marker gone", [&] { editor.SetExecutionMarker(20, false, false, false); }, false},
    };
    for (const Step& step : steps) {
        step.apply();
        editor.RefreshLineMarks();
        EXPECT_TRUE(LineIs(0, Breakpoint)) << step.name;
        EXPECT_TRUE(LineIs(44, Breakpoint)) << step.name;
        for (int line = 2; line <= 41; ++line) {
            std::vector<COLORREF> expected(BackgroundsOf(line).size(), Error);
            if (line == 21 && step.paused)
                std::fill(expected.begin(), expected.end() - 1, Paused);
            EXPECT_EQ(expected, BackgroundsOf(line)) << step.name << " " << line;
        }
        const std::vector<COLORREF> now = AllBackgrounds(editor);
        for (int line : {1, 42, 43}) {
            const size_t start = static_cast<size_t>(editor.LineIndex(line));
            for (size_t i = start; i <= start + static_cast<size_t>(editor.LineLength(static_cast<int>(start))); ++i)
                EXPECT_EQ(unmarked[i], now[i]) << step.name << " " << line;
        }
    }

    // The errors go: every character is as before, line breaks included, and
    // the breakpoints stay.
    editor.SetErrorLines({});
    editor.RefreshLineMarks();
    const std::vector<COLORREF> cleared = AllBackgrounds(editor);
    ASSERT_EQ(unmarked.size(), cleared.size());
    for (size_t i = 0; i < unmarked.size(); ++i)
        EXPECT_EQ(unmarked[i], cleared[i])
            << "character " << i << " of line " << editor.LineFromChar(static_cast<long>(i));
    EXPECT_EQ((std::vector<std::uint16_t>{0, 42}), editor.GetBreakpoints());
}

TEST_F(ActionEditor, TheFocusFlagFollowsTheFocus) {
    EXPECT_TRUE(editor.HasFocus());
    host.SetFocus();
    EXPECT_FALSE(editor.HasFocus());
}

} // namespace
