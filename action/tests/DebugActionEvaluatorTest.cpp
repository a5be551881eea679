#include "action/DebugActionEvaluator.h"

#include "ActionTestSupport.h"
#include "action/PendingRestart.h"
#include "enginehost/ClientStorage.h"
#include "enginehost/tests/EngineTesting.h"
#include "foundation/Event.h"
#include "foundation/Windows.h"
#include "foundation/WindowsError.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <memory>
#include <process.h>
#include <stdexcept>
#include <thread>

namespace {

// Records every call; Paused answers through a hook (false when none).
class RecordingCallback : public DebugActionEvaluator::DebugActionCallback {
public:
    bool Paused(uint16_t line, uint64_t) override {
        pausedLines.push_back(line);
        return onPaused ? onPaused() : false;
    }
    void Notify(const std::string& status, uint16_t, bool, const std::vector<ActionNotification>& list,
                uint64_t) override {
        ++notifyCalls;
        lastStatus = status;
        latest = list;
        if (onNotify)
            onNotify();
    }
    void Finished(const ActionRunResult& result) override {
        ++finishedCalls;
        finished = result;
    }
    void Output(const std::string& text, int32_t kind) override {
        outputs.push_back(std::to_string(kind) + ":" + text);
    }
    void ShowPendingRestart() override { ++pendingRestartBoxes; }
    bool ConfirmRestart(bool shutdown) override {
        restartQuestions.push_back(shutdown);
        return answerRestart;
    }
    bool answerRestart = false;
    std::vector<bool> restartQuestions;

    std::vector<std::string> Lines(int32_t kind) const {
        std::vector<std::string> lines;
        for (const std::string& output : outputs)
            if (output.compare(0, 2, std::to_string(kind) + ":") == 0)
                lines.push_back(output.substr(2));
        return lines;
    }
    // The progress lines, or the texts of debug events, in order.
    std::vector<std::string> Details() const {
        std::vector<std::string> details;
        for (const ActionNotification& n : finished.notifications)
            details.push_back(n.kind == 2 ? "event " + n.text : n.detail + (n.flag ? "" : " [false]"));
        return details;
    }

    std::function<bool()> onPaused;
    std::function<void()> onNotify;
    std::vector<uint16_t> pausedLines;
    int notifyCalls = 0;
    int finishedCalls = 0;
    int pendingRestartBoxes = 0;
    std::string lastStatus;
    std::vector<ActionNotification> latest;
    ActionRunResult finished;
    std::vector<std::string> outputs;
};

// Records the sleeps instead of sleeping and never restarts.
class FakePlatform : public ActionRunPlatform {
public:
    void Sleep(uint32_t milliseconds) override { sleeps.push_back(milliseconds); }
    bool RestartSystem(bool shutdown, std::string& failure) override {
        restarts.push_back(shutdown);
        failure = "refused";
        return false;
    }
    std::vector<uint32_t> sleeps;
    std::vector<bool> restarts;
};

class EvaluatorTest : public EngineStorageTest {
protected:
    int32_t RunScript(const std::string& script, bool quiet = false) {
        EXPECT_TRUE(evaluator.SetScript(script, quiet));
        return static_cast<int32_t>(evaluator.Run());
    }
    std::string Path(const char* name) const { return folder.Path().ToStdString() + "\\" + name; }
    std::string Results() const {
        std::string text;
        for (const ActionResultItem& item : callback.finished.results)
            text += std::to_string(item.kind) + "@" + std::to_string(item.line) + ":" + item.text + ";";
        return text;
    }

    RecordingCallback callback;
    FakePlatform platform;
    DebugActionEvaluator evaluator{&callback, &platform};
};

} // namespace

TEST_F(EvaluatorTest, RunsCommandsAndReportsTheirProgress) {
    WriteTestFile(FileLocation(Path("a.txt").c_str()), "x");
    EXPECT_EQ(3, RunScript("// first\nbegin prefetch block\nend prefetch block\n\ndelete {\"" + Path("a.txt") +
                           "\"}\ncontinue if {1 = 1}"));
    EXPECT_FALSE(TestPathExists(FileLocation(Path("a.txt").c_str())));
    EXPECT_TRUE(callback.finished.success);
    EXPECT_EQ(1, callback.finishedCalls);
    EXPECT_EQ("", Results());
    const std::vector<std::string> expected = {
        "Command not implemented.",
        "Command not implemented.",
        "Deleted File " + Path("a.txt") + ".",
        "Continue If {1 = 1} (Evaluated : True).",
    };
    EXPECT_EQ(expected, callback.Details());
    ASSERT_EQ(4u, callback.finished.notifications.size());
    EXPECT_EQ(4, callback.finished.notifications[2].line);
    EXPECT_EQ(1u, callback.finished.notifications[2].commandId);
    const std::vector<std::string> log = {
        "Command succeeded delete " + Path("a.txt"),
        "Command succeeded (evaluated true) continue if True",
    };
    EXPECT_EQ(log, callback.Lines(0));
    EXPECT_EQ(std::vector<std::string>{"Running action..."}, callback.Lines(2));
}

TEST_F(EvaluatorTest, EmptyAndCommentOnlyScriptsFinish) {
    EXPECT_EQ(3, RunScript(""));
    EXPECT_TRUE(callback.finished.success);
    EXPECT_EQ(3, RunScript("// a\n// b"));
    EXPECT_TRUE(callback.finished.notifications.empty());
}

TEST_F(EvaluatorTest, AFalseContinueIfEndsTheRunAsFailed) {
    EXPECT_EQ(2, RunScript("continue if {1 = 2}\ndelete " + Path("never")));
    EXPECT_FALSE(callback.finished.success);
    EXPECT_EQ("1@1:Continue if evaluated false.;", Results());
    EXPECT_EQ(std::vector<std::string>{"Continue If {1 = 2} (Evaluated : False). [false]"}, callback.Details());
}

TEST_F(EvaluatorTest, EachFailureEndsTheRunWithOneResultItem) {
    struct Case {
        std::string script;
        std::string results; // a prefix when it ends in "@1:" (the engine's own message follows)
    };
    WriteTestFile(FileLocation(Path("kept").c_str()), "x");
    const Case cases[] = {
        {"delete " + Path("kept") + "\nfrobnicate", "0@2:Unknown action command.;"},
        {"// x\ncopy " + Path("kept"), "1@2:Missing source '" + Path("kept") + "' or destination '<no path>';"},
        {"if {1/0}\nendif", "2@1:"},
        {"delete {1/0}", "2@1:"},
        {"delete x {1/0}", "2@1:Relevance clauses must be surrounded by { and } guards.;"},
        {"sarnic close", "1@1:An unknown error occured.;"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(2, RunScript(c.script)) << c.script;
        std::string results = Results();
        if (c.results.back() == ':')
            EXPECT_TRUE(results.compare(0, 4, c.results) == 0 && results.size() > 6 &&
                        results.find("Invalid Relevance Clause") == std::string::npos)
                << results;
        else
            EXPECT_EQ(c.results, results) << c.script;
    }
    EXPECT_TRUE(TestPathExists(FileLocation(Path("kept").c_str()))) << "a syntax error runs nothing";
}

TEST_F(EvaluatorTest, ConditionalsShowTheirBranchesAndDepth) {
    EXPECT_EQ(3, RunScript("if {1 = 1}\nif {1 = 2}\n// x\nelse\n// y\nendif\nendif"));
    std::vector<std::string> expected = {
        "if {1 = 1} (Evaluated : True).",
        "if {1 = 2} (Evaluated : False). [false]",
        "else  (Evaluated : ).",
    };
    EXPECT_EQ(expected, callback.Details());
    const std::vector<ActionNotification>& n = callback.finished.notifications;
    ASSERT_EQ(3u, n.size());
    EXPECT_EQ(0, n[0].depth);
    EXPECT_EQ(1, n[1].depth);
    EXPECT_EQ(2, n[2].depth);
}

TEST_F(EvaluatorTest, GivesUpOnTheEvaluatorLockAfterThreeTries) {
    {
        FakeRun holder;
        EXPECT_EQ(2, RunScript("// x"));
        EXPECT_EQ(&holder, EvaluatorLockOwner()) << "only the holder releases the lock";
    }
    EXPECT_EQ((std::vector<uint32_t>{2000, 2000}), platform.sleeps);
    EXPECT_EQ("6@0:Failed to lock evaluator.;", Results());
    EXPECT_EQ(std::vector<std::string>{"Waiting for evaluator lock..."}, callback.Lines(3));
    EXPECT_EQ(nullptr, EvaluatorLockOwner());
    EXPECT_TRUE(evaluator.SetScript("// x", false));
    EXPECT_EQ(RunState::Finished, evaluator.Run());
}

TEST_F(EvaluatorTest, RefusesANewScriptWhileRunning) {
    bool accepted = true;
    callback.onNotify = [&] { accepted = accepted && !evaluator.SetScript("// other", false); };
    EXPECT_EQ(3, RunScript("// a\ndelete " + Path("none")));
    EXPECT_TRUE(accepted);
    EXPECT_TRUE(evaluator.SetScript("// next", false)) << "after the run has ended";
}

TEST_F(EvaluatorTest, StepsFromABreakpointOneCommandAtATime) {
    evaluator.AddBreakpoint(1);
    evaluator.AddBreakpoint(1);
    EXPECT_TRUE(evaluator.IsBreakpoint(1));
    EXPECT_FALSE(evaluator.Continue()) << "not paused";
    EXPECT_FALSE(evaluator.Step());
    int pauses = 0;
    callback.onPaused = [&] {
        ++pauses;
        if (pauses == 1)
            EXPECT_TRUE(evaluator.Step());
        else
            EXPECT_TRUE(evaluator.Continue());
        return true;
    };
    EXPECT_EQ(
        3, RunScript("folder create " + Path("a") + "\nfolder create " + Path("b") + "\nfolder create " + Path("c")));
    EXPECT_EQ((std::vector<uint16_t>{1, 2}), callback.pausedLines);
    const std::vector<std::string> expected = {
        "Creating Folder " + Path("a") + ".", "event Breakpoint reached.", "event Execution stepped.",
        "Creating Folder " + Path("b") + ".", "event Execution paused.",   "event Execution continued.",
        "Creating Folder " + Path("c") + ".",
    };
    EXPECT_EQ(expected, callback.Details());
    EXPECT_EQ((std::vector<std::string>{"Breakpoint reached.", "Execution stepped.", "Execution paused.",
                                        "Execution continued."}),
              callback.Lines(1));
}

TEST_F(EvaluatorTest, StoppingARunFinishesIt) {
    callback.onNotify = [&] {
        if (!callback.latest.empty() && callback.latest.back().kind == 0)
            evaluator.Stop();
    };
    EXPECT_EQ(3, RunScript("folder create " + Path("a") + "\nfolder create " + Path("b")));
    EXPECT_TRUE(callback.finished.success);
    EXPECT_TRUE(TestPathExists(FileLocation(Path("a").c_str())));
    EXPECT_FALSE(TestPathExists(FileLocation(Path("b").c_str())));
}

TEST_F(EvaluatorTest, AQuietRunHandsOnOnlyLogLines) {
    EXPECT_EQ(3, RunScript("folder create " + Path("q"), true));
    EXPECT_EQ(0, callback.notifyCalls);
    EXPECT_EQ(0, callback.finishedCalls);
    EXPECT_EQ(std::vector<std::string>{"0:Command succeeded folder create " + Path("q")}, callback.outputs);
}

TEST_F(EvaluatorTest, TheEngineSeesTheRunsParametersAndLine) {
    EXPECT_EQ(3,
              RunScript("parameter \"p\"=\"x\"\n// skip\ncontinue if {parameter \"p\" = \"x\" and action line = 2}"));
    EXPECT_EQ("", Results());
    EXPECT_EQ(nullptr, EvaluatorLockOwner()) << "the lock is released at the end of the run";
}

TEST_F(EvaluatorTest, APendingRestartIsAnnouncedAtTheEnd) {
    GlobalAddAtomA(PendingRestartAtomName);
    EXPECT_EQ(3, RunScript("// x"));
    EXPECT_EQ(1, callback.pendingRestartBoxes);
    while (ATOM atom = GlobalFindAtomA(PendingRestartAtomName))
        if (GlobalDeleteAtom(atom) != 0)
            break;
    RegDeleteKeyA(HKEY_LOCAL_MACHINE, PendingRestartMarkKey);
}

TEST_F(EvaluatorTest, ParseOnlyRunsThePrePassAlone) {
    ASSERT_TRUE(evaluator.SetScript("folder create " + Path("p") + "\ndownload http://h/a", false));
    EXPECT_EQ(RunState::Finished, evaluator.ParseOnly());
    EXPECT_FALSE(TestPathExists(FileLocation(Path("p").c_str())));
    ASSERT_TRUE(evaluator.SetScript("delete a\nfrobnicate", false));
    EXPECT_EQ(RunState::Failed, evaluator.ParseOnly());
    EXPECT_EQ("0@2:Unknown action command.;", Results());
}

TEST_F(EvaluatorTest, TheStagingFolderIsClearedWhenARunStarts) {
    FileLocation stage = GetStageFolder();
    MakeTestFolder(stage);
    WriteTestFile(stage.Child("old"), "x");
    DebugActionEvaluator second(nullptr, &platform);
    EXPECT_TRUE(TestPathExists(stage.Child("old")));
    EXPECT_EQ(3, RunScript("// x"));
    EXPECT_FALSE(TestPathExists(stage));
}

DWORD WINAPI WaitForRelease(void* event) {
    return static_cast<Event*>(event)->Wait(30 * 1000000LL) ? 7 : 8;
}

TEST(PollWorkerThread, TellsRunningEndedAndUnreadableWorkersApart) {
    Event release;
    HANDLE thread = CreateThread(nullptr, 0, WaitForRelease, &release, 0, nullptr);
    ASSERT_NE(nullptr, thread);
    EXPECT_EQ(WorkerState::Running, PollWorkerThread(thread));
    release.Set();
    WaitForSingleObject(thread, INFINITE);
    EXPECT_EQ(WorkerState::Ended, PollWorkerThread(thread));
    CloseHandle(thread);
    EXPECT_EQ(WorkerState::Unreadable, PollWorkerThread(nullptr));
}

TEST(WaitForEvaluatorLock, TriesThreeTimesWithTwoSleeps) {
    FakePlatform platform;
    int tries = 0;
    EXPECT_FALSE(WaitForEvaluatorLock([&] { return ++tries > 5; }, platform));
    EXPECT_EQ(3, tries);
    EXPECT_EQ((std::vector<uint32_t>{2000, 2000}), platform.sleeps);
    tries = 0;
    platform.sleeps.clear();
    EXPECT_TRUE(WaitForEvaluatorLock([&] { return ++tries == 2; }, platform));
    EXPECT_EQ(std::vector<uint32_t>{2000}, platform.sleeps);
}

TEST_F(EvaluatorTest, SkippedCreateFileBodiesCountAsLines) {
    EXPECT_EQ(3, RunScript("if {1 = 2}\ncreatefile until @end\nbody\n@end\nendif\nfolder create " + Path("d")));
    ASSERT_FALSE(callback.finished.notifications.empty());
    const ActionNotification& last = callback.finished.notifications.back();
    EXPECT_EQ(79u, last.commandId);
    EXPECT_EQ(6, last.line);
    EXPECT_EQ(0, last.depth);
}

TEST_F(EvaluatorTest, AFailedConditionNamesTheRunsParameterLookUp) {
    EXPECT_EQ(2, RunScript("parameter \"p\"=\"1\"\nif {parameter \"p\" as integer / 0 = 1}\nendif"));
    EXPECT_EQ(0u, Results().find("2@2:")) << Results();
    EXPECT_EQ(std::string::npos, Results().find("Invalid Relevance Clause")) << Results();
    EXPECT_EQ(std::string::npos, Results().find("No inspector context")) << Results();
}

TEST_F(EvaluatorTest, RestartAndShutdownSucceedAndEndTheRun) {
    WriteTestFile(FileLocation(Path("kept").c_str()), "x");
    for (const char* command : {"restart 2", "shutdown", "restart {1 + 0}"}) {
        EXPECT_EQ(3, RunScript(std::string(command) + "\ndelete " + Path("kept"))) << command;
        EXPECT_TRUE(callback.finished.success) << command;
        EXPECT_EQ("", Results()) << command;
        EXPECT_TRUE(TestPathExists(FileLocation(Path("kept").c_str()))) << command;
    }
}

// "restart" and "shutdown" end the run through its end: the countdown of the
// delay, then the question, and on yes the system's restart, whose refusal is
// the run's failure.
TEST_F(EvaluatorTest, RestartAndShutdownCountDownAskAndRestartOnYes) {
    EXPECT_EQ(3, RunScript("restart 2\ndelete " + Path("kept")));
    EXPECT_EQ(std::vector<bool>{false}, callback.restartQuestions);
    EXPECT_TRUE(platform.restarts.empty());
    EXPECT_EQ(20u, platform.sleeps.size());
    ASSERT_FALSE(callback.finished.notifications.empty());
    EXPECT_EQ("Delayed restart...", callback.finished.notifications.back().detail);

    callback.answerRestart = true;
    platform.sleeps.clear();
    EXPECT_EQ(2, RunScript("shutdown"));
    EXPECT_EQ((std::vector<bool>{false, true}), callback.restartQuestions);
    EXPECT_EQ(std::vector<bool>{true}, platform.restarts);
    // Without a delay of its own there is no countdown.
    EXPECT_TRUE(platform.sleeps.empty());
    EXPECT_EQ("1@1:refused;", Results());
}

// A Stop that arrives while the run is about to pause (at a breakpoint, or
// after a stepped command) stays the mode: the pause never overwrites it, so
// a receiver that lets the run go on cannot revive the stopped run.
TEST_F(EvaluatorTest, StopIsFinalAgainstABreakpointOrAStepsPause) {
    struct Case {
        const char* what;
        bool stepFromStart;
        const char* stopAfter; // the debug event text, or "" for the first progress notification
    };
    const Case cases[] = {
        {"breakpoint", false, "Breakpoint reached."},
        {"step", true, ""},
    };
    for (const Case& c : cases) {
        const std::string prefix = Path(c.what);
        FileLocation a((prefix + "-a").c_str()), b((prefix + "-b").c_str()), d((prefix + "-d").c_str());
        evaluator.ClearBreakpoints();
        if (!c.stepFromStart)
            evaluator.AddBreakpoint(1);
        bool stopped = false;
        callback.onNotify = [&] {
            if (callback.latest.empty())
                return;
            const ActionNotification& last = callback.latest.back();
            const bool progress = last.kind == static_cast<int32_t>(NotificationKind::Progress);
            if (!stopped && (*c.stopAfter ? !progress && last.text == c.stopAfter : progress)) {
                stopped = true;
                evaluator.Stop();
            }
        };
        int pauses = 0;
        callback.onPaused = [&] { return ++pauses == 1 && c.stepFromStart ? evaluator.Step() : false; };
        ASSERT_TRUE(evaluator.SetScript(
            "folder create " + prefix + "-a\nfolder create " + prefix + "-b\nfolder create " + prefix + "-d", false));
        if (c.stepFromStart)
            evaluator.Pause();
        EXPECT_EQ(RunState::Finished, evaluator.Run()) << c.what;
        EXPECT_TRUE(stopped) << c.what;
        EXPECT_EQ(DebugMode::Stop, evaluator.GetMode()) << c.what;
        EXPECT_TRUE(TestPathExists(a)) << c.what;
        EXPECT_FALSE(TestPathExists(b)) << c.what;
        EXPECT_FALSE(TestPathExists(d)) << c.what;
        ASSERT_FALSE(callback.Details().empty());
        EXPECT_EQ("event Execution stopped.", callback.Details().back()) << c.what;
    }
    callback.onNotify = nullptr;
    callback.onPaused = nullptr;
}

namespace {

class YieldingPlatform : public ActionRunPlatform {
public:
    void Sleep(uint32_t) override { SwitchToThread(); }
    bool RestartSystem(bool, std::string& failure) override {
        failure = "refused";
        return false;
    }
};

} // namespace

// The window thread's control operations interleaved with the run thread in
// thousands of ways (a fixed pseudo-random sequence, so every run of the test
// sees the same operations): whatever came before, Stop ends the run, as
// finished, and no debug event follows "Execution stopped.".
TEST_F(EvaluatorTest, ControlOperationsFromAnotherThreadAlwaysEndWithTheStop) {
    RecordingCallback receiver;
    receiver.onPaused = [] { return true; };
    YieldingPlatform yielding;
    DebugActionEvaluator controlled(&receiver, &yielding);
    uint32_t seed = 20261229;
    auto next = [&seed](uint32_t range) {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 16) % range;
    };
    const int rounds = 1000;
    int operations = 0;
    for (int round = 0; round < rounds; ++round) {
        ASSERT_TRUE(controlled.SetScript("// a\n// b\n// c\n// d\n// e\n// f", false)) << round;
        controlled.ClearBreakpoints();
        controlled.AddBreakpoint(static_cast<uint16_t>(next(6)));
        controlled.AddBreakpoint(static_cast<uint16_t>(next(6)));
        HANDLE thread = reinterpret_cast<HANDLE>(
            _beginthreadex(nullptr, 1048576, &DebugActionEvaluator::RunThread, &controlled, 0, nullptr));
        ASSERT_NE(nullptr, thread);
        for (uint32_t count = next(10) + 1; count > 0; --count, ++operations) {
            switch (next(6)) {
            case 0:
                controlled.Pause();
                break;
            case 1:
                controlled.Continue();
                break;
            case 2:
                controlled.Step();
                break;
            case 3:
                controlled.AddBreakpoint(static_cast<uint16_t>(next(6)));
                break;
            case 4:
                controlled.RemoveBreakpoint(static_cast<uint16_t>(next(6)));
                break;
            default:
                controlled.IsBreakpoint(static_cast<uint16_t>(next(6)));
                controlled.GetMode();
                controlled.GetRunState();
                break;
            }
        }
        controlled.Stop();
        ASSERT_EQ(WAIT_OBJECT_0, WaitForSingleObject(thread, 60000)) << "round " << round << " never ended";
        DWORD code = 0;
        GetExitCodeThread(thread, &code);
        CloseHandle(thread);
        EXPECT_EQ(static_cast<DWORD>(RunState::Finished), code) << round;
        EXPECT_EQ(DebugMode::Stop, controlled.GetMode()) << round;
        EXPECT_TRUE(receiver.finished.success) << round;
        std::vector<std::string> events;
        for (const ActionNotification& n : receiver.finished.notifications)
            if (n.kind == static_cast<int32_t>(NotificationKind::DebugEvent))
                events.push_back(n.text);
        auto stopped = std::find(events.begin(), events.end(), "Execution stopped.");
        if (stopped != events.end()) {
            EXPECT_EQ(events.end() - 1, stopped) << round;
        }
    }
    EXPECT_GT(operations, 4000);
    EXPECT_EQ(nullptr, EvaluatorLockOwner());
}

namespace {

// Its Sleep throws while breaking is set.
class BreakingPlatform : public ActionRunPlatform {
public:
    void Sleep(uint32_t) override {
        if (breaking)
            throw std::runtime_error("the clock broke");
    }
    bool RestartSystem(bool, std::string& failure) override {
        failure = "refused";
        return false;
    }
    bool breaking = true;
};

std::string CurrentFolder() {
    char buffer[MAX_PATH] = {};
    GetCurrentDirectoryA(sizeof buffer, buffer);
    return buffer;
}

} // namespace

// What escapes a run ends it as failed with a result item that names the
// failure; the run's end still happens, so the lock is free, the folder the
// run found is current again and the next run starts.
TEST_F(EvaluatorTest, TheRunThreadEndsABrokenRunAsFailed) {
    BreakingPlatform breaking;
    DebugActionEvaluator broken(&callback, &breaking);
    callback.onPaused = [] { return true; };
    const std::string before = CurrentFolder();
    ASSERT_TRUE(broken.SetScript("folder create " + Path("never"), false));
    broken.Pause();
    EXPECT_EQ(static_cast<unsigned>(RunState::Failed), DebugActionEvaluator::RunThread(&broken));
    EXPECT_EQ(RunState::Failed, broken.GetRunState());
    EXPECT_EQ(1, callback.finishedCalls);
    EXPECT_FALSE(callback.finished.success);
    EXPECT_EQ("1@0:The run failed: the clock broke;", Results());
    EXPECT_EQ(nullptr, EvaluatorLockOwner());
    EXPECT_EQ(before, CurrentFolder());
    EXPECT_FALSE(TestPathExists(FileLocation(Path("never").c_str())));

    breaking.breaking = false;
    callback.onPaused = nullptr;
    ASSERT_TRUE(broken.SetScript("folder create " + Path("next"), false));
    EXPECT_EQ(static_cast<unsigned>(RunState::Finished), DebugActionEvaluator::RunThread(&broken));
    EXPECT_TRUE(TestPathExists(FileLocation(Path("next").c_str())));
}

// A run works in the data folder and sets back the folder it found when it
// ends, whether it finished, failed or went back to its evaluator's folder
// for "unsubscribe".
TEST_F(EvaluatorTest, TheRunSetsBackTheCurrentFolderItFound) {
    const std::string original = CurrentFolder();
    FileLocation start(Path("start").c_str());
    MakeTestFolder(start);
    ASSERT_TRUE(SetCurrentDirectoryA(start.CStr()));
    for (const char* script : {"folder create x", "delete {1/0}", "unsubscribe"}) {
        RunScript(script);
        EXPECT_EQ(Path("start"), CurrentFolder()) << script;
    }
    RunScript("folder create inside");
    EXPECT_TRUE(TestPathExists(GetDataFolder().Child("inside"))) << "names are relative to the data folder";
    SetCurrentDirectoryA(original.c_str());
}

TEST_F(EvaluatorTest, TheParseThreadAnswersTheParsesState) {
    ASSERT_TRUE(evaluator.SetScript("delete a\n// b", false));
    EXPECT_EQ(static_cast<unsigned>(RunState::Finished), DebugActionEvaluator::ParseThread(&evaluator));
    ASSERT_TRUE(evaluator.SetScript("delete a\nfrobnicate", false));
    EXPECT_EQ(static_cast<unsigned>(RunState::Failed), DebugActionEvaluator::ParseThread(&evaluator));
    EXPECT_EQ("0@2:Unknown action command.;", Results());
    EXPECT_FALSE(callback.finished.success);
}

// The argument is substituted once per command: the progress report shows
// the text the command acted on, even where evaluating again would give
// another (here each folder created raises the count the name is made of).
TEST_F(EvaluatorTest, TheProgressShowsTheTextTheCommandUsed) {
    MakeTestFolder(FileLocation(Path("made").c_str()));
    const std::string count = "{number of folders of folder \"" + Path("made") + "\"}";
    const std::string script = "folder create \"" + Path("made") + "\\x" + count + "\"\n" + "folder create \"" +
                               Path("made") + "\\x" + count + "\"\nif {number of folders of folder \"" + Path("made") +
                               "\" = 2}\nendif";
    EXPECT_EQ(3, RunScript(script));
    EXPECT_TRUE(TestPathExists(FileLocation((Path("made") + "\\x0").c_str())));
    EXPECT_TRUE(TestPathExists(FileLocation((Path("made") + "\\x1").c_str())));
    const std::vector<std::string> expected = {
        "Creating Folder \"" + Path("made") + "\\x0\".",
        "Creating Folder \"" + Path("made") + "\\x1\".",
        "if {number of folders of folder \"" + Path("made") + "\" = 2} (Evaluated : True).",
    };
    EXPECT_EQ(expected, callback.Details());
    ASSERT_EQ(3u, callback.finished.notifications.size());
    EXPECT_EQ("\"" + Path("made") + "\\x0\"", callback.finished.notifications[0].text);
}

// A substitution that runs out of memory fails its command with a clear
// result before the command acts, whichever command asked for it.
TEST_F(EvaluatorTest, ASubstitutionOutOfMemoryFailsItsCommandBeforeItActs) {
    const std::string failure = "Relevance substitution result too large for memory";
    const struct {
        std::string script;
        std::string results;
    } cases[] = {
        {"folder create \"" + Path("oom") + "{throw \"std::bad_alloc\"}\"", "1@1:" + failure + ";"},
        {"if {throw \"std::bad_alloc\"}\nendif", "1@1:" + failure + ";"},
        {"parameter \"a\"=\"{throw \"std::bad_alloc\"}\"", "1@1:" + failure + ";"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(2, RunScript(c.script)) << c.script;
        EXPECT_EQ(c.results, Results()) << c.script;
    }
    EXPECT_FALSE(TestPathExists(FileLocation(Path("oom").c_str())));
}

// Line numbers are 16 bits: a script reaching a line past 65535 is refused
// before any of it runs, even when the last lines are comments.
TEST_F(EvaluatorTest, AScriptPastTheLastLineNumberRunsNothing) {
    WriteTestFile(FileLocation(Path("kept").c_str()), "x");
    std::string script = "delete \"" + Path("kept") + "\"\n";
    for (int i = 1; i < 65535; ++i)
        script += "//\n";
    EXPECT_EQ(3, RunScript(script + "\n\n")) << "65535 lines and blank ones";
    WriteTestFile(FileLocation(Path("kept").c_str()), "x");
    EXPECT_EQ(2, RunScript(script + "// one line too many\n"));
    EXPECT_EQ("0@65535:Action script too long: the limit is 65535 lines.;", Results());
    EXPECT_TRUE(TestPathExists(FileLocation(Path("kept").c_str())));
}

namespace {

// Opens the folder's lock file as another process's run holds it.
HANDLE HoldLockFile(const std::string& path) {
    return CreateFileA(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_ALWAYS, FILE_FLAG_DELETE_ON_CLOSE,
                       nullptr);
}

} // namespace

// The lock holds across processes that share the data folder: a run waits
// for the folder's lock file as for the process's own lock, and holds it
// while it runs.
TEST_F(EvaluatorTest, WaitsForARunOfAnotherProcessOnTheSameFolder) {
    evaluator.SetDataFolder(folder.Path());
    const std::string lockFile = Path("__evaluator.lock");
    HANDLE other = HoldLockFile(lockFile);
    ASSERT_NE(INVALID_HANDLE_VALUE, other);
    EXPECT_EQ(2, RunScript("// x"));
    EXPECT_EQ("6@0:Failed to lock evaluator.;", Results());
    EXPECT_EQ((std::vector<uint32_t>{2000, 2000}), platform.sleeps);
    EXPECT_EQ(nullptr, EvaluatorLockOwner());
    CloseHandle(other);

    bool heldDuringTheRun = false;
    callback.onNotify = [&] {
        HANDLE probe = HoldLockFile(lockFile);
        heldDuringTheRun = heldDuringTheRun || probe == INVALID_HANDLE_VALUE;
        if (probe != INVALID_HANDLE_VALUE)
            CloseHandle(probe);
    };
    EXPECT_EQ(3, RunScript("// x\nfolder create \"" + Path("made") + "\""));
    callback.onNotify = nullptr;
    EXPECT_TRUE(heldDuringTheRun);
    HANDLE after = HoldLockFile(lockFile);
    EXPECT_NE(INVALID_HANDLE_VALUE, after) << "released at the end of the run";
    CloseHandle(after);
}

namespace {

// Sleeps yield; the first wait that a stop may cut short runs a hook instead.
class HookPlatform : public ActionRunPlatform {
public:
    void Sleep(uint32_t) override { SwitchToThread(); }
    void SleepUnlessStopped(uint32_t, void*) override {
        ++waits;
        std::function<void()> hook;
        hook.swap(onWait);
        if (hook)
            hook();
        else
            SwitchToThread();
    }
    bool RestartSystem(bool, std::string& failure) override {
        failure = "refused";
        return false;
    }
    // Throws as the system does when it cannot make the stop signal's event.
    std::shared_ptr<ActionRunSignal> MakeRunSignal() override {
        if (failSignal)
            throw Windows::Error(ERROR_NOT_ENOUGH_MEMORY);
        return ActionRunPlatform::MakeRunSignal();
    }
    std::function<void()> onWait;
    int waits = 0;
    bool failSignal = false;
};

// Keeps only what the run's end reports.
class EndCallback : public DebugActionEvaluator::DebugActionCallback {
public:
    bool Paused(uint16_t, uint64_t) override { return false; }
    void Notify(const std::string&, uint16_t, bool, const std::vector<ActionNotification>&, uint64_t) override {
        if (onNotify)
            onNotify();
    }
    void Finished(const ActionRunResult& result) override { finished = result; }
    void Output(const std::string&, int32_t) override {}
    size_t Events(const char* text) const {
        return static_cast<size_t>(std::count_if(
            finished.notifications.begin(), finished.notifications.end(), [&](const ActionNotification& n) {
                return n.kind == static_cast<int32_t>(NotificationKind::DebugEvent) && n.text == text;
            }));
    }
    std::function<void()> onNotify;
    ActionRunResult finished;
};

} // namespace

// The list replaced from another thread, again and again, while the run
// passes thousands of breakpointed lines: the run pauses at every one of
// them, as a replacement is never seen half done.
TEST_F(EvaluatorTest, BreakpointsReplacedDuringARunAreNeverMissed) {
    const uint16_t lines = 3000;
    std::string script;
    std::vector<uint16_t> all;
    for (uint16_t line = 0; line < lines; ++line) {
        script += "// x\n";
        all.push_back(line);
    }
    EndCallback ends;
    HookPlatform hooks;
    DebugActionEvaluator debugged(&ends, &hooks);
    debugged.SetBreakpoints(all);
    std::atomic<bool> done{false};
    int replacements = 0;
    std::thread rewriter([&] {
        while (!done) {
            debugged.SetBreakpoints(all);
            ++replacements;
        }
    });
    ASSERT_TRUE(debugged.SetScript(script, false));
    const RunState state = debugged.Run();
    done = true;
    rewriter.join();
    EXPECT_EQ(RunState::Finished, state);
    EXPECT_EQ(lines, ends.Events("Breakpoint reached."));
    EXPECT_GT(replacements, 1);
}

// A run that waits for another tab's run sets back the folder it finds once
// it holds the lock, not the other run's data folder that was current while
// it waited; nor does the end of an evaluator made during the other run.
TEST_F(EvaluatorTest, ARunThatWaitedForAnotherSetsBackTheFolderItFoundAfterIt) {
    const std::string original = CurrentFolder();
    FileLocation start(Path("start").c_str());
    MakeTestFolder(start);
    ASSERT_TRUE(SetCurrentDirectoryA(start.CStr()));
    EndCallback firstEnds;
    HookPlatform firstPlatform;
    DebugActionEvaluator first(&firstEnds, &firstPlatform);
    HANDLE running = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    firstEnds.onNotify = [&] { SetEvent(running); };
    ASSERT_TRUE(first.SetScript("pause while {true}", false));
    HANDLE thread = reinterpret_cast<HANDLE>(
        _beginthreadex(nullptr, 1048576, &DebugActionEvaluator::RunThread, &first, 0, nullptr));
    ASSERT_NE(nullptr, thread);
    ASSERT_EQ(WAIT_OBJECT_0, WaitForSingleObject(running, 60000));
    EXPECT_NE(Path("start"), CurrentFolder()) << "the first run works in the data folder";

    EndCallback secondEnds;
    HookPlatform secondPlatform;
    secondPlatform.onWait = [&] {
        first.Stop();
        WaitForSingleObject(thread, 60000);
    };
    // Made while the first run works in the data folder.
    auto second = std::make_unique<DebugActionEvaluator>(&secondEnds, &secondPlatform);
    ASSERT_TRUE(second->SetScript("folder create waited", false));
    EXPECT_EQ(RunState::Finished, second->Run());
    EXPECT_EQ(1, secondPlatform.waits);
    EXPECT_TRUE(TestPathExists(GetDataFolder().Child("waited")));
    EXPECT_EQ(Path("start"), CurrentFolder());
    // Its end leaves the folder alone (it used to set back the data folder
    // that was current when it was made).
    second.reset();
    EXPECT_EQ(Path("start"), CurrentFolder()) << "an evaluator's end moved the process's folder";
    CloseHandle(thread);
    CloseHandle(running);
    SetCurrentDirectoryA(original.c_str());
}

// Stop while the run waits for the evaluator lock ends the wait at once, and
// the run as stopped: no failure, the stop's event last.
TEST_F(EvaluatorTest, AStopDuringTheLockWaitEndsTheRunAsStopped) {
    EndCallback ends;
    HookPlatform hooks;
    DebugActionEvaluator waiting(&ends, &hooks);
    hooks.onWait = [&] { waiting.Stop(); };
    {
        FakeRun holder;
        ASSERT_TRUE(waiting.SetScript("folder create " + Path("never"), false));
        EXPECT_EQ(RunState::Finished, waiting.Run());
        EXPECT_EQ(&holder, EvaluatorLockOwner());
    }
    EXPECT_EQ(1, hooks.waits) << "no try after the stop";
    EXPECT_TRUE(ends.finished.success);
    EXPECT_TRUE(ends.finished.results.empty());
    ASSERT_FALSE(ends.finished.notifications.empty());
    EXPECT_EQ("Execution stopped.", ends.finished.notifications.back().text);
    EXPECT_FALSE(TestPathExists(FileLocation(Path("never").c_str())));
    ASSERT_TRUE(waiting.SetScript("folder create " + Path("next"), false));
    EXPECT_EQ(RunState::Finished, waiting.Run()) << "the next run starts afresh";
    EXPECT_TRUE(TestPathExists(FileLocation(Path("next").c_str())));
}

// A stop signal that cannot be made (the system refuses the event) fails the
// run it was made for with a result that says so; neither the evaluator's
// making nor SetScript throws, and the next run, with a signal, runs.
TEST_F(EvaluatorTest, AStopSignalThatCannotBeMadeFailsTheRun) {
    EndCallback ends;
    HookPlatform hooks;
    hooks.failSignal = true;
    std::unique_ptr<DebugActionEvaluator> failing;
    ASSERT_NO_THROW(failing = std::make_unique<DebugActionEvaluator>(&ends, &hooks));
    bool accepted = false;
    ASSERT_NO_THROW(accepted = failing->SetScript("folder create " + Path("never"), false));
    ASSERT_TRUE(accepted);
    EXPECT_EQ(RunState::Failed, failing->Run());
    EXPECT_FALSE(ends.finished.success);
    ASSERT_EQ(1u, ends.finished.results.size());
    EXPECT_EQ(0u, ends.finished.results[0].text.rfind("The run's stop signal could not be made: ", 0))
        << ends.finished.results[0].text;
    EXPECT_FALSE(TestPathExists(FileLocation(Path("never").c_str())));
    EXPECT_EQ(nullptr, EvaluatorLockOwner());
    hooks.failSignal = false;
    ASSERT_TRUE(failing->SetScript("folder create " + Path("next"), false));
    EXPECT_EQ(RunState::Finished, failing->Run());
    EXPECT_TRUE(TestPathExists(FileLocation(Path("next").c_str())));
}
