#pragma once
// CWnd: a C++ object attached to one window. Objects attach when their
// window is created (through the thread's creation hook, so the object sees
// WM_NCCREATE) or by subclassing an existing window; from then on every
// message goes to the virtual WindowProc, whose default hands it to the
// window's previous procedure (Default). Windows, their objects and the
// handle map belong to the one window thread.
#include "framework/base/CString.h"
#include "framework/base/Geometry.h"

#include "foundation/Windows.h"

class CCmdUI;
class CDataExchange;

class CWnd {
public:
    CWnd() = default;
    CWnd(const CWnd&) = delete;
    CWnd& operator=(const CWnd&) = delete;
    // Destroys a window still attached.
    virtual ~CWnd();

    // The attached object of the window, or null.
    static CWnd* FromHandlePermanent(HWND window);
    // The attached object, or else a temporary object for the window that
    // lives until the next idle time; null for a null handle.
    static CWnd* FromHandle(HWND window);
    // Deletes the temporary objects. The message loops call it at idle time
    // when they are the thread's outermost loop, so that no handler on the
    // stack still holds a temporary object.
    static void DeleteTempMap();

    HWND GetSafeHwnd() const { return m_hWnd; }
    operator HWND() const { return m_hWnd; }

    // Creation: cs is offered to PreCreateWindow; a null class name is the
    // framework's own window class. False when the window was not created.
    BOOL CreateEx(DWORD exStyle, const char* className, const char* windowName, DWORD style, const CRect& rect,
                  CWnd* parent, UINT id, void* parameter = nullptr);
    virtual BOOL Create(const char* className, const char* windowName, DWORD style, const CRect& rect, CWnd* parent,
                        UINT id);
    // Whether the last creation of the thread (CreateEx, or any Create over
    // it) attached its object to a window. After a failed creation that did,
    // the window is destroyed and PostNcDestroy has run: an object that
    // deletes itself there (a view, a frame) is gone and must not be read.
    // After one that did not, the object is as it was, and its maker still
    // owns it.
    static bool LastCreationAttached();
    virtual BOOL PreCreateWindow(CREATESTRUCTA& cs);
    virtual BOOL DestroyWindow();

    // Attaches to an existing window and routes its messages through
    // WindowProc; false when the window already has an object.
    BOOL SubclassWindow(HWND window);
    BOOL SubclassDlgItem(UINT id, CWnd* parent);
    // Restores the previous procedure and detaches; returns the window.
    HWND UnsubclassWindow();

    // Messages. The default of every message is the previous procedure.
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    // The message being handled, passed to the previous procedure.
    LRESULT Default();
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    // WM_COMMAND after reflection: commands (menu, accelerator, button
    // click) go to OnCmdMsg. True when handled.
    virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam);
    // WM_NOTIFY after reflection; true with *result set when handled.
    virtual BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result);
    // A notification of this control sent to its parent (WM_COMMAND with a
    // code, WM_NOTIFY, WM_DRAWITEM, WM_MEASUREITEM, WM_COMPAREITEM,
    // WM_DELETEITEM), offered here first; true with *result set consumes it.
    virtual BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);
    // Runs (update null) or updates (update given) command id; true when this
    // window knows the command. The framework's own knows none.
    virtual bool OnCmdMsg(UINT id, CCmdUI* update);
    // Offered each message of the message loops, from the target window up to
    // the main window (or the first top-level window); true consumes it.
    virtual BOOL PreTranslateMessage(MSG* message);
    // After WM_NCDESTROY, when the object is detached.
    virtual void PostNcDestroy() {}
    virtual void DoDataExchange(CDataExchange*) {}
    // DoDataExchange from (save true) or into the controls.
    BOOL UpdateData(BOOL save = TRUE);

    // Runs the update handlers of OnCmdMsg for every item of the pop-up.
    void UpdateMenuPopup(HMENU popup);
    // Offers the message to PreTranslateMessage of its window and the window's
    // parents up to the main window or the first top-level window.
    static BOOL WalkPreTranslateTree(MSG& message);

    // Thin calls.
    LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;
    BOOL PostMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;
    BOOL ShowWindow(int command) const { return ::ShowWindow(m_hWnd, command); }
    void MoveWindow(int x, int y, int width, int height, BOOL repaint = TRUE) const;
    void MoveWindow(const CRect& rect, BOOL repaint = TRUE) const;
    BOOL SetWindowPos(const CWnd* after, int x, int y, int cx, int cy, UINT flags) const;
    void GetClientRect(CRect* rect) const;
    void GetWindowRect(CRect* rect) const;
    void ScreenToClient(CRect* rect) const;
    void ScreenToClient(CPoint* point) const;
    void ClientToScreen(CRect* rect) const;
    void ClientToScreen(CPoint* point) const;
    void SetWindowText(const char* text) const;
    void GetWindowText(CString& text) const;
    int GetWindowTextLength() const { return ::GetWindowTextLengthA(m_hWnd); }
    BOOL EnableWindow(BOOL enable = TRUE) const { return ::EnableWindow(m_hWnd, enable); }
    BOOL IsWindowEnabled() const { return ::IsWindowEnabled(m_hWnd); }
    BOOL IsWindowVisible() const { return ::IsWindowVisible(m_hWnd); }
    CWnd* SetFocus() const { return FromHandle(::SetFocus(m_hWnd)); }
    static CWnd* GetFocus() { return FromHandle(::GetFocus()); }
    CWnd* GetParent() const { return FromHandle(::GetParent(m_hWnd)); }
    CWnd* GetDlgItem(int id) const { return FromHandle(::GetDlgItem(m_hWnd, id)); }
    int GetDlgCtrlID() const { return ::GetDlgCtrlID(m_hWnd); }
    void SetDlgCtrlID(int id) const { ::SetWindowLongPtrA(m_hWnd, GWLP_ID, id); }
    DWORD GetStyle() const { return static_cast<DWORD>(::GetWindowLongPtrA(m_hWnd, GWL_STYLE)); }
    DWORD GetExStyle() const { return static_cast<DWORD>(::GetWindowLongPtrA(m_hWnd, GWL_EXSTYLE)); }
    BOOL ModifyStyle(DWORD remove, DWORD add, UINT flags = 0) const;
    void Invalidate(BOOL erase = TRUE) const { ::InvalidateRect(m_hWnd, nullptr, erase); }
    void UpdateWindow() const { ::UpdateWindow(m_hWnd); }
    void SetFont(HFONT font, BOOL redraw = TRUE) const;
    HFONT GetFont() const { return reinterpret_cast<HFONT>(SendMessage(WM_GETFONT)); }
    UINT_PTR SetTimer(UINT_PTR id, UINT elapse) const { return ::SetTimer(m_hWnd, id, elapse, nullptr); }
    BOOL KillTimer(UINT_PTR id) const { return ::KillTimer(m_hWnd, id); }
    BOOL IsChild(const CWnd* window) const { return ::IsChild(m_hWnd, window->GetSafeHwnd()); }
    void SetRedraw(BOOL redraw = TRUE) const { SendMessage(WM_SETREDRAW, redraw); }
    HMENU GetMenu() const { return ::GetMenu(m_hWnd); }
    // The first ancestor without WS_CHILD, the window itself included.
    CWnd* GetTopLevelParent() const;
    void SetDlgItemText(int id, const char* text) const { ::SetDlgItemTextA(m_hWnd, id, text); }
    void GetDlgItemText(int id, CString& text) const;
    void CheckDlgButton(int id, UINT check) const { ::CheckDlgButton(m_hWnd, id, check); }
    UINT IsDlgButtonChecked(int id) const { return ::IsDlgButtonChecked(m_hWnd, id); }
    // A message box owned by this window with the application's name as the
    // caption when none is given.
    int MessageBox(const char* text, const char* caption = nullptr, UINT type = MB_OK) const;
    // Lays out the control bars with ids in [first, last] (toolbars) along
    // the client area's edges and gives the remaining area to the child with
    // leftOverId. With query true nothing moves and *rect receives the
    // remaining area.
    void RepositionBars(UINT first, UINT last, UINT leftOverId, bool query = false, CRect* rect = nullptr);

    HWND m_hWnd = nullptr;

protected:
    // Between these two calls the next window created on the thread attaches
    // to this object (dialogs are created through them).
    void BeginCreation();
    static void EndCreation();

    // The previous procedure of the window: the class's, or the one replaced
    // by subclassing.
    WNDPROC previousProcedure = nullptr;

private:
    friend LRESULT CALLBACK FrameworkWindowProcedure(HWND, UINT, WPARAM, LPARAM);
    friend LRESULT CALLBACK FrameworkCreationHook(int, WPARAM, LPARAM);
    void AttachProcedure(HWND window);
    void Detach();
    LRESULT ReflectToChild(HWND child, UINT message, WPARAM wParam, LPARAM lParam, bool& handled);
    bool isTemporary = false;
};

// Marks a running message loop of the thread for its lifetime.
class MessageLoopScope {
public:
    MessageLoopScope();
    MessageLoopScope(const MessageLoopScope&) = delete;
    MessageLoopScope& operator=(const MessageLoopScope&) = delete;
    ~MessageLoopScope();
    // True when the loop marked by this scope is the only one running.
    static bool IsOutermost();
};

// The procedure of every attached window.
LRESULT CALLBACK FrameworkWindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
