#include "framework/CWinApp.h"
#include "framework/Afx.h"
#include "framework/CCmdUI.h"
#include "framework/CCommandLineInfo.h"

#include "foundation/tests/TestRegistryKey.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// An application object of the test's own, whose profile lies in the test's
// registry key.
class Profile : public TestRegistryKey {
protected:
    void SetUp() override {
        TestRegistryKey::SetUp();
        application.InitializeForModule(GetModuleHandleA(nullptr));
        application.SetRegistryKey(path.substr(std::string("Software\\").size()).c_str());
    }
    CWinApp application;
};

TEST_F(Profile, ValuesLieUnderTheApplicationAndSection) {
    EXPECT_STREQ("framework_tests", application.m_pszAppName);
    EXPECT_EQ(CString(path.c_str()) + "\\framework_tests", application.GetAppRegistryKey());

    ASSERT_TRUE(application.WriteProfileInt("Colors", "Style", -5));
    ASSERT_TRUE(application.WriteProfileString("", "ScriptPath", "C:\\a b.txt"));
    EXPECT_EQ(static_cast<UINT>(-5), application.GetProfileInt("Colors", "Style", 3));
    EXPECT_STREQ("C:\\a b.txt", application.GetProfileString("", "ScriptPath"));

    DWORD type = 0;
    std::string data;
    ASSERT_TRUE(GetRaw("framework_tests\\Colors", "Style", type, data));
    EXPECT_EQ(static_cast<DWORD>(REG_DWORD), type);
    ASSERT_TRUE(GetRaw("framework_tests", "ScriptPath", type, data));
    EXPECT_EQ(static_cast<DWORD>(REG_SZ), type);
}

TEST_F(Profile, MissingOrMistypedValuesGiveTheDefault) {
    EXPECT_EQ(9u, application.GetProfileInt("Nowhere", "Value", 9));
    EXPECT_STREQ("fallback", application.GetProfileString("Nowhere", "Value", "fallback"));
    EXPECT_STREQ("", application.GetProfileString("Nowhere", "Value"));
    ASSERT_TRUE(application.WriteProfileString("S", "Text", "12"));
    EXPECT_EQ(4u, application.GetProfileInt("S", "Text", 4));
    ASSERT_TRUE(application.WriteProfileInt("S", "Number", 12));
    EXPECT_STREQ("d", application.GetProfileString("S", "Number", "d"));
}

TEST_F(Profile, NullValueDeletesTheEntryAndNullEntryTheSection) {
    ASSERT_TRUE(application.WriteProfileString("S", "A", "1"));
    ASSERT_TRUE(application.WriteProfileString("S", "B", "2"));
    EXPECT_TRUE(application.WriteProfileString("S", "A", nullptr));
    EXPECT_STREQ("gone", application.GetProfileString("S", "A", "gone"));
    EXPECT_STREQ("2", application.GetProfileString("S", "B"));
    EXPECT_TRUE(application.WriteProfileString("S", nullptr, nullptr));
    EXPECT_FALSE(KeyExists("framework_tests\\S"));
}

TEST(ProfileWithoutRegistryKey, ReadsDefaultsAndRefusesWrites) {
    CWinApp application;
    EXPECT_TRUE(application.GetAppRegistryKey().IsEmpty());
    EXPECT_FALSE(application.WriteProfileInt("S", "A", 1));
    EXPECT_FALSE(application.WriteProfileString("S", "A", "x"));
    EXPECT_EQ(5u, application.GetProfileInt("S", "A", 5));
    EXPECT_STREQ("d", application.GetProfileString("S", "A", "d"));
}

// Records every call of ParseParam.
class RecordingCommandLine : public CCommandLineInfo {
public:
    void ParseParam(const char* parameter, bool isSwitch, bool isLast) override {
        calls += std::string(isSwitch ? "/" : "") + parameter + (isLast ? "." : "") + " ";
        CCommandLineInfo::ParseParam(parameter, isSwitch, isLast);
    }
    std::string calls;
};

TEST(ParseArguments, SwitchesLoseTheirMarkAndTheLastIsMarked) {
    struct Case {
        std::vector<std::string> arguments;
        const char* calls;
        const char* fileName;
    };
    const Case cases[] = {
        {{}, "", ""},
        {{"a.qna"}, "a.qna. ", "a.qna"},
        {{"/e", "in", "out"}, "/e in out. ", "in"},
        {{"-err", "x.log", "doc", "second"}, "/err x.log doc second. ", "x.log"},
        {{"/", "-"}, "/ /. ", ""},
        {{"/help", "a", "/?"}, "/help a /?. ", "a"},
    };
    for (const Case& c : cases) {
        RecordingCommandLine info;
        ParseArguments(info, c.arguments);
        EXPECT_EQ(c.calls, info.calls);
        EXPECT_STREQ(c.fileName, info.m_strFileName);
    }
}

class FrameworkProgram : public TestRegistryKey {};

TEST_F(FrameworkProgram, EntryPointRunsTheApplicationObject) {
    char module[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, module, MAX_PATH);
    std::string program = module;
    program.erase(program.find_last_of('\\') + 1);
    program += "FrameworkAppFixture.exe";
    std::string commandLine = "\"" + program + "\" " + path.substr(std::string("Software\\").size());
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process = {};
    ASSERT_TRUE(CreateProcessA(program.c_str(), &commandLine[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                               &process));
    ASSERT_EQ(WAIT_OBJECT_0, WaitForSingleObject(process.hProcess, 60000));
    DWORD exitCode = 0;
    GetExitCodeProcess(process.hProcess, &exitCode);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    EXPECT_EQ(7u, exitCode);
    DWORD type = 0;
    std::string name;
    ASSERT_TRUE(GetRaw("FrameworkAppFixture\\Fixture", "Name", type, name));
    EXPECT_STREQ("FrameworkAppFixture", name.c_str());
}

} // namespace

// The help command reaches OnHelp through the application's command
// handling, enabled; other commands are not the application's.
TEST(ApplicationCommands, HelpRunsOnHelp) {
    class HelpfulApplication : public CWinApp {
    public:
        void OnHelp() override { ++helps; }
        int helps = 0;
    } application;
    CCmdUI probe(ID_HELP);
    probe.Enable(false);
    EXPECT_TRUE(application.OnCmdMsg(ID_HELP, &probe));
    EXPECT_TRUE(probe.IsEnabled());
    EXPECT_EQ(0, application.helps);
    EXPECT_TRUE(application.OnCmdMsg(ID_HELP, nullptr));
    EXPECT_EQ(1, application.helps);
    EXPECT_FALSE(application.OnCmdMsg(ID_HELP + 1, nullptr));
}
