// One "/a" run of the staged program through every command group that acts
// in the debugger: files and folders, the registry through the system's
// registry editor, processes and the shell, a prefetch block and a download
// from the loopback server, appendfile and createfile, parameters and
// relevance substitution, the conditionals, pause and continue, the action
// lock and administrative rights, and last a command the debugger does not
// implement, which fails the run. The log is compared byte for byte with a
// golden log (the server's port, the test's registry key and the run's total
// time left out) and the run's effects are checked afterwards.
#include "enginehost/tests/ProgramFolder.h"
#include "foundation/Windows.h"
#include "foundation/WindowsSettingStore.h"
#include "foundation/tests/TestFolder.h"
#include "foundation/tests/TestRegistryKey.h"
#include "network/WinsockState.h"
#include "network/tests/TestHttpServer.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>

namespace {

std::string Golden(const std::string& name) {
    return ReadTestFile(std::string(KVE_GOLDEN_DIR) + "/action/" + name);
}

// Every occurrence of the plain text from replaced by to.
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

// Answers every request with the same 16 bytes.
TestHttpServer::Script Answer() {
    return [](TestServerConnection& client) {
        std::string head, body;
        if (client.ReadRequest(head, body))
            client.Send("HTTP/1.0 200 OK\r\nContent-Length: 16\r\n\r\nprefetched bytes");
    };
}

// The settings that the run's lock and administrative rights commands write.
const char* const writtenSettings[] = {"__LockState", "__AdministrativeRights"};

// The value of a client setting in the machine's settings store, or "<none>".
std::string ClientSetting(const char* name) {
    const std::string path = std::string(ClientSettingsKeyPath()) + "\\Client\\" + name;
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS)
        return "<none>";
    char data[64] = {};
    DWORD size = sizeof data - 1;
    const LONG code = RegQueryValueExA(key, "value", nullptr, nullptr, reinterpret_cast<BYTE*>(data), &size);
    RegCloseKey(key);
    return code == ERROR_SUCCESS ? std::string(data) : "<none>";
}

// A registry key of the test's own for the registry commands, and none of the
// settings the run writes before or after it, so that an earlier setting
// with a later date cannot hide the run's own.
class DebuggerEveryGroup : public TestRegistryKey {
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(StartWinsock(0, 0, nullptr)); }
    static void ForgetWrittenSettings() {
        for (const char* name : writtenSettings)
            ClientSettingStore().DeleteSetting(ConstData("Client"), ConstData(name));
    }
    void SetUp() override {
        TestRegistryKey::SetUp();
        ForgetWrittenSettings();
    }
    void TearDown() override {
        ForgetWrittenSettings();
        TestRegistryKey::TearDown();
    }
    bool HasGreeting() {
        DWORD type = 0;
        std::string data;
        return GetRaw("", "Greeting", type, data);
    }
};

TEST_F(DebuggerEveryGroup, RunIsTheGoldenLogAndLeavesItsEffects) {
    TestHttpServer server(Answer());
    const std::string port = std::to_string(server.Port());
    ProgramFolder folder("SarnicDebugger.exe");
    folder.MakeFolder("work");
    const std::string script = Replaced(Replaced(Golden("every-group.txt"), "PORT", port), "TESTKEY", Sub(""));
    folder.Write("work\\script.txt", script);

    ProgramOutcome outcome = folder.Run({"/a", "script.txt", "log.txt"}, "work");

    EXPECT_EQ(0, outcome.exitCode) << outcome.standardError;
    std::string log = Replaced(Replaced(folder.Read("work\\log.txt"), ":" + port + "/", ":PORT/"), Sub(""), "TESTKEY");
    log = std::regex_replace(log, std::regex("\r\nTotal time: [0-9]+ ms\r\n"), "\r\nTotal time: N ms\r\n");
    EXPECT_EQ(Golden("every-group.log"), log);

    // The branch taken made its folder, the others none.
    EXPECT_TRUE(folder.Exists("__KVEData\\demo"));
    EXPECT_FALSE(folder.Exists("__KVEData\\elseif"));
    EXPECT_FALSE(folder.Exists("__KVEData\\else"));
    // Files and folders made, moved and removed, a folder with its contents;
    // the command after the failure never ran.
    EXPECT_FALSE(folder.Exists("__KVEData\\scratch"));
    EXPECT_FALSE(folder.Exists("__KVEData\\demo\\moved.txt"));
    EXPECT_EQ("made by hello\r\n  kept as written\r\n", folder.Read("__KVEData\\demo\\created.txt"));
    EXPECT_EQ("hello again\r\n", folder.Read("__KVEData\\demo\\appended.txt"));
    EXPECT_EQ("dos\r\n", folder.Read("__KVEData\\demo\\dos.txt"));
    // The prefetched file, checked against the script's size and SHA-1, and
    // the one fetched while the run went on.
    EXPECT_EQ("prefetched bytes", folder.Read("__KVEData\\__Download\\a.txt"));
    EXPECT_EQ("prefetched bytes", folder.Read("__KVEData\\__Download\\b.txt"));
    // The registry value written and deleted again; the lock taken and
    // released; administrative rights enabled.
    EXPECT_FALSE(HasGreeting());
    EXPECT_EQ("false", ClientSetting("__LockState"));
    EXPECT_EQ("enabled", ClientSetting("__AdministrativeRights"));
}

} // namespace
