#pragma once
// What the main window's commands ask of particular tab kinds beyond the tab
// interface. A tab frame derives from the interface of its kind as well; the
// main window finds it with dynamic_cast and does nothing when the selected
// tab has none.
#include "framework/base/CString.h"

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
};

// The question-and-answer tab's external script.
class QuestionTabCommands {
public:
    virtual ~QuestionTabCommands() {}
    // Runs the external script at path on the tab's questions.
    virtual void RunScript(const CString& path) = 0;
    // Writes the tab's relevance export to path.
    virtual void WriteRelevanceExport(const CString& path) = 0;
};

// The single-clause tab's transforms of its text.
class SingleClauseTabCommands {
public:
    virtual ~SingleClauseTabCommands() {}
    virtual void RemoveLineBreaks() = 0;
    virtual void IndentText() = 0;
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
