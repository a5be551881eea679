#include "debugger/window/MyEdit.h"

void CMyEdit::SelectAll() const {
    SendMessage(EM_SETSEL, 0, -1);
    SendMessage(EM_SCROLLCARET);
}

LRESULT CMyEdit::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_KEYDOWN:
        if (wParam == 'A' && ::GetKeyState(VK_CONTROL) < 0) {
            SelectAll();
            return 0;
        }
        break;
    case WM_LBUTTONDBLCLK:
        sinceDoubleClick.Reset();
        sinceDoubleClick.Start();
        doubleClickPoint = {static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
        break;
    case WM_LBUTTONDOWN:
        if (sinceDoubleClick.IsRunning()) {
            sinceDoubleClick.Stop();
            const uint64_t limit = static_cast<uint64_t>(::GetDoubleClickTime()) * 1000 / 2;
            if (sinceDoubleClick.Elapsed() <= limit && static_cast<short>(LOWORD(lParam)) == doubleClickPoint.x &&
                static_cast<short>(HIWORD(lParam)) == doubleClickPoint.y) {
                SelectAll();
                return 0;
            }
        }
        break;
    default:
        break;
    }
    return CEdit::WindowProc(message, wParam, lParam);
}
