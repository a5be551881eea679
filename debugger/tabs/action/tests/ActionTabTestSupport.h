#pragma once
// The real main window with real action tabs: start-up opens no tab, Ctrl+4
// opens an action tab, the engine stand-in is bound and the client storage
// is a test folder of its own. Scripts are typed into the editor, commands
// are keystrokes sent as input; the run's messages are awaited with a guard
// that only a broken run reaches.
#include "debugger/window/tests/MainWindowTestSupport.h"

#include "debugger/tabs/action/ActionViewType.h"

#include "foundation/tests/TestFolder.h"

#include <functional>
#include <string>
#include <vector>

class ActionTabTest : public MainWindowTest {
public:
    void SetUp() override;
    void TearDown() override;

    // Types text into the editor as the keyboard does ("\n" is Enter).
    void Type(const std::string& text);
    // Handles the window's messages until done() holds; false when the guard
    // (a minute) runs out first.
    bool WaitUntil(const std::function<bool()>& done);
    // Waits until the tab's run or parse has ended, its last message is
    // handled and its output is in the client log.
    bool WaitForIdle();
    // Puts the caret at the start of an editor line.
    void CaretToLine(int line);
    // The status window's text.
    std::string Status();
    // The tree's items, depth first, each indented by two blanks per level.
    std::vector<std::string> TreeLines();
    // The error list's rows, their columns joined by " | ".
    std::vector<std::string> ErrorRows();
    std::string LogText();
    // The status, the tree, the error rows and the log, for failure messages.
    std::string Describe();
    // The background colour of the editor's line (its first character).
    COLORREF LineBackground(int line);
    // Clicks the page's tab in the result pane's page control.
    void ClickPage(int page);
    // From now to the end of the test, answers every message box of the
    // program (of any thread) with Enter (its default button) once it shows,
    // and keeps the text of the last in lastBoxText.
    void AnswerNextMessageBox();
    // Saves a picture of the main window as name.bmp in the folder named by
    // KVE_SCREENSHOT_DIR, when it is set.
    void Screenshot(const char* name);

    // The test program's folder's fixture ActionProbe.exe.
    static std::string Probe();
    std::string Path(const char* name) const { return storage.File(name); }

    TestFolder storage;
    CActionViewType* tab = nullptr;
    CActionRichEditCtrl* editor = nullptr;
    static std::string lastBoxText;
    UINT_PTR boxTimer = 0;
};

// Named events shared with the probe program: "started" is set once it runs,
// "<name>-end" lets it exit (set when the object goes).
struct ProbeEvents {
    ProbeEvents();
    ~ProbeEvents();
    ProbeEvents(const ProbeEvents&) = delete;
    ProbeEvents& operator=(const ProbeEvents&) = delete;
    // A "wait" command on the probe that never exits until the end event.
    std::string WaitCommand(const std::string& record) const;
    std::string name;
    HANDLE started;
    HANDLE end;
};
