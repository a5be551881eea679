#pragma once
// What the window-layout tests share: an application object whose profile
// lies in the test's own registry key, and a pump for the thread's queue.
#include "framework/CWinApp.h"
#include "framework/CWnd.h"
#include "framework/Win32Geometry.h"

#include "foundation/tests/TestRegistryKey.h"

#include <string>

class LayoutTest : public TestRegistryKey {
protected:
    void SetUp() override {
        TestRegistryKey::SetUp();
        application.InitializeForModule(GetModuleHandleA(nullptr));
        application.SetRegistryKey(path.substr(std::string("Software\\").size()).c_str());
    }

    // Dispatches what is queued for the thread, posted messages included.
    static void PumpMessages() {
        MSG message;
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&message);
            DispatchMessageA(&message);
        }
    }

    // The child's rectangle in its parent's client coordinates.
    static CRect ChildRect(HWND child) {
        CRect rect;
        ::GetWindowRect(child, AsRect(&rect));
        ::MapWindowPoints(nullptr, ::GetParent(child), reinterpret_cast<POINT*>(AsRect(&rect)), 2);
        return rect;
    }

    static CRect ClientRect(HWND window) {
        CRect rect;
        ::GetClientRect(window, AsRect(&rect));
        return rect;
    }

    static CRect WindowRect(HWND window) {
        CRect rect;
        ::GetWindowRect(window, AsRect(&rect));
        return rect;
    }

    // Sizes the window so that its client area grows by (dx, dy) from base.
    static void GrowClient(HWND window, const CRect& baseWindow, long dx, long dy) {
        ::SetWindowPos(window, nullptr, 0, 0, baseWindow.Width() + dx, baseWindow.Height() + dy,
                       SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }

    CWinApp application;
};
