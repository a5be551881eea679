#include "action/ActionShellCommand.h"

#include "ActionTestSupport.h"
#include "action/ActionCommandState.h"
#include "action/ActionCommandTable.h"
#include "action/ActionSyntaxError.h"
#include "enginehost/tests/EngineTesting.h"
#include "foundation/Windows.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A debugger context that records the execute-exception reports and whose
// "set clock" throws, to reach the dispatcher's catch-all.
class RecordingContext : public DebuggerEvaluationContext {
public:
    using DebuggerEvaluationContext::DebuggerEvaluationContext;
    void ReportExecuteException(const std::string& text) override { executeExceptions.push_back(text); }
    bool SetClock() override { throw std::runtime_error("clock"); }
    std::vector<std::string> executeExceptions;
};

// One command object over a recording log, in a test folder, with the engine
// bound for substitution.
class CommandTest : public EngineStorageTest {
protected:
    // Parses the line and executes it; the log lines it wrote are in lines.
    bool Execute(const std::string& line) {
        output.lines.clear();
        Stringy script(line.c_str(), static_cast<uint32_t>(line.size()));
        EXPECT_TRUE(command.NextCommand(script)) << line;
        ExecuteArguments arguments;
        arguments.pausedWhile = &pausedWhile;
        return command.Execute(arguments);
    }
    std::string Path(const char* relative) const { return folder.Path().ToStdString() + "\\" + relative; }
    // The failure recorded by the last command, or "" when it recorded none.
    std::string Failure() { return context.HasFailure() ? context.TakeFailureText() : std::string(); }
    std::string OnlyLine() const {
        return output.lines.size() == 1 ? output.lines[0] : "<" + std::to_string(output.lines.size()) + " lines>";
    }

    RecordingOutput output;
    DebuggerLog log{&output};
    RecordingContext context{&log};
    ActionShellCommand command{&context, 0, 0, 0, nullptr};
    bool pausedWhile = false;
};

} // namespace

TEST_F(CommandTest, DeleteRemovesAFileOrSaysThatNothingWasThere) {
    WriteTestFile(FileLocation(Path("a.txt").c_str()), "x");
    SetTestReadOnly(FileLocation(Path("a.txt").c_str()), true);
    EXPECT_TRUE(Execute("delete " + Path("a.txt")));
    EXPECT_FALSE(TestPathExists(FileLocation(Path("a.txt").c_str())));
    EXPECT_EQ("Command succeeded delete " + Path("a.txt"), OnlyLine());

    EXPECT_TRUE(Execute("delete \"" + Path("missing.txt") + "\\\""));
    EXPECT_EQ("Command succeeded delete No '" + Path("missing.txt") + "' exists to delete, no failure reported",
              OnlyLine());
    EXPECT_TRUE(Execute("delete"));
    EXPECT_EQ("Command succeeded delete No '<no path>' exists to delete, no failure reported", OnlyLine());

    MakeTestFolder(FileLocation(Path("full").c_str()));
    WriteTestFile(FileLocation(Path("full\\f").c_str()), "x");
    // The system's code says why: the folder is not empty.
    EXPECT_FALSE(Execute("delete " + Path("full")));
    EXPECT_EQ("Delete of '" + Path("full") + "' failed (145)", Failure());
    EXPECT_EQ("Command failed (Delete of '" + Path("full") + "' failed (145)) delete " + Path("full"), OnlyLine());
    EXPECT_TRUE(TestPathExists(FileLocation(Path("full\\f").c_str())));
}

TEST_F(CommandTest, CopyAndMoveNeverReplaceTheirDestination) {
    WriteTestFile(FileLocation(Path("src").c_str()), "source");
    WriteTestFile(FileLocation(Path("taken").c_str()), "taken");
    struct Case {
        const char* line; // "%" stands for the test folder
        bool succeeds;
        const char* failure;
    };
    const Case cases[] = {
        {"copy %\\src %\\copied", true, ""},
        {"copy %\\src %\\taken", false, "Copy of '%\\src' to '%\\taken' failed (80)"},
        {"copy %\\none %\\other", false, "Copy of '%\\none' to '%\\other' failed (2)"},
        {"copy %\\src", false, "Missing source '%\\src' or destination '<no path>'"},
        {"copy", false, "Missing source '<no path>' or destination '<no path>'"},
        {"move %\\copied %\\moved", true, ""},
        {"move %\\moved %\\taken", false, "Move of '%\\moved' to '%\\taken' failed (183)"},
        {"move %\\moved %\\moved", false, "Move of '%\\moved' to '%\\moved' failed (183)"},
        {"move %\\moved %\\MOVED", false, "Move of '%\\moved' to '%\\MOVED' failed (183)"},
        {"move %\\none %\\other", false, "Move of '%\\none' to '%\\other' failed (2)"},
    };
    auto expand = [&](std::string text) {
        for (size_t at = text.find('%'); at != std::string::npos; at = text.find('%', at + 1))
            text.replace(at, 1, folder.Path().ToStdString());
        return text;
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.succeeds, Execute(expand(c.line))) << c.line;
        EXPECT_EQ(expand(c.failure), Failure()) << c.line;
    }
    EXPECT_EQ("source", ReadTestFile(FileLocation(Path("moved").c_str())));
    EXPECT_EQ("taken", ReadTestFile(FileLocation(Path("taken").c_str())));
    EXPECT_FALSE(TestPathExists(FileLocation(Path("copied").c_str())));
}

TEST_F(CommandTest, MoveKeepsAReadOnlySourceReadOnly) {
    WriteTestFile(FileLocation(Path("ro").c_str()), "x");
    SetTestReadOnly(FileLocation(Path("ro").c_str()), true);
    EXPECT_TRUE(Execute("move " + Path("ro") + " " + Path("ro2")));
    EXPECT_NE(0u, TestAttributes(FileLocation(Path("ro2").c_str())) & FILE_ATTRIBUTE_READONLY);
    SetTestReadOnly(FileLocation(Path("ro2").c_str()), false);
}

TEST_F(CommandTest, FolderCreateAndFolderDelete) {
    EXPECT_TRUE(Execute("folder create " + Path("a\\b\\c")));
    EXPECT_EQ("Command succeeded folder create " + Path("a\\b\\c"), OnlyLine());
    EXPECT_TRUE(TestPathExists(FileLocation(Path("a\\b\\c").c_str())));
    EXPECT_TRUE(Execute("folder create " + Path("a\\b\\c")));

    WriteTestFile(FileLocation(Path("file").c_str()), "x");
    EXPECT_FALSE(Execute("folder create " + Path("file")));
    EXPECT_EQ(0u, Failure().find("Folder create of '" + Path("file") + "' failed ("));
    EXPECT_FALSE(Execute("folder create"));
    EXPECT_EQ("Missing destination '<no path>'", Failure());

    WriteTestFile(FileLocation(Path("a\\b\\c\\f").c_str()), "x");
    EXPECT_TRUE(Execute("folder delete " + Path("a") + "\\"));
    EXPECT_TRUE(output.lines.empty());
    EXPECT_FALSE(TestPathExists(FileLocation(Path("a").c_str())));

    EXPECT_TRUE(Execute("folder delete " + Path("a")));
    EXPECT_EQ("Command succeeded folder delete No '" + Path("a") + "' exists to delete, no failure reported",
              OnlyLine());
    EXPECT_FALSE(Execute("folder delete " + Path("file")));
    EXPECT_EQ("Destination '" + Path("file") + "' is not a directory", Failure());
    EXPECT_FALSE(Execute("folder delete"));
    EXPECT_EQ("Missing destination '<no path>'", Failure());
}

TEST_F(CommandTest, FileCommandsTakeSubstitutedPathsAndFailOnABadSubstitution) {
    WriteTestFile(FileLocation(Path("sub.txt").c_str()), "x");
    std::string quoted = Path("sub.txt");
    EXPECT_TRUE(Execute("delete {\"" + Path("") + "\" & \"sub.txt\"}"));
    EXPECT_EQ("Command succeeded delete " + quoted, OnlyLine());
    EXPECT_FALSE(TestPathExists(FileLocation(quoted.c_str())));

    for (const char* line :
         {"delete {1/0}", "copy {1/0} x", "move a {1/0}", "folder create {1/0}", "folder delete {1/0}"}) {
        EXPECT_FALSE(Execute(line)) << line;
        EXPECT_TRUE(context.IsSubstitutionFailure()) << line;
        EXPECT_EQ("Invalid Relevance Clause", Failure()) << line;
        EXPECT_EQ(std::string("Command failed (Relevance substitution failed) ") + line, OnlyLine());
    }
}

TEST_F(CommandTest, ContinueIfAndPauseWhileTestTheirSubstitutedText) {
    EXPECT_TRUE(Execute("continue if {\"TRUE\"}"));
    EXPECT_EQ("Command succeeded (evaluated true) continue if TRUE", OnlyLine());
    EXPECT_FALSE(Execute("continue if {1 = 2}"));
    EXPECT_EQ("Command succeeded (evaluated false) continue if False", OnlyLine());
    EXPECT_EQ("", Failure());
    EXPECT_FALSE(Execute("continue if {1/0}"));
    EXPECT_EQ("Invalid Relevance Clause", Failure());

    EXPECT_TRUE(Execute("pause while {1 = 1}"));
    EXPECT_TRUE(pausedWhile);
    EXPECT_EQ("Paused pause while True", OnlyLine());
    EXPECT_TRUE(Execute("pause while {1 = 1}"));
    EXPECT_TRUE(output.lines.empty()) << "a pause is written once";
    EXPECT_TRUE(Execute("pause while false"));
    EXPECT_FALSE(pausedWhile);
    EXPECT_EQ("Not paused pause while false", OnlyLine());
    EXPECT_FALSE(Execute("pause while {1}"));
    EXPECT_TRUE(output.lines.empty());
    EXPECT_EQ("", Failure());
}

TEST_F(CommandTest, ConditionsAreTrueOnlyForTheTextTrue) {
    struct Case {
        const char* argument;
        int expected; // 1 true, 0 false, -1 SubstitutionError
    };
    const Case cases[] = {
        {"{\"True\"}", 1}, {"  {1 = 1}  ", 1}, {"true", 1},  {"{1}", 0}, {"{1 = 1} and {1 = 1}", 0},
        {"", 0},           {"{1/0}", -1},      {"x {1", -1},
    };
    for (const Case& c : cases) {
        if (c.expected < 0) {
            try {
                command.EvaluateCondition(Stringy(c.argument));
                ADD_FAILURE() << c.argument;
            } catch (const SubstitutionError& error) {
                EXPECT_STREQ("Relevance substitution error.", error.Message());
            }
        } else {
            EXPECT_EQ(c.expected == 1, command.EvaluateCondition(Stringy(c.argument))) << c.argument;
        }
    }
}

TEST_F(CommandTest, DispatchesTheCommandsWithoutWorkAndCatchesEveryException) {
    struct Case {
        const char* line;
        bool result;
    };
    const Case cases[] = {
        {"sarnic delete x", false},
        {"sarnic close", false},
        {"sarnic restore", false},
        {"// note", true},
        {"begin prefetch block", true},
        {"end prefetch block", true},
        {"if {true}", false},
        {"endif", false},
        {"site gather schedule manual", true},
        {"set clock", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.result, Execute(c.line)) << c.line;
        EXPECT_TRUE(output.lines.empty()) << c.line;
        EXPECT_EQ("", Failure()) << c.line;
    }
    EXPECT_EQ(std::vector<std::string>{"Execute catch: "}, context.executeExceptions);

    EXPECT_TRUE(Execute("enable gathering {not substituted}"));
    EXPECT_EQ("Command succeeded enable gathering {not substituted}", OnlyLine());
    EXPECT_FALSE(Execute("archive now x"));
    EXPECT_EQ("Unimplemented command 'archive'", Failure());
}

TEST_F(CommandTest, ResetStartsAFreshRunAndLeavesTheStagingFolderAlone) {
    FileLocation stage = GetStageFolder();
    MakeTestFolder(stage);
    WriteTestFile(stage.Child("staged"), "x");
    { ActionShellCommand second(&context, 0, 0, 0, nullptr); }
    EXPECT_TRUE(TestPathExists(stage.Child("staged"))) << "another command object keeps a run's staged files";

    ASSERT_TRUE(Execute("parameter \"a\"=\"1\""));
    EXPECT_EQ(1u, context.Parameters()->Count());
    command.Reset();
    EXPECT_EQ(0u, command.CommandId());
    EXPECT_STREQ("", command.Argument().CStr());
    EXPECT_EQ(0u, context.Parameters()->Count());

    ActionShellCommand::ClearStageFolder();
    EXPECT_FALSE(TestPathExists(stage));
    EXPECT_NO_THROW(ActionShellCommand::ClearStageFolder());
}

TEST(ActionShellCommandPathText, ShowsAPathAsItsLocation) {
    EXPECT_EQ("<no path>", ActionShellCommand::PathText(nullptr));
    EXPECT_EQ("C:\\a\\b", ActionShellCommand::PathText("C:\\a\\b\\"));
    EXPECT_EQ("C:\\a", ActionShellCommand::PathText("C:\\a"));
}

TEST(ActionCommandState, AWorkerNeverReportsStillRunning) {
    EXPECT_EQ(-1, ActionCommandState::WorkerStatusOf(259));
    EXPECT_EQ(0, ActionCommandState::WorkerStatusOf(0));
    EXPECT_EQ(5, ActionCommandState::WorkerStatusOf(5));
}
