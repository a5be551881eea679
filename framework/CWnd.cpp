#include "framework/CWnd.h"

#include "framework/Afx.h"
#include "framework/CCmdUI.h"
#include "framework/CDataExchange.h"
#include "framework/CWinApp.h"
#include "framework/ExceptionBarrier.h"
#include "framework/Win32Geometry.h"

#include <commctrl.h>

#include <map>
#include <memory>
#include <vector>

namespace {
// Window thread only, as every window of the framework.
std::map<HWND, CWnd*> permanentMap;
std::map<HWND, std::unique_ptr<CWnd>> temporaryMap;
// The object whose window the next HCBT_CREATEWND belongs to.
CWnd* pendingCreation = nullptr;
// Whether the last CreateEx attached its object; see LastCreationAttached.
bool lastCreationAttached = false;
HHOOK creationHook = nullptr;

// The message being handled, for Default; nested dispatches save and restore it.
struct CurrentMessage {
    HWND window = nullptr;
    UINT message = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
};
CurrentMessage current;

int messageLoopDepth = 0;

const char* const frameworkClassName = "KorvaneFrameworkWindow";

void RegisterFrameworkClass() {
    static bool registered = false;
    if (registered)
        return;
    WNDCLASSA windowClass = {};
    windowClass.style = CS_DBLCLKS;
    windowClass.lpfnWndProc = DefWindowProcA;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.hCursor = LoadCursorA(nullptr, reinterpret_cast<const char*>(IDC_ARROW));
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    windowClass.lpszClassName = frameworkClassName;
    RegisterClassA(&windowClass);
    registered = true;
}
} // namespace

MessageLoopScope::MessageLoopScope() {
    ++messageLoopDepth;
}

MessageLoopScope::~MessageLoopScope() {
    --messageLoopDepth;
}

bool MessageLoopScope::IsOutermost() {
    return messageLoopDepth == 1;
}

LRESULT CALLBACK FrameworkCreationHook(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HCBT_CREATEWND && pendingCreation) {
        CWnd* object = pendingCreation;
        pendingCreation = nullptr;
        CallBehindBarrier("creation hook", 0, [&] {
            object->AttachProcedure(reinterpret_cast<HWND>(wParam));
            return 0;
        });
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

LRESULT CALLBACK FrameworkWindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto found = permanentMap.find(window);
    if (found == permanentMap.end())
        return DefWindowProcA(window, message, wParam, lParam);
    CWnd* object = found->second;
    CurrentMessage saved = current;
    current = {window, message, wParam, lParam};
    LRESULT result =
        CallBehindBarrier("window procedure", LRESULT(0), [&] { return object->WindowProc(message, wParam, lParam); });
    current = saved;
    if (message == WM_NCDESTROY && object->m_hWnd == window) {
        object->Detach();
        CallBehindBarrier("window procedure", 0, [&] {
            object->PostNcDestroy();
            return 0;
        });
    }
    return result;
}

CWnd::~CWnd() {
    if (m_hWnd && !isTemporary)
        ::DestroyWindow(m_hWnd);
    if (m_hWnd)
        Detach();
}

CWnd* CWnd::FromHandlePermanent(HWND window) {
    auto found = permanentMap.find(window);
    return found == permanentMap.end() ? nullptr : found->second;
}

CWnd* CWnd::FromHandle(HWND window) {
    if (!window)
        return nullptr;
    if (CWnd* object = FromHandlePermanent(window))
        return object;
    std::unique_ptr<CWnd>& temporary = temporaryMap[window];
    if (!temporary) {
        temporary.reset(new CWnd);
        temporary->m_hWnd = window;
        temporary->isTemporary = true;
    }
    return temporary.get();
}

void CWnd::DeleteTempMap() {
    for (auto& entry : temporaryMap)
        entry.second->m_hWnd = nullptr;
    temporaryMap.clear();
}

void CWnd::AttachProcedure(HWND window) {
    m_hWnd = window;
    // A temporary object of the window stays valid until idle time; lookups
    // find this object first from now on.
    permanentMap[window] = this;
    previousProcedure = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(FrameworkWindowProcedure)));
}

void CWnd::Detach() {
    auto found = permanentMap.find(m_hWnd);
    if (found != permanentMap.end() && found->second == this)
        permanentMap.erase(found);
    m_hWnd = nullptr;
}

BOOL CWnd::PreCreateWindow(CREATESTRUCTA& cs) {
    if (!cs.lpszClass) {
        RegisterFrameworkClass();
        cs.lpszClass = frameworkClassName;
    }
    return TRUE;
}

BOOL CWnd::CreateEx(DWORD exStyle, const char* className, const char* windowName, DWORD style, const CRect& rect,
                    CWnd* parent, UINT id, void* parameter) {
    lastCreationAttached = false;
    CREATESTRUCTA cs = {};
    cs.dwExStyle = exStyle;
    cs.lpszClass = className;
    cs.lpszName = windowName;
    cs.style = style;
    cs.x = rect.left;
    cs.y = rect.top;
    cs.cx = rect.Width();
    cs.cy = rect.Height();
    cs.hwndParent = parent ? parent->m_hWnd : nullptr;
    cs.hMenu = reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id));
    cs.hInstance = GetModuleHandleA(nullptr);
    cs.lpCreateParams = parameter;
    if (!PreCreateWindow(cs))
        return FALSE;
    BeginCreation();
    HWND window = CreateWindowExA(cs.dwExStyle, cs.lpszClass, cs.lpszName, cs.style, cs.x, cs.y, cs.cx, cs.cy,
                                  cs.hwndParent, cs.hMenu, cs.hInstance, cs.lpCreateParams);
    // The hook takes the pending object when the window is made; a window
    // that fails in WM_NCCREATE or WM_CREATE was made all the same. Nested
    // creations in its WM_CREATE have ended by now, so this is the last word.
    lastCreationAttached = pendingCreation != this;
    EndCreation();
    return window != nullptr;
}

bool CWnd::LastCreationAttached() {
    return lastCreationAttached;
}

void CWnd::BeginCreation() {
    if (!creationHook)
        creationHook = SetWindowsHookExA(WH_CBT, FrameworkCreationHook, nullptr, GetCurrentThreadId());
    pendingCreation = this;
}

void CWnd::EndCreation() {
    pendingCreation = nullptr;
}

BOOL CWnd::Create(const char* className, const char* windowName, DWORD style, const CRect& rect, CWnd* parent,
                  UINT id) {
    return CreateEx(0, className, windowName, style | WS_CHILD, rect, parent, id);
}

BOOL CWnd::DestroyWindow() {
    return m_hWnd && ::DestroyWindow(m_hWnd);
}

BOOL CWnd::SubclassWindow(HWND window) {
    if (!window || FromHandlePermanent(window))
        return FALSE;
    AttachProcedure(window);
    return TRUE;
}

BOOL CWnd::SubclassDlgItem(UINT id, CWnd* parent) {
    return SubclassWindow(::GetDlgItem(parent->m_hWnd, id));
}

HWND CWnd::UnsubclassWindow() {
    HWND window = m_hWnd;
    if (window && previousProcedure)
        SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(previousProcedure));
    previousProcedure = nullptr;
    Detach();
    return window;
}

LRESULT CWnd::Default() {
    return DefWindowProc(current.message, current.wParam, current.lParam);
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (previousProcedure)
        return CallWindowProcA(previousProcedure, m_hWnd, message, wParam, lParam);
    return ::DefWindowProcA(m_hWnd, message, wParam, lParam);
}

LRESULT CWnd::ReflectToChild(HWND child, UINT message, WPARAM wParam, LPARAM lParam, bool& handled) {
    LRESULT result = 0;
    CWnd* object = FromHandlePermanent(child);
    handled = object && object != this && object->OnChildNotify(message, wParam, lParam, &result);
    return result;
}

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    bool handled = false;
    switch (message) {
    case WM_COMMAND: {
        LRESULT result = 0;
        if (lParam)
            result = ReflectToChild(reinterpret_cast<HWND>(lParam), message, wParam, lParam, handled);
        if (handled)
            return result;
        if (OnCommand(wParam, lParam))
            return 0;
        break;
    }
    case WM_NOTIFY: {
        const NMHDR* header = reinterpret_cast<const NMHDR*>(lParam);
        LRESULT result = ReflectToChild(header->hwndFrom, message, wParam, lParam, handled);
        if (handled)
            return result;
        result = 0;
        if (OnNotify(wParam, lParam, &result))
            return result;
        break;
    }
    case WM_DRAWITEM: {
        const DRAWITEMSTRUCT* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
        if (item->CtlType != ODT_MENU) {
            LRESULT result = ReflectToChild(item->hwndItem, message, wParam, lParam, handled);
            if (handled)
                return result;
        }
        break;
    }
    case WM_MEASUREITEM: {
        const MEASUREITEMSTRUCT* item = reinterpret_cast<const MEASUREITEMSTRUCT*>(lParam);
        if (item->CtlType != ODT_MENU) {
            LRESULT result = ReflectToChild(::GetDlgItem(m_hWnd, item->CtlID), message, wParam, lParam, handled);
            if (handled)
                return result;
        }
        break;
    }
    case WM_COMPAREITEM: {
        LRESULT result = ReflectToChild(reinterpret_cast<const COMPAREITEMSTRUCT*>(lParam)->hwndItem, message, wParam,
                                        lParam, handled);
        if (handled)
            return result;
        break;
    }
    case WM_DELETEITEM: {
        LRESULT result = ReflectToChild(reinterpret_cast<const DELETEITEMSTRUCT*>(lParam)->hwndItem, message, wParam,
                                        lParam, handled);
        if (handled)
            return result;
        break;
    }
    default:
        break;
    }
    return Default();
}

BOOL CWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
    const UINT id = LOWORD(wParam);
    const UINT code = HIWORD(wParam);
    // Code 0 is a menu item or a button click, 1 without a control an
    // accelerator; every other code is a control's notification.
    if (code != 0 && !(code == 1 && lParam == 0))
        return FALSE;
    if (OnCmdMsg(id, nullptr))
        return TRUE;
    CWinApp* application = AfxGetApp();
    return application && application->OnCmdMsg(id, nullptr);
}

BOOL CWnd::OnNotify(WPARAM, LPARAM, LRESULT*) {
    return FALSE;
}

BOOL CWnd::OnChildNotify(UINT, WPARAM, LPARAM, LRESULT*) {
    return FALSE;
}

bool CWnd::OnCmdMsg(UINT, CCmdUI*) {
    return false;
}

BOOL CWnd::PreTranslateMessage(MSG*) {
    return FALSE;
}

BOOL CWnd::UpdateData(BOOL save) {
    CDataExchange exchange(this, save != FALSE);
    DoDataExchange(&exchange);
    return TRUE;
}

void CWnd::UpdateMenuPopup(HMENU popup) {
    const int count = GetMenuItemCount(popup);
    for (int index = 0; index < count; ++index) {
        const UINT id = GetMenuItemID(popup, index);
        if (id == 0 || id == static_cast<UINT>(-1))
            continue;
        CCmdUI update(id, popup, static_cast<UINT>(index));
        if (!OnCmdMsg(id, &update)) {
            CWinApp* application = AfxGetApp();
            if (application)
                application->OnCmdMsg(id, &update);
        }
    }
}

BOOL CWnd::WalkPreTranslateTree(MSG& message) {
    CWnd* mainWindow = AfxGetMainWnd();
    for (HWND window = message.hwnd; window; window = ::GetParent(window)) {
        if (CWnd* object = FromHandlePermanent(window))
            if (object->PreTranslateMessage(&message))
                return TRUE;
        if ((mainWindow && window == mainWindow->m_hWnd) || !(::GetWindowLongPtrA(window, GWL_STYLE) & WS_CHILD))
            break;
    }
    return FALSE;
}

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) const {
    return ::SendMessageA(m_hWnd, message, wParam, lParam);
}

BOOL CWnd::PostMessage(UINT message, WPARAM wParam, LPARAM lParam) const {
    return ::PostMessageA(m_hWnd, message, wParam, lParam);
}

void CWnd::MoveWindow(int x, int y, int width, int height, BOOL repaint) const {
    ::MoveWindow(m_hWnd, x, y, width, height, repaint);
}

void CWnd::MoveWindow(const CRect& rect, BOOL repaint) const {
    MoveWindow(rect.left, rect.top, rect.Width(), rect.Height(), repaint);
}

BOOL CWnd::SetWindowPos(const CWnd* after, int x, int y, int cx, int cy, UINT flags) const {
    return ::SetWindowPos(m_hWnd, after ? after->m_hWnd : nullptr, x, y, cx, cy, flags);
}

void CWnd::GetClientRect(CRect* rect) const {
    ::GetClientRect(m_hWnd, AsRect(rect));
}

void CWnd::GetWindowRect(CRect* rect) const {
    ::GetWindowRect(m_hWnd, AsRect(rect));
}

void CWnd::ScreenToClient(CRect* rect) const {
    ::MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<POINT*>(rect), 2);
}

void CWnd::ScreenToClient(CPoint* point) const {
    ::ScreenToClient(m_hWnd, AsPoint(point));
}

void CWnd::ClientToScreen(CRect* rect) const {
    ::MapWindowPoints(m_hWnd, nullptr, reinterpret_cast<POINT*>(rect), 2);
}

void CWnd::ClientToScreen(CPoint* point) const {
    ::ClientToScreen(m_hWnd, AsPoint(point));
}

void CWnd::SetWindowText(const char* text) const {
    ::SetWindowTextA(m_hWnd, text);
}

void CWnd::GetWindowText(CString& text) const {
    int length = ::GetWindowTextLengthA(m_hWnd);
    ::GetWindowTextA(m_hWnd, text.GetBuffer(length + 1), length + 1);
    text.ReleaseBuffer();
}

void CWnd::GetDlgItemText(int id, CString& text) const {
    text.Empty();
    if (HWND item = ::GetDlgItem(m_hWnd, id)) {
        int length = ::GetWindowTextLengthA(item);
        ::GetWindowTextA(item, text.GetBuffer(length + 1), length + 1);
        text.ReleaseBuffer();
    }
}

BOOL CWnd::ModifyStyle(DWORD remove, DWORD add, UINT flags) const {
    DWORD style = GetStyle();
    DWORD changed = (style & ~remove) | add;
    if (changed == style)
        return FALSE;
    ::SetWindowLongPtrA(m_hWnd, GWL_STYLE, static_cast<LONG_PTR>(changed));
    if (flags)
        ::SetWindowPos(m_hWnd, nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | flags);
    return TRUE;
}

void CWnd::SetFont(HFONT font, BOOL redraw) const {
    SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(font), redraw);
}

CWnd* CWnd::GetTopLevelParent() const {
    HWND window = m_hWnd;
    while (window && (::GetWindowLongPtrA(window, GWL_STYLE) & WS_CHILD))
        window = ::GetParent(window);
    return FromHandle(window);
}

int CWnd::MessageBox(const char* text, const char* caption, UINT type) const {
    CWinApp* application = AfxGetApp();
    if (!caption && application)
        caption = application->m_pszAppName;
    return ::MessageBoxA(m_hWnd, text, caption, type);
}

void CWnd::RepositionBars(UINT first, UINT last, UINT leftOverId, bool query, CRect* rect) {
    CRect free;
    GetClientRect(&free);
    for (HWND child = ::GetWindow(m_hWnd, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
        const UINT id = static_cast<UINT>(::GetDlgCtrlID(child));
        if (id < first || id > last || !(::GetWindowLongPtrA(child, GWL_STYLE) & WS_VISIBLE))
            continue;
        CRect bar;
        ::GetWindowRect(child, AsRect(&bar));
        const long height = bar.Height();
        if (!query)
            ::MoveWindow(child, free.left, free.top, free.Width(), height, TRUE);
        free.top += height;
    }
    if (query) {
        if (rect)
            *rect = free;
        return;
    }
    if (HWND leftOver = ::GetDlgItem(m_hWnd, static_cast<int>(leftOverId)))
        ::MoveWindow(leftOver, free.left, free.top, free.Width(), free.Height(), TRUE);
}
