#include "editors/controls/CRelevanceRichEditCtrl.h"

void CRelevanceRichEditCtrl::CheckSyntax() {
    matcher.Reset();
    std::string text = GetTextBytes();
    matcher.ScanText(ConstData(text.c_str(), text.size()), 0);
}

std::string CRelevanceRichEditCtrl::GetTextBytes() const {
    GETTEXTLENGTHEX request = {GTL_PRECISE | GTL_NUMBYTES, CP_ACP};
    int length = static_cast<int>(SendMessage(EM_GETTEXTLENGTHEX, reinterpret_cast<WPARAM>(&request)));
    if (length <= 0)
        return std::string();
    std::string text(static_cast<size_t>(length) + 1, '\0');
    GETTEXTEX format = {static_cast<DWORD>(length + 1), GT_DEFAULT, CP_ACP, nullptr, nullptr};
    SendMessage(EM_GETTEXTEX, reinterpret_cast<WPARAM>(&format), reinterpret_cast<LPARAM>(&text[0]));
    text.resize(std::char_traits<char>::length(text.c_str()));
    return text;
}

void CRelevanceRichEditCtrl::RecolorAll() {
    CColorizedRichEditCtrl::RecolorAll();
    matching.clear();
    matcher.ClearHighlight(matching);
    ApplyColorRuns(matching);
}

void CRelevanceRichEditCtrl::RecolorChanges() {
    CColorizedRichEditCtrl::RecolorChanges();
    if (!IsReady())
        return;
    CheckSyntax();
    long start = 0;
    long end = 0;
    GetSel(start, end);
    matching.clear();
    matcher.Highlight(static_cast<int>(end), matching);
    ApplyColorRuns(matching);
}

void CRelevanceRichEditCtrl::HighlightAtCaret(const CHARRANGE& selection) {
    if (selection.cpMin != selection.cpMax)
        return;
    matching.clear();
    matcher.Highlight(static_cast<int>(selection.cpMax), matching);
    ApplyColorRuns(matching);
}

BOOL CRelevanceRichEditCtrl::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    if (message == WM_NOTIFY) {
        switch (reinterpret_cast<const NMHDR*>(lParam)->code) {
        case EN_PROTECTED:
            matching.clear();
            matcher.ClearHighlight(matching);
            ApplyColorRuns(matching);
            skipSelectionChange = true;
            *result = OnProtected(*reinterpret_cast<const ENPROTECTED*>(lParam));
            return TRUE;
        case EN_SELCHANGE:
            if (skipSelectionChange)
                skipSelectionChange = false;
            else
                HighlightAtCaret(reinterpret_cast<const SELCHANGE*>(lParam)->chrg);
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
