#pragma once
// A test dialog on the extended template that records what reaches it and
// runs the test's steps, one at each first idle call (count 0); every step is
// followed by a posted WM_NULL, so that the next idle time comes. A safety timer ends it with -2 after
// ten seconds, so that a broken loop fails the test instead of hanging it.
#include "framework/Afx.h"
#include "framework/CCmdUI.h"
#include "framework/CDialog.h"

#include "TestResources.h"

#include <functional>
#include <string>
#include <vector>

class ScriptedDialog : public CDialog {
public:
    explicit ScriptedDialog(UINT id = IDD_EXTENDED, CWnd* parent = nullptr) : CDialog(id, parent) {}

    using Step = std::function<void(ScriptedDialog&)>;
    std::vector<Step> steps;
    // Called on WM_KICKIDLE with the idle count; its answer is the handler's.
    // The default runs the steps.
    std::function<BOOL(ScriptedDialog&, LONG)> onIdle = [this](ScriptedDialog& self, LONG count) {
        if (count == 0 && nextStep < steps.size()) {
            steps[nextStep++](self);
            self.PostMessage(WM_NULL);
        }
        return FALSE;
    };
    size_t nextStep = 0;
    std::function<void(ScriptedDialog&)> onInit = [](ScriptedDialog&) {};
    std::vector<std::string> events;
    bool visibleDuringInit = true;
    bool runEnabled = false;
    int runs = 0;

    void Record(const std::string& event) { events.push_back(event); }

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        switch (message) {
        case WM_NCCREATE:
            Record("WM_NCCREATE");
            break;
        case WM_INITDIALOG:
            Record("WM_INITDIALOG");
            break;
        case WM_TIMER:
            if (wParam == safetyTimer) {
                EndDialog(-2);
                return 0;
            }
            break;
        case WM_KICKIDLE:
            Record("idle " + std::to_string(lParam) + (IsWindowVisible() ? " shown" : " hidden"));
            return onIdle(*this, static_cast<LONG>(lParam));
        case WM_INITMENUPOPUP:
            UpdateMenuPopup(reinterpret_cast<HMENU>(wParam));
            return 0;
        default:
            break;
        }
        return CDialog::WindowProc(message, wParam, lParam);
    }

    BOOL OnInitDialog() override {
        CDialog::OnInitDialog();
        visibleDuringInit = IsWindowVisible() != FALSE;
        SetTimer(safetyTimer, 10000);
        onInit(*this);
        return TRUE;
    }

    BOOL OnNotify(WPARAM, LPARAM lParam, LRESULT* result) override {
        Record("parent notify " + std::to_string(static_cast<int>(reinterpret_cast<NMHDR*>(lParam)->code)));
        *result = 0;
        return TRUE;
    }

    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
        if (lParam && (HIWORD(wParam) == EN_CHANGE || HIWORD(wParam) == EN_UPDATE))
            Record("parent command " + std::to_string(HIWORD(wParam)));
        return CDialog::OnCommand(wParam, lParam);
    }

    BOOL PreTranslateMessage(MSG* message) override {
        if (message->message == WM_KEYDOWN && message->wParam == VK_F2)
            Record("dialog pre-translate");
        return CDialog::PreTranslateMessage(message);
    }

    bool OnCmdMsg(UINT id, CCmdUI* update) override {
        static const CommandEntry<ScriptedDialog> commands[] = {
            {ID_TEST_RUN, &ScriptedDialog::OnRun, &ScriptedDialog::OnUpdateRun},
            {ID_TEST_OTHER, &ScriptedDialog::OnOther, nullptr},
        };
        return RouteCommand(*this, commands, id, update) || CDialog::OnCmdMsg(id, update);
    }

private:
    void OnRun() { ++runs; }
    void OnUpdateRun(CCmdUI* update) { update->Enable(runEnabled); }
    void OnOther() { Record("other"); }

    static const UINT_PTR safetyTimer = 77;
};
