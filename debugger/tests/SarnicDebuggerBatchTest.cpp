// The debugger's batch modes and fatal errors, run as a user runs them: the
// program of the build tree copied into a folder of its own with the engine,
// started in a sub-folder with names relative to it.
#include "debugger/batch/SarnicDebuggerCommandLine.h"

#include "enginehost/tests/ProgramFolder.h"
#include "foundation/FileLocation.h"
#include "foundation/FileOperations.h"
#include "foundation/WellKnownLocations.h"
#include "foundation/tests/TestFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

const int batchFailure = 1;

std::string Example(const char* name) {
    return ReadTestFile(std::string(KVE_EXAMPLES_DIR) + "/" + name);
}

// What eval writes for the question file, run on full paths in its own folder.
std::string EvalAnswers(const std::string& questions) {
    ProgramFolder eval("eval.exe");
    eval.Write("q.jinter", questions);
    ProgramOutcome outcome = eval.Run({eval.Path("q.jinter"), eval.Path("a.jinter")});
    EXPECT_EQ(0, outcome.exitCode) << outcome.standardError;
    return eval.Read("a.jinter");
}

class DebuggerFolder : public ProgramFolder {
public:
    explicit DebuggerFolder(Engine engine = StandInEngine) : ProgramFolder("SarnicDebugger.exe", engine) {
        MakeFolder("work");
    }
    // Runs the program in the sub-folder "work".
    ProgramOutcome RunInWork(const std::vector<std::string>& arguments) const { return Run(arguments, "work"); }
    std::string ErrorLog() const { return Read("err.log"); }
    std::string InspectorFolder() const { return Path("KVELib\\Inspectors"); }
};

std::string FatalLog(const std::string& caption, const std::string& text) {
    return caption + "\r\n\r\n" + text;
}

std::string InspectorLoadFailurePrefix(const DebuggerFolder& folder) {
    return "Error Loading Inspectors\r\n\r\nError loading inspectors from folder \"" + folder.InspectorFolder() +
           "\"\r\n\r\n";
}

struct QuestionFileCase {
    const char* name;
    const char* example;
    const char* input;  // as typed, relative to the folder the program starts in
    const char* output; // the same
    const char* outputInProgramFolder;
};

void PrintTo(const QuestionFileCase& c, std::ostream* out) {
    *out << c.name;
}

const QuestionFileCase questionFileCases[] = {
    {"BareNames", "questions.jinter", "q.jinter", "a.jinter", "work\\a.jinter"},
    {"DotNames", "errors.jinter", ".\\q.jinter", ".\\a.jinter", "work\\a.jinter"},
    {"ParentFolder", "questions.jinter", "..\\q.jinter", "..\\a.jinter", "a.jinter"},
    {"OntoItself", "errors.jinter", "q.jinter", "q.jinter", "work\\q.jinter"},
};

class DebuggerQuestionFile : public testing::TestWithParam<QuestionFileCase> {};

TEST_P(DebuggerQuestionFile, AnswersByteForByteAsEvalDoes) {
    const QuestionFileCase& c = GetParam();
    const std::string questions = Example(c.example);
    DebuggerFolder folder;
    const std::string input = std::string(c.input).rfind("..", 0) == 0 ? "q.jinter" : "work\\q.jinter";
    folder.Write(input.c_str(), questions);
    ProgramOutcome outcome = folder.RunInWork({"/e", c.input, c.output});
    EXPECT_EQ(0, outcome.exitCode);
    EXPECT_EQ(EvalAnswers(questions), folder.Read(c.outputInProgramFolder));
    EXPECT_FALSE(folder.Exists("err.log"));
    EXPECT_TRUE(folder.Exists("__KVEData"));
}

INSTANTIATE_TEST_SUITE_P(Names, DebuggerQuestionFile, testing::ValuesIn(questionFileCases),
                         [](const testing::TestParamInfo<QuestionFileCase>& info) { return info.param.name; });

struct UsageCase {
    const char* name;
    std::vector<std::string> arguments;
};

void PrintTo(const UsageCase& c, std::ostream* out) {
    *out << c.name;
}

// Each has seen a batch switch, so the run is quiet: the usage goes to the
// error log only, and the exit code tells the failure.
const UsageCase usageCases[] = {
    {"ALoneQuestionFileSwitch", {"/e"}},
    {"ALoneActionSwitch", {"/a"}},
    {"InputOnly", {"/e", "q.jinter"}},
    {"HelpAfterACompleteBatch", {"/e", "q.jinter", "a.jinter", "/?"}},
};

class DebuggerUsage : public testing::TestWithParam<UsageCase> {};

TEST_P(DebuggerUsage, GoesToTheErrorLogOfTheProgramFolder) {
    DebuggerFolder folder;
    folder.Write("work\\q.jinter", "Q: 1\r\n");
    ProgramOutcome outcome = folder.RunInWork(GetParam().arguments);
    EXPECT_EQ(batchFailure, outcome.exitCode);
    EXPECT_EQ(FatalLog("Error reading command line arguments.", GetUsageText()), folder.ErrorLog());
    EXPECT_FALSE(folder.Exists("work\\a.jinter"));
}

INSTANTIATE_TEST_SUITE_P(Arguments, DebuggerUsage, testing::ValuesIn(usageCases),
                         [](const testing::TestParamInfo<UsageCase>& info) { return info.param.name; });

TEST(DebuggerFatalError, AFailedQuestionFileRunIsReportedInTheNamedErrorFileOfTheStartFolder) {
    DebuggerFolder folder;
    ProgramOutcome outcome = folder.RunInWork({"/err", "errors.txt", "/e", "missing.jinter", "a.jinter"});
    EXPECT_EQ(batchFailure, outcome.exitCode);
    const std::string missing = folder.Path("work\\missing.jinter");
    EXPECT_EQ(FatalLog("Fatal Error!", "Relevance evaluation failed!\r\nQuestion file \"" + missing + "\", answers \"" +
                                           folder.Path("work\\a.jinter") +
                                           "\": File error \"class FileNotFoundError\" on \"" + missing +
                                           "\": Windows Error: 2: File not found."),
              folder.Read("work\\errors.txt"));
    EXPECT_FALSE(folder.Exists("err.log"));
    EXPECT_FALSE(folder.Exists("work\\a.jinter"));
}

TEST(DebuggerFatalError, AQuestionFileRunThatCannotWriteItsAnswersSaysWhere) {
    DebuggerFolder folder;
    folder.Write("work\\q.jinter", Example("questions.jinter"));
    folder.MakeFolder("work\\folder");
    for (const char* output : {"no-such-folder\\a.jinter", "folder"}) {
        ProgramOutcome outcome = folder.RunInWork({"/e", "q.jinter", output});
        EXPECT_EQ(batchFailure, outcome.exitCode) << output;
        const std::string log = folder.ErrorLog();
        const std::string head = "Fatal Error!\r\n\r\nRelevance evaluation failed!\r\nQuestion file \"" +
                                 folder.Path("work\\q.jinter") + "\", answers \"" +
                                 folder.Path((std::string("work\\") + output).c_str()) + "\": ";
        EXPECT_EQ(head, log.substr(0, head.size())) << log;
        EXPECT_EQ(std::string::npos, log.find_first_of("\r\n", head.size())) << log;
        EXPECT_LT(head.size(), log.size()) << log;
    }
}

TEST(DebuggerFatalError, AnUnwritableErrorLogStillEndsTheRun) {
    DebuggerFolder folder;
    ProgramOutcome outcome = folder.RunInWork({"/err", "no-such-folder\\errors.txt", "/e"});
    EXPECT_EQ(batchFailure, outcome.exitCode);
    EXPECT_FALSE(folder.Exists("err.log"));
}

struct EngineCase {
    const char* name;
    ProgramFolder::Engine engine;
};

void PrintTo(const EngineCase& c, std::ostream* out) {
    *out << c.name;
}

const EngineCase engineCases[] = {
    {"NoEngine", ProgramFolder::NoLibraryFolder},
    {"WrongVersion", ProgramFolder::WrongVersionEngine},
    {"MissingFunction", ProgramFolder::IncompleteEngine},
};

class DebuggerEngineFailure : public testing::TestWithParam<EngineCase> {};

TEST_P(DebuggerEngineFailure, IsFatalWithTheInspectorFolderAndTheLoadersMessage) {
    DebuggerFolder folder(GetParam().engine);
    folder.Write("work\\q.jinter", "Q: 1\r\n");
    ProgramOutcome outcome = folder.RunInWork({"/e", "q.jinter", "a.jinter"});
    EXPECT_EQ(batchFailure, outcome.exitCode);
    const std::string log = folder.ErrorLog();
    const std::string prefix = InspectorLoadFailurePrefix(folder);
    EXPECT_EQ(0u, log.find(prefix)) << log;
    EXPECT_GT(log.size(), prefix.size()) << "the loader's message is missing";
    EXPECT_FALSE(folder.Exists("work\\a.jinter"));
}

INSTANTIATE_TEST_SUITE_P(Engines, DebuggerEngineFailure, testing::ValuesIn(engineCases),
                         [](const testing::TestParamInfo<EngineCase>& info) { return info.param.name; });

TEST(DebuggerEngineFailure, AnEngineWithoutItsTypeFunctionsNeedsAMoreRecentEngine) {
    DebuggerFolder folder;
    CopyFileReplacing(
        ExecutableFolder().Child("EngineFixtures").Child("missing-type-function").Child("KVELib").Child("Engine.dll"),
        FileLocation(folder.Path("KVELib\\Engine.dll").c_str()));
    ProgramOutcome outcome = folder.RunInWork({"/e", "q.jinter", "a.jinter"});
    EXPECT_EQ(batchFailure, outcome.exitCode);
    EXPECT_EQ(InspectorLoadFailurePrefix(folder) +
                  "This version of the Sarnic Debugger requires a more recent Engine.dll version",
              folder.ErrorLog());
}

TEST(DebuggerEngineFailure, OnlyTheLastFailingInspectorLibraryIsReported) {
    DebuggerFolder folder;
    folder.Write("KVELib\\Inspectors\\BrokenA.dll", "not a library");
    folder.Write("KVELib\\Inspectors\\BrokenB.dll", "not a library");
    ProgramOutcome outcome = folder.RunInWork({"/e", "q.jinter", "a.jinter"});
    EXPECT_EQ(batchFailure, outcome.exitCode);
    const std::string log = folder.ErrorLog();
    const std::string prefix = InspectorLoadFailurePrefix(folder);
    ASSERT_EQ(0u, log.find(prefix)) << log;
    const std::string message = log.substr(prefix.size());
    const bool namesA = message.find("BrokenA.dll") != std::string::npos;
    const bool namesB = message.find("BrokenB.dll") != std::string::npos;
    EXPECT_NE(namesA, namesB) << message;
}

} // namespace
