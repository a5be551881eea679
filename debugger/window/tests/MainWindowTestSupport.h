#pragma once
// What the main window's tests share: the application object with its
// accelerators and a profile in the test's own registry key, a prompter that
// answers for the user, the main dialog made with fake tabs, a pump that runs
// the queue and the idle updates as the modal loop does, and keystrokes and
// clicks sent as input.
#include "FakeTab.h"

#include "debugger/CSarnicDebuggerApp.h"
#include "debugger/documents/DocumentFiles.h"
#include "debugger/window/SarnicDebuggerDlg.h"
#include "debugger/window/SarnicDebuggerResources.h"

#include "framework/Afx.h"

#include "foundation/tests/TestRegistryKey.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class AnsweringPrompter : public DocumentPrompter {
public:
    // Records the text; with realBoxes, shows the real box over owner and
    // gives what it ended with, else gives answer.
    int ShowMessage(HWND owner, const char* text, const char* caption, UINT flags) override {
        messages.push_back(text);
        if (realBoxes)
            return MessageBoxA(owner, text, caption, flags);
        return answer;
    }
    // Gives the next queued path, or cancels when none is queued; with
    // realBoxes, runs the system's file dialog.
    bool RunFileDialog(OPENFILENAMEA& request, int mode) override {
        titles.push_back(request.lpstrTitle ? request.lpstrTitle : "");
        if (realBoxes)
            return DocumentPrompter::RunFileDialog(request, mode);
        if (paths.empty())
            return false;
        lstrcpynA(request.lpstrFile, paths.front().c_str(), static_cast<int>(request.nMaxFile));
        paths.erase(paths.begin());
        return true;
    }
    std::vector<std::string> messages;
    std::vector<std::string> titles;
    std::vector<std::string> paths;
    int answer = IDNO;
    bool realBoxes = false;
};

// Drives the boxes and dialogs that a command runs modally over the main
// window: a timer of the thread runs one step a tick on the active window
// while that is not the main window, and once the steps are done it cancels
// whatever box is still up, so that a case never waits on one.
class BoxScript {
public:
    using Step = std::function<void(HWND box)>;
    // Runs command (which shows the boxes) with the steps.
    static void Run(HWND mainWindow, std::vector<Step> steps, const std::function<void()>& command);
    // Presses each chord (the last key of each with the ones before it held)
    // as keyboard input.
    static Step Keys(std::vector<std::vector<UINT>> chords);
    // Does nothing for a tick, so that what was sent is handled first.
    static Step Wait();
    // Ends the box as its button id would.
    static Step Answer(int id);
    // Clicks the child control id of the box.
    static Step ClickControl(int id);
    // OK for a box without the control (a message the dialog that has it
    // shows first); nothing for the dialog that has it.
    static Step AnswerAnyBoxBut(int id);
};
// The chord as input events (the modifiers down, the key down and up, the
// modifiers up).
void SendChord(const std::vector<UINT>& chord);

// The application object of the test program (one per process).
CSarnicDebuggerApp& TestApplication();

class MainWindowTest : public TestRegistryKey {
public:
    void SetUp() override;
    void TearDown() override;

    // Makes and shows the dialog (start-up as the profile says) with fake
    // tabs; crypto initialises through the given function.
    void OpenDialog(
        CSarnicDebuggerDlg::CryptoInitializer crypto = [](bool) {}, const char* file = "");
    void CloseDialog();
    // Runs what is queued and the idle updates until nothing is left.
    void Settle();
    // Presses the key with the modifiers held (VK_CONTROL, VK_SHIFT, VK_MENU),
    // as keyboard input to the focused window.
    void Press(UINT key, std::vector<UINT> modifiers = {});
    // A left click at the centre of the window.
    void Click(HWND window);
    void SetProfileInt(const char* name, DWORD value);
    DWORD ProfileInt(const char* name, DWORD missing = 0xFFFFFFFF);

    FakeTab* Tab(size_t index) { return static_cast<FakeTab*>(dialog->Tabs().Tabs().at(index)); }
    std::string Caption(size_t index);
    std::string Title();
    bool ToolbarEnabled(UINT id);
    // Closes every tab without asking.
    void CloseAllTabs();
    // The log of the fake tabs since the last call.
    std::vector<std::string> TakeLog();

    // The prompter of every dialog of the test program.
    static AnsweringPrompter& Prompter();

    std::unique_ptr<CSarnicDebuggerDlg> dialog;
    AnsweringPrompter& prompter = Prompter();
};

// One dialog kept from case to case (each destroyed top-level window costs
// seconds under Wine): each case starts with it shown, without tabs, new
// tabs fake ones. A case may still close it; the next one opens another.
class SharedMainWindowTest : public MainWindowTest {
public:
    void SetUp() override;
    void TearDown() override;
    static void TearDownTestSuite();

protected:
    // The caption of the offset-th tab opened by this case ("Edit n").
    std::string EditCaption(int offset) const { return "Edit " + std::to_string(firstTabNumber + offset); }

private:
    static std::unique_ptr<CSarnicDebuggerDlg>& Kept();
    int firstTabNumber = 1;
};
