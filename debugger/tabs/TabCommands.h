#pragma once
// What the main window's commands ask of the action and graphical breakdown
// tabs beyond the tab interface. Their frames derive from the interface of
// their kind as well; the main window finds it with dynamic_cast and does
// nothing when the selected tab has none.

// The action tab's run control.
class ActionTabCommands {
public:
    virtual ~ActionTabCommands() {}
    // Starts a debug run, or continues a paused one.
    virtual void DebugOrContinue() = 0;
    // Parses the script without running it.
    virtual void Parse() = 0;
    virtual void PauseRun() = 0;
    virtual void StopRun() = 0;
    virtual void StepOver() = 0;
    virtual void ToggleBreakpoint() = 0;
    virtual void ClearBreakpoints() = 0;
    // States of the run, as the enabling rules read them.
    virtual bool IsDebugging() = 0;
    virtual bool IsPaused() = 0;
    virtual bool IsRequestPending() = 0;
    virtual bool IsRestartReported() = 0;
    // True from a Stop until the run it stopped has ended; Stop stays
    // available for every other run state, so that any run can be ended.
    virtual bool IsStopPending() { return false; }
};

// The graphical breakdown tab's zoom.
class BreakdownTabCommands {
public:
    virtual ~BreakdownTabCommands() {}
    virtual bool CanZoomIn() = 0;
    virtual bool CanZoomOut() = 0;
    virtual void ZoomIn() = 0;
    virtual void ZoomOut() = 0;
};
