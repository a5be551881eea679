#include "action/DebugActionEvaluator.h"

#include "ActionTestSupport.h"
#include "enginehost/tests/EngineTesting.h"
#include "foundation/Windows.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class LogCallback : public DebugActionEvaluator::DebugActionCallback {
public:
    bool Paused(uint16_t, uint64_t) override { return false; }
    void Notify(const std::string&, uint16_t, bool, const std::vector<ActionNotification>&, uint64_t) override {}
    void Finished(const ActionRunResult& result) override { finished = result; }
    void Output(const std::string& text, int32_t kind) override {
        if (kind == 0)
            log.push_back(text);
    }
    std::vector<std::string> log;
    ActionRunResult finished;
};

class NoSleep : public ActionRunPlatform {
public:
    void Sleep(uint32_t) override {}
    bool RestartSystem(bool, std::string& failure) override {
        failure = "refused";
        return false;
    }
};

// A script run by the evaluator that changes the registry and starts programs
// on worker threads, ending in a wait whose program is missing.
class WorkerCommandsRunTest : public EngineStorageTest {
protected:
    void SetUp() override {
        EngineStorageTest::SetUp();
        keyPath = "Software\\KorvaneTests\\" + std::to_string(GetCurrentProcessId()) + "\\WorkerCommandsRun";
        RegDeleteTreeA(HKEY_CURRENT_USER, keyPath.c_str());
    }
    void TearDown() override {
        RegDeleteTreeA(HKEY_CURRENT_USER, keyPath.c_str());
        RegDeleteKeyA(HKEY_CURRENT_USER, ("Software\\KorvaneTests\\" + std::to_string(GetCurrentProcessId())).c_str());
        EngineStorageTest::TearDown();
    }
    std::string Path(const char* name) const { return folder.Path().ToStdString() + "\\" + name; }

    std::string keyPath;
    LogCallback callback;
    NoSleep platform;
    DebugActionEvaluator evaluator{&callback, &platform};
};

} // namespace

TEST_F(WorkerCommandsRunTest, RunsEachWorkerToItsCompletion) {
    char program[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, program, sizeof program);
    std::string probe(program);
    probe.resize(probe.rfind('\\'));
    probe.resize(probe.rfind('\\'));
    probe += "\\test-fixtures\\action\\ActionProbe.exe";
    const std::string key = "\"[HKEY_CURRENT_USER\\" + keyPath + "]\"";
    const std::string script = "regset " + key + " \"Greeting\"=\"{\"hel\" & \"lo\"}\"\n" + "wait \"" + probe + "\" " +
                               Path("record.txt") + " 5\n" + "dos echo x>" + Path("dos.txt") + "\n" + "regdelete " +
                               key + " \"Greeting\"\n" + "waithidden " + Path("missing.exe") + "\n" +
                               "dos echo never>" + Path("never.txt") + "\n";
    ASSERT_TRUE(evaluator.SetScript(script, false));
    evaluator.Run();

    const std::vector<std::string> expected = {
        "Command succeeded regset " + key + " \"Greeting\"=\"hello\"",
        "Command succeeded (Exit Code=5) wait \"" + probe + "\" " + Path("record.txt") + " 5",
        "Command succeeded dos echo x>" + Path("dos.txt"),
        "Command succeeded regdelete " + key + " \"Greeting\"",
        "Command failed (Thread execution failed) waithidden " + Path("missing.exe"),
    };
    EXPECT_EQ(expected, callback.log);
    EXPECT_FALSE(callback.finished.success);
    ASSERT_EQ(1u, callback.finished.results.size());
    EXPECT_EQ("Thread execution failed", callback.finished.results[0].text);
    EXPECT_TRUE(TestPathExists(FileLocation(Path("dos.txt").c_str())));
    EXPECT_FALSE(TestPathExists(FileLocation(Path("never.txt").c_str())));
    EXPECT_FALSE(RegistryKeyExists(HKEY_CURRENT_USER, (keyPath + "\\Greeting").c_str(), KEY_READ));
}
