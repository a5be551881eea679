#pragma once
// Drives the windows of a test with input, whatever modal loop runs: a thread
// timer takes the script's steps in order, each as soon as its condition
// holds, and every step sends keystrokes or clicks as posted input messages
// to the real windows. A script that stalls on one condition for more than
// MaximumTicks ticks closes the windows that take input, so that a broken
// dialog fails its test instead of hanging it.
#include "foundation/Windows.h"
#include "foundation/tests/ScreenPicture.h"

#include <commctrl.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class InputScript {
public:
    using Condition = std::function<bool()>;
    using Action = std::function<void()>;

    static const int MaximumTicks = 1000;

    InputScript() = default;
    InputScript(const InputScript&) = delete;
    InputScript& operator=(const InputScript&) = delete;
    ~InputScript() { Stop(); }

    // A step that runs once condition holds.
    InputScript& When(Condition condition, Action action) {
        steps.push_back(Step{std::move(condition), std::move(action)});
        return *this;
    }
    // A step that runs at the next tick.
    InputScript& Then(Action action) {
        return When([] { return true; }, std::move(action));
    }

    void Start() {
        running = this;
        timer = ::SetTimer(nullptr, 0, 15, &InputScript::Tick);
    }
    void Stop() {
        if (timer)
            ::KillTimer(nullptr, timer);
        timer = 0;
        if (running == this)
            running = nullptr;
    }
    bool Finished() const { return next == steps.size(); }
    bool Stalled() const { return stalled; }
    // The number of the first step whose condition never held, or -1.
    int StalledStep() const { return stalledStep; }
    // A condition that holds once it has been asked count times: for a
    // screenshot, after the window system has shown what was painted.
    static Condition After(int count) {
        auto asked = std::make_shared<int>(0);
        return [asked, count] { return ++*asked > count; };
    }

    // Input.
    static void Click(HWND window) {
        RECT client;
        ::GetClientRect(window, &client);
        LPARAM point = MAKELPARAM((client.right - client.left) / 2, (client.bottom - client.top) / 2);
        ::PostMessageA(window, WM_LBUTTONDOWN, MK_LBUTTON, point);
        ::PostMessageA(window, WM_LBUTTONUP, 0, point);
    }
    static void Key(HWND window, WPARAM key) {
        ::PostMessageA(window, WM_KEYDOWN, key, 1);
        ::PostMessageA(window, WM_KEYUP, key, static_cast<LPARAM>(0xC0000001u));
    }
    static void Type(HWND window, const std::string& text) {
        for (char c : text)
            ::PostMessageA(window, WM_CHAR, static_cast<unsigned char>(c), 1);
    }
    // The edit field of an editable combo box, or the window itself.
    static HWND EditOf(HWND combo) {
        HWND edit = ::FindWindowExA(combo, nullptr, "Edit", nullptr);
        return edit ? edit : combo;
    }
    // The enabled, visible top-level window of the thread with the caption,
    // or null.
    static HWND TopWindow(const char* caption) {
        WindowSearch search = {caption, nullptr};
        ::EnumThreadWindows(::GetCurrentThreadId(), &InputScript::MatchCaption, reinterpret_cast<LPARAM>(&search));
        return search.found;
    }
    static std::string Text(HWND window) {
        char text[512] = "";
        ::GetWindowTextA(window, text, sizeof text);
        return text;
    }
    static bool Checked(HWND button) { return ::SendMessageA(button, BM_GETCHECK, 0, 0) == BST_CHECKED; }

    // With KVE_SCREENSHOT_DIR set, writes what the screen shows of the window
    // there as <name>.bmp, to be looked at. Take it a few ticks after the
    // last change (After), when the display has shown what was painted.
    static void Screenshot(HWND window, const char* name) {
        const std::string path = PicturePath("KVE_SCREENSHOT_DIR", name);
        if (!path.empty())
            SaveWindowPicture(window, path);
    }

private:
    struct WindowSearch {
        const char* caption;
        HWND found;
    };
    static BOOL CALLBACK MatchCaption(HWND window, LPARAM parameter) {
        WindowSearch* search = reinterpret_cast<WindowSearch*>(parameter);
        if (::IsWindowVisible(window) && ::IsWindowEnabled(window) && Text(window) == search->caption) {
            search->found = window;
            return FALSE;
        }
        return TRUE;
    }

    // Closes a window that takes input: the innermost modal window of the
    // thread (its owners are disabled while it runs).
    static BOOL CALLBACK CloseModal(HWND window, LPARAM) {
        if (::IsWindowVisible(window) && ::IsWindowEnabled(window))
            ::PostMessageA(window, WM_CLOSE, 0, 0);
        return TRUE;
    }

    struct Step {
        Condition condition;
        Action action;
    };

    static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD) {
        InputScript* script = running;
        if (!script || script->busy || script->Finished())
            return;
        script->busy = true;
        Step& step = script->steps[script->next];
        if (step.condition()) {
            ++script->next;
            script->waited = 0;
            // The step may start a modal loop of its own, in which later
            // ticks go on with the script.
            script->busy = false;
            step.action();
        } else {
            script->busy = false;
            if (++script->waited > MaximumTicks) {
                if (!script->stalled)
                    script->stalledStep = static_cast<int>(script->next);
                script->stalled = true;
                script->waited = 0;
                ::EnumThreadWindows(::GetCurrentThreadId(), &InputScript::CloseModal, 0);
            }
        }
    }

    static inline InputScript* running = nullptr;
    std::vector<Step> steps;
    size_t next = 0;
    int waited = 0;
    bool busy = false;
    bool stalled = false;
    int stalledStep = -1;
    UINT_PTR timer = 0;
};
