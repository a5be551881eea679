// Stop ends a run whose command's worker would never end on its own: a wait,
// dos or script command on a program that never exits, an immediate download
// and a pre-run fetch from a server that never answers. The run ends as
// stopped, the worker ends on the stop, and the evaluator lock is free again.
#include "action/DebugActionEvaluator.h"

#include "enginehost/ClientStorage.h"
#include "enginehost/tests/EngineTesting.h"
#include "foundation/Event.h"
#include "foundation/Windows.h"
#include "network/WinsockState.h"
#include "network/tests/TestHttpServer.h"

#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <process.h>
#include <string>
#include <vector>

namespace {

// What the run reported; the call-backs arrive on the run's thread, the test
// reads the record once that thread has ended.
class StopCallback : public DebugActionEvaluator::DebugActionCallback {
public:
    // A debugging receiver: it resumes the run itself, and says so.
    bool Paused(uint16_t, uint64_t) override {
        paused.Set();
        return true;
    }
    void Notify(const std::string&, uint16_t, bool, const std::vector<ActionNotification>&, uint64_t) override {}
    void Finished(const ActionRunResult& result) override {
        ++finishedCalls;
        finished = result;
    }
    void Output(const std::string&, int32_t) override {}

    // The debug events of the run, in order.
    std::vector<std::string> Events() const {
        std::vector<std::string> events;
        for (const ActionNotification& n : finished.notifications)
            if (n.kind == static_cast<int32_t>(NotificationKind::DebugEvent))
                events.push_back(n.text);
        return events;
    }

    void Clear() {
        finishedCalls = 0;
        finished = ActionRunResult();
        paused.Reset();
    }

    int finishedCalls = 0;
    ActionRunResult finished;
    Event paused;
};

class QuickPlatform : public ActionRunPlatform {
public:
    void Sleep(uint32_t) override { SwitchToThread(); }
    bool RestartSystem(bool, std::string& failure) override {
        failure = "refused";
        return false;
    }
};

// Named events shared with the probe program: "started" is set once the
// program runs, "<started>-end" lets it exit.
struct ProbeEvents {
    ProbeEvents() {
        static int count = 0;
        name = "KveStopProbe" + std::to_string(GetCurrentProcessId()) + "-" + std::to_string(++count);
        started = CreateEventA(nullptr, TRUE, FALSE, name.c_str());
        end = CreateEventA(nullptr, TRUE, FALSE, (name + "-end").c_str());
    }
    ~ProbeEvents() {
        SetEvent(end);
        CloseHandle(started);
        CloseHandle(end);
    }
    std::string name;
    HANDLE started;
    HANDLE end;
};

// A limit on waits for what should happen at once; reached only when the
// behaviour is broken, never for timing.
const DWORD hangGuardMilliseconds = 60000;

class EvaluatorStopTest : public EngineStorageTest {
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(StartWinsock(0, 0, nullptr)); }
    void TearDown() override {
        if (runThread) {
            evaluator.Stop();
            WaitForSingleObject(runThread, hangGuardMilliseconds);
            CloseHandle(runThread);
        }
        EngineStorageTest::TearDown();
    }
    std::string Path(const char* name) const { return folder.Path().ToStdString() + "\\" + name; }
    static std::string TestProgramFolder() {
        char program[MAX_PATH] = {};
        GetModuleFileNameA(nullptr, program, sizeof program);
        std::string folder(program);
        return folder.substr(0, folder.rfind('\\'));
    }
    static std::string Probe() {
        std::string folder = TestProgramFolder();
        return folder.substr(0, folder.rfind('\\')) + "\\test-fixtures\\action\\ActionProbe.exe";
    }
    // Starts the run's thread as the action tab does, paused before the
    // first command when asked.
    void StartRun(const std::string& script, bool pauseFirst = false) {
        ASSERT_TRUE(evaluator.SetScript(script, false));
        if (pauseFirst)
            evaluator.Pause();
        runThread = reinterpret_cast<HANDLE>(
            _beginthreadex(nullptr, 1048576, &DebugActionEvaluator::RunThread, &evaluator, 0, nullptr));
        ASSERT_NE(nullptr, runThread);
    }
    // Stops the run once ready is set and checks that it ended as stopped,
    // with its worker ended and the evaluator lock free.
    void StopOnceAndExpectStopped(HANDLE ready, const std::string& what) {
        HANDLE either[2] = {ready, runThread};
        ASSERT_EQ(WAIT_OBJECT_0, WaitForMultipleObjects(2, either, FALSE, hangGuardMilliseconds))
            << what << " never started: " << Results();
        evaluator.Stop();
        ASSERT_EQ(WAIT_OBJECT_0, WaitForSingleObject(runThread, hangGuardMilliseconds)) << what;
        DWORD code = 0;
        GetExitCodeThread(runThread, &code);
        CloseHandle(runThread);
        runThread = nullptr;
        EXPECT_EQ(static_cast<DWORD>(RunState::Finished), code) << what;
        EXPECT_EQ(RunState::Finished, evaluator.GetRunState()) << what;
        EXPECT_EQ(1, callback.finishedCalls) << what;
        EXPECT_TRUE(callback.finished.success) << what;
        EXPECT_TRUE(callback.finished.results.empty()) << what;
        ASSERT_FALSE(callback.Events().empty()) << what;
        EXPECT_EQ("Execution stopped.", callback.Events().back()) << what;
        EXPECT_EQ(nullptr, EvaluatorLockOwner()) << what << ": the worker ended on the stop";
    }

    std::string Results() const {
        std::string text;
        for (const ActionResultItem& item : callback.finished.results)
            text += std::to_string(item.kind) + "@" + std::to_string(item.line) + ":" + item.text + ";";
        return text;
    }

    StopCallback callback;
    QuickPlatform platform;
    DebugActionEvaluator evaluator{&callback, &platform};
    HANDLE runThread = nullptr;
};

} // namespace

TEST_F(EvaluatorStopTest, StopEndsAWorkerWaitingForAProgramThatNeverExits) {
    struct Case {
        const char* what;
        std::string command; // followed by the probe's record file, "hang" and the event name
    };
    const std::string probe = Probe();
    const Case cases[] = {
        {"wait", "wait \"" + probe + "\" "},
        {"waithidden", "waithidden \"" + probe + "\" "},
        {"waitdetached", "waitdetached \"" + probe + "\" "},
        {"dos", "dos " + probe + " "},
    };
    for (const Case& c : cases) {
        ProbeEvents events;
        callback.Clear();
        StartRun(c.command + Path("record.txt") + " hang " + events.name + "\nfolder create " + Path("after"));
        StopOnceAndExpectStopped(events.started, c.what);
        EXPECT_EQ(WAIT_TIMEOUT, WaitForSingleObject(events.end, 0)) << c.what << ": the program still runs";
        EXPECT_FALSE(TestPathExists(FileLocation(Path("after").c_str()))) << c.what;
    }
}

// "script" runs the script host, which is the probe program copied beside the
// test program as "wscript"; the text closes and reopens the quotes the
// command puts around it, so that the host gets three arguments.
TEST_F(EvaluatorStopTest, StopEndsAScriptWhoseHostNeverExits) {
    ProbeEvents events;
    StartRun("script " + Path("record.txt") + "\" hang \"" + events.name);
    StopOnceAndExpectStopped(events.started, "script");
}

TEST_F(EvaluatorStopTest, StopEndsDownloadsFromAServerThatNeverAnswers) {
    struct Case {
        const char* what;
        const char* script; // %s: the URL's host and port
        const char* file;   // in the download folder
    };
    const Case cases[] = {
        {"download now as", "download now as silent.bin http://%s/silent.bin", "silent.bin"},
        {"download now", "download now http://%s/now.bin", "now.bin"},
        {"prefetch of a collected download", "download http://%s/collected.bin\n// x", "collected.bin"},
    };
    for (const Case& c : cases) {
        Event requested;
        TestHttpServer server([&](TestServerConnection& connection) {
            std::string head, body;
            if (connection.ReadRequest(head, body))
                requested.Set();
            connection.WaitForClose();
        });
        char script[256];
        const std::string host = "127.0.0.1:" + std::to_string(server.Port());
        std::snprintf(script, sizeof script, c.script, host.c_str());
        callback.Clear();
        evaluator.SetDataFolder(folder.Path());
        StartRun(script);
        StopOnceAndExpectStopped(static_cast<HANDLE>(requested.Handle()), c.what);
        EXPECT_FALSE(TestPathExists(DownloadFolder(folder.Path()).Child(c.file))) << c.what;
    }
}

TEST_F(EvaluatorStopTest, StopWhilePausedEndsTheRun) {
    StartRun("folder create " + Path("never"), true);
    StopOnceAndExpectStopped(static_cast<HANDLE>(callback.paused.Handle()), "paused run");
    EXPECT_FALSE(TestPathExists(FileLocation(Path("never").c_str())));
}
