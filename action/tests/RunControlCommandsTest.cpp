#include "action/ActionShellCommand.h"

#include "ActionTestSupport.h"
#include "TestSettingsKey.h"
#include "action/ClientSettingsCatalogue.h"
#include "action/PendingRestart.h"
#include "enginehost/ClientStorage.h"
#include "enginehost/tests/EngineTesting.h"
#include "foundation/FileOperations.h"
#include "foundation/Windows.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// A debugger context whose lock controller the test chooses and which
// records the execute-exception reports.
class LockContext : public DebuggerEvaluationContext {
public:
    using DebuggerEvaluationContext::DebuggerEvaluationContext;
    int32_t GetLockController() override { return controller; }
    void PrepareForShutdown() override { ++shutdownPreparations; }
    void ReportExecuteException(const std::string& text) override { executeExceptions.push_back(text); }
    int32_t controller = 1;
    int shutdownPreparations = 0;
    std::vector<std::string> executeExceptions;
};

// One archive file entry: "_", the name, a date, a 4-byte size and content.
std::string ArchiveEntry(const std::string& name, const std::string& content) {
    const std::string date = "Tue, 01 Jan 2019 10:00:00 +0000";
    std::string entry = "_" + std::string(1, char(name.size())) + name + std::string(1, char(date.size())) + date;
    const uint32_t size = static_cast<uint32_t>(content.size());
    for (int shift = 0; shift < 32; shift += 8)
        entry += char((size >> shift) & 0xff);
    return entry + content;
}

class RunControlTest : public EngineStorageTest {
protected:
    void SetUp() override {
        EngineStorageTest::SetUp();
        key.Create();
        command.SetSettingStore(key.Store());
        command.SetDataFolder(GetDataFolder());
    }
    void TearDown() override {
        key.Remove();
        EngineStorageTest::TearDown();
    }
    // Parses the first command of the script and executes it; script is then
    // what the run has left.
    bool Execute(const std::string& text) {
        output.lines.clear();
        script = Stringy(text.c_str(), static_cast<uint32_t>(text.size()));
        EXPECT_TRUE(command.NextCommand(script)) << text;
        arguments.remainingScript = &script;
        arguments.linesConsumed = &linesConsumed;
        return command.Execute(arguments);
    }
    std::string Failure() { return context.HasFailure() ? context.TakeFailureText() : std::string(); }
    std::string Rest() const { return std::string(script.Begin(), script.Length()); }
    FileLocation DownloadAt(const char* name) { return DownloadFolder(GetDataFolder()).Child(name); }

    TestSettingsKey key;
    RecordingOutput output;
    DebuggerLog log{&output};
    LockContext context{&log};
    DownloadItemList items;
    ActionShellCommand command{&context, 0, 0, 0, &items};
    ExecuteArguments arguments;
    ActionScript script;
    uint16_t linesConsumed = 0;
};

} // namespace

TEST_F(RunControlTest, ExitSucceedsOnlyAsTheLastCommandAndKeepsItsCode) {
    struct Case {
        const char* script;
        bool succeeds;
        const char* failure;
        int32_t code;
    };
    const Case cases[] = {
        {"exit 3", true, "", 3},
        {"exit {1+2}\n// done\n//\n", true, "", 3},
        {"exit +4\r\n", true, "", 4},
        {"exit -4", true, "", -4},
        {"exit 5\ndelete x", false, "", 5},
        {"exit nope", false, "Exit code is not a number", 0},
        {"exit", false, "Exit code is not a number", 0},
        {"exit 99999999999", false, "Exit code is not a number", 0},
    };
    for (const Case& c : cases) {
        command.Reset();
        EXPECT_EQ(c.succeeds, Execute(c.script)) << c.script;
        EXPECT_EQ(c.failure, Failure()) << c.script;
        EXPECT_EQ(c.code, command.LastExitCode()) << c.script;
        EXPECT_EQ(*c.failure == 0, command.HasLastExitCode()) << c.script;
    }
    Execute("exit {1+2}");
    EXPECT_EQ((std::vector<std::string>{"Command succeeded (3) exit {1+2}"}), output.lines);
}

TEST_F(RunControlTest, RestartAndShutdownReadTheirDelay) {
    struct Case {
        const char* line;
        uint32_t delay;
        bool flag;
    };
    const Case cases[] = {
        {"restart", 7, false},
        {"restart 600", 600, true},
        {"restart -1", 2147483647, true},
        {"restart abc", 0, true},
        {"shutdown 12x", 12, true},
        {"shutdown 99999999999", 2147483647, true},
        {"shutdown {\"30\"} later", 30, true},
    };
    for (const Case& c : cases) {
        uint32_t delay = 0;
        bool flag = false;
        arguments.restartDelay = 7;
        arguments.restartFlag = true;
        arguments.restartDelayOut = &delay;
        arguments.restartFlagOut = &flag;
        EXPECT_TRUE(Execute(c.line)) << c.line;
        EXPECT_EQ(c.delay, delay) << c.line;
        EXPECT_EQ(c.flag, flag) << c.line;
        EXPECT_TRUE(output.lines.empty()) << c.line;
    }
    EXPECT_EQ(7, context.shutdownPreparations);

    // A set restart option succeeds right after preparing.
    uint32_t delay = 0;
    arguments.restartDelayOut = &delay;
    arguments.restartOption = true;
    EXPECT_TRUE(Execute("restart 600"));
    EXPECT_EQ(7u, delay);
}

TEST_F(RunControlTest, LockCommandsWriteTheDatedLockState) {
    struct Case {
        const char* line;
        bool succeeds;
        const char* failure;
        const char* stored;
    };
    const Case cases[] = {
        {"action lock indefinite", false, "Failed setting action lock", "<none>"},
        {"action unlock", false, "Failed setting action lock", "<none>"},
        {"action lock indefinite someday", false, "Failed setting action lock", "<none>"},
        {"action lock indefinite \"1 jan 2020 10:00 GMT\"", true, "", "true"},
        // Older than the stored date: refused by the store, still a success.
        {"action unlock \"1 jan 2019 10:00 GMT\"", true, "", "true"},
        {"action unlock \"2 jan 2020 10:00 GMT\"", true, "", "false"},
        {"action lock until \"1 jan 2030 10:00 GMT\"", false, "Missing expiration or effective dates", "false"},
        {"action lock until", false, "Missing expiration or effective dates", "false"},
        {"action lock until soon \"3 jan 2020 10:00 GMT\"", false, "Error parsing or writing to registry", "false"},
        {"action lock until \"1 jan 2030 10:00 GMT\" later", false, "Error parsing or writing to registry", "false"},
        {"action lock until \"1 jan 2030 10:00 GMT\" \"3 jan 2020 10:00 GMT\"", true, "", "1 jan 2030 10:00 GMT"},
    };
    StringSettingRecord& cached = ProcessClientSettingTables().strings[19];
    ASSERT_STREQ("__LockState", cached.name);
    for (const Case& c : cases) {
        cached.present = true;
        EXPECT_EQ(c.succeeds, Execute(c.line)) << c.line;
        EXPECT_EQ(c.failure, Failure()) << c.line;
        EXPECT_EQ(c.stored, key.Value("Client", "__LockState")) << c.line;
        // A written lock state is read again by the settings catalogue.
        if (c.succeeds) {
            EXPECT_FALSE(cached.present) << c.line;
        }
    }
    cached.present = false;

    context.controller = 0;
    for (const char* line :
         {"action lock indefinite \"4 jan 2020 10:00 GMT\"", "action unlock \"4 jan 2020 10:00 GMT\"",
          "action lock until \"1 jan 2031 10:00 GMT\" \"4 jan 2020 10:00 GMT\""}) {
        EXPECT_FALSE(Execute(line)) << line;
        EXPECT_EQ("Lock controller is not console", Failure()) << line;
    }
    EXPECT_EQ("1 jan 2030 10:00 GMT", key.Value("Client", "__LockState"));
}

TEST_F(RunControlTest, RestartAndLoginRequirementsAndNotifyClientInTheDebugger) {
    if (!IsRestartPending()) {
        EXPECT_TRUE(Execute("action may require restart"));
        EXPECT_EQ((std::vector<std::string>{"Command succeeded (No pending restart) action may require restart "}),
                  output.lines);
    }
    EXPECT_FALSE(Execute("notify client ForceRefresh"));
    EXPECT_EQ("Unimplemented command 'notify client'.", Failure());
}

TEST_F(RunControlTest, ExtractUnpacksAnArchiveOfTheDownloadFolderIntoIt) {
    CreateFolderWithParents(DownloadFolder(GetDataFolder()));
    WriteTestFile(DownloadAt("good.arc"), ArchiveEntry("sub\\..\\a.txt", "alpha") + "_" + std::string(1, '\0'));
    WriteTestFile(DownloadAt("cut.arc"), ArchiveEntry("b.txt", "beta").substr(0, 20));
    struct Case {
        const char* line;
        bool succeeds;
        const char* failure;
    };
    const Case cases[] = {
        {"extract good.arc", true, ""},
        {"extract missing.arc", false, "Unable to extract file.  Named file not found in __Download folder"},
        {"extract cut.arc", false, "Unable to extract archive file."},
        // No relevance is substituted: the braces are part of the name.
        {"extract {good.arc}", false, "Unable to extract file.  Named file not found in __Download folder"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.succeeds, Execute(c.line)) << c.line;
        EXPECT_EQ(c.failure, Failure()) << c.line;
    }
    EXPECT_EQ("alpha", ReadTestFile(DownloadAt("a.txt")));
    EXPECT_FALSE(TestPathExists(DownloadAt("b.txt")));

    // A name that is no file name leaves the handler: no failure of its own,
    // but a log line that says which name and why.
    struct Refused {
        const char* line;
        const char* logLine;
    };
    const Refused refused[] = {
        {"extract ..\\good.arc", "Command failed (Invalid file name '..\\good.arc': it holds a control byte or one "
                                 "of \\ / : * ? \" < > |) extract ..\\good.arc"},
        {"extract", "Command failed (Invalid file name '': it is empty) extract "},
        {"extract CON.arc", "Command failed (Invalid file name 'CON.arc': it is a device name) extract CON.arc"},
    };
    for (const Refused& c : refused) {
        context.executeExceptions.clear();
        EXPECT_FALSE(Execute(c.line)) << c.line;
        EXPECT_EQ("", Failure()) << c.line;
        EXPECT_EQ(1u, context.executeExceptions.size()) << c.line;
        ASSERT_EQ(1u, output.lines.size()) << c.line;
        EXPECT_EQ(c.logLine, output.lines[0]) << c.line;
    }
}

TEST_F(RunControlTest, ExtractRefusesADownloadFolderThatIsALink) {
    const FileLocation elsewhere = folder / "elsewhere";
    MakeTestFolder(elsewhere);
    WriteTestFile(elsewhere.Child("good.arc"), ArchiveEntry("a.txt", "alpha"));
    const FileLocation downloads = DownloadFolder(GetDataFolder());
    RemoveFolderTreeIfExists(downloads);
    if (!MakeFolderLink(downloads, elsewhere))
        GTEST_SKIP() << "no folder links here";
    EXPECT_FALSE(Execute("extract good.arc"));
    EXPECT_EQ("Unable to extract archive file. The download folder '" + downloads.ToStdString() +
                  "' is a link or junction",
              Failure());
    EXPECT_FALSE(TestPathExists(elsewhere.Child("a.txt")));
    RemoveDirectoryA(downloads.CStr());
}

TEST_F(RunControlTest, UtilityMarksTheCollectedDownloadOfThatName) {
    items.Add(Stringy("http://host/files/tool.exe"), Stringy(""), Stringy(""), Stringy(""), true);
    items.Add(Stringy("http://host/x"), Stringy(""), Stringy(""), Stringy("named.bin"), true);
    struct Case {
        const char* line;
        bool succeeds;
        size_t marked; // the item marked, or 9 for none
    };
    const Case cases[] = {
        {"utility __Download/tool.exe", true, 0},
        {"utility \"__Download\\named.bin\"", true, 1},
        {"utility __Download/x", false, 9},
        {"utility tool.exe", false, 9},
        {"utility __Downloadtool.exe", false, 9},
        {"utility __download/tool.exe", false, 9},
        {"utility", false, 9},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.succeeds, Execute(c.line)) << c.line;
        EXPECT_TRUE(output.lines.empty() || !c.succeeds) << c.line;
        EXPECT_EQ(c.succeeds ? "" : "Unable to mark download as utility.", Failure()) << c.line;
        if (c.marked != 9) {
            EXPECT_TRUE(items.At(c.marked).utilityCommandMark) << c.line;
        }
    }
    EXPECT_FALSE(items.At(0).utility);
}

TEST_F(RunControlTest, CreateFileWritesTheBodyUpToTheDelimiter) {
    struct Case {
        const char* script;
        const char* file;
        const char* rest;
        uint16_t lines;
    };
    const Case cases[] = {
        {"createfile until END\none\n  two {1+1}\nEND\ndelete x", "one\r\n  two 2\r\n", "delete x", 3},
        {"createfile until END\r\none\r\ntwo\r\naEND tail\r\nnext", "one\r\ntwo\r\na", "next", 3},
        {"createfile until \"q q\"\nx\"q q\"", "x", "", 1},
        {"createfile until E\nE", "", "", 1},
    };
    for (const Case& c : cases) {
        linesConsumed = 0;
        EXPECT_TRUE(Execute(c.script)) << c.script;
        EXPECT_EQ(c.file, ReadTestFile(GetDataFolder().Child("__createfile"))) << c.script;
        EXPECT_EQ(c.rest, Rest()) << c.script;
        EXPECT_EQ(c.lines, linesConsumed) << c.script;
    }
}

TEST_F(RunControlTest, CreateFileFailures) {
    struct Case {
        const char* script;
        const char* failure;
        const char* rest;
    };
    const Case cases[] = {
        {"createfile until\nEND", "Missing delimiter in command", "END"},
        {"createfile until END\nno end here", "Missing delimiter in script", "no end here"},
        {"createfile until END\nok\nbad {1 +\nmore\nEND\nnext", "Substitution failed while writing file",
         "more\nEND\nnext"},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(Execute(c.script)) << c.script;
        EXPECT_EQ(c.failure, Failure()) << c.script;
        EXPECT_EQ(c.rest, Rest()) << c.script;
    }
    EXPECT_EQ("ok\r\n", ReadTestFile(GetDataFolder().Child("__createfile")));
}

TEST_F(RunControlTest, Wow64RedirectionAndLaunchPreferenceSwitches) {
    EXPECT_TRUE(Execute("action uses wow64 redirection {\"FA\" & \"LSE\"}"));
    EXPECT_TRUE(command.DisablesWow64Redirection());
    EXPECT_EQ(
        (std::vector<std::string>{"Wow64 redirection disabled. action uses wow64 redirection {\"FA\" & \"LSE\"}"}),
        output.lines);
    EXPECT_TRUE(Execute("action uses wow64 redirection  TRUE "));
    EXPECT_FALSE(command.DisablesWow64Redirection());
    EXPECT_EQ("Wow64 redirection enabled. action uses wow64 redirection  TRUE ", output.lines.at(0));

    command.Reset();
    EXPECT_FALSE(Execute("action uses wow64 redirection yes"));
    EXPECT_EQ("", Failure());
    EXPECT_EQ("Command parameter must evaluate to 'true' or 'false'. action uses wow64 redirection yes",
              output.lines.at(0));
    EXPECT_FALSE(command.DisablesWow64Redirection());

    EXPECT_TRUE(Execute("action launch preference low-priority {ignored}"));
    EXPECT_TRUE(command.LaunchesLowPriority());
    EXPECT_EQ("Command succeeded action launch preference low-priority {ignored}", output.lines.at(0));
    EXPECT_TRUE(Execute("action launch preference normal-priority"));
    EXPECT_FALSE(command.LaunchesLowPriority());
}
