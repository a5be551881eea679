#include "action/ActionProcesses.h"

#include "action/DebugActionEvaluator.h"
#include "foundation/Event.h"
#include "foundation/Windows.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

class HoldingRun : public ActionRunView {
public:
    int32_t RunState() const override { return 1; }
    uint16_t CurrentLine() const override { return 0; }
    bool IsWaitingForWorker() const override { return false; }
    const ActionParameterList* Parameters() const override { return nullptr; }
};

// A worker that ignores its run's stop: it ends only when released.
unsigned __stdcall StubbornWorker(void* release) {
    return static_cast<Event*>(release)->Wait(INT64_MAX) ? 0 : 1;
}

// A worker that waits for its run's stop and reports what it saw.
unsigned __stdcall StopWatchingWorker(void*) {
    void* stop = ActionWorkerStopEvent();
    if (!stop)
        return 2;
    WaitForSingleObject(static_cast<HANDLE>(stop), INFINITE);
    return ActionWorkerStopRequested() ? 5 : 3;
}

// Runs a worker under a run signal and returns its thread.
HANDLE StartUnder(const std::shared_ptr<ActionRunSignal>& signal, ActionWorkerProcedure procedure, void* argument) {
    SetCurrentRunSignal(signal);
    void* thread = nullptr;
    EXPECT_TRUE(StartActionWorker(procedure, argument, &thread));
    SetCurrentRunSignal(nullptr);
    return static_cast<HANDLE>(thread);
}

const DWORD hangGuardMilliseconds = 60000;

} // namespace

TEST(ActionRunSignal, AWorkerSeesItsRunsStop) {
    auto signal = std::make_shared<ActionRunSignal>();
    HANDLE thread = StartUnder(signal, &StopWatchingWorker, nullptr);
    ASSERT_NE(nullptr, thread);
    EXPECT_FALSE(ActionWorkerStopRequested()) << "not on a worker thread";
    EXPECT_EQ(nullptr, ActionWorkerStopEvent());
    signal->Raise();
    ASSERT_EQ(WAIT_OBJECT_0, WaitForSingleObject(thread, hangGuardMilliseconds));
    DWORD code = 0;
    GetExitCodeThread(thread, &code);
    EXPECT_EQ(5u, code);
    CloseHandle(thread);
}

TEST(ActionRunSignal, AWorkerOutsideAnyRunWatchesNoStop) {
    void* thread = nullptr;
    ASSERT_TRUE(StartActionWorker(&StopWatchingWorker, nullptr, &thread));
    ASSERT_EQ(WAIT_OBJECT_0, WaitForSingleObject(static_cast<HANDLE>(thread), hangGuardMilliseconds));
    DWORD code = 0;
    GetExitCodeThread(static_cast<HANDLE>(thread), &code);
    EXPECT_EQ(2u, code);
    CloseHandle(static_cast<HANDLE>(thread));
}

// A worker left behind by its run keeps the evaluator lock, so that no other
// run starts while it may still write what runs share; it lets the lock go
// when it ends, after its evaluator's last reference to the signal is gone.
TEST(ActionRunSignal, AWorkerThatOutlivesItsRunHoldsTheEvaluatorLockUntilItEnds) {
    HoldingRun run, other;
    ASSERT_TRUE(TryTakeEvaluatorLock(&run));
    auto signal = std::make_shared<ActionRunSignal>();
    Event release;
    HANDLE thread = StartUnder(signal, &StubbornWorker, &release);
    ASSERT_NE(nullptr, thread);
    signal->Raise();
    signal->HandOverLock(&run);
    EXPECT_FALSE(HoldsEvaluatorLock(&run));
    EXPECT_TRUE(signal->HoldsLock());
    EXPECT_FALSE(TryTakeEvaluatorLock(&other));
    ASSERT_NE(nullptr, EvaluatorLockOwner());
    EXPECT_EQ(3, EvaluatorLockOwner()->RunState()) << "the engine sees a finished run";
    EXPECT_EQ(nullptr, EvaluatorLockOwner()->Parameters());
    signal.reset();
    release.Set();
    ASSERT_EQ(WAIT_OBJECT_0, WaitForSingleObject(thread, hangGuardMilliseconds));
    CloseHandle(thread);
    EXPECT_EQ(nullptr, EvaluatorLockOwner());
    EXPECT_TRUE(TryTakeEvaluatorLock(&other));
    ReleaseEvaluatorLock(&other);
}

TEST(ActionRunSignal, HandingOverWithNoWorkerLeftReleasesTheLockAtOnce) {
    HoldingRun run, stranger;
    auto signal = std::make_shared<ActionRunSignal>();
    HANDLE thread = StartUnder(signal, &StopWatchingWorker, nullptr);
    signal->Raise();
    ASSERT_EQ(WAIT_OBJECT_0, WaitForSingleObject(thread, hangGuardMilliseconds));
    CloseHandle(thread);

    signal->HandOverLock(&stranger);
    EXPECT_EQ(nullptr, EvaluatorLockOwner()) << "a run that does not hold the lock hands nothing over";
    ASSERT_TRUE(TryTakeEvaluatorLock(&run));
    signal->HandOverLock(&run);
    EXPECT_EQ(nullptr, EvaluatorLockOwner());
}

TEST(InterpreterCommandLine, RunsTheTextThroughComSpec) {
    char saved[MAX_PATH] = {};
    const bool had = GetEnvironmentVariableA("ComSpec", saved, sizeof saved) > 0;
    struct Case {
        const char* comSpec; // null: unset
        const char* expected;
    };
    const Case cases[] = {
        {"C:\\windows\\system32\\cmd.exe", "C:\\windows\\system32\\cmd.exe /c echo x"},
        {"C:\\Program Files\\shell.exe", "\"C:\\Program Files\\shell.exe\" /c echo x"},
        {nullptr, "cmd.exe /c echo x"},
    };
    for (const Case& c : cases) {
        SetEnvironmentVariableA("ComSpec", c.comSpec);
        EXPECT_EQ(c.expected, InterpreterCommandLine("echo x"));
    }
    SetEnvironmentVariableA("ComSpec", had ? saved : nullptr);
}

// The system's sleeps of a run end as soon as the run is stopped (a broken
// one would sleep without end here).
TEST(SystemActionRunPlatform, ARaisedStopCutsItsSleepShort) {
    ActionRunSignal signal;
    signal.Raise();
    SystemActionRunPlatform().SleepUnlessStopped(INFINITE, signal.Event());
    EXPECT_TRUE(signal.IsRaised());
}
