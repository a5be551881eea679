#include "editors/controls/CActionRichEditCtrl.h"

#include <algorithm>
#include <string>

void CActionRichEditCtrl::SetBreakpoints(const std::vector<std::uint16_t>& lines) {
    breakpoints = lines;
    std::sort(breakpoints.begin(), breakpoints.end());
}

void CActionRichEditCtrl::SetErrorLines(const std::vector<int>& lineNumbers) {
    errors.clear();
    for (int number : lineNumbers)
        errors.push_back(number - 1);
}

void CActionRichEditCtrl::SetExecutionMarker(std::uint16_t line, bool shown, bool paused, bool running) {
    marker.line = line;
    marker.shown = shown;
    marker.paused = paused;
    marker.running = running;
    RefreshLineMarks();
}

bool CActionRichEditCtrl::IsBlankLine(int displayLine) const {
    if (displayLine < 0 || displayLine >= GetLineCount())
        return true;
    int length = LineLength(LineIndex(displayLine));
    if (length <= 0)
        return true;
    std::string line(static_cast<size_t>(std::max(length + 1, 4)), '\0');
    *reinterpret_cast<WORD*>(&line[0]) = static_cast<WORD>(line.size());
    LRESULT copied = SendMessage(EM_GETLINE, static_cast<WPARAM>(displayLine), reinterpret_cast<LPARAM>(&line[0]));
    line.resize(static_cast<size_t>(std::min<LRESULT>(std::max<LRESULT>(copied, 0), length)));
    return line.find_first_not_of(" \t") == std::string::npos;
}

bool CActionRichEditCtrl::EndsWithBreakForMarks(int line) const {
    int start = LineIndex(line);
    return LineLength(start) != LineIndex(line + 1) - start;
}

bool CActionRichEditCtrl::EndsWithBreakForTranslation(int line) const {
    int start = LineIndex(line);
    return LineIndex(line + 1) - start == LineLength(start) + 1;
}

int CActionRichEditCtrl::EditorLineToScriptLine(int displayLine) const {
    displayLine = std::min(displayLine, GetLineCount() - 1);
    int script = 0;
    for (int i = 0; i < displayLine; ++i)
        if (!IsBlankLine(i) && EndsWithBreakForTranslation(i))
            ++script;
    return script;
}

int CActionRichEditCtrl::ScriptLineToEditorLine(int scriptLine) const {
    int count = GetLineCount();
    int complete = 0;
    for (int i = 0; i < count; ++i) {
        if (complete == scriptLine)
            return i;
        if (!IsBlankLine(i) && EndsWithBreakForTranslation(i))
            ++complete;
    }
    return count;
}

void CActionRichEditCtrl::SetLineBackground(int line, COLORREF color, bool skipFirst, bool skipLast) {
    int start = LineIndex(line);
    if (start == -1)
        return;
    int end = start + LineLength(start);
    if (end == start) {
        SetSel(start, start);
        ReplaceSel(" ", FALSE);
        ++end;
    }
    int first = start + (skipFirst ? 1 : 0);
    int last = end - (skipLast ? 1 : 0);
    if (first >= last)
        return;
    SetSel(first, last);
    CHARFORMAT2A format = {};
    format.cbSize = sizeof format;
    SendMessage(EM_GETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&format));
    format.dwMask = CFM_BACKCOLOR;
    format.dwEffects &= ~CFE_AUTOBACKCOLOR;
    format.crBackColor = color;
    SendMessage(EM_SETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&format));
}

void CActionRichEditCtrl::ClearLineBackground(int line) {
    int start = LineIndex(line);
    int end = LineIndex(line + 1);
    if (end == -1)
        end = TextLength();
    SetSel(start, end);
    CHARFORMAT2A format = {};
    format.cbSize = sizeof format;
    format.dwMask = CFM_BACKCOLOR;
    format.dwEffects = CFE_AUTOBACKCOLOR;
    SendMessage(EM_SETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&format));
}

void CActionRichEditCtrl::RefreshLineMarks() {
    if (!TextDocument())
        return;
    Suspend();
    long selectionStart = 0;
    long selectionEnd = 0;
    GetSel(selectionStart, selectionEnd);
    std::sort(breakpoints.begin(), breakpoints.end());
    std::sort(errors.begin(), errors.end());
    auto breakpoint = breakpoints.begin();
    auto error = errors.begin();

    int blankCount = 0;
    int wrapCount = 0;
    bool inWrap = false;
    int count = GetLineCount();
    for (int i = 0; i < count; ++i) {
        bool blank = IsBlankLine(i);
        bool ends = EndsWithBreakForMarks(i);
        if (blank || !ends)
            ++blankCount;
        if (!ends) {
            ++wrapCount;
            inWrap = true;
            continue;
        }
        if (inWrap)
            inWrap = false;
        else
            wrapCount = 0;
        if (blank)
            continue;
        int script = i - blankCount;
        // Entries below the line (repeated ones) are passed over.
        while (breakpoint != breakpoints.end() && *breakpoint < script)
            ++breakpoint;
        while (error != errors.end() && *error < script)
            ++error;
        bool hasBreakpoint = breakpoint != breakpoints.end() && *breakpoint == script;
        bool hasError = error != errors.end() && *error == script;
        for (int line = i; line >= i - wrapCount && line >= 0; --line) {
            if (hasBreakpoint)
                SetLineBackground(line, BreakpointColor, false, false);
            if (hasError)
                SetLineBackground(line, ErrorColor, hasBreakpoint, false);
            if (!hasBreakpoint && !hasError)
                ClearLineBackground(line);
            if (marker.line == script && marker.shown && (marker.paused || marker.running))
                SetLineBackground(line, marker.paused ? PausedColor : RunningColor, hasBreakpoint, hasError);
        }
        if (hasBreakpoint)
            ++breakpoint;
        if (hasError)
            ++error;
    }
    breakpoints.erase(breakpoint, breakpoints.end());
    errors.erase(error, errors.end());

    SetSel(selectionStart, selectionEnd);
    Resume();
    RedrawWindow(m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

BOOL CActionRichEditCtrl::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    if (message == WM_COMMAND && HIWORD(wParam) == EN_CHANGE && TextDocument()) {
        errors.clear();
        RefreshLineMarks();
    }
    if (message == WM_NOTIFY) {
        switch (reinterpret_cast<const NMHDR*>(lParam)->code) {
        case EN_SELCHANGE:
            *result = OnSelectionChange();
            return TRUE;
        case EN_MSGFILTER:
            *result = 0;
            return TRUE;
        default:
            break;
        }
    }
    return CColorizedRichEditCtrl::OnChildNotify(message, wParam, lParam, result);
}

LRESULT CActionRichEditCtrl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_SETFOCUS: {
        LRESULT result = CColorizedRichEditCtrl::WindowProc(message, wParam, lParam);
        focused = true;
        return result;
    }
    case WM_KILLFOCUS: {
        LRESULT result = CColorizedRichEditCtrl::WindowProc(message, wParam, lParam);
        focused = false;
        return result;
    }
    default:
        return CColorizedRichEditCtrl::WindowProc(message, wParam, lParam);
    }
}
