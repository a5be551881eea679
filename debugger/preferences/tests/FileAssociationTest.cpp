#include "debugger/preferences/FileAssociation.h"

#include "debugger/documents/tests/FakeTabs.h"
#include "foundation/tests/TestRegistryKey.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class FileAssociation : public TestRegistryKey {
protected:
    std::string DefaultValue(const std::string& subkey) {
        char value[1024] = "";
        DWORD size = sizeof value;
        LONG result =
            RegGetValueA(HKEY_CURRENT_USER, Sub(subkey).c_str(), nullptr, RRF_RT_REG_SZ, nullptr, value, &size);
        return result == ERROR_SUCCESS ? value : "<missing>";
    }
    RegistryKey Open(REGSAM access) {
        HKEY key = nullptr;
        EXPECT_EQ(ERROR_SUCCESS, RegOpenKeyExA(HKEY_CURRENT_USER, path.c_str(), 0, access, &key));
        return RegistryKey(key);
    }

    FakePrompter prompter;
};

TEST_F(FileAssociation, WritesTheExtensionTheTypeAndItsOpenCommand) {
    RegistryKey root = Open(KEY_ALL_ACCESS);
    EXPECT_TRUE(FileAssociationMissing(root.Get()));
    for (int run = 0; run < 2; ++run) {
        RegisterFileAssociation(nullptr, prompter, root.Get());
        EXPECT_EQ("SarnicDebugger.Document", DefaultValue(".jinter"));
        EXPECT_EQ("Korvane Sarnic Debugger Document", DefaultValue("SarnicDebugger.Document"));
        EXPECT_EQ("Sarnic Debugger", DefaultValue("SarnicDebugger.Document\\shell\\open"));
        char program[MAX_PATH] = "";
        GetModuleFileNameA(nullptr, program, MAX_PATH);
        EXPECT_EQ("\"" + std::string(program) + "\" \"%1\"",
                  DefaultValue("SarnicDebugger.Document\\shell\\open\\command"));
    }
    EXPECT_FALSE(FileAssociationMissing(root.Get()));
    EXPECT_TRUE(prompter.messages.empty());
}

TEST_F(FileAssociation, ARefusedRegistryIsReportedAndStops) {
    // A volatile key takes no lasting sub-keys.
    HKEY volatileKey = nullptr;
    ASSERT_EQ(ERROR_SUCCESS, RegCreateKeyExA(HKEY_CURRENT_USER, Sub("volatile").c_str(), 0, nullptr,
                                             REG_OPTION_VOLATILE, KEY_ALL_ACCESS, nullptr, &volatileKey, nullptr));
    RegistryKey root(volatileKey);
    RegisterFileAssociation(nullptr, prompter, root.Get());
    ASSERT_EQ(1u, prompter.messages.size());
    EXPECT_EQ(0u, prompter.messages[0].text.find("Failed to set file associations:\n\n"));
    EXPECT_GT(prompter.messages[0].text.size(), std::string("Failed to set file associations:\n\n").size());
    EXPECT_EQ("Error", prompter.messages[0].caption);
    EXPECT_EQ("<missing>", DefaultValue("volatile\\SarnicDebugger.Document"));
    EXPECT_TRUE(FileAssociationMissing(root.Get()));
}

} // namespace
