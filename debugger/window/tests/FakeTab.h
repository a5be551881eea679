#pragma once
// A tab of any kind for the main window's tests: a frame with one plain
// editor that records what the main window asks of it, with an action tab's
// run states that the test sets.
#include "debugger/tabs/RelevanceView.h"
#include "debugger/tabs/TabCommands.h"

#include "framework/Afx.h"
#include "framework/CFrameWnd.h"
#include "framework/Win32Geometry.h"

#include "editors/controls/CColorizedRichEditCtrl.h"

#include <string>
#include <vector>

class FakeTab : public CFrameWnd, public CRelevanceView, public ActionTabCommands {
public:
    // Every call the tabs' owner makes, in order, across all fake tabs.
    static std::vector<std::string>& Log() {
        static std::vector<std::string> log;
        return log;
    }
    // Whether the next Create fails.
    static bool& FailNextCreate() {
        static bool fail = false;
        return fail;
    }

    explicit FakeTab(TabKind kind) : CRelevanceView(kind) {}

    void Record(const std::string& call) { Log().push_back(call + " " + std::to_string(TabKindNumber(Kind()))); }

    void Evaluate() override { Record("Evaluate"); }
    void SetColorScheme(const TextStyleArray&) override {}
    bool Create(CWnd* owner, const RECT& rect) override {
        if (FailNextCreate()) {
            FailNextCreate() = false;
            return false;
        }
        if (!CFrameWnd::Create(nullptr, "FakeTab", WS_CHILD | WS_CLIPCHILDREN, ToCRect(rect), owner))
            return false;
        CRect client;
        GetClientRect(&client);
        return editor.Create(WS_CHILD | WS_VISIBLE | ES_MULTILINE | ES_WANTRETURN | WS_TABSTOP, client, this,
                             AFX_IDW_PANE_FIRST) != FALSE;
    }
    bool IsModified() override { return editor.SendMessage(EM_GETMODIFY) != 0; }
    void SetText(const char* text) override {
        editor.SetWindowText(text);
        ClearModified();
    }
    void GetText(CString& text) override { editor.GetWindowText(text); }
    void SetStatusWindows(HWND, HWND) override {}
    void SetStatusWindow(HWND) override {}
    void SetShowTime(bool show) override { Record(std::string("ShowTime ") + (show ? "1" : "0")); }
    void SetShowTypes(bool show) override { Record(std::string("ShowTypes ") + (show ? "1" : "0")); }
    void SetShowFingerprint(bool show) override { Record(std::string("ShowFingerprint ") + (show ? "1" : "0")); }
    void SetPercentEncodeResults(bool) override {}
    void SetInsertNewlines(bool) override {}
    void SetScriptTimeout(int seconds) override {
        scriptTimeout = seconds;
        Record("ScriptTimeout " + std::to_string(seconds));
    }
    bool HasActiveEditor() override { return true; }
    CColorizedRichEditCtrl* GetEditCtrl() override { return &editor; }
    bool IsRunning() override { return running; }
    bool CanClose() override {
        if (running)
            Record("refused to close");
        return !running;
    }
    void ClearModified() override { editor.SendMessage(EM_SETMODIFY, 0); }
    CFrameWnd* Frame() override { return this; }

    void DebugOrContinue() override { Record("DebugOrContinue"); }
    void Parse() override { Record("Parse"); }
    void PauseRun() override { Record("PauseRun"); }
    void StopRun() override {
        Record("StopRun");
        running = false;
    }
    void StepOver() override { Record("StepOver"); }
    void ToggleBreakpoint() override { Record("ToggleBreakpoint"); }
    void ClearBreakpoints() override { Record("ClearBreakpoints"); }
    bool IsDebugging() override { return debugging; }
    bool IsPaused() override { return paused; }
    bool IsRequestPending() override { return false; }
    bool IsRestartReported() override { return false; }

    CColorizedRichEditCtrl editor;
    bool running = false;
    bool debugging = false;
    bool paused = false;
    int scriptTimeout = -1;
};
