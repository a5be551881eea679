// End-to-end runs of eval.exe, each in a program folder of its own.
#include "eval/tests/EvalFolder.h"
#include "foundation/KVESubsectionSettings.h"
#include "foundation/WindowsSettingStore.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

const std::string usageText = TextMode(
    "       EvalXML = input/output Korvane compliance XML, exit code = 0 if all True\n"
    "       Jinter = input and output in Q: and A: format\n"
    "       Types = output expression types\n"
    "       Times = output evaluation time in microseconds\n");

std::string UsageFor(const std::string& program) {
    return "usage: " + program + " <sourceFile> <destFile> [EvalXML | [Jinter] [Types] [Times]] \r\n" + usageText;
}

const char* const engineMissing = "Cannot locate 'Engine.dll'.\n\nPlease verify correct installation of Korvane.";
const char* const engineInvalid = "Invalid 'Engine.dll'.\n\nPlease verify correct installation of Korvane.";
const char* const engineCorrupt =
    "Corrupt or incompatible 'Engine.dll'\n\nPlease verify correct installation of Korvane.";

TEST(EvalUsage, WrongArgumentCountsPrintTheUsageAndDoNothingElse) {
    EvalFolder folder(EvalFolder::NoLibraryFolder);
    const std::vector<std::vector<std::string>> cases = {
        {},
        {"only-source"},
        {"q", "a", "Times", "Types", "EvalXML", "Jinter", "seventh"},
    };
    for (const std::vector<std::string>& arguments : cases) {
        EvalOutcome outcome = folder.Run(arguments);
        EXPECT_EQ(outcome.exitCode, -1) << arguments.size();
        EXPECT_EQ(outcome.standardError, UsageFor(folder.Path("eval.exe"))) << arguments.size();
        EXPECT_EQ(outcome.standardOutput, "");
    }
    // Nothing was started: no storage folder was made.
    EXPECT_FALSE(folder.Exists("__KVEData"));
}

TEST(EvalUsage, FourWordsAreTheMost) {
    EvalFolder folder;
    folder.Write("q.jinter", "Q: 1 + 1\r\n");
    EvalOutcome outcome = folder.Run({folder.Path("q.jinter"), folder.Path("a.jinter"), "x", "y", "z", "Jinter"});
    EXPECT_EQ(outcome.exitCode, 0);
    EXPECT_EQ(outcome.standardError, "");
    EXPECT_EQ(folder.Read("a.jinter"), "Q: 1 + 1\r\nA: 2\r\n\r\n");
}

struct EngineCase {
    EvalFolder::Engine engine;
    const char* message;
};

TEST(EvalEngine, AMissingOrBrokenEngineEndsTheRunWithTheLoadersMessage) {
    const EngineCase cases[] = {
        {EvalFolder::NoLibraryFolder, engineMissing},
        {EvalFolder::WrongVersionEngine, engineInvalid},
        {EvalFolder::IncompleteEngine, engineCorrupt},
    };
    for (const EngineCase& c : cases) {
        EvalFolder folder(c.engine);
        folder.Write("q.jinter", "Q: 1\r\n");
        for (const char* mode : {"Jinter", "EvalXML"}) {
            EvalOutcome outcome = folder.Run({folder.Path("q.jinter"), folder.Path("a.jinter"), mode});
            EXPECT_EQ(outcome.exitCode, -2) << c.message;
            EXPECT_EQ(outcome.standardError, TextMode(std::string(c.message) + "\n"));
            EXPECT_EQ(outcome.standardOutput, "");
            EXPECT_FALSE(folder.Exists("a.jinter"));
        }
    }
}

TEST(EvalEngine, ABrokenInspectorLibraryIsReportedAndTheRunGoesOn) {
    EvalFolder folder;
    folder.Write("KVELib\\Inspectors\\Broken.dll", "not a library");
    folder.Write("q.jinter", "Q: 6 * 7\r\n");
    EvalOutcome outcome = folder.Run({folder.Path("q.jinter"), folder.Path("a.jinter")});
    EXPECT_EQ(outcome.exitCode, 0);
    EXPECT_EQ(outcome.standardError,
              TextMode("'" + folder.Path("KVELib\\Inspectors\\Broken.dll") + "'\nis not a valid Inspector Library.\n"));
    EXPECT_EQ(folder.Read("a.jinter"), "Q: 6 * 7\r\nA: 42\r\n\r\n");
}

} // namespace
