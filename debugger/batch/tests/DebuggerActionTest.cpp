// The "/a" batch mode: action scripts run by the staged program from a folder
// of their own, their logs compared byte for byte with golden logs (the run's
// total time left out), and the run's time limit in-process.
#include "debugger/batch/DebugActionFileEvaluator.h"
#include "debugger/batch/tests/ActionFolder.h"

#include "enginehost/tests/EngineTesting.h"
#include "enginehost/tests/ProgramFolder.h"
#include "foundation/Windows.h"
#include "foundation/tests/TestFolder.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

namespace {

const int batchFailure = 1;

std::string Golden(const std::string& name) {
    return ReadTestFile(std::string(KVE_GOLDEN_DIR) + "/action/" + name);
}

// The run's total time is the one line of a log that changes between runs.
std::string WithoutTotalTime(const std::string& log) {
    return std::regex_replace(log, std::regex("\r\nTotal time: [0-9]+ ms\r\n"), "\r\nTotal time: N ms\r\n");
}

struct ActionCase {
    const char* name;
    bool dataFileRemains; // a.txt, which only a run that goes on deletes
};

void PrintTo(const ActionCase& c, std::ostream* out) {
    *out << c.name;
}

const ActionCase actionCases[] = {
    {"success", true},
    {"command-failure", true},
    {"condition-failure", true},
    {"relevance-failure", true},
    {"syntax-error", true},
    {"empty", true},
    // Nobody can answer a box in a batch run: the restart is answered No.
    {"restart", true},
};

class DebuggerActionLog : public testing::TestWithParam<ActionCase> {};

TEST_P(DebuggerActionLog, IsTheGoldenLog) {
    const ActionCase& c = GetParam();
    ActionFolder folder;
    ProgramOutcome outcome = folder.RunScript(Golden(std::string(c.name) + ".txt"));
    EXPECT_EQ(0, outcome.exitCode);
    EXPECT_EQ(Golden(std::string(c.name) + ".log"), WithoutTotalTime(folder.Read("work\\log.txt")));
    EXPECT_EQ(c.dataFileRemains, folder.DataFileExists("a.txt"));
    EXPECT_FALSE(folder.DataFileExists("demo"));
    EXPECT_FALSE(folder.Exists("err.log"));
}

INSTANTIATE_TEST_SUITE_P(Scripts, DebuggerActionLog, testing::ValuesIn(actionCases),
                         [](const testing::TestParamInfo<ActionCase>& info) {
                             std::string name = info.param.name;
                             for (char& c : name)
                                 if (c == '-')
                                     c = '_';
                             return name;
                         });

TEST(DebuggerAction, AScriptThatGoesOnDeletesTheDataFile) {
    ActionFolder folder;
    ProgramOutcome outcome = folder.RunScript("delete \"a.txt\"\r\n");
    EXPECT_EQ(0, outcome.exitCode);
    EXPECT_FALSE(folder.DataFileExists("a.txt"));
    EXPECT_NE(std::string::npos, folder.Read("work\\log.txt").find("--- Result ---\r\nSuccess\r\n"));
}

TEST(DebuggerAction, AByteOrderMarkIsNoPartOfTheFirstCommand) {
    ActionFolder folder;
    ProgramOutcome outcome = folder.RunScript("\xEF\xBB\xBF"
                                              "delete \"a.txt\"\r\n");
    EXPECT_EQ(0, outcome.exitCode);
    EXPECT_FALSE(folder.DataFileExists("a.txt"));
    EXPECT_EQ(0u, folder.Read("work\\log.txt").find("--- Action ---\r\ndelete \"a.txt\"\r\n"));
}

TEST(DebuggerAction, TheLogMayBeNamedRelativeToTheParentFolder) {
    ActionFolder folder;
    ProgramOutcome outcome = folder.RunScript("delete \"a.txt\"\r\n", "script.txt", "..\\log.txt");
    EXPECT_EQ(0, outcome.exitCode);
    EXPECT_TRUE(folder.Exists("log.txt"));
}

// The failure's line, then the file and the reason on the next.
std::string ActionFailure(const std::string& reason) {
    return "Fatal Error!\r\n\r\nAction evaluation failed!\r\n" + reason;
}

TEST(DebuggerAction, AMissingScriptIsAFatalError) {
    ActionFolder folder;
    ProgramOutcome outcome = folder.Run({"/a", "missing.txt", "log.txt"}, "work");
    EXPECT_EQ(batchFailure, outcome.exitCode);
    EXPECT_EQ(ActionFailure("Cannot read the script \"" + folder.Path("work\\missing.txt") +
                            "\": Windows Error: 2: File not found."),
              folder.Read("err.log"));
    EXPECT_FALSE(folder.Exists("work\\log.txt"));
}

TEST(DebuggerAction, ALogThatCannotBeWrittenIsAFatalErrorAndRunsNothing) {
    ActionFolder folder;
    ProgramOutcome outcome = folder.RunScript("delete \"a.txt\"\r\n", "script.txt", "no-such-folder\\log.txt");
    EXPECT_EQ(batchFailure, outcome.exitCode);
    EXPECT_EQ(ActionFailure("Cannot write the log \"" + folder.Path("work\\no-such-folder\\log.txt") +
                            "\": Windows Error: 3: Path not found."),
              folder.Read("err.log"));
    EXPECT_TRUE(folder.DataFileExists("a.txt"));
}

TEST(DebuggerAction, ALogOntoItsOwnScriptKeepsTheScript) {
    ActionFolder folder;
    const std::string script = "delete \"a.txt\"\r\n";
    for (const char* log : {"script.txt", "SCRIPT.TXT", "..\\work\\script.txt"}) {
        ProgramOutcome outcome = folder.RunScript(script, "script.txt", log);
        EXPECT_EQ(batchFailure, outcome.exitCode) << log;
        // The command line refuses it before the run can open the log.
        EXPECT_EQ(0u, folder.Read("err.log").find("Error reading command line arguments.\r\n")) << log;
        EXPECT_EQ(script, folder.Read("work\\script.txt")) << log;
        EXPECT_TRUE(folder.DataFileExists("a.txt")) << log;
    }
}

TEST(DebuggerAction, EveryFailureOfTheBatchNamesItsFileAndWhy) {
    struct Case {
        const char* what;
        const char* script; // as given on the command line, in "work"
        const char* log;
        const char* reason; // with %S for the script's full path, %L for the log's
    };
    const Case cases[] = {
        {"a read-only log", "script.txt", "readonly.txt",
         "Cannot write the log \"%L\": Windows Error: 5: Access denied."},
        {"a folder as the script", "folder", "log.txt",
         "Cannot read the script \"%S\": Windows Error: 5: Access denied."},
        {"a folder as the log", "script.txt", "folder",
         "Cannot write the log \"%L\": Windows Error: 5: Access denied."},
    };
    ActionFolder folder;
    folder.Write("work\\script.txt", "delete \"a.txt\"\r\n");
    folder.MakeFolder("work\\folder");
    folder.Write("work\\readonly.txt", "kept");
    ASSERT_TRUE(SetFileAttributesA(folder.Path("work\\readonly.txt").c_str(), FILE_ATTRIBUTE_READONLY));
    for (const Case& c : cases) {
        ProgramOutcome outcome = folder.Run({"/a", c.script, c.log}, "work");
        EXPECT_EQ(batchFailure, outcome.exitCode) << c.what;
        std::string reason = c.reason;
        const std::string script = folder.Path((std::string("work\\") + c.script).c_str());
        const std::string log = folder.Path((std::string("work\\") + c.log).c_str());
        for (size_t at = reason.find('%'); at != std::string::npos; at = reason.find('%', at + 1))
            reason.replace(at, 2, reason[at + 1] == 'S' ? script : log);
        EXPECT_EQ(ActionFailure(reason), folder.Read("err.log")) << c.what;
        EXPECT_TRUE(folder.DataFileExists("a.txt")) << c.what;
    }
    EXPECT_EQ("kept", folder.Read("work\\readonly.txt"));
    SetFileAttributesA(folder.Path("work\\readonly.txt").c_str(), FILE_ATTRIBUTE_NORMAL);
}

TEST(DebuggerAction, AReadOnlyLogIsLeftAsItWas) {
    ActionFolder folder;
    folder.Write("work\\log.txt", "kept");
    ASSERT_TRUE(SetFileAttributesA(folder.Path("work\\log.txt").c_str(), FILE_ATTRIBUTE_READONLY));
    ProgramOutcome outcome = folder.RunScript("delete \"a.txt\"\r\n");
    EXPECT_EQ(batchFailure, outcome.exitCode);
    EXPECT_EQ("kept", folder.Read("work\\log.txt"));
    EXPECT_TRUE(folder.DataFileExists("a.txt"));
    SetFileAttributesA(folder.Path("work\\log.txt").c_str(), FILE_ATTRIBUTE_NORMAL);
}

TEST(DebuggerAction, ARunThatOverrunsItsLimitIsStoppedAndFails) {
    RequireEngine();
    ClearStorageLocations();
    TestFolder folder;
    SetStorageFolder(folder.Path());
    WriteTestFile(folder.File("script.txt"), "pause while {true}\r\ndelete \"never.txt\"\r\n");
    std::string reason;
    EXPECT_FALSE(DebugActionFileEvaluator::EvaluateWithLimit(folder.File("script.txt").c_str(),
                                                             folder.File("log.txt").c_str(), 3000, &reason));
    EXPECT_EQ("The script \"" + folder.File("script.txt") + "\" did not end within its time limit of 3000 milliseconds",
              reason);
    const std::string log = ReadTestFile(folder.File("log.txt"));
    EXPECT_EQ(0u, log.find("--- Action ---\r\npause while {true}\r\n")) << log;
    EXPECT_EQ(std::string::npos, log.find("--- Result ---")) << log;
    ClearStorageLocations();
}

} // namespace
