#include "Shared/Windows/MFC/UsefulTabCtrl.h"

#include "Shared/Windows/MFC/BufferedPaint.h"
#include "Shared/Windows/MFC/VisualStyles.h"

#include "framework/CDC.h"
#include "framework/ExceptionBarrier.h"
#include "framework/Win32Geometry.h"

#include "foundation/PlatformHandles.h"
#include "foundation/RequirementFailure.h"
#include "foundation/WindowsError.h"

#include <richedit.h>

#include <algorithm>
#include <cstring>

namespace {

// The requirement checks name this source and their places in it.
const char* const sourceName = "Shared/Windows/MFC/UsefulTabCtrl";
const int deletePageLine = 44;
const int hidePageLine = 99;
const int showPageLine = 108;
const int setCurrentPageLine = 133;

void RequireSelection(int selection, size_t count, int line) {
    if (!(selection == -1 || static_cast<unsigned>(selection) < count))
        RequirementFailed(sourceName, line, "sel == -1 || Asuint32( sel ) < m_wnds.size()");
}

void RequireIndex(unsigned index, size_t count, int line) {
    if (!(index < count))
        RequirementFailed(sourceName, line, "index < m_wnds.size()");
}

bool HasClass(HWND window, const char* prefix) {
    char name[MAX_PATH] = {};
    GetClassNameA(window, name, MAX_PATH);
    return _strnicmp(name, prefix, std::strlen(prefix)) == 0;
}

} // namespace

CUsefulTabCtrl::CUsefulTabCtrl() {
    if (IsWindowsVersionAtLeast(6, 0))
        CheckHRESULT(VisualStyles::BufferedPaintInit());
}

CUsefulTabCtrl::~CUsefulTabCtrl() {
    try {
        if (IsWindowsVersionAtLeast(6, 0))
            CheckHRESULT(VisualStyles::BufferedPaintUnInit());
    } catch (...) {
        ReportFrameworkException("tab control destructor");
    }
}

void CUsefulTabCtrl::AddPage(const char* title, CWnd* page) {
    InsertPage(GetItemCount(), title, page);
}

void CUsefulTabCtrl::AddPage(const wchar_t* title, size_t length, CWnd* page) {
    InsertPage(GetItemCount(), title, length, page);
}

void CUsefulTabCtrl::InsertPage(int index, const char* title, CWnd* page) {
    InsertTitledPage(index, NarrowOrWideText{title, nullptr, title ? std::strlen(title) : 0}, page);
}

void CUsefulTabCtrl::InsertPage(int index, const wchar_t* title, size_t length, CWnd* page) {
    InsertTitledPage(index, NarrowOrWideText{nullptr, title, length}, page);
}

void CUsefulTabCtrl::InsertTitledPage(int index, const NarrowOrWideText& title, CWnd* page) {
    TextHolder text = ToNarrowText(title);
    TCITEMA item = {};
    item.mask = TCIF_TEXT;
    item.pszText = const_cast<char*>(text.Text());
    const int inserted = InsertItem(index, &item);
    const size_t at = inserted < 0 ? m_wnds.size() : std::min(static_cast<size_t>(inserted), m_wnds.size());
    m_wnds.insert(m_wnds.begin() + static_cast<std::ptrdiff_t>(at), page);
    page->MoveWindow(DisplayArea(), FALSE);
    Invalidate();
}

void CUsefulTabCtrl::SetPageTitle(int index, const char* title) {
    TCITEMA item = {};
    item.mask = TCIF_TEXT;
    item.pszText = const_cast<char*>(title ? title : "");
    SetItem(index, &item);
}

void CUsefulTabCtrl::SetPageTitle(int index, const wchar_t* title, size_t length) {
    TextHolder text = ToNarrowText(NarrowOrWideText{nullptr, title, length});
    SetPageTitle(index, text.Text());
}

CWnd* CUsefulTabCtrl::GetCurrentPage() const {
    const int selection = GetCurSel();
    if (selection < 0 || static_cast<size_t>(selection) >= m_wnds.size())
        return nullptr;
    return m_wnds[static_cast<size_t>(selection)];
}

int CUsefulTabCtrl::IndexOfPage(const CWnd* page) const {
    for (size_t index = 0; index < m_wnds.size(); ++index)
        if (m_wnds[index] == page)
            return static_cast<int>(index);
    return -1;
}

void CUsefulTabCtrl::SetCurrentPage(unsigned index, bool focus) {
    RequireIndex(index, m_wnds.size(), setCurrentPageLine);
    HideCurrentPage();
    SetCurSel(static_cast<int>(index));
    ShowCurrentPage(focus);
}

void CUsefulTabCtrl::DeletePage(unsigned index) {
    RequireIndex(index, m_wnds.size(), deletePageLine);
    DeleteItem(static_cast<int>(index));
    m_wnds.erase(m_wnds.begin() + index);
    const int selection = GetCurSel();
    if (selection != -1)
        pageSelected(selection);
    else if (m_wnds.empty())
        PostMessage(WM_FOCUSPAGE);
    else
        SetCurrentPage(0, true);
}

CRect CUsefulTabCtrl::DisplayArea() const {
    CRect rect;
    GetWindowRect(&rect);
    if (HWND parent = ::GetParent(m_hWnd))
        ::MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(AsRect(&rect)), 2);
    AdjustRect(FALSE, &rect);
    return rect;
}

void CUsefulTabCtrl::PlacePages() {
    if (m_wnds.empty())
        return;
    const CRect area = DisplayArea();
    HDWP batch = BeginDeferWindowPos(static_cast<int>(m_wnds.size()));
    for (CWnd* page : m_wnds)
        if (batch)
            batch = DeferWindowPos(batch, page->GetSafeHwnd(), nullptr, area.left, area.top, area.Width(),
                                   area.Height(), SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOOWNERZORDER);
    if (batch)
        EndDeferWindowPos(batch);
}

void CUsefulTabCtrl::HideCurrentPage() {
    const int selection = GetCurSel();
    if (selection == -1)
        return;
    RequireSelection(selection, m_wnds.size(), hidePageLine);
    m_wnds[static_cast<size_t>(selection)]->ShowWindow(SW_HIDE);
}

void CUsefulTabCtrl::ShowCurrentPage(bool focus) {
    const int selection = GetCurSel();
    if (selection != -1) {
        RequireSelection(selection, m_wnds.size(), showPageLine);
        ::SetWindowPos(m_wnds[static_cast<size_t>(selection)]->GetSafeHwnd(), HWND_TOP, 0, 0, 0, 0,
                       SWP_NOSIZE | SWP_NOMOVE | SWP_SHOWWINDOW);
        if (focus)
            PostMessage(WM_FOCUSPAGE);
    }
    pageSelected(selection);
}

void CUsefulTabCtrl::FocusPage() {
    if (::GetFocus() == m_hWnd)
        return;
    const int selection = GetCurSel();
    CWnd* page = GetCurrentPage();
    if (selection == -1 || !page) {
        SetFocus();
        return;
    }
    HWND pageWindow = page->GetSafeHwnd();
    if (::GetWindowLongPtrA(pageWindow, GWL_STYLE) & WS_TABSTOP) {
        ::SetFocus(pageWindow);
    } else {
        HWND first = ::GetNextDlgTabItem(pageWindow, nullptr, FALSE);
        ::SetFocus(first && first != pageWindow ? first : m_hWnd);
    }
    if (!resetFocusedEdit)
        return;
    HWND focused = ::GetFocus();
    if (!focused)
        return;
    if (HasClass(focused, "RichEdit")) {
        CHARRANGE start = {0, 0};
        ::SendMessageA(focused, EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&start));
    } else if (HasClass(focused, "Edit")) {
        ::SendMessageA(focused, EM_SETSEL, 0, 0);
        ::SendMessageA(focused, EM_SCROLLCARET, 0, 0);
    } else {
        return;
    }
    ::SetWindowPos(focused, nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_FRAMECHANGED);
    ::InvalidateRect(focused, nullptr, TRUE);
    Invalidate(TRUE);
}

void CUsefulTabCtrl::Paint() {
    CPaintDC dc(this);
    CWnd* page = GetCurrentPage();
    if (!m_wnds.empty() && page) {
        CRect pageRect;
        page->GetWindowRect(&pageRect);
        ScreenToClient(&pageRect);
        ExcludeClipRect(dc.GetSafeHdc(), pageRect.left, pageRect.top, pageRect.right, pageRect.bottom);
    }
    BufferedPaint buffer(dc.GetSafeHdc(), dc.m_ps.rcPaint);
    printing = true;
    SendMessage(WM_PRINT, reinterpret_cast<WPARAM>(buffer.DC()), PRF_CLIENT | PRF_ERASEBKGND);
    printing = false;
    buffer.End();
}

BOOL CUsefulTabCtrl::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    if (message == WM_NOTIFY) {
        const NMHDR* header = reinterpret_cast<const NMHDR*>(lParam);
        if (header->hwndFrom == m_hWnd && header->code == TCN_SELCHANGING) {
            HideCurrentPage();
            *result = 0;
            return TRUE;
        }
        if (header->hwndFrom == m_hWnd && header->code == TCN_SELCHANGE) {
            ShowCurrentPage(true);
            *result = 0;
            return TRUE;
        }
    }
    return CTabCtrl::OnChildNotify(message, wParam, lParam, result);
}

LRESULT CUsefulTabCtrl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_SIZE: {
        const LRESULT result = CTabCtrl::WindowProc(message, wParam, lParam);
        PlacePages();
        return result;
    }
    case WM_FOCUSPAGE:
        FocusPage();
        return 1;
    case WM_ERASEBKGND:
        if (printing)
            break;
        return 0;
    case WM_PAINT:
        if (wParam)
            break;
        Paint();
        return 0;
    default:
        break;
    }
    return CTabCtrl::WindowProc(message, wParam, lParam);
}
