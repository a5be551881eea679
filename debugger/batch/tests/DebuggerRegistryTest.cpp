// The registry commands through the staged program's "/a" mode from a folder
// of its own, imported by the system's registry editor: the log says what the
// registry holds afterwards, for every notation the editor takes, and a
// notation it would not take is refused with the reason before it runs.
#include "enginehost/tests/ProgramFolder.h"
#include "foundation/Windows.h"
#include "foundation/tests/TestRegistryKey.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string Replaced(std::string text, const std::string& from, const std::string& to) {
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

// The commands work on the sub-key "K" of the test's own key.
class DebuggerRegistry : public TestRegistryKey {
protected:
    void SetUp() override {
        TestRegistryKey::SetUp();
        program.MakeFolder("work");
    }
    std::string Key() const { return "HKEY_CURRENT_USER\\" + Sub("K"); }
    bool Value(const char* name, DWORD& type, std::string& data) { return GetRaw("K", name, type, data); }
    // The log's output block of a one-command script, KEY standing for the
    // key's full name.
    std::string Run(const std::string& command) {
        program.Write("work\\script.txt", Replaced(command, "KEY", Key()) + "\r\n");
        ProgramOutcome outcome = program.Run({"/a", "script.txt", "log.txt"}, "work");
        EXPECT_EQ(0, outcome.exitCode) << outcome.standardError;
        const std::string log = program.Read("work\\log.txt");
        const size_t begin = log.find("--- Output ---\r\n");
        const size_t end = log.find("--- Result ---\r\n");
        if (begin == std::string::npos || end == std::string::npos)
            return log;
        return Replaced(log.substr(begin + 16, end - begin - 16), Key(), "KEY");
    }

    ProgramFolder program{"SarnicDebugger.exe"};
};

TEST_F(DebuggerRegistry, EveryNotationTheEditorTakesIsReportedAsTheRegistryHoldsIt) {
    enum Expect { Holds, Gone, KeyGone };
    struct Case {
        const char* command;
        Expect expect;
        const char* name;
        DWORD type;
        std::string bytes;
    };
    const Case cases[] = {
        {"regset \"[KEY]\" \"Old\"=\"kept\"", Holds, "Old", REG_SZ, std::string("kept\0", 5)},
        {"regset \"[KEY]\" \"Q\"=hex(b):2a,00,00,00,00,00,00,00", Holds, "Q", REG_QWORD,
         std::string("*\0\0\0\0\0\0\0", 8)},
        {"regset \"[KEY]\" \"M\"=hex(7):61,00,62,00,00", Holds, "M", REG_MULTI_SZ, std::string("a\0b\0\0", 5)},
        {"regset \"[KEY] written after the key\" \"A\"=dword:2a", Holds, "A", REG_DWORD, std::string("*\0\0\0", 4)},
        {"regset \"[KEY]\" \"Old\"=-", Gone, "Old", 0, ""},
        {"regset \"[-KEY]\" \"A\"=dword:1", KeyGone, "A", 0, ""},
    };
    for (const Case& c : cases) {
        const std::string output = Run(c.command);
        EXPECT_EQ("Command succeeded " + std::string(c.command) + "\r\n", output) << c.command;
        DWORD type = 0;
        std::string bytes;
        const bool held = Value(c.name, type, bytes);
        EXPECT_EQ(c.expect == Holds, held) << c.command;
        if (held && c.expect == Holds) {
            EXPECT_EQ(c.type, type) << c.command;
            EXPECT_EQ(c.bytes, bytes) << c.command;
        }
        if (c.expect == KeyGone) {
            HKEY key = nullptr;
            EXPECT_NE(ERROR_SUCCESS, RegOpenKeyExA(HKEY_CURRENT_USER, Sub("K").c_str(), 0, KEY_READ, &key))
                << c.command;
        }
    }
}

TEST_F(DebuggerRegistry, ANotationTheEditorWouldNotTakeIsRefusedWithTheReason) {
    ASSERT_EQ("Command succeeded regset \"[KEY]\" \"Kept\"=\"old\"\r\n", Run("regset \"[KEY]\" \"Kept\"=\"old\""));
    struct Case {
        const char* command;
        const char* why;
    };
    const Case cases[] = {
        {"regset \"[KEY]\" \"Kept\"=DWORD:1", "the value is neither \"-\", a quoted text, dword:, hex: nor hex(N):"},
        {"regset \"[HKCU\\Software]\" \"Kept\"=\"new\"",
         "the root key \"HKCU\" is not one of the full root names the registry editor knows"},
        {"regset \"[KEY]\" \"Kept\"=hex:01,,02",
         "hexadecimal bytes must be one or two digits each, separated by commas"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ("Command failed (Registry key or data is not in the import notation: " + std::string(c.why) + ") " +
                      c.command + "\r\n",
                  Run(c.command))
            << c.command;
    }
    DWORD type = 0;
    std::string bytes;
    ASSERT_TRUE(Value("Kept", type, bytes));
    EXPECT_EQ(std::string("old\0", 4), bytes);
}

} // namespace
