#include "debugger/tabs/breakdown/BreakdownResultsView.h"

#include "breakdown/tree/BreakdownResults.h"

#include <algorithm>
#include <cstring>

namespace {
struct ListColumn {
    const char* title;
    int width;
};
const ListColumn columns[] = {{"Result", 300}, {"Context", 300}, {"Error", 100}};

bool HasParseOrTypeError(const BreakdownObject* object) {
    return object->HasSyntaxError() || object->HasTypeError();
}
} // namespace

LRESULT CBreakdownResultsView::OnCreate() {
    CRect client;
    GetClientRect(&client);
    if (!tabs.Create(WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, client, this, TabsId))
        return -1;
    const DWORD editorStyle =
        WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL | ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN | ES_NOHIDESEL;
    if (!editor.Create(editorStyle, client, this, EditorId))
        return -1;
    if (!list.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | LVS_OWNERDATA, client,
                     this, ListId))
        return -1;
    list.SetExtendedStyle(LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
    for (int column = 0; column < 3; ++column)
        list.InsertColumn(column, columns[column].title, LVCFMT_LEFT, columns[column].width);
    editor.Initialize();
    editor.SetCueText("Enter a Relevance expression here...");
    // The pages lie over the strip.
    ::SetWindowPos(tabs.GetSafeHwnd(), HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    tabs.AddPage("Relevance Edit", &editor);
    tabs.AddPage("Results", &list);
    // The strip selects its first tab itself: only the editor shows.
    list.ShowWindow(SW_HIDE);
    return 0;
}

void CBreakdownResultsView::Clear() {
    editor.SetText("");
    list.SetItemCountEx(0, 0);
    errors.clear();
    selected = nullptr;
    root = nullptr;
}

bool CBreakdownResultsView::EditorPageActive() const {
    return tabs.GetSafeHwnd() && tabs.GetCurSel() == EditorPage;
}

bool CBreakdownResultsView::ListsErrors() const {
    return selected && HasParseOrTypeError(selected);
}

void CBreakdownResultsView::SelectNode(BreakdownObject* object) {
    list.SetItemCountEx(0, 0);
    errors.clear();
    BreakdownObject* previous = selected;
    selected = object;
    if (object && object->Results()->IsEvaluated()) {
        BreakdownResults& results = *object->Results();
        if (HasParseOrTypeError(object)) {
            for (const BreakdownObject* node = object; node; node = node->Context()) {
                node->CollectSyntaxErrors(errors);
                node->CollectTypeErrors(errors);
            }
            std::stable_sort(errors.begin(), errors.end(), [](const BreakdownError* a, const BreakdownError* b) {
                if (a->range.begin != b->range.begin)
                    return a->range.begin < b->range.begin;
                return a->range.end < b->range.end;
            });
            list.SetItemCountEx(static_cast<int>(errors.size()), 0);
        } else {
            list.SetItemCountEx(static_cast<int>(results.LineCount()), 0);
            if (previous && results.IsPartialSelection()) {
                const BreakdownContextRange lines = results.LineRangeOfContexts(results.SelectedRange());
                if (lines.first < results.LineCount()) {
                    const int row = static_cast<int>(lines.first);
                    list.SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
                    list.EnsureVisible(row, FALSE);
                }
                if (previous->Results()->IsEvaluated())
                    previous->NotifySelection(previous->Results()->SelectedRange());
            }
        }
    }
    if (object && tabs.GetCurSel() != ResultsPage)
        tabs.SetCurrentPage(ResultsPage, true);
}

std::string CBreakdownResultsView::CellText(int row, int column) const {
    if (!selected || row < 0 || !selected->Results()->IsEvaluated())
        return "";
    const std::uint32_t index = static_cast<std::uint32_t>(row);
    BreakdownResults& results = *selected->Results();
    const bool errorCase = ListsErrors();
    if (errorCase ? index >= errors.size() : index >= results.LineCount())
        return "";
    switch (column) {
    case ResultColumn:
        return errorCase ? errors[index]->message.CStr() : results.Line(index).text.CStr();
    case ContextColumn: {
        BreakdownObject* context = selected->Context();
        if (errorCase || !context || HasParseOrTypeError(context) || !context->Results()->IsEvaluated())
            return "";
        const std::uint32_t first = results.ContextRangeOfLines({index, index + 1}).first;
        BreakdownResults& contextResults = *context->Results();
        return first < contextResults.LineCount() ? contextResults.Line(first).text.CStr() : "";
    }
    case ErrorColumn:
        return errorCase || results.Line(index).error ? "yes" : "";
    default:
        return "";
    }
}

void CBreakdownResultsView::OnSelectionChanged() {
    const int row = list.GetNextItem(-1, LVNI_SELECTED);
    if (row >= 0 && selected && !ListsErrors() && selected->Results()->IsEvaluated()) {
        const std::uint32_t index = static_cast<std::uint32_t>(row);
        if (index < selected->Results()->LineCount())
            selected->NotifySelection(selected->Results()->ContextRangeOfLines({index, index + 1}));
    } else if (root) {
        root->ResetSelection();
    }
    // The splitter that holds this pane holds the graph too, which shows the
    // narrowed selection.
    if (CWnd* pane = GetParent())
        if (CWnd* splitter = pane->GetParent())
            ::RedrawWindow(splitter->GetSafeHwnd(), nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN);
}

BOOL CBreakdownResultsView::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
    const NMHDR* header = reinterpret_cast<const NMHDR*>(lParam);
    if (header->idFrom == ListId && header->hwndFrom == list.GetSafeHwnd()) {
        if (header->code == LVN_GETDISPINFOA) {
            LVITEMA& item = reinterpret_cast<NMLVDISPINFOA*>(lParam)->item;
            if ((item.mask & LVIF_TEXT) && item.pszText && item.cchTextMax > 0) {
                try {
                    const std::string text = CellText(item.iItem, item.iSubItem);
                    const std::size_t length = std::min(text.size(), static_cast<std::size_t>(item.cchTextMax - 1));
                    std::memcpy(item.pszText, text.data(), length);
                    item.pszText[length] = '\0';
                } catch (const std::exception&) {
                    item.pszText[0] = '\0';
                }
            }
            *result = 0;
            return TRUE;
        }
        if (header->code == LVN_ITEMCHANGED) {
            const NMLISTVIEW* change = reinterpret_cast<const NMLISTVIEW*>(lParam);
            if (change->uChanged & LVIF_STATE)
                OnSelectionChanged();
            *result = 0;
            return TRUE;
        }
    }
    return CView::OnNotify(wParam, lParam, result);
}

LRESULT CBreakdownResultsView::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CREATE: {
        LRESULT result = CView::WindowProc(message, wParam, lParam);
        if (result == -1)
            return -1;
        return OnCreate();
    }
    case WM_SIZE: {
        LRESULT result = CView::WindowProc(message, wParam, lParam);
        if (tabs.GetSafeHwnd())
            tabs.MoveWindow(0, 0, LOWORD(lParam), HIWORD(lParam));
        return result;
    }
    case WM_SETFOCUS:
        if (editor.GetSafeHwnd()) {
            editor.SetFocus();
            return 0;
        }
        break;
    case WM_ERASEBKGND:
        return 1;
    default:
        break;
    }
    return CView::WindowProc(message, wParam, lParam);
}
