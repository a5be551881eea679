#include "debugger/tabs/clause/RelevanceResultsView.h"

#include "editors/controls/CMyRichEditCtrl.h"

#include "framework/Afx.h"

#include <cstdio>

namespace {

struct ErrorColumn {
    const char* title;
    const char* profileValue;
    int defaultWidth;
};
const ErrorColumn errorColumns[CRelevanceResultsView::ColumnCount] = {
    {"Error Type", "ErrorTypeSize", 75},
    {"Description", "DescriptionSize", 200},
    {"Line", "LineSize", 50},
    {"Characters", "CharSize", 100},
};

// The column widths are values directly under the program's profile key.
const char profileSection[] = "";

} // namespace

LRESULT CRelevanceResultsView::OnCreate() {
    CRect client;
    GetClientRect(&client);
    const DWORD boxStyle =
        WS_CHILD | WS_VISIBLE | WS_VSCROLL | ES_MULTILINE | ES_AUTOVSCROLL | ES_NOHIDESEL | ES_READONLY | ES_WANTRETURN;
    if (!outputBox.Create(boxStyle, client, this, ChildId))
        return -1;
    outputBox.ShowWindow(SW_HIDE);
    if (!errorList.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS, client, this,
                          ChildId))
        return -1;
    errorList.SetExtendedStyle(LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT);
    CWinApp* application = AfxGetApp();
    for (int column = 0; column < ColumnCount; ++column) {
        const ErrorColumn& info = errorColumns[column];
        int width = info.defaultWidth;
        if (application)
            width = static_cast<int>(application->GetProfileInt(profileSection, info.profileValue, width));
        errorList.InsertColumn(column, info.title, LVCFMT_LEFT, width);
    }
    errorList.ShowWindow(SW_HIDE);
    ShowChild();
    return 0;
}

void CRelevanceResultsView::ShowChild() {
    outputBox.ShowWindow(outputShown ? SW_SHOW : SW_HIDE);
    errorList.ShowWindow(outputShown ? SW_HIDE : SW_SHOW);
}

void CRelevanceResultsView::SaveColumnWidths() const {
    CWinApp* application = AfxGetApp();
    if (!application || !errorList.GetSafeHwnd())
        return;
    for (int column = 0; column < ColumnCount; ++column)
        application->WriteProfileInt(profileSection, errorColumns[column].profileValue,
                                     errorList.GetColumnWidth(column));
}

void CRelevanceResultsView::SetOutputText(const char* text) {
    outputShown = true;
    outputBox.SetWindowText(text);
    ShowChild();
}

void CRelevanceResultsView::ShowErrors(const std::vector<ClauseError>& errors, const std::string& text, long offset) {
    if (!editor)
        return;
    outputShown = false;
    errorList.DeleteAllItems();
    ranges.clear();
    char number[64];
    for (const ClauseErrorRow& row : ClauseErrorRows(errors, text)) {
        const long start = offset + row.startChar;
        const long end = offset + row.endChar;
        const int index = errorList.GetItemCount();
        errorList.InsertItem(index, ClauseErrorTypeName(row.kind));
        LVITEMA data = {};
        data.mask = LVIF_PARAM;
        data.iItem = index;
        data.lParam = index;
        errorList.SendMessage(LVM_SETITEMA, 0, reinterpret_cast<LPARAM>(&data));
        errorList.SetItemText(index, 1, row.message.c_str());
        std::snprintf(number, sizeof number, "%u", static_cast<unsigned>(editor->LineOfChar(start) + 1));
        errorList.SetItemText(index, 2, number);
        const unsigned column = static_cast<unsigned>(editor->ColumnOfChar(start) + 1);
        std::snprintf(number, sizeof number, "(%u, %u)", column,
                      column + static_cast<unsigned>(row.endChar - row.startChar));
        errorList.SetItemText(index, 3, number);
        ranges.emplace_back(start, end);
    }
    ShowChild();
}

BOOL CRelevanceResultsView::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
    const NMHDR* header = reinterpret_cast<const NMHDR*>(lParam);
    if (header->hwndFrom == errorList.GetSafeHwnd() &&
        (header->code == LVN_ITEMCHANGED || header->code == LVN_ITEMACTIVATE)) {
        const int row = errorList.GetNextItem(-1, LVNI_SELECTED);
        if (row >= 0 && static_cast<size_t>(row) < ranges.size() && editor) {
            editor->SetSel(ranges[static_cast<size_t>(row)].first, ranges[static_cast<size_t>(row)].second);
            editor->PostMessage(WM_SETFOCUS);
        }
        *result = 0;
        return TRUE;
    }
    return CView::OnNotify(wParam, lParam, result);
}

LRESULT CRelevanceResultsView::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CREATE:
        if (Default() == -1)
            return -1;
        return OnCreate();
    case WM_SIZE:
        if (outputBox.GetSafeHwnd())
            outputBox.MoveWindow(0, 0, LOWORD(lParam), HIWORD(lParam));
        if (errorList.GetSafeHwnd())
            errorList.MoveWindow(0, 0, LOWORD(lParam), HIWORD(lParam));
        return 0;
    case WM_SETFOCUS:
        if (outputShown && outputBox.GetSafeHwnd())
            outputBox.SetFocus();
        else if (!outputShown && errorList.GetSafeHwnd())
            errorList.SetFocus();
        return 0;
    case WM_DESTROY:
        SaveColumnWidths();
        break;
    default:
        break;
    }
    return CView::WindowProc(message, wParam, lParam);
}
