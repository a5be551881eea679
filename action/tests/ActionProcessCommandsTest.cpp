#include "WorkerCommandTest.h"
#include "action/ActionProcesses.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

// Process commands that start the probe program, which records how it was
// started in a file of the test folder.
class ProcessCommandTest : public WorkerCommandTest {
protected:
    void SetUp() override {
        WorkerCommandTest::SetUp();
        char program[MAX_PATH] = {};
        GetModuleFileNameA(nullptr, program, sizeof program);
        std::string folder(program);
        folder.resize(folder.rfind('\\'));
        folder.resize(folder.rfind('\\'));
        probe = folder + "\\test-fixtures\\action\\ActionProbe.exe";
        ASSERT_TRUE(TestPathExists(FileLocation(probe.c_str()))) << probe;
        eventName = "KveActionProbe" + std::to_string(GetCurrentProcessId());
        done = CreateEventA(nullptr, TRUE, FALSE, eventName.c_str());
        ASSERT_NE(nullptr, done);
    }
    void TearDown() override {
        CloseHandle(done);
        WorkerCommandTest::TearDown();
    }
    // The probe's command line: record into the file, exit with the code.
    std::string Probe(const char* exitCode = "0") const {
        return "\"" + probe + "\" " + Path("record.txt") + " " + exitCode + " " + eventName;
    }
    // The record's lines after the command line, once the probe has written
    // them.
    std::string Record() {
        EXPECT_EQ(WAIT_OBJECT_0, WaitForSingleObject(done, 60000));
        ResetEvent(done);
        const std::string record = ReadTestFile(FileLocation(Path("record.txt").c_str()));
        return record.substr(record.find('\n') + 1);
    }
    std::string CommandLineRecord() const {
        const std::string record = ReadTestFile(FileLocation(Path("record.txt").c_str()));
        return record.substr(0, record.find('\n'));
    }

    std::string probe;
    std::string eventName;
    HANDLE done = nullptr;
};

} // namespace

TEST_F(ProcessCommandTest, RunStartsTheProgramAsItsFormSays) {
    struct Case {
        const char* keyword;
        const char* record;
    };
    const Case cases[] = {
        {"run", "priority 20\nshow default\n"},
        {"runhidden", "priority 20\nshow 0\n"},
        {"rundetached", "priority 20\nshow default\n"},
    };
    for (const Case& c : cases) {
        const std::string line = std::string(c.keyword) + " " + Probe();
        EXPECT_TRUE(Run(line)) << line << ": " << Failure();
        EXPECT_FALSE(startedWorker);
        EXPECT_EQ("Command succeeded " + line, OnlyLine());
        EXPECT_EQ(c.record, Record()) << c.keyword;
        EXPECT_EQ(Probe(), CommandLineRecord());
    }
}

TEST_F(ProcessCommandTest, WaitKeepsTheExitCodeWhateverItIs) {
    struct Case {
        const char* keyword;
        const char* exitCode;
        int32_t kept;
        const char* record;
    };
    const Case cases[] = {
        {"wait", "3", 3, "priority 20\nshow default\n"},
        {"waithidden", "0", 0, "priority 20\nshow 0\n"},
        {"waitdetached", "259", 259, "priority 20\nshow default\n"},
        {"wait", "4294967295", -1, "priority 20\nshow default\n"},
    };
    for (const Case& c : cases) {
        const std::string line = std::string(c.keyword) + " " + Probe(c.exitCode);
        EXPECT_TRUE(Run(line)) << line << ": " << Failure();
        EXPECT_TRUE(startedWorker);
        EXPECT_EQ("Command succeeded (Exit Code=" + std::to_string(c.kept) + ") " + line, OnlyLine());
        EXPECT_TRUE(command.HasLastExitCode());
        EXPECT_EQ(c.kept, command.LastExitCode());
        EXPECT_EQ(c.record, Record()) << c.keyword;
    }
}

TEST_F(ProcessCommandTest, AMissingProgramFailsRunAtOnceAndWaitAtCompletion) {
    const std::string missing = Path("missing.exe");
    EXPECT_FALSE(Run("run " + missing));
    EXPECT_EQ("Process creation failed", Failure());
    EXPECT_FALSE(Run("runhidden " + missing));
    EXPECT_EQ("Process creation failed", Failure());
    for (const char* keyword : {"wait", "waitdetached", "waithidden"}) {
        EXPECT_FALSE(Run(std::string(keyword) + " " + missing)) << keyword;
        EXPECT_TRUE(startedWorker);
        EXPECT_EQ("Thread execution failed", Failure()) << keyword;
    }
    EXPECT_FALSE(command.HasLastExitCode());
}

TEST_F(ProcessCommandTest, ScriptHandsTheWholeTextToTheScriptHost) {
    for (const char* keyword : {"script", "script64"}) {
        const std::string line = std::string(keyword) + " " + Path("record.txt");
        EXPECT_TRUE(Run(line)) << line << ": " << Failure();
        EXPECT_TRUE(startedWorker);
        EXPECT_EQ("Command succeeded " + line, OnlyLine());
        EXPECT_EQ("wscript \"" + Path("record.txt") + "\"", CommandLineRecord());
    }
}

TEST_F(ProcessCommandTest, DosSucceedsWhenTheInterpreterRan) {
    EXPECT_TRUE(Run("dos echo dos>" + Path("dos.txt"))) << Failure();
    EXPECT_TRUE(startedWorker);
    EXPECT_EQ("Command succeeded dos echo dos>" + Path("dos.txt"), OnlyLine());
    EXPECT_EQ("dos\r\n", ReadTestFile(FileLocation(Path("dos.txt").c_str())));
    // A command that fails inside the interpreter.
    EXPECT_TRUE(Run("dos exit 3")) << Failure();
    EXPECT_TRUE(Run("dos " + Path("missing.exe"))) << Failure();
}

TEST_F(ProcessCommandTest, DosFailsWhenTheInterpreterCannotStart) {
    const char* comspec = std::getenv("COMSPEC");
    const std::string previous = comspec ? comspec : "";
    ASSERT_EQ(0, _putenv(("COMSPEC=" + Path("no-interpreter.exe")).c_str()));
    const bool succeeded = Run("dos echo x>" + Path("dos.txt"));
    _putenv(("COMSPEC=" + previous).c_str());
    EXPECT_FALSE(succeeded);
    EXPECT_TRUE(startedWorker);
    EXPECT_EQ("Thread execution failed", Failure());
    EXPECT_FALSE(TestPathExists(FileLocation(Path("dos.txt").c_str())));
}

TEST_F(ProcessCommandTest, OpenOfAMissingFileSaysSo) {
    for (const char* keyword : {"open", "browse to"}) {
        EXPECT_FALSE(Run(std::string(keyword) + " " + Path("missing.txt")));
        EXPECT_EQ("The specified file was not found.", Failure()) << keyword;
    }
}

TEST_F(ProcessCommandTest, AFailedSubstitutionStartsNothing) {
    for (const char* keyword : {"run", "wait", "dos", "script", "open"}) {
        EXPECT_FALSE(Run(std::string(keyword) + " {no such thing}")) << keyword;
        EXPECT_FALSE(startedWorker);
        EXPECT_EQ("Invalid Relevance Clause", Failure()) << keyword;
    }
}

TEST(ActionProcessesTest, AFailedWaitEndsWithItsError) {
    const uintptr_t notAProcess = 0x7ff0;
    EXPECT_EQ(static_cast<int32_t>(ERROR_INVALID_HANDLE), WaitForActionProcess(reinterpret_cast<void*>(notAProcess)));
}
