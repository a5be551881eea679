#include "debugger/tabs/EditorViews.h"

#include "framework/Afx.h"

namespace {
const DWORD editorStyle =
    WS_CHILD | WS_VISIBLE | WS_VSCROLL | ES_MULTILINE | ES_AUTOVSCROLL | ES_NOHIDESEL | ES_WANTRETURN;
}

void CRichEditHostView::OnInitialUpdate() {
    CView::OnInitialUpdate();
    Editor().Initialize();
}

LRESULT CRichEditHostView::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CREATE: {
        if (Default() == -1)
            return -1;
        CRect client;
        GetClientRect(&client);
        return Editor().Create(editorStyle, client, this, EditorId) ? 0 : -1;
    }
    case WM_SIZE:
        if (Editor().GetSafeHwnd())
            Editor().MoveWindow(0, 0, LOWORD(lParam), HIWORD(lParam), TRUE);
        return 0;
    case WM_SETFOCUS:
        if (Editor().GetSafeHwnd()) {
            Editor().SetFocus();
            return 0;
        }
        break;
    default:
        break;
    }
    return CView::WindowProc(message, wParam, lParam);
}

BOOL CRichEditHostView::PreTranslateMessage(MSG* message) {
    CColorizedRichEditCtrl& editor = Editor();
    if (message->message == WM_KEYDOWN && message->wParam == VK_TAB && message->hwnd == editor.GetSafeHwnd() &&
        ::GetKeyState(VK_CONTROL) >= 0 && ::GetKeyState(VK_SHIFT) >= 0) {
        if (!(editor.GetStyle() & ES_READONLY))
            editor.ReplaceSel("\t", TRUE);
        return TRUE;
    }
    return CView::PreTranslateMessage(message);
}
