#pragma once
// Input sent to real windows as the keyboard and the mouse would send it
// (posted messages, handled by a message loop that offers each one to the
// windows' PreTranslateMessage first), and a modal dialog that runs a test's
// steps one at a time at idle.
#include "framework/Afx.h"
#include "framework/CWnd.h"

#include <functional>
#include <string>
#include <vector>

// Dispatches every waiting message as the program's loops do.
inline void PumpMessages() {
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (CWnd::WalkPreTranslateTree(message))
            continue;
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
}

// Holds a key down in the thread's keyboard state (as seen by GetKeyState)
// for the lifetime of the object.
class HeldKey {
public:
    explicit HeldKey(UINT key) : key(key) { Set(0x80); }
    ~HeldKey() { Set(0); }
    HeldKey(const HeldKey&) = delete;
    HeldKey& operator=(const HeldKey&) = delete;

private:
    void Set(BYTE state) {
        BYTE keys[256] = {};
        GetKeyboardState(keys);
        keys[key] = state;
        SetKeyboardState(keys);
    }
    UINT key;
};

inline void PostKey(HWND window, UINT key) {
    PostMessageA(window, WM_KEYDOWN, key, 1);
    PostMessageA(window, WM_KEYUP, key, 0xC0000001);
}

// Posts the characters of text as typed keys.
inline void PostText(HWND window, const std::string& text) {
    for (char character : text)
        PostMessageA(window, WM_CHAR, static_cast<unsigned char>(character), 1);
}

inline LPARAM PointParameter(POINT point) {
    return MAKELPARAM(point.x, point.y);
}

inline POINT CentreOf(HWND window) {
    RECT client = {};
    GetClientRect(window, &client);
    return {(client.left + client.right) / 2, (client.top + client.bottom) / 2};
}

// A left click at a client point.
inline void PostClick(HWND window, POINT point) {
    PostMessageA(window, WM_LBUTTONDOWN, MK_LBUTTON, PointParameter(point));
    PostMessageA(window, WM_LBUTTONUP, 0, PointParameter(point));
}

inline void PostClick(HWND window) {
    PostClick(window, CentreOf(window));
}

// A left click at a client point through the system's input queue, which
// also activates the window under the mouse as a real click does.
inline void SendClick(HWND window, POINT point) {
    ClientToScreen(window, &point);
    const int width = GetSystemMetrics(SM_CXSCREEN);
    const int height = GetSystemMetrics(SM_CYSCREEN);
    INPUT inputs[3] = {};
    for (INPUT& input : inputs) {
        input.type = INPUT_MOUSE;
        input.mi.dx = (point.x * 65536 + width / 2) / width;
        input.mi.dy = (point.y * 65536 + height / 2) / height;
    }
    inputs[0].mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    inputs[1].mi.dwFlags = MOUSEEVENTF_LEFTDOWN | MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    inputs[2].mi.dwFlags = MOUSEEVENTF_LEFTUP | MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    SendInput(3, inputs, sizeof(INPUT));
    // The input reaches the queue through the display server: wait for it.
    for (int tries = 0; tries < 100 && !GetQueueStatus(QS_MOUSEBUTTON); ++tries)
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_MOUSEBUTTON);
}

// A double click at a point, as the system sends it: down, up, double click,
// up.
inline void PostDoubleClick(HWND window, POINT point) {
    PostClick(window, point);
    PostMessageA(window, WM_LBUTTONDBLCLK, MK_LBUTTON, PointParameter(point));
    PostMessageA(window, WM_LBUTTONUP, 0, PointParameter(point));
}

// Runs the steps of a test in a modal dialog of class Dialog, one at each
// first idle call; every step is followed by a posted WM_NULL, so that the
// next idle time comes once the input the step posted is handled. The dialog
// ends after the last step; a safety timer ends it with -2 after twenty
// seconds, so that a broken run fails the test instead of hanging it.
template <class Dialog> class Scripted : public Dialog {
public:
    using Dialog::Dialog;
    using Step = std::function<void(Scripted&)>;

    std::vector<Step> steps;

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == WM_INITDIALOG)
            ::SetTimer(this->m_hWnd, safetyTimer, 20000, nullptr);
        if (message == WM_TIMER && wParam == safetyTimer) {
            this->EndDialog(-2);
            return 0;
        }
        if (message == WM_KICKIDLE) {
            if (lParam == 0) {
                if (nextStep < steps.size()) {
                    steps[nextStep++](*this);
                    this->PostMessage(WM_NULL);
                } else {
                    this->EndDialog(IDCANCEL);
                }
            }
            return FALSE;
        }
        return Dialog::WindowProc(message, wParam, lParam);
    }

    HWND Item(int id) const { return ::GetDlgItem(this->m_hWnd, id); }

private:
    static const UINT_PTR safetyTimer = 0x5AFE;
    size_t nextStep = 0;
};
