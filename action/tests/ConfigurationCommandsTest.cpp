#include "action/ActionShellCommand.h"

#include "ActionTestSupport.h"
#include "TestSettingsKey.h"
#include "enginehost/ClientStorage.h"
#include "enginehost/tests/EngineTesting.h"
#include "foundation/FileOperations.h"
#include "foundation/Windows.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// A client's context whose module, site and notification answers the test
// sets, recording what it was asked.
class ClientContext : public DebuggerEvaluationContext {
public:
    using DebuggerEvaluationContext::DebuggerEvaluationContext;
    bool IsModuleCompatible(const FileLocation& module, Stringy& name, const Stringy&) override {
        asked.push_back("compatible " + std::string(module.Name().CStr()));
        name = Stringy(module.Name().CStr());
        return std::string(module.Name().CStr()) != incompatible;
    }
    bool PrepareModuleCommit() override { return prepares; }
    bool ReloadInspectors(const Stringy& version) override {
        asked.push_back("reload " + std::string(version.CStr()));
        return reloads;
    }
    void InspectorsReloaded() override { asked.push_back("reloaded"); }
    bool SiteExists(const Stringy& tag, int32_t) override { return std::string(tag.CStr()) == "tag"; }
    void NotifySettingsChanged() override { asked.push_back("settings changed"); }
    void NotifyCustomSitesChanged() override { asked.push_back("custom sites changed"); }
    void NotifySitesChanged() override { asked.push_back("sites changed"); }

    std::string incompatible;
    bool prepares = true;
    bool reloads = true;
    std::vector<std::string> asked;
};

// A command object over a recording log and a client context, with the data
// folder, the library folder and the settings store in the test's own folder
// and key.
class ConfigurationCommandTest : public EngineStorageTest {
protected:
    void SetUp() override {
        EngineStorageTest::SetUp();
        key.Create();
        SetLibraryFolder(folder.Path().Child("lib"));
        CreateFolderWithParents(GetInspectorsFolder());
        command.SetDataFolder(GetDataFolder());
        command.SetSettingStore(key.Store());
    }
    void TearDown() override {
        key.Remove();
        EngineStorageTest::TearDown();
    }
    bool Execute(const std::string& line) {
        output.lines.clear();
        Stringy script(line.c_str(), static_cast<uint32_t>(line.size()));
        EXPECT_TRUE(command.NextCommand(script)) << line;
        return command.Execute(ExecuteArguments());
    }
    std::string Failure() { return context.HasFailure() ? context.TakeFailureText() : std::string(); }
    FileLocation Inspector(const char* name) const { return GetInspectorsFolder().Child(name); }
    FileLocation Staged(const char* name) const { return GetStageFolder().Child(name); }
    std::string AppendFileText() { return ReadTestFile(GetDataFolder().Child("__appendfile")); }

    TestSettingsKey key;
    RecordingOutput output;
    DebuggerLog log{&output};
    ClientContext context{&log};
    ActionShellCommand command{&context, 0, 0, 0, nullptr};
};

} // namespace

TEST_F(ConfigurationCommandTest, AppendFileStartsAFreshFileInEachRunAndAddsOneLinePerCommand) {
    WriteTestFile(GetDataFolder().Child("__appendfile"), "old run\r\n");
    EXPECT_TRUE(Execute("appendfile first {1+1}"));
    EXPECT_EQ((std::vector<std::string>{"Command succeeded appendfile first {1+1}",
                                        "Command succeeded (file created) appendfile first 2",
                                        "Command succeeded appendfile first 2"}),
              output.lines);
    // The line is the argument as the parser cut it, blanks included.
    EXPECT_TRUE(Execute("appendfile  second \"quoted\"  "));
    EXPECT_EQ(1u, output.lines.size());
    EXPECT_EQ("first 2\r\n second \"quoted\"  \r\n", AppendFileText());

    EXPECT_FALSE(Execute("appendfile {no such thing}"));
    EXPECT_EQ("Invalid Relevance Clause", Failure());
    EXPECT_EQ("first 2\r\n second \"quoted\"  \r\n", AppendFileText());

    command.Reset();
    EXPECT_TRUE(Execute("appendfile again"));
    EXPECT_EQ(3u, output.lines.size());
    EXPECT_EQ("again\r\n", AppendFileText());
}

TEST_F(ConfigurationCommandTest, AppendFileThatCannotRemoveTheOldFileFails) {
    MakeTestFolder(GetDataFolder().Child("__appendfile"));
    WriteTestFile(GetDataFolder().Child("__appendfile").Child("inside"), "x");
    EXPECT_FALSE(Execute("appendfile line"));
    EXPECT_EQ("Can't remove old '__appendfile'", Failure());
}

TEST_F(ConfigurationCommandTest, ModuleDeleteLeavesOneMarkerPerInstalledModule) {
    WriteTestFile(Inspector("a.dll"), "a");
    EXPECT_TRUE(Execute("module delete {\"a.dll\"} trailing"));
    EXPECT_TRUE(TestPathExists(Staged("__dela.dll")));
    EXPECT_EQ("", ReadTestFile(Staged("__dela.dll")));
    EXPECT_TRUE(TestPathExists(Inspector("a.dll")));

    for (const char* line : {"module delete a.dll", "module delete missing.dll"}) {
        EXPECT_FALSE(Execute(line)) << line;
        EXPECT_EQ("Failed writing to stage file", Failure()) << line;
    }
    EXPECT_FALSE(TestPathExists(Staged("__delmissing.dll")));
}

TEST_F(ConfigurationCommandTest, ModuleCommitDeletesMarkedModulesThenInstallsStagedOnes) {
    WriteTestFile(Inspector("old.dll"), "old");
    WriteTestFile(Inspector("new.dll"), "new version 1");
    SetTestReadOnly(Inspector("new.dll"), true);
    MakeTestFolder(GetStageFolder());
    WriteTestFile(Staged("__DELold.dll"), "");
    WriteTestFile(Staged("new.dll"), "new version 2");
    MakeTestFolder(Staged("folder"));

    EXPECT_TRUE(Execute("module commit"));
    EXPECT_EQ((std::vector<std::string>{"module commit ", "  deleted module old.dll", "  added module new.dll",
                                        "Command succeeded module commit "}),
              output.lines);
    EXPECT_EQ((std::vector<std::string>{"compatible new.dll", "reload 8.0.584.0", "reloaded"}), context.asked);
    EXPECT_FALSE(TestPathExists(Inspector("old.dll")));
    EXPECT_EQ("new version 2", ReadTestFile(Inspector("new.dll")));
    EXPECT_TRUE(TestPathExists(Staged("new.dll")));
}

TEST_F(ConfigurationCommandTest, ModuleCommitReportsEachFailedModuleAndStillReloads) {
    // A module that is a folder with content cannot be removed.
    MakeTestFolder(Inspector("stuck.dll"));
    WriteTestFile(Inspector("stuck.dll").Child("inside"), "x");
    MakeTestFolder(GetStageFolder());
    WriteTestFile(Staged("__delstuck.dll"), "");
    context.reloads = false;
    EXPECT_FALSE(Execute("module commit"));
    EXPECT_EQ((std::vector<std::string>{"module commit ", "  failed to deleted module stuck.dll",
                                        "Command failed (Inspector load failed) module commit "}),
              output.lines);
    EXPECT_EQ("reloaded", context.asked.back());
}

TEST_F(ConfigurationCommandTest, ModuleCommitStopsAtAnIncompatibleModuleBeforeTouchingAnything) {
    WriteTestFile(Inspector("old.dll"), "old");
    MakeTestFolder(GetStageFolder());
    WriteTestFile(Staged("__delold.dll"), "");
    WriteTestFile(Staged("bad.dll"), "bad");
    context.incompatible = "bad.dll";
    EXPECT_FALSE(Execute("module commit"));
    EXPECT_EQ("Incompatible module 'bad.dll'", Failure());
    EXPECT_TRUE(TestPathExists(Inspector("old.dll")));
    EXPECT_FALSE(TestPathExists(Inspector("bad.dll")));

    context.incompatible.clear();
    context.prepares = false;
    output.lines.clear();
    EXPECT_FALSE(Execute("module commit"));
    EXPECT_EQ("", Failure());
    EXPECT_TRUE(output.lines.empty());
    EXPECT_TRUE(TestPathExists(Inspector("old.dll")));
}

TEST_F(ConfigurationCommandTest, AdministrativeRightsTakeOnAndAnEffectiveDate) {
    struct Case {
        const char* line;
        bool succeeds;
        const char* failure;
        const char* stored;
    };
    const Case cases[] = {
        {"administrative rights enable", false, "Missing 'on' keyword", "<none>"},
        {"administrative rights enable On \"1 jan 2020 10:00 GMT\"", false, "Missing 'on' keyword", "<none>"},
        {"administrative rights enable on", false, "Missing effective date", "<none>"},
        {"administrative rights enable on yesterday", false, "Error writing setting to settings store", "<none>"},
        {"administrative rights enable on \"1 jan 2020 10:00 GMT\"", true, "", "enabled"},
        // An older date is refused by the store, which counts as success.
        {"administrative rights disable on \"1 jan 2019 10:00 GMT\"", true, "", "enabled"},
        {"administrative rights disable on \"1 jan 2020 10:00 GMT\"", true, "", "disabled"},
    };
    for (const Case& c : cases) {
        context.asked.clear();
        EXPECT_EQ(c.succeeds, Execute(c.line)) << c.line;
        EXPECT_EQ(c.failure, Failure()) << c.line;
        EXPECT_EQ(c.stored, key.Value("Client", "__AdministrativeRights")) << c.line;
        EXPECT_EQ(c.succeeds ? 1u : 0u, context.asked.size()) << c.line;
    }
}

TEST_F(ConfigurationCommandTest, CustomSiteSubscribeChecksEachWordInTurn) {
    struct Case {
        const char* line;
        const char* failure;
    };
    const Case cases[] = {
        {"custom site subscribe", ""},
        {"custom site subscribe tag is name on \"1 jan 2020 10:00 GMT\"", "Missing 'as' keyword"},
        {"custom site subscribe tag", "Missing 'as' keyword"},
        {"custom site subscribe other as name on \"1 jan 2020 10:00 GMT\"", "Invalid sitetag"},
        {"custom site subscribe tag as", "Missing sitename"},
        {"custom site subscribe tag as \"\" on x", "Missing sitename"},
        {"custom site subscribe tag as name at \"1 jan 2020 10:00 GMT\"", "Missing 'on' keyword"},
        {"custom site subscribe tag as name on", "Missing effective date"},
        {"custom site subscribe tag as name on never", "Error writing custom site designator to registry"},
        {"custom site unsubscribe", ""},
        {"custom site unsubscribe other on \"1 jan 2020 10:00 GMT\"", "Invalid sitetag"},
        {"custom site unsubscribe tag \"1 jan 2020 10:00 GMT\"", "Missing 'on' keyword"},
        {"custom site unsubscribe tag on", "Missing effective date"},
        {"custom site unsubscribe tag on never", "Error writing custom site setting to registry"},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(Execute(c.line)) << c.line;
        EXPECT_EQ(c.failure, Failure()) << c.line;
    }
    EXPECT_TRUE(context.asked.empty());
    EXPECT_FALSE(key.HasDate("CustomSites", "tag"));
}

TEST_F(ConfigurationCommandTest, CustomSitesAreWrittenDecodedAndRemovedByDate) {
    EXPECT_TRUE(Execute("custom site subscribe tag as My%20Site on \"2 jan 2020 10:00 GMT\""));
    EXPECT_EQ("My Site", key.Value("CustomSites", "tag"));
    EXPECT_EQ((std::vector<std::string>{"custom sites changed", "sites changed"}), context.asked);

    // Older than the stored date: nothing changes, and the command succeeds.
    EXPECT_TRUE(Execute("custom site unsubscribe tag on \"1 jan 2020 10:00 GMT\""));
    EXPECT_EQ("My Site", key.Value("CustomSites", "tag"));

    EXPECT_TRUE(Execute("custom site unsubscribe tag on \"3 jan 2020 10:00 GMT\""));
    EXPECT_EQ("<none>", key.Value("CustomSites", "tag"));
    EXPECT_TRUE(key.HasDate("CustomSites", "tag"));
    EXPECT_TRUE(Execute("custom site subscribe tag as Again on \"2 jan 2020 10:00 GMT\""));
    EXPECT_EQ("<none>", key.Value("CustomSites", "tag"));
    EXPECT_EQ("Command succeeded custom site subscribe tag as Again on \"2 jan 2020 10:00 GMT\"", output.lines[0]);
}

// The commands the debugger's own context refuses or cannot do.
class DebuggerConfigurationTest : public EngineStorageTest {
protected:
    RecordingOutput output;
    DebuggerLog log{&output};
    DebuggerEvaluationContext context{&log};
    ActionShellCommand command{&context, 0, 0, 0, nullptr};
};

TEST_F(DebuggerConfigurationTest, AnswersTheHostCommandsWithTheirFailures) {
    struct Case {
        const char* line;
        bool succeeds;
        const char* failure;
    };
    const Case cases[] = {
        {"subscribe http://x", false, "Unimplemented command 'subscribe'."},
        {"unsubscribe", false, "Unimplemented command 'unsubscribe'."},
        {"module add a.dll", false, "Unimplemented command 'module add'"},
        {"setting \"a\"=\"b\" on \"1 jan 2020 10:00 GMT\" for client", false, "Unimplemented command 'setting'."},
        {"setting delete \"a\" on \"1 jan 2020 10:00 GMT\" for client", false,
         "Unimplemented command 'setting delete'."},
        {"administrator add me", false, "Unimplemented command 'administrator add'"},
        {"administrator delete me", false, "Unimplemented command 'administrator delete'"},
        {"site force evaluation", false, "Site not found"},
        {"custom site subscribe tag as name on \"1 jan 2020 10:00 GMT\"", false, "Invalid sitetag"},
        {"custom site unsubscribe tag on \"1 jan 2020 10:00 GMT\"", false, "Invalid sitetag"},
        {"module commit", false, ""},
        {"action parameter query", true, ""},
        {"action parameter query \"x\" with description \"y\"", true, ""},
        {"parameter \"name\"=\"{1+2}\"", true, ""},
    };
    for (const Case& c : cases) {
        output.lines.clear();
        Stringy script(c.line);
        ASSERT_TRUE(command.NextCommand(script)) << c.line;
        EXPECT_EQ(c.succeeds, command.Execute(ExecuteArguments())) << c.line;
        EXPECT_EQ(c.failure, context.HasFailure() ? context.TakeFailureText() : std::string()) << c.line;
    }
    ConstData value;
    ASSERT_TRUE(context.Parameters()->Find(ConstData("name"), value));
    EXPECT_EQ("3", std::string(value.begin, value.end));
}
