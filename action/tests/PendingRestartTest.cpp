#include "action/PendingRestart.h"

#include "enginehost/ClientStorage.h"
#include "foundation/Windows.h"
#include "foundation/tests/TestFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

void DeleteAtom() {
    while (ATOM atom = GlobalFindAtomA(PendingRestartAtomName))
        if (GlobalDeleteAtom(atom) != 0)
            break;
}

// Clears every mark and source of a pending restart before and after each
// test: the atom outlives the test process while the prefix's server runs.
class PendingRestartTest : public ::testing::Test {
protected:
    void SetUp() override {
        Clear();
        ClearStorageLocations();
        SetStorageFolder(folder.Path());
    }
    void TearDown() override {
        Clear();
        ClearStorageLocations();
    }
    static void Clear() {
        DeleteAtom();
        HKEY key = nullptr;
        if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, PendingFileRenameOperationsKey, 0, KEY_SET_VALUE, &key) ==
            ERROR_SUCCESS) {
            RegDeleteValueA(key, "PendingFileRenameOperations");
            RegCloseKey(key);
        }
        RegDeleteKeyA(HKEY_LOCAL_MACHINE, PendingRestartExclusionsKey);
        RegDeleteKeyA(HKEY_LOCAL_MACHINE, PendingRestartMarkKey);
    }
    static void SetRenames(const std::string& multiString) {
        HKEY key = nullptr;
        ASSERT_EQ(ERROR_SUCCESS, RegCreateKeyExA(HKEY_LOCAL_MACHINE, PendingFileRenameOperationsKey, 0, nullptr, 0,
                                                 KEY_SET_VALUE, nullptr, &key, nullptr));
        RegSetValueExA(key, "PendingFileRenameOperations", 0, REG_MULTI_SZ,
                       reinterpret_cast<const BYTE*>(multiString.data()), static_cast<DWORD>(multiString.size()));
        RegCloseKey(key);
    }
    static void SetExclusions(const char* text) {
        HKEY key = nullptr;
        ASSERT_EQ(ERROR_SUCCESS, RegCreateKeyExA(HKEY_LOCAL_MACHINE, PendingRestartExclusionsKey, 0, nullptr, 0,
                                                 KEY_SET_VALUE, nullptr, &key, nullptr));
        RegSetValueExA(key, "value", 0, REG_SZ, reinterpret_cast<const BYTE*>(text), DWORD(strlen(text) + 1));
        RegCloseKey(key);
    }
    static bool MarkKeyExists() {
        HKEY key = nullptr;
        if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, PendingRestartMarkKey, 0, KEY_READ, &key) != ERROR_SUCCESS)
            return false;
        RegCloseKey(key);
        return true;
    }
    FileLocation ListFile() const { return GetGlobalDataFolder().Child("__PendingRestartList"); }

    TestFolder folder;
};

} // namespace

TEST(PendingRestartExclusions, SplitsTheSettingAtSemicolonsThatEndAnItem) {
    struct Case {
        const char* setting;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"", {"hpqwmi.events"}},
        {"a;b", {"hpqwmi.events", "a"}},
        {"a;b;", {"hpqwmi.events", "a", "b"}},
        {"a;;b;", {"hpqwmi.events", "a", ";b"}},
        {";a;", {"hpqwmi.events", ";a"}},
        {"no end", {"hpqwmi.events"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, PendingRestartExclusions(c.setting)) << c.setting;
}

TEST(IsRenameExcluded, ExcludesEmptyEntriesAndEntriesHoldingAnExclusion) {
    const std::vector<std::string> exclusions{"hpqwmi.events", "Temp\\x"};
    struct Case {
        std::string entry;
        bool excluded;
    };
    const Case cases[] = {
        {"", true},
        {std::string(1, '\0'), true},
        {std::string("\0a", 2), false},
        {"\\??\\C:\\w\\hpqwmi.events.tmp", true},
        {"\\??\\C:\\w\\HPQWMI.events", false},
        {"C:\\Temp\\x1", true},
        {"C:\\temp\\x1", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.excluded, IsRenameExcluded(c.entry, exclusions)) << c.entry;
}

TEST_F(PendingRestartTest, RenamesNotExcludedMeanARestartIsPending) {
    struct Case {
        std::string renames; // REG_MULTI_SZ bytes; empty for no value
        const char* exclusions;
        bool pending;
    };
    const Case cases[] = {
        {"", "", false},
        {std::string("\\??\\C:\\a\\hpqwmi.events\0\\??\\C:\\b\\hpqwmi.events\0\0", 46), "", false},
        {std::string("\\??\\C:\\old\0\0\0", 13), "", true},
        {std::string("\\??\\C:\\keep\\a\0\\??\\C:\\keep\\b\0\0", 30), "keep;", false},
        {std::string("\\??\\C:\\keep\\a\0\\??\\C:\\other\\b\0\0", 31), "keep;other", true},
        {std::string("\\??\\C:\\keep\\a\0\\??\\C:\\other\\b\0\0", 31), "keep;other;", false},
        {std::string("\\??\\C:\\keep\\a\0\\??\\C:\\other\\b\0\0", 31), "keep;;other;", true},
    };
    for (const Case& c : cases) {
        Clear();
        if (!c.renames.empty())
            SetRenames(c.renames);
        if (*c.exclusions)
            SetExclusions(c.exclusions);
        EXPECT_EQ(c.pending, CheckRestartPending()) << c.exclusions;
    }
}

TEST_F(PendingRestartTest, AMarkIsPendingWithoutLookingAtRenames) {
    PendingRestartState state;
    EXPECT_FALSE(state.IsRestartPending());
    state.MarkRestartPending();
    EXPECT_NE(0, GlobalFindAtomA(PendingRestartAtomName));
    EXPECT_TRUE(MarkKeyExists());
    SetRenames(std::string("\\??\\C:\\a\\hpqwmi.events\0\0", 24));
    EXPECT_TRUE(state.IsRestartPending());
    EXPECT_TRUE(PendingRestartState().IsRestartPending());
}

TEST_F(PendingRestartTest, TheFirstLoadWithNothingPendingRemovesTheListAndTheMark) {
    WriteTestFile(ListFile(), "<List><Name>a</Name></List>");
    HKEY mark = nullptr;
    ASSERT_EQ(ERROR_SUCCESS, RegCreateKeyA(HKEY_LOCAL_MACHINE, PendingRestartMarkKey, &mark));
    RegCloseKey(mark);
    PendingRestartState state;
    EXPECT_FALSE(state.IsRestartPending());
    EXPECT_FALSE(TestPathExists(ListFile()));
    EXPECT_FALSE(MarkKeyExists());
    EXPECT_TRUE(state.Names().empty());
}

TEST_F(PendingRestartTest, TheFirstLoadWithARestartPendingReadsTheNames) {
    WriteTestFile(ListFile(), "<List><Name>first</Name><Other>x</Other><Name>caf\xC3\xA9</Name><name>no</name></List>");
    GlobalAddAtomA(PendingRestartAtomName);
    PendingRestartState state;
    EXPECT_TRUE(state.IsRestartPending());
    EXPECT_EQ((std::vector<std::string>{"first", "caf\xC3\xA9"}), state.Names());
    EXPECT_TRUE(TestPathExists(ListFile()));

    DeleteAtom();
    WriteTestFile(ListFile(), "<List><Name>later</Name></List>");
    EXPECT_FALSE(state.IsRestartPending());
    EXPECT_EQ(2u, state.Names().size()) << "the state is loaded once";
    EXPECT_TRUE(TestPathExists(ListFile()));
}

TEST_F(PendingRestartTest, AnUnreadableListLeavesNoNames) {
    WriteTestFile(ListFile(), "not xml");
    GlobalAddAtomA(PendingRestartAtomName);
    PendingRestartState state;
    EXPECT_TRUE(state.IsRestartPending());
    EXPECT_TRUE(state.Names().empty());
}
