#include "editors/controls/CActionRichEditCtrl.h"

#include <algorithm>
#include <string>

namespace {

// What a window had still to paint when it is made, invalidated again by
// Restore or at the end: holding a window's drawing (WM_SETREDRAW) validates
// it, which would drop the lines an edit just wrote or moved.
class UnpaintedArea {
public:
    explicit UnpaintedArea(HWND window) : window(window), region(::CreateRectRgn(0, 0, 0, 0)) {
        if (region && ::GetUpdateRgn(window, region, FALSE) <= NULLREGION) {
            ::DeleteObject(region);
            region = nullptr;
        }
    }
    UnpaintedArea(const UnpaintedArea&) = delete;
    UnpaintedArea& operator=(const UnpaintedArea&) = delete;
    ~UnpaintedArea() { Restore(); }
    void Restore() {
        if (!region)
            return;
        ::InvalidateRgn(window, region, TRUE);
        ::DeleteObject(region);
        region = nullptr;
    }

private:
    HWND window;
    HRGN region;
};

} // namespace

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

const std::vector<int>* CActionRichEditCtrl::ScriptLineBreaks() const {
    if (!IsReady() || LengthChangedSinceRecolor())
        return nullptr;
    if (!scriptBreaksKnown) {
        const std::wstring& text = SeenText();
        scriptBreaks.clear();
        breakTextLines.clear();
        textLineCount = 1;
        bool blank = true;
        for (size_t i = 0; i < text.size(); ++i) {
            if (text[i] == L'\r') {
                if (!blank) {
                    scriptBreaks.push_back(static_cast<int>(i));
                    breakTextLines.push_back(textLineCount - 1);
                }
                ++textLineCount;
                blank = true;
            } else if (text[i] != L' ' && text[i] != L'\t') {
                blank = false;
            }
        }
        scriptBreaksKnown = true;
        editorLines.assign(scriptBreaks.size(), -1);
        wrapsChecked = false;
    }
    return &scriptBreaks;
}

CActionRichEditCtrl::Layout CActionRichEditCtrl::CurrentLayout() const {
    Layout layout;
    CRect client;
    GetClientRect(&client);
    layout.width = client.Width();
    SendMessage(EM_GETZOOM, reinterpret_cast<WPARAM>(&layout.zoomNumerator),
                reinterpret_cast<LPARAM>(&layout.zoomDenominator));
    return layout;
}

void CActionRichEditCtrl::ForgetEditorLines() const {
    std::fill(editorLines.begin(), editorLines.end(), -1);
    wrapsChecked = false;
}

int CActionRichEditCtrl::EditorLineToScriptLine(int displayLine) const {
    displayLine = std::min(displayLine, GetLineCount() - 1);
    if (displayLine <= 0)
        return 0;
    if (const std::vector<int>* breaks = ScriptLineBreaks()) {
        // The script lines whose break comes before the display line.
        const int start = LineIndex(displayLine);
        return static_cast<int>(std::lower_bound(breaks->begin(), breaks->end(), start) - breaks->begin());
    }
    int script = 0;
    for (int i = 0; i < displayLine; ++i)
        if (!IsBlankLine(i) && EndsWithBreakForTranslation(i))
            ++script;
    return script;
}

int CActionRichEditCtrl::ScriptLineToEditorLine(int scriptLine) const {
    if (scriptLine == 0)
        return 0;
    if (const std::vector<int>* breaks = ScriptLineBreaks()) {
        if (scriptLine < 0 || static_cast<size_t>(scriptLine) > breaks->size())
            return GetLineCount();
        const Layout layout = CurrentLayout();
        if (!(layout == editorLinesLayout)) {
            ForgetEditorLines();
            editorLinesLayout = layout;
        }
        // The display line of the character after the line's break.
        int& line = editorLines[static_cast<size_t>(scriptLine) - 1];
        if (line < 0 && !wrapsChecked) {
            // Without a wrapped line every text line is one display line: all
            // the answers at once, from one question.
            wrapsChecked = true;
            if (GetLineCount() == textLineCount)
                for (size_t i = 0; i < editorLines.size(); ++i)
                    editorLines[i] = breakTextLines[i] + 1;
        }
        if (line < 0)
            line = static_cast<int>(LineFromChar((*breaks)[static_cast<size_t>(scriptLine) - 1] + 1));
        return line;
    }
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
    Repaint(first, last);
    CHARFORMAT2A format = {};
    format.cbSize = sizeof format;
    SendMessage(EM_GETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&format));
    format.dwMask = CFM_BACKCOLOR;
    format.dwEffects &= ~CFE_AUTOBACKCOLOR;
    format.crBackColor = color;
    SendMessage(EM_SETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&format));
}

void CActionRichEditCtrl::ClearRange(int start, int end) {
    if (start >= end)
        return;
    SetSel(start, end);
    Repaint(start, end);
    CHARFORMAT2A format = {};
    format.cbSize = sizeof format;
    format.dwMask = CFM_BACKCOLOR;
    format.dwEffects = CFE_AUTOBACKCOLOR;
    SendMessage(EM_SETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&format));
}

std::vector<CActionRichEditCtrl::LineMark> CActionRichEditCtrl::WantedMarks() {
    std::sort(breakpoints.begin(), breakpoints.end());
    std::sort(errors.begin(), errors.end());
    const std::wstring& text = SeenText();
    std::vector<LineMark> marks;
    int script = 0;
    size_t lineStart = 0;
    while (lineStart <= text.size()) {
        size_t lineEnd = text.find(L'\r', lineStart);
        if (lineEnd == std::wstring::npos)
            lineEnd = text.size();
        bool blank = true;
        for (size_t i = lineStart; i < lineEnd && blank; ++i)
            blank = text[i] == L' ' || text[i] == L'\t';
        if (!blank) {
            bool breakpoint = std::binary_search(breakpoints.begin(), breakpoints.end(), script);
            bool error = std::binary_search(errors.begin(), errors.end(), script);
            COLORREF shownMarker = 0;
            if (marker.line == script && marker.shown && (marker.paused || marker.running))
                shownMarker = marker.paused ? PausedColor : RunningColor;
            if (breakpoint || error || shownMarker)
                marks.push_back(
                    {static_cast<int>(lineStart), static_cast<int>(lineEnd), breakpoint, error, shownMarker});
            ++script;
        }
        if (lineEnd == text.size())
            break;
        lineStart = lineEnd + 1;
    }
    // Marks below the last script line disappear.
    breakpoints.erase(std::lower_bound(breakpoints.begin(), breakpoints.end(), script), breakpoints.end());
    errors.erase(std::lower_bound(errors.begin(), errors.end(), script), errors.end());
    return marks;
}

void CActionRichEditCtrl::FollowLastChange() {
    const TextChange& change = LastChange();
    if (change.Empty())
        return;
    const std::wstring& text = SeenText();
    // Typed characters take the format of a neighbour: the whole lines the
    // change touched are cleared, and with them every mark that reaches them.
    int first = change.start;
    int last = change.newEnd;
    std::vector<LineMark> kept;
    for (LineMark mark : painted) {
        if (mark.end < change.start) {
            kept.push_back(mark);
            continue;
        }
        if (mark.start > change.oldEnd) {
            mark.start += change.Difference();
            mark.end += change.Difference();
            kept.push_back(mark);
            continue;
        }
        first = std::min(first, mark.start);
        last = std::max(last, std::max(mark.end + change.Difference(), change.newEnd));
    }
    painted.swap(kept);
    size_t lineStart = text.rfind(L'\r', first > 0 ? static_cast<size_t>(first - 1) : 0);
    lineStart = first == 0 || lineStart == std::wstring::npos ? 0 : lineStart + 1;
    size_t lineEnd = text.find(L'\r', static_cast<size_t>(std::min<int>(last, static_cast<int>(text.size()))));
    lineEnd = lineEnd == std::wstring::npos ? text.size() : lineEnd + 1;
    if (staleStart < staleEnd) {
        // Two changes before one refresh: the marks are found again.
        paintedKnown = false;
        return;
    }
    staleStart = static_cast<int>(lineStart);
    staleEnd = static_cast<int>(lineEnd);
}

void CActionRichEditCtrl::RecolorChanges() {
    CColorizedRichEditCtrl::RecolorChanges();
    scriptBreaksKnown = false;
    if (IsReady())
        FollowLastChange();
}

void CActionRichEditCtrl::RecolorAll() {
    std::wstring before = SeenText();
    CColorizedRichEditCtrl::RecolorAll();
    scriptBreaksKnown = false;
    if (!IsReady())
        return;
    // A new text carries no marks yet; the same text (a scheme change) had
    // its backgrounds painted over by the whole recolouring: either way the
    // marks are painted afresh.
    if (SeenText() != before)
        errors.clear();
    paintedKnown = false;
    RefreshLineMarks();
}

void CActionRichEditCtrl::PaintMark(const LineMark& mark) {
    int count = GetLineCount();
    for (int line = static_cast<int>(LineFromChar(mark.start)); line < count; ++line) {
        int start = LineIndex(line);
        if (start < 0 || start >= std::max(mark.end, mark.start + 1))
            break;
        if (mark.breakpoint)
            SetLineBackground(line, BreakpointColor, false, false);
        if (mark.error)
            SetLineBackground(line, ErrorColor, mark.breakpoint, false);
        if (mark.marker)
            SetLineBackground(line, mark.marker, mark.breakpoint, mark.error);
    }
}

void CActionRichEditCtrl::RefreshLineMarks() {
    if (!TextDocument())
        return;
    if (LengthChangedSinceRecolor())
        RecolorChanges();
    std::vector<LineMark> wanted = WantedMarks();
    bool changed = !paintedKnown || staleStart < staleEnd || wanted != painted;
    if (!changed)
        return;

    // Colours are no change of the text: the modified flag stays as it was.
    const BOOL modified = GetModify();
    UnpaintedArea unpainted(m_hWnd);
    Suspend();
    long selectionStart = 0;
    long selectionEnd = 0;
    GetSel(selectionStart, selectionEnd);
    int length = static_cast<int>(SeenText().size());
    if (!paintedKnown) {
        ClearRange(0, length + 1);
        painted.clear();
        paintedKnown = true;
    } else {
        ClearRange(staleStart, std::min(staleEnd, length + 1));
    }
    staleStart = staleEnd = 0;

    // Both lists are in text order: a mark shown that is no longer wanted is
    // cleared, a wanted mark over the same characters is painted over it.
    // Marks never colour the line break, which is left alone.
    auto shownMark = painted.begin();
    for (const LineMark& mark : wanted) {
        for (; shownMark != painted.end() && shownMark->start < mark.start; ++shownMark)
            ClearRange(shownMark->start, shownMark->end);
        bool sameLine = shownMark != painted.end() && shownMark->start == mark.start && shownMark->end == mark.end;
        if (sameLine && *shownMark == mark) {
            ++shownMark;
            continue;
        }
        if (sameLine)
            ++shownMark;
        else if (shownMark != painted.end() && shownMark->start == mark.start)
            ClearRange(shownMark->start, shownMark++->end);
        PaintMark(mark);
    }
    for (; shownMark != painted.end(); ++shownMark)
        ClearRange(shownMark->start, shownMark->end);
    painted = wanted;

    SetSel(selectionStart, selectionEnd);
    Resume();
    unpainted.Restore();
    if (GetModify() != modified)
        SetModify(modified);
    // The lines repainted, at once.
    UpdateWindow();
}

BOOL CActionRichEditCtrl::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    if (message == WM_COMMAND && HIWORD(wParam) == EN_CHANGE && TextDocument()) {
        // What the edit left to paint, kept across the recolouring's and the
        // marks' held drawing.
        UnpaintedArea edited(m_hWnd);
        // The change first, so that the marks follow the text.
        BOOL handled = CColorizedRichEditCtrl::OnChildNotify(message, wParam, lParam, result);
        errors.clear();
        RefreshLineMarks();
        return handled;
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
    const bool readOnly = (GetStyle() & ES_READONLY) != 0;
    switch (message) {
    case EM_UNDO:
    case WM_UNDO:
    case EM_REDO:
    case EM_CANUNDO:
    case EM_CANREDO:
        // No edit while read-only, neither the control's own undo (which
        // ignores the style) nor a kept step of a whole replacement.
        if (readOnly)
            return FALSE;
        return CColorizedRichEditCtrl::WindowProc(message, wParam, lParam);
    case WM_KEYDOWN:
        if (readOnly && (wParam == 'Z' || wParam == 'Y') && GetKeyState(VK_CONTROL) < 0)
            return 0;
        return CColorizedRichEditCtrl::WindowProc(message, wParam, lParam);
    case WM_SETFONT:
    case EM_SETTARGETDEVICE:
    case EM_SETRECT:
    case EM_SETRECTNP:
    case EM_SETMARGINS:
    case EM_SETPARAFORMAT: {
        // The lines may wrap elsewhere now.
        LRESULT result = CColorizedRichEditCtrl::WindowProc(message, wParam, lParam);
        ForgetEditorLines();
        return result;
    }
    case EM_SETCHARFORMAT: {
        LRESULT result = CColorizedRichEditCtrl::WindowProc(message, wParam, lParam);
        // A background colour alone never moves a wrap.
        if (!lParam || (reinterpret_cast<const CHARFORMATA*>(lParam)->dwMask & ~CFM_BACKCOLOR))
            ForgetEditorLines();
        return result;
    }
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
