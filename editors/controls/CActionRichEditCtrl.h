#pragma once
// The editor of action scripts: plain text in the Default style, with the
// debugger's line marks (breakpoints, lines with errors, the line being
// executed) shown as background colours, and the translation between display
// lines and script lines. A script line counts what the action parser counts:
// blank lines (empty or only spaces and tabs) do not count, and a line that
// the control wraps over several display lines counts once.
#include "editors/controls/CColorizedRichEditCtrl.h"

#include <cstdint>
#include <vector>

class CActionRichEditCtrl : public CColorizedRichEditCtrl {
public:
    static constexpr COLORREF BreakpointColor = 0xA0A0FF;
    static constexpr COLORREF ErrorColor = 0xDB7093;
    static constexpr COLORREF PausedColor = 0xCDFAFF;
    static constexpr COLORREF RunningColor = 0xD4FF7F;

    struct ExecutionMarker {
        std::uint16_t line = 0;
        bool shown = false;
        bool paused = false;
        bool running = false;
    };

    // Replace the lists; nothing is redrawn until RefreshLineMarks.
    void SetBreakpoints(const std::vector<std::uint16_t>& lines);
    std::vector<std::uint16_t> GetBreakpoints() const { return breakpoints; }
    // lineNumbers are the 1-based script lines of the error reports.
    void SetErrorLines(const std::vector<int>& lineNumbers);
    // Stores the marker and repaints the marks.
    void SetExecutionMarker(std::uint16_t line, bool shown, bool paused, bool running);
    // Shows every mark; marks past the last script line are erased from
    // their lists. Only the lines whose marks or text changed are painted.
    void RefreshLineMarks();

    // The script line of a display line (limited to the last display line).
    // Neither translation reads the text again while it is unchanged: each
    // costs one or two questions to the control, whatever the script's length.
    int EditorLineToScriptLine(int displayLine) const;
    // The display line that follows the scriptLine-th complete logical line,
    // or the line count.
    int ScriptLineToEditorLine(int scriptLine) const;
    // True outside the lines, for an empty line and for one of only spaces and
    // tabs.
    bool IsBlankLine(int displayLine) const;
    // True between WM_SETFOCUS and WM_KILLFOCUS.
    bool HasFocus() const { return focused; }

    void RecolorAll() override;
    void RecolorChanges() override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

private:
    // The marks of one logical line: its characters, line break excluded.
    struct LineMark {
        int start;
        int end;
        bool breakpoint;
        bool error;
        // 0 without the execution marker.
        COLORREF marker;
        bool operator==(const LineMark& other) const {
            return start == other.start && end == other.end && breakpoint == other.breakpoint && error == other.error &&
                   marker == other.marker;
        }
    };
    // The marks that the lists and the marker give the text of the last
    // recolouring; erases list entries past the last script line.
    std::vector<LineMark> WantedMarks();
    // Moves the painted marks with the last change; the lines it touched lose
    // their marks.
    void FollowLastChange();
    void PaintMark(const LineMark& mark);
    void ClearRange(int start, int end);
    // Whether display line i ends with a line break: for the marks the last
    // line does, for the translations it does not.
    bool EndsWithBreakForMarks(int line) const;
    bool EndsWithBreakForTranslation(int line) const;
    // The positions of the breaks that end the complete script lines of the
    // text of the last recolouring, in text order; null while that text is
    // not the text now (a change still to be recoloured, or an editor
    // without colouring), when the translations ask the control line by line.
    const std::vector<int>* ScriptLineBreaks() const;
    // What decides where the lines wrap, besides the text and its formats.
    struct Layout {
        int width = -1;
        int zoomNumerator = 0;
        int zoomDenominator = 0;
        bool operator==(const Layout& other) const {
            return width == other.width && zoomNumerator == other.zoomNumerator &&
                   zoomDenominator == other.zoomDenominator;
        }
    };
    Layout CurrentLayout() const;
    // Every display line found for a script line is to be found again.
    void ForgetEditorLines() const;
    void SetLineBackground(int line, COLORREF color, bool skipFirst, bool skipLast);

    std::vector<std::uint16_t> breakpoints;
    std::vector<int> errors;
    ExecutionMarker marker;
    bool focused = false;
    // The marks shown, in text order; unknown until the first refresh, and
    // after the text was replaced.
    std::vector<LineMark> painted;
    bool paintedKnown = false;
    // The lines of the text of the last recolouring whose marks are to be
    // cleared at the next refresh: [staleStart, staleEnd), none when empty.
    int staleStart = 0;
    int staleEnd = 0;
    // What ScriptLineBreaks gives; found again after every recolouring.
    mutable std::vector<int> scriptBreaks;
    mutable bool scriptBreaksKnown = false;
    // The display line after each complete script line, -1 until asked for;
    // found in the layout editorLinesLayout, and forgotten when the text, its
    // formats or the layout change.
    mutable std::vector<int> editorLines;
    mutable Layout editorLinesLayout;
    // The text line of each break of scriptBreaks, and the number of text
    // lines; whether the layout was asked if any line wraps.
    mutable std::vector<int> breakTextLines;
    mutable int textLineCount = 1;
    mutable bool wrapsChecked = false;
};
