// The action tab's runs in the real main window: the command enabling in
// every run state, breakpoints set with F9 and kept in step with edits, the
// execution marker, the tree growing while a run goes on, Stop during a wait
// on a program that never exits, and closing the tab and the program while a
// run goes on.
#include "ActionTabTestSupport.h"

#include <algorithm>
#include <regex>

namespace {

bool Exists(const std::string& path) {
    return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

bool Contains(const std::vector<std::string>& lines, const std::string& part) {
    return std::any_of(lines.begin(), lines.end(),
                       [&](const std::string& line) { return line.find(part) != std::string::npos; });
}

} // namespace

// Each row is a state the run reaches through the keystrokes before it, with
// the commands of the debug menu that are enabled and disabled there.
TEST_F(ActionTabTest, TheCommandsFollowTheRunStates) {
    ProbeEvents probe;
    // The wait's long line may wrap: it comes after the lines whose numbers
    // the status shows.
    Type("folder create " + Path("one") + "\nfolder create " + Path("two") + "\n" +
         probe.WaitCommand(Path("record.txt")) + "\nfolder create " + Path("three"));
    struct Row {
        const char* state;
        std::function<void()> reach;
        std::vector<UINT> enabled;
        std::vector<UINT> disabled;
        const char* status; // null: not checked
    };
    const std::vector<UINT> idleEnabled = {ID_START_DEBUGGING, ID_START_WITHOUT_DEBUGGING, ID_STEP_OVER,
                                           ID_TOGGLE_BREAKPOINT, ID_CLEAR_BREAKPOINTS};
    const Row rows[] = {
        {"idle", [] {}, idleEnabled, {ID_CONTINUE_DEBUGGING, ID_PAUSE_DEBUGGING, ID_STOP_DEBUGGING}, ""},
        {"paused before the first command",
         [&] {
             Press(VK_F10);
             ASSERT_TRUE(WaitUntil([&] { return tab->IsPaused(); }));
         },
         {ID_CONTINUE_DEBUGGING, ID_STOP_DEBUGGING, ID_STEP_OVER, ID_TOGGLE_BREAKPOINT},
         {ID_START_DEBUGGING, ID_START_WITHOUT_DEBUGGING, ID_PAUSE_DEBUGGING},
         "Execution paused at line 1."},
        {"paused after a step",
         [&] {
             Press(VK_F10);
             ASSERT_TRUE(WaitUntil([&] { return tab->IsPaused() && !tab->IsRequestPending(); }));
         },
         {ID_CONTINUE_DEBUGGING, ID_STOP_DEBUGGING, ID_STEP_OVER},
         {ID_START_DEBUGGING, ID_PAUSE_DEBUGGING},
         "Execution paused at line 2."},
        {"running the wait",
         [&] {
             Press(VK_F5);
             ASSERT_TRUE(WaitUntil([&] { return WaitForSingleObject(probe.started, 0) == WAIT_OBJECT_0; }));
         },
         {ID_PAUSE_DEBUGGING, ID_STOP_DEBUGGING},
         {ID_CONTINUE_DEBUGGING, ID_STEP_OVER, ID_START_DEBUGGING, ID_START_WITHOUT_DEBUGGING},
         nullptr},
        {"stop requested",
         [&] { Press(VK_F5, {VK_SHIFT}); },
         {},
         {ID_PAUSE_DEBUGGING, ID_STOP_DEBUGGING, ID_CONTINUE_DEBUGGING},
         nullptr},
        {"stopped",
         [&] { ASSERT_TRUE(WaitForIdle()) << Describe(); },
         idleEnabled,
         {ID_CONTINUE_DEBUGGING, ID_PAUSE_DEBUGGING, ID_STOP_DEBUGGING},
         "Evaluation completed successfully!"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.state);
        row.reach();
        Settle();
        for (UINT id : row.enabled)
            EXPECT_TRUE(ToolbarEnabled(id)) << id;
        for (UINT id : row.disabled)
            EXPECT_FALSE(ToolbarEnabled(id)) << id;
        if (row.status) {
            EXPECT_EQ(row.status, Status());
        }
        if (row.state == std::string("paused before the first command")) {
            EXPECT_EQ(CActionRichEditCtrl::PausedColor, LineBackground(0));
            // The editor is read-only during the run.
            const long length = editor->GetTextLength();
            Type("x");
            EXPECT_EQ(length, editor->GetTextLength());
        }
    }
    EXPECT_TRUE(Exists(Path("two")));
    EXPECT_FALSE(Exists(Path("three"))) << "the stopped run went on";
    EXPECT_TRUE(Contains(TreeLines(), "Execution stopped."));
    EXPECT_EQ(CLR_DEFAULT, LineBackground(1)) << "the marker is gone";
    const long length = editor->GetTextLength();
    Type("x");
    EXPECT_EQ(length + 1, editor->GetTextLength()) << "writable again";
}

// F9 on a blank line sets the breakpoint on the next line and never removes
// it from there; the editor's edits drop breakpoints past the last line, and
// a debug run stops at those that are left.
TEST_F(ActionTabTest, BreakpointsFollowTheEditorAndPauseTheRun) {
    Type("folder create " + Path("a") + "\n\nfolder create " + Path("b") + "\nfolder create " + Path("c"));
    using Lines = std::vector<uint16_t>;
    struct Step {
        int caretLine;
        Lines breakpoints;
    } steps[] = {
        {1, {1}}, // the blank line: on the next line
        {1, {1}}, // again: kept
        {2, {}},  // on the line itself: removed
        {3, {2}}, {0, {0, 2}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE("caret on line " + std::to_string(step.caretLine));
        CaretToLine(step.caretLine);
        Press(VK_F9);
        EXPECT_EQ(step.breakpoints, tab->Breakpoints());
        EXPECT_EQ(step.breakpoints, editor->GetBreakpoints());
    }
    EXPECT_EQ(CActionRichEditCtrl::BreakpointColor, LineBackground(0));
    EXPECT_EQ(CActionRichEditCtrl::BreakpointColor, LineBackground(3));
    EXPECT_EQ(CLR_DEFAULT, LineBackground(2));
    // The last line goes: its breakpoint with it.
    editor->SetSel(editor->LineIndex(2) + editor->LineLength(editor->LineIndex(2)), editor->GetTextLength());
    Press(VK_DELETE);
    EXPECT_EQ((Lines{0}), editor->GetBreakpoints());

    Press(VK_F5);
    ASSERT_TRUE(WaitUntil([&] { return tab->IsPaused(); }));
    EXPECT_EQ((Lines{0}), tab->Breakpoints());
    EXPECT_EQ("Execution paused at line 1.", Status());
    EXPECT_FALSE(Exists(Path("a")));
    Screenshot("paused-at-breakpoint");
    Press(VK_F5);
    ASSERT_TRUE(WaitForIdle()) << Describe();
    EXPECT_EQ("Evaluation completed successfully!", Status());
    EXPECT_TRUE(Exists(Path("a")));
    EXPECT_TRUE(Exists(Path("b")));
    EXPECT_FALSE(Exists(Path("c")));
    const std::vector<std::string> tree = TreeLines();
    EXPECT_TRUE(Contains(tree, "Breakpoint reached. (Line 1)"));
    // Debug and status lines in a debug run; the evaluator lock's lines never.
    const std::string log = LogText();
    EXPECT_TRUE(std::regex_search(log, std::regex("\nDEBUG: Breakpoint reached.\n"))) << log;
    EXPECT_TRUE(std::regex_search(log, std::regex("\nSTATUS: Running action...\n"))) << log;
    EXPECT_EQ(std::string::npos, log.find("evaluator lock")) << log;
    // A breakpoint outlives the run; Ctrl+Shift+F9 clears them after asking.
    EXPECT_EQ((Lines{0}), editor->GetBreakpoints());
    prompter.answer = IDYES;
    Press(VK_F9, {VK_CONTROL, VK_SHIFT});
    EXPECT_EQ(Lines{}, tab->Breakpoints());
    EXPECT_EQ(CLR_DEFAULT, LineBackground(0));
}

// The tree grows with each notification while the run goes on; Stop during
// a wait on a program that never exits ends the run as stopped.
TEST_F(ActionTabTest, TheTreeGrowsDuringTheRunAndStopEndsAWait) {
    ProbeEvents probe;
    Type("folder create " + Path("a") + "\nif {true}\nfolder create " + Path("b") + "\n" +
         probe.WaitCommand(Path("record.txt")) + "\nendif\nfolder create " + Path("after"));
    Press(VK_F5);
    ASSERT_TRUE(WaitUntil([&] { return WaitForSingleObject(probe.started, 0) == WAIT_OBJECT_0; }));
    ASSERT_TRUE(WaitUntil([&] { return TreeLines().size() >= 4; }));
    const std::vector<std::string> during = TreeLines();
    EXPECT_EQ("Action Execution (debugging)", during.at(0));
    EXPECT_TRUE(std::regex_match(during.at(1), std::regex("  .*\\\\a \\(Line 1, .*\\)"))) << during.at(1);
    EXPECT_TRUE(tab->IsRunning());
    Screenshot("output-tree-running");
    Press(VK_F5, {VK_SHIFT});
    ASSERT_TRUE(WaitForIdle()) << Describe();
    EXPECT_EQ(WAIT_TIMEOUT, WaitForSingleObject(probe.end, 0)) << "the program still runs";
    EXPECT_FALSE(Exists(Path("after")));
    const std::vector<std::string> tree = TreeLines();
    EXPECT_EQ(0u, tree.back().rfind("Evaluation completed.  Total Execution Time ( ", 0)) << Describe();
    EXPECT_TRUE(Contains(tree, "Execution stopped."));
    // The if-block's command hangs under the if.
    const auto inner = std::find_if(
        tree.begin(), tree.end(), [](const std::string& line) { return line.find("\\b (Line") != std::string::npos; });
    ASSERT_NE(tree.end(), inner);
    EXPECT_EQ("    ", inner->substr(0, 4)) << *inner;
    Screenshot("output-tree");
}

// Closing the tab or the program during a run is refused with the tab's
// message, which says how to stop the run; a run without debugging that
// never ends on its own ("pause while {true}") is stopped with Stop, and then
// the tab and the program close. (Stop used to be disabled without
// debugging, which left such a run no way out.)
TEST_F(ActionTabTest, ARunWithoutDebuggingIsStoppedAndThenTheTabAndProgramClose) {
    Type("pause while {true}\nfolder create " + Path("after"));
    Press(VK_F5, {VK_CONTROL});
    ASSERT_TRUE(WaitUntil([&] { return Status() == "Running action..."; })) << Describe();
    const char refusal[] = "You must stop action execution before closing this tab! Stop it with Stop Debugging "
                           "(Shift+F5) on the Debug menu.";
    AnswerNextMessageBox();
    Press(VK_F4, {VK_CONTROL});
    EXPECT_EQ(refusal, lastBoxText);
    EXPECT_EQ(1u, dialog->Tabs().Tabs().size());
    lastBoxText.clear();
    dialog->PostMessage(WM_SYSCOMMAND, SC_CLOSE);
    Settle();
    EXPECT_EQ(refusal, lastBoxText);
    EXPECT_TRUE(IsWindow(dialog->GetSafeHwnd()));
    EXPECT_TRUE(tab->IsRunning());
    EXPECT_FALSE(tab->IsDebugging());
    Settle();
    EXPECT_TRUE(ToolbarEnabled(ID_STOP_DEBUGGING));
    Press(VK_F5, {VK_SHIFT});
    Settle();
    EXPECT_FALSE(ToolbarEnabled(ID_STOP_DEBUGGING)) << "the Stop is on its way";
    ASSERT_TRUE(WaitForIdle()) << Describe();
    EXPECT_EQ("Evaluation completed successfully!", Status());
    EXPECT_EQ(0u, TreeLines().back().rfind("Evaluation completed.", 0)) << Describe();
    EXPECT_FALSE(Exists(Path("after")));
    prompter.answer = IDNO;
    Press(VK_F4, {VK_CONTROL});
    EXPECT_TRUE(dialog->Tabs().Tabs().empty());
    tab = nullptr;
    dialog->PostMessage(WM_SYSCOMMAND, SC_CLOSE);
    Settle();
    EXPECT_FALSE(dialog->IsWindowVisible()) << "the program closes";
}

// Stop is enabled while a step waits for its command: a step onto a wait on
// a program that never exits is stopped, and the program goes on.
TEST_F(ActionTabTest, AStepOntoAWaitThatNeverEndsIsStopped) {
    ProbeEvents probe;
    Type(probe.WaitCommand(Path("record.txt")) + "\nfolder create " + Path("after"));
    Press(VK_F10);
    ASSERT_TRUE(WaitUntil([&] { return tab->IsPaused(); })) << Describe();
    Press(VK_F10);
    ASSERT_TRUE(WaitUntil([&] { return WaitForSingleObject(probe.started, 0) == WAIT_OBJECT_0; }));
    Settle();
    EXPECT_TRUE(tab->IsRequestPending()) << "the step has not come back";
    EXPECT_TRUE(ToolbarEnabled(ID_STOP_DEBUGGING));
    Press(VK_F5, {VK_SHIFT});
    ASSERT_TRUE(WaitForIdle()) << Describe();
    EXPECT_EQ("Evaluation completed successfully!", Status());
    EXPECT_TRUE(Contains(TreeLines(), "Execution stopped."));
    EXPECT_EQ(WAIT_TIMEOUT, WaitForSingleObject(probe.end, 0)) << "the program still runs";
    EXPECT_FALSE(Exists(Path("after")));
    Settle();
    EXPECT_FALSE(ToolbarEnabled(ID_STOP_DEBUGGING));
    EXPECT_TRUE(ToolbarEnabled(ID_START_DEBUGGING)) << "the next run may start";
}

// Two tabs run at once: the second waits for the first's evaluator lock, and
// a Stop during that wait ends it as stopped, not as a failure to lock; the
// first is stopped in its turn.
TEST_F(ActionTabTest, TwoTabsRunningAtOnceAreEachStopped) {
    CActionViewType* first = tab;
    Type("pause while {true}");
    Press(VK_F5, {VK_CONTROL});
    ASSERT_TRUE(WaitUntil([&] { return Status() == "Running action..."; })) << Describe();
    Press('4', {VK_CONTROL});
    tab = dynamic_cast<CActionViewType*>(dialog->Tabs().GetCurrentView());
    ASSERT_NE(nullptr, tab);
    ASSERT_NE(first, tab);
    editor = tab->Editor();
    Type("folder create " + Path("second"));
    Press(VK_F5);
    Settle();
    EXPECT_TRUE(tab->IsRunning());
    EXPECT_TRUE(ToolbarEnabled(ID_STOP_DEBUGGING));
    Press(VK_F5, {VK_SHIFT});
    ASSERT_TRUE(WaitForIdle()) << Describe();
    EXPECT_EQ("Evaluation completed successfully!", Status());
    EXPECT_FALSE(Contains(ErrorRows(), "Failed to lock evaluator.")) << Describe();
    EXPECT_TRUE(Contains(TreeLines(), "Execution stopped.")) << Describe();
    EXPECT_FALSE(Exists(Path("second")));
    EXPECT_TRUE(first->IsRunning());

    Press(VK_TAB, {VK_CONTROL});
    ASSERT_EQ(first, dialog->Tabs().GetCurrentView());
    tab = first;
    editor = tab->Editor();
    Settle();
    EXPECT_TRUE(ToolbarEnabled(ID_STOP_DEBUGGING));
    Press(VK_F5, {VK_SHIFT});
    ASSERT_TRUE(WaitForIdle()) << Describe();
    EXPECT_EQ("Evaluation completed successfully!", Status());
    EXPECT_EQ(0u, TreeLines().back().rfind("Evaluation completed.", 0)) << Describe();
}

// A window that goes while its run goes on (the program ends) stops the run
// and ends within the bound.
TEST_F(ActionTabTest, DestroyingTheWindowDuringARunStopsIt) {
    ProbeEvents probe;
    Type(probe.WaitCommand(Path("record.txt")) + "\nfolder create " + Path("after"));
    Press(VK_F5);
    ASSERT_TRUE(WaitUntil([&] { return WaitForSingleObject(probe.started, 0) == WAIT_OBJECT_0; }));
    HANDLE thread = nullptr;
    ASSERT_TRUE(DuplicateHandle(GetCurrentProcess(), tab->RunThreadHandle(), GetCurrentProcess(), &thread, 0, FALSE,
                                DUPLICATE_SAME_ACCESS));
    tab = nullptr;
    CloseDialog();
    EXPECT_EQ(WAIT_OBJECT_0, WaitForSingleObject(thread, 0)) << "the run thread outlived its tab";
    CloseHandle(thread);
    EXPECT_FALSE(Exists(Path("after")));
}

namespace {

// Real sleeps; restarting is refused.
class RefusingPlatform : public ActionRunPlatform {
public:
    void Sleep(uint32_t milliseconds) override { ::Sleep(milliseconds); }
    bool RestartSystem(bool, std::string& failure) override {
        failure = "refused";
        return false;
    }
};

} // namespace

// An action tab whose run's restart question is answered Yes without a box
// (the run thread's own boxes are no windows of the test's desktop).
class AnsweringActionTab : public CActionViewType {
public:
    using CActionViewType::CActionViewType;
    bool ConfirmRestart(bool shutdown) override {
        questions.push_back(shutdown ? "shutdown" : "restart");
        return true;
    }
    static std::vector<std::string> questions;
};
std::vector<std::string> AnsweringActionTab::questions;

// A script that ends with "restart" asks before restarting, through the
// platform interface, which refuses here: nothing restarts, the refusal is
// the run's error on the line of the command, and the tab goes on.
TEST_F(ActionTabTest, ARestartGoesThroughThePlatform) {
    static RefusingPlatform platform;
    AnsweringActionTab::questions.clear();
    dialog->Tabs().SetTabFactory([](TabKind) -> CRelevanceView* { return new AnsweringActionTab(&platform); });
    Press('4', {VK_CONTROL});
    tab = dynamic_cast<CActionViewType*>(dialog->Tabs().GetCurrentView());
    ASSERT_NE(nullptr, tab);
    editor = tab->Editor();
    Type("folder create " + Path("before") + "\nrestart");
    Press(VK_F5);
    ASSERT_TRUE(WaitForIdle()) << Describe();
    EXPECT_EQ(std::vector<std::string>{"restart"}, AnsweringActionTab::questions);
    EXPECT_TRUE(Exists(Path("before")));
    EXPECT_EQ("Evaluation failed!", Status());
    EXPECT_EQ(std::vector<std::string>{"runtime error | refused | 2"}, ErrorRows());
    EXPECT_EQ(CActionRichEditCtrl::ErrorColor, LineBackground(1));
    // The tab runs again.
    Press(VK_F10);
    ASSERT_TRUE(WaitUntil([&] { return tab->IsPaused(); })) << Describe();
    EXPECT_FALSE(tab->IsRestartReported());
    Press(VK_F5, {VK_SHIFT});
    ASSERT_TRUE(WaitForIdle()) << Describe();
}

namespace {

// An action tab whose run thread, once it has reported the run's end, stays
// inside the run until released: the thread of a last run that has not ended.
class LingeringActionTab : public CActionViewType {
public:
    using CActionViewType::CActionViewType;
    void Finished(const ActionRunResult& result) override {
        CActionViewType::Finished(result);
        if (linger)
            WaitForSingleObject(release, 60000);
    }
    static bool linger;
    static HANDLE release;
};
bool LingeringActionTab::linger = false;
HANDLE LingeringActionTab::release = nullptr;

} // namespace

// A run started while the last run's thread is still inside its run is
// refused with a message, after a bounded wait, and the tab stays idle; once
// that thread has ended the run starts.
TEST_F(ActionTabTest, ARunIsRefusedWhileTheLastRunsThreadHasNotEnded) {
    LingeringActionTab::release = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    LingeringActionTab::linger = true;
    dialog->Tabs().SetTabFactory([](TabKind) -> CRelevanceView* { return new LingeringActionTab(); });
    Press('4', {VK_CONTROL});
    tab = dynamic_cast<CActionViewType*>(dialog->Tabs().GetCurrentView());
    ASSERT_NE(nullptr, tab);
    editor = tab->Editor();
    Type("folder create " + Path("first"));
    Press(VK_F5);
    ASSERT_TRUE(WaitUntil([&] { return !tab->IsRunning(); })) << Describe();
    EXPECT_EQ(WAIT_TIMEOUT, WaitForSingleObject(tab->RunThreadHandle(), 0));
    AnswerNextMessageBox();
    Press(VK_F5);
    EXPECT_EQ("The last action run has not ended yet. Try again in a moment.", lastBoxText);
    EXPECT_FALSE(tab->IsRunning()) << "no run, so the tab is not running";
    Settle();
    EXPECT_TRUE(ToolbarEnabled(ID_START_DEBUGGING));
    LingeringActionTab::linger = false;
    SetEvent(LingeringActionTab::release);
    RemoveDirectoryA(Path("first").c_str());
    Press(VK_F5);
    ASSERT_TRUE(WaitForIdle()) << Describe();
    EXPECT_EQ("Evaluation completed successfully!", Status());
    EXPECT_TRUE(Exists(Path("first")));
    CloseHandle(LingeringActionTab::release);
    LingeringActionTab::release = nullptr;
}
