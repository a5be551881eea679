#include "debugger/tabs/action/ActionResultsView.h"

#include "editors/controls/DrawingHold.h"

#include "debugger/tabs/ProfileValues.h"
#include "debugger/tabs/TabImages.h"

#include "framework/CWinApp.h"

#include <string>

namespace {

const char* const errorTypeNames[] = {"",
                                      "syntax error",
                                      "evaluation error",
                                      "warning",
                                      "runtime error",
                                      "download failure",
                                      "thread failure",
                                      "debugger error"};
// Indexed by result kind 0 to 6.
const int typeOfResultKind[] = {1, 4, 2, 5, 6, 3, 7};

// The bitmaps of the tree's images, in ResultImage order.
const std::vector<UINT> treeBitmaps = {IDB_TAB_ACTION, IDB_BREAKPOINT, IDB_PAUSE,           IDB_RUN,
                                       IDB_STEP,       IDB_STOP,       IDB_RESULT_NOTE,     IDB_RESULT_SUCCESS,
                                       IDB_CLOSE,      IDB_RESULT_RUN, IDB_RESULT_CONDITION};
const int imageSize = 16;

// An image of the mask colour alone, which shows as nothing.
HBITMAP MakeBlankImage(COLORREF color) {
    HDC screen = ::GetDC(nullptr);
    HBITMAP bitmap = ::CreateCompatibleBitmap(screen, imageSize, imageSize);
    HDC memory = ::CreateCompatibleDC(screen);
    if (bitmap && memory) {
        HGDIOBJ previous = ::SelectObject(memory, bitmap);
        RECT area = {0, 0, imageSize, imageSize};
        HBRUSH brush = ::CreateSolidBrush(color);
        ::FillRect(memory, &area, brush);
        ::DeleteObject(brush);
        ::SelectObject(memory, previous);
    }
    if (memory)
        ::DeleteDC(memory);
    ::ReleaseDC(nullptr, screen);
    return bitmap;
}
const COLORREF maskColor = RGB(255, 0, 255);
const int treeItemHeight = 20;

struct ErrorColumn {
    const char* title;
    const char* profileValue;
    int defaultWidth;
    int format;
};
const ErrorColumn errorColumns[] = {
    {"Error Type", "ErrorTypeSize", 50, LVCFMT_LEFT},
    {"Description", "DescriptionSize", 250, LVCFMT_LEFT},
    {"Line", "LineSize", 50, LVCFMT_CENTER},
};

const char* const pageTitles[] = {"Output", "Errors", "Client Log"};

int ProfileWidth(const ErrorColumn& column) {
    return ProfileIntValue(column.profileValue, column.defaultWidth);
}

} // namespace

void AddResultImages(const CImageList& images, const std::vector<UINT>& bitmapIds, COLORREF mask,
                     const std::function<HBITMAP(UINT)>& load) {
    for (UINT bitmapId : bitmapIds) {
        HBITMAP bitmap = load(bitmapId);
        if (!bitmap)
            bitmap = MakeBlankImage(mask);
        images.Add(bitmap, mask);
        if (bitmap)
            ::DeleteObject(bitmap);
    }
}

const char* ErrorTypeName(int typeIndex) {
    if (typeIndex < 0 || typeIndex >= static_cast<int>(sizeof errorTypeNames / sizeof errorTypeNames[0]))
        return "";
    return errorTypeNames[typeIndex];
}

int ErrorTypeOfResultKind(int32_t kind) {
    if (kind < 0 || kind >= static_cast<int32_t>(sizeof typeOfResultKind / sizeof typeOfResultKind[0]))
        return 0;
    return typeOfResultKind[kind];
}

CString FormatDuration(uint64_t total) {
    const uint64_t hours = total / 3600000000ull;
    const uint64_t minutes = total / 60000000ull - hours * 60;
    const uint64_t seconds = total / 1000000ull - (total / 60000000ull) * 60;
    const uint64_t milliseconds = total / 1000ull - (total / 1000000ull) * 1000;
    const uint64_t microseconds = total - (total / 1000ull) * 1000;
    std::string text;
    auto part = [&text](uint64_t value, const char* unit) {
        if (!text.empty())
            text += ' ';
        text += std::to_string(value);
        text += unit;
    };
    if (hours > 0)
        part(hours, "h");
    if (minutes > 0)
        part(minutes, "m");
    if (seconds > 0)
        part(seconds, "s");
    if (milliseconds > 0 || microseconds > 0)
        part(milliseconds, "");
    if (microseconds > 0) {
        const std::string digits = std::to_string(microseconds);
        text += '.';
        text += std::string(3 - digits.size(), '0') + digits;
    }
    if (milliseconds > 0 || microseconds > 0)
        text += "ms";
    return CString(text);
}

void CActionResultsView::ClearResults() {
    errorList.DeleteAllItems();
    log.SendMessage(EM_SETREADONLY, FALSE);
    log.SetSel(0, -1);
    log.ReplaceSel("", FALSE);
    log.SendMessage(EM_SETREADONLY, TRUE);
}

void CActionResultsView::AppendErrorRow(int typeIndex, const char* description, const char* lineText) {
    const int row = errorList.GetItemCount();
    LVITEMA item = {};
    item.mask = LVIF_TEXT | LVIF_PARAM;
    item.iItem = row;
    item.pszText = const_cast<char*>(ErrorTypeName(typeIndex));
    item.lParam = row;
    const int inserted = static_cast<int>(errorList.SendMessage(LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item)));
    if (inserted < 0)
        return;
    errorList.SetItemText(inserted, 1, description ? description : "");
    errorList.SetItemText(inserted, 2, lineText ? lineText : "");
}

void CActionResultsView::AppendLogLine(const char* text) {
    DrawingHold hold(log);
    log.SendMessage(EM_SETREADONLY, FALSE);
    long start = 0;
    long end = 0;
    log.GetSel(start, end);
    log.SetSel(-1, -1);
    log.ReplaceSel("\n", FALSE);
    log.SetSel(-1, -1);
    log.ReplaceSel(text ? text : "", FALSE);
    log.SetSel(start, end);
    log.SendMessage(EM_SETREADONLY, TRUE);
}

void CActionResultsView::ShowOutputPage() {
    if (CurrentPage() == ErrorsPage)
        pages.SetCurrentPage(OutputPage, false);
}

void CActionResultsView::ShowErrorsPage() {
    if (CurrentPage() == OutputPage)
        pages.SetCurrentPage(ErrorsPage, false);
}

LRESULT CActionResultsView::OnCreate() {
    CRect client;
    GetClientRect(&client);
    if (!pages.Create(WS_VISIBLE | WS_CLIPSIBLINGS, client, this, PagesId))
        return -1;
    if (!log.Create(WS_VISIBLE | WS_BORDER | WS_VSCROLL | ES_MULTILINE | ES_AUTOVSCROLL | ES_NOHIDESEL | ES_READONLY |
                        ES_WANTRETURN,
                    client, this, LogId))
        return -1;
    log.ShowWindow(SW_HIDE);
    if (!errorList.Create(WS_VISIBLE | WS_BORDER | LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS, client, this,
                          ErrorListId))
        return -1;
    errorList.SetExtendedStyle(static_cast<DWORD>(errorList.SendMessage(LVM_GETEXTENDEDLISTVIEWSTYLE)) |
                               LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT);
    errorList.ShowWindow(SW_HIDE);
    if (!tree.Create(WS_VISIBLE | WS_BORDER | WS_VSCROLL | TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT, client,
                     this, TreeId))
        return -1;
    tree.SendMessage(TVM_SETITEMHEIGHT, treeItemHeight);
    images.Create(imageSize, imageSize, ILC_COLOR32 | ILC_MASK, static_cast<int>(treeBitmaps.size()), 1);
    AddResultImages(images, treeBitmaps, maskColor, [](UINT bitmapId) {
        return static_cast<HBITMAP>(::LoadImageA(::GetModuleHandleA(nullptr), MAKEINTRESOURCEA(bitmapId), IMAGE_BITMAP,
                                                 0, 0, LR_CREATEDIBSECTION));
    });
    tree.SetImageList(images.GetSafeHandle(), TVSIL_NORMAL);
    tree.ShowWindow(SW_HIDE);
    int index = 0;
    for (const ErrorColumn& column : errorColumns)
        errorList.InsertColumn(index++, column.title, column.format, ProfileWidth(column));
    CWnd* pageWindows[] = {&tree, &errorList, &log};
    for (int page = 0; page < 3; ++page)
        pages.AddPage(pageTitles[page], pageWindows[page]);
    pages.ShowWindow(SW_SHOW);
    // The page takes the focus when the pane is given it: focusing it now
    // would take the focus from the tab's editor once the tab opens.
    pages.SetCurrentPage(OutputPage, false);
    return 0;
}

void CActionResultsView::OnDestroy() {
    if (!errorList.GetSafeHwnd() || !AfxGetApp())
        return;
    for (int column = 0; column < 3; ++column)
        WriteProfileIntValue(errorColumns[column].profileValue, errorList.GetColumnWidth(column));
}

LRESULT CActionResultsView::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CREATE:
        if (Default() == -1)
            return -1;
        return OnCreate();
    case WM_SIZE:
        if (pages.GetSafeHwnd()) {
            CRect window;
            GetWindowRect(&window);
            ScreenToClient(&window);
            pages.MoveWindow(window);
        }
        return 0;
    case WM_SETFOCUS:
        if (pages.GetSafeHwnd()) {
            pages.SetFocus();
            return 0;
        }
        break;
    case WM_DESTROY:
        OnDestroy();
        break;
    default:
        break;
    }
    return CView::WindowProc(message, wParam, lParam);
}
