#include "WorkerCommandTest.h"
#include "enginehost/ClientStorage.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Registry commands against a key of the test's own under HKEY_CURRENT_USER,
// imported by the system's registry editor.
class RegistryCommandTest : public WorkerCommandTest {
protected:
    void SetUp() override {
        WorkerCommandTest::SetUp();
        const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
        keyPath = "Software\\KorvaneTests\\" + std::to_string(GetCurrentProcessId()) + "\\" + info->name();
        RegDeleteTreeA(HKEY_CURRENT_USER, keyPath.c_str());
    }
    void TearDown() override {
        RegDeleteTreeA(HKEY_CURRENT_USER, keyPath.c_str());
        RegDeleteKeyA(HKEY_CURRENT_USER, ("Software\\KorvaneTests\\" + std::to_string(GetCurrentProcessId())).c_str());
        WorkerCommandTest::TearDown();
    }
    // The key token of the test key's sub-key, quoted since it holds a blank;
    // the log shows the command's text with its quotes.
    std::string Key() const { return "\"[HKEY_CURRENT_USER\\" + keyPath + "\\Sub Key]\""; }
    // The value's type and bytes; false when it is missing.
    bool Value(const char* name, DWORD& type, std::string& data) {
        HKEY key = nullptr;
        if (RegOpenKeyExA(HKEY_CURRENT_USER, (keyPath + "\\Sub Key").c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS)
            return false;
        DWORD size = 0;
        LONG code = RegQueryValueExA(key, name, nullptr, &type, nullptr, &size);
        if (code == ERROR_SUCCESS) {
            data.assign(size, '\0');
            code = RegQueryValueExA(key, name, nullptr, &type, reinterpret_cast<BYTE*>(&data[0]), &size);
            data.resize(size);
        }
        RegCloseKey(key);
        return code == ERROR_SUCCESS;
    }
    bool ImportFileExists() const { return TestPathExists(GetGlobalDataFolder().Child("regset.reg")); }

    std::string keyPath;
};

} // namespace

TEST_F(RegistryCommandTest, WritesEachNotationAndRemovesItsImportFile) {
    struct Case {
        const char* keyword;
        const char* data;
        const char* name;
        DWORD type;
        std::string bytes;
    };
    const Case cases[] = {
        {"regset", "\"Text Value\"=\"two words\"", "Text Value", REG_SZ, std::string("two words\0", 10)},
        {"regset", "\"Number\"=dword:0000002a", "Number", REG_DWORD, std::string("*\0\0\0", 4)},
        {"regset64", "\"Bytes\"=hex:01,02,ff", "Bytes", REG_BINARY, "\x01\x02\xff"},
        {"regset", "@=\"default\"", "", REG_SZ, std::string("default\0", 8)},
        {"regset", "\"Text Value\"=\"replaced\"", "Text Value", REG_SZ, std::string("replaced\0", 9)},
    };
    for (const Case& c : cases) {
        const std::string line = std::string(c.keyword) + " " + Key() + " " + c.data;
        EXPECT_TRUE(Run(line)) << line << ": " << Failure();
        EXPECT_TRUE(startedWorker);
        EXPECT_EQ("Command succeeded " + std::string(c.keyword) + " " + Key() + " " + c.data, OnlyLine());
        DWORD type = 0;
        std::string bytes;
        ASSERT_TRUE(Value(c.name, type, bytes)) << line;
        EXPECT_EQ(c.type, type) << line;
        EXPECT_EQ(c.bytes, bytes) << line;
        EXPECT_FALSE(ImportFileExists()) << line;
    }
}

TEST_F(RegistryCommandTest, DeletesAValueAndCountsAMissingOneAsGone) {
    ASSERT_TRUE(Run("regset " + Key() + " \"Doomed\"=\"x\""));
    DWORD type = 0;
    std::string bytes;
    ASSERT_TRUE(Value("Doomed", type, bytes));
    for (const char* keyword : {"regdelete", "regdelete64"}) {
        const std::string line = std::string(keyword) + " " + Key() + " \"Doomed\"";
        EXPECT_TRUE(Run(line)) << Failure();
        EXPECT_EQ("Command succeeded " + std::string(keyword) + " " + Key() + " \"Doomed\"", OnlyLine());
        EXPECT_FALSE(Value("Doomed", type, bytes));
        EXPECT_FALSE(ImportFileExists());
    }
}

TEST_F(RegistryCommandTest, ANotationTheEditorWouldNotImportIsRefusedBeforeItRuns) {
    ASSERT_TRUE(Run("regset " + Key() + " \"Kept\"=\"old\""));
    struct Case {
        std::string line;
        const char* why;
    };
    const Case cases[] = {
        // Notations the editor rejects, over a value that already exists.
        {"regset " + Key() + " \"Kept\"=dword:xyz", "dword: needs one to eight hexadecimal digits"},
        {"regset " + Key() + " \"Kept\"=\"unclosed", "a quoted text has no closing quote"},
        {"regset " + Key() + " Kept=\"new\"", "the value name is neither \"@\" nor quoted"},
        // A root the editor does not know, and a short name it does not take.
        {"regset \"[HKEY_NOWHERE\\" + keyPath + "]\" \"Kept\"=\"new\"",
         "the root key \"HKEY_NOWHERE\" is not one of the full root names the registry editor knows"},
        {"regset \"[HKCU\\" + keyPath + "\\Sub Key]\" \"Kept\"=\"new\"",
         "the root key \"HKCU\" is not one of the full root names the registry editor knows"},
        {"regset \"HKEY_CURRENT_USER\\" + keyPath + "\\Sub Key\" \"Kept\"=\"new\"",
         "the key is not in square brackets"},
        {"regdelete " + Key() + " \"Kept\"=\"old\"", "text follows the quoted value"},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(Run(c.line)) << c.line;
        EXPECT_FALSE(startedWorker) << c.line;
        EXPECT_EQ("Registry key or data is not in the import notation: " + std::string(c.why), Failure()) << c.line;
        EXPECT_FALSE(ImportFileExists()) << c.line;
    }
    DWORD type = 0;
    std::string bytes;
    ASSERT_TRUE(Value("Kept", type, bytes));
    EXPECT_EQ(std::string("old\0", 4), bytes);
}

TEST_F(RegistryCommandTest, AnImportThatDidNotTakeEffectSaysWhatIsMissing) {
    // A key name longer than the registry allows: the editor runs and
    // writes nothing.
    const std::string longKey = "HKEY_CURRENT_USER\\" + keyPath + "\\" + std::string(300, 'k');
    const std::string line = "regset \"[" + longKey + "]\" \"Name\"=\"v\"";
    EXPECT_FALSE(Run(line));
    EXPECT_TRUE(startedWorker);
    EXPECT_EQ("regedit process failed: the value \"Name\" of the key \"" + longKey +
                  "\" does not hold what the import was to write",
              Failure());
    EXPECT_FALSE(ImportFileExists());
}

// Through the system's registry editor: every notation it takes leaves what
// the command reports, and the command's outcome is what the registry holds.
TEST_F(RegistryCommandTest, TheOutcomeMatchesTheRegistryForEveryNotationTheEditorTakes) {
    const std::string subKey = "[HKEY_CURRENT_USER\\" + keyPath + "\\Sub Key";
    enum Expect { Holds, Gone, KeyGone };
    struct Case {
        std::string line;
        Expect expect;
        const char* name;
        DWORD type;
        std::string bytes;
    };
    const Case cases[] = {
        {"regset " + Key() + " \"Q\"=hex(b):01,02,03,04,05,06,07,08", Holds, "Q", REG_QWORD,
         "\x01\x02\x03\x04\x05\x06\x07\x08"},
        {"regset " + Key() + " \"M\"=hex(7):61,00,62,00,00", Holds, "M", REG_MULTI_SZ, std::string("a\0b\0\0", 5)},
        {"regset " + Key() + " \"X\"=hex(2):25,41,25,00", Holds, "X", REG_EXPAND_SZ, std::string("%A%\0", 4)},
        {"regset " + Key() + " \"T\"=hex(100):01,02", Holds, "T", 0x100, "\x01\x02"},
        {"regset " + Key() + " \"N\"=hex():ff", Holds, "N", REG_NONE, "\xff"},
        {"regset " + Key() + " \"B\"=hex:1,2,", Holds, "B", REG_BINARY, "\x01\x02"},
        {"regset " + Key() + " \"S\"=\"a \\\"b\\\" \\\\c\";note", Holds, "S", REG_SZ, std::string("a \"b\" \\c\0", 9)},
        {"regset \"" + subKey + "] after the key\" \"A\"=dword:7", Holds, "A", REG_DWORD, std::string("\7\0\0\0", 4)},
        {"regset \"" + subKey + "\\]\" \"C\"=\"slash\"", Holds, "C", REG_SZ, std::string("slash\0", 6)},
        {"regset " + Key() + " \"Q\"=-", Gone, "Q", 0, ""},
        {"regset " + Key() + " \"never there\"=-", Gone, "never there", 0, ""},
        {"regset \"[-HKEY_CURRENT_USER\\" + keyPath + "\\Sub Key]\" \"M\"=\"ignored\"", KeyGone, "M", 0, ""},
        {"regdelete \"[-HKEY_CURRENT_USER\\" + keyPath + "\\Sub Key]\" \"M\"", KeyGone, "M", 0, ""},
    };
    for (const Case& c : cases) {
        const bool succeeded = Run(c.line);
        EXPECT_TRUE(succeeded) << c.line << ": " << Failure();
        EXPECT_TRUE(startedWorker) << c.line;
        DWORD type = 0;
        std::string bytes;
        const bool held = Value(c.name, type, bytes);
        EXPECT_EQ(c.expect == Holds, held) << c.line;
        if (c.expect == Holds && held) {
            EXPECT_EQ(c.type, type) << c.line;
            EXPECT_EQ(c.bytes, bytes) << c.line;
        }
        if (c.expect == KeyGone) {
            EXPECT_FALSE(RegistryKeyExists(HKEY_CURRENT_USER, (keyPath + "\\Sub Key").c_str(), KEY_READ)) << c.line;
        }
        EXPECT_FALSE(ImportFileExists()) << c.line;
    }
}

TEST_F(RegistryCommandTest, RefusesMissingTokensAndLineBreaksBeforeWritingAnything) {
    struct Case {
        std::string line;
        const char* failure;
    };
    const Case cases[] = {
        {"regset " + Key(), "Missing key or data"},
        {"regdelete", "Missing key or data"},
        {"regset " + Key() + " \"Name\"={\"a%0d%0a[HKEY_CURRENT_USER\\Injected]\"}",
         "Registry key or data holds a line break or NUL"},
        {"regset " + Key() + " \"Name\"=\"{\"a%0ab\"}\"", "Registry key or data holds a line break or NUL"},
        {"regdelete {\"[HKEY_CURRENT_USER\\x]%0a\"} \"Name\"", "Registry key or data holds a line break or NUL"},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(Run(c.line)) << c.line;
        EXPECT_FALSE(startedWorker) << c.line;
        EXPECT_EQ(c.failure, Failure()) << c.line;
        EXPECT_FALSE(ImportFileExists()) << c.line;
    }
    EXPECT_FALSE(RegistryKeyExists(HKEY_CURRENT_USER, "Injected", KEY_READ));
}

TEST_F(RegistryCommandTest, AFailedSubstitutionWritesNothing) {
    EXPECT_FALSE(Run("regset " + Key() + " \"N\"=\"{no such thing}\""));
    EXPECT_FALSE(startedWorker);
    EXPECT_EQ("Invalid Relevance Clause", Failure());
    EXPECT_FALSE(ImportFileExists());
}

TEST_F(RegistryCommandTest, TheOutcomeAgreesWithTheRegistryForAShortRootName) {
    const std::string line = "regset \"[HKCU\\" + keyPath + "\\Sub Key]\" \"Short\"=\"v\"";
    const bool succeeded = Run(line);
    DWORD type = 0;
    std::string bytes;
    EXPECT_EQ(Value("Short", type, bytes), succeeded) << Failure();
}
