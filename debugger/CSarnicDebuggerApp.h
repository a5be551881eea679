#pragma once
// The debugger's application object: start-up on the main thread, the choice
// between a batch run and the main window, and the main window's accelerators
// inside the modal loops.
#include "framework/CWinApp.h"

class CSarnicDebuggerApp : public CWinApp {
public:
    // Always FALSE: the program ends when it returns.
    BOOL InitInstance() override;
    // Offers a message for the enabled main window or one of its children to
    // the accelerator table first; any other message (a box's, a dialog's)
    // never reaches the main window's commands.
    BOOL ProcessMessageFilter(int code, MSG* message) override;

    // The start-up sequence after COM: folders, error log, command line,
    // engine, then the batch run (which ends the process) or the main window.
    virtual void StartUp();

    // Loads accelerator table 128 of the program, which ProcessMessageFilter
    // translates from then on.
    void LoadAcceleratorTable();

protected:
    // Loaded from accelerator resource 128 when the main window opens.
    HACCEL acceleratorTable = nullptr;

private:
    // Runs StartUp with the crash-dump writer as the filter of structured
    // exceptions; the guard handles nothing itself.
    void RunGuarded();
};
