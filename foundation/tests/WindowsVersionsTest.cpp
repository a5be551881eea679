#include "foundation/WindowsVersions.h"

#include "foundation/Windows.h"
#include "foundation/tests/FixturePrograms.h"

#include <gtest/gtest.h>

#include <cstring>

TEST(WindowsVersions, KeyIsTheDecimalPacking) {
    EXPECT_EQ(2000500010002ull * 10000, WindowsVersionKey(2, 5, 1, 2, 0));
    EXPECT_EQ(WindowsVersionKey(2, 5, 1, 2, 0) + 7, WindowsVersionKey(2, 5, 1, 2, 7));
}

TEST(WindowsVersions, TableHoldsTheKnownRowsThenSpares) {
    const KnownWindowsVersionTable& table = KnownWindowsVersions();
    ASSERT_EQ(26u, table.count);
    EXPECT_STREQ("Win31", table.rows[0].name);
    EXPECT_STREQ("WinXP", table.rows[11].name);
    EXPECT_STREQ("Win2008", table.rows[18].name);
    EXPECT_STREQ("WinVista", table.rows[19].name);
    EXPECT_STREQ("Windows7", table.rows[24].name);
    EXPECT_STREQ("Unknown", table.rows[25].name);
    EXPECT_EQ(0xFFFFFFFFu, table.rows[25].major);
    EXPECT_STREQ("???", table.rows[26].name);
    EXPECT_EQ(0xFFFFFFFFu, table.rows[99].platform);
    for (unsigned i = 1; i < 25; ++i)
        EXPECT_LE(table.rows[i - 1].key, table.rows[i].key) << i;
}

TEST(WindowsVersions, DescribeNamesAfterTheFirstRowWithTheKey) {
    struct Case {
        uint32_t platform, major, minor;
        const char* servicePack;
        const char* name;
        uint32_t servicePackNumber;
    } cases[] = {
        {2, 5, 1, "Service Pack 2", "WinXP_SP2", 2},
        {2, 5, 1, "service pack 3", "WinXP_SP3", 3},
        {2, 5, 1, "", "WinXP", 0},
        {2, 5, 1, "Service Pack", "WinXP", 0},
        {2, 6, 0, "", "Win2008", 0}, // Vista without a service pack shares its key
        {2, 6, 0, "Service Pack 1", "WinVista_SP1", 1},
        {2, 6, 1, "", "Windows7", 0},
        {2, 6, 2, "", "???", 0},
        {1, 4, 10, "", "Win98", 0},
    };
    for (const Case& c : cases) {
        WindowsVersionRecord record = DescribeWindowsVersion(c.platform, c.major, c.minor, c.servicePack);
        EXPECT_STREQ(c.name, record.name) << c.major << "." << c.minor << " " << c.servicePack;
        EXPECT_EQ(c.servicePackNumber, record.servicePack);
        EXPECT_EQ(WindowsVersionKey(c.platform, c.major, c.minor, c.servicePackNumber, 0), record.key);
    }
}

TEST(WindowsVersions, CurrentSystemIsVistaOrLaterUnderWine) {
    const WindowsVersionRecord& current = KnownWindowsVersions().current;
    OSVERSIONINFOA info = {};
    info.dwOSVersionInfoSize = sizeof info;
    ASSERT_TRUE(GetVersionExA(&info));
    EXPECT_EQ(info.dwMajorVersion, current.major);
    EXPECT_EQ(info.dwMinorVersion, current.minor);
    EXPECT_TRUE(IsWindowsXPOrLater());
    EXPECT_TRUE(IsWindowsVistaOrLater());
}

// The probe runs with the Windows version that the test prefix gives it.
class WindowsVersionProbe : public ::testing::Test {
protected:
    const char* key = "Software\\Wine\\AppDefaults\\WindowsVersionProbe.exe";
    void SetVersion(const char* version) {
        HKEY opened = nullptr;
        ASSERT_EQ(ERROR_SUCCESS,
                  RegCreateKeyExA(HKEY_CURRENT_USER, key, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &opened, nullptr));
        RegSetValueExA(opened, "Version", 0, REG_SZ, reinterpret_cast<const BYTE*>(version),
                       static_cast<DWORD>(std::strlen(version) + 1));
        RegCloseKey(opened);
    }
    void TearDown() override { RegDeleteTreeA(HKEY_CURRENT_USER, key); }
};

TEST_F(WindowsVersionProbe, NamesTheSystemThePrefixReports) {
    struct Case {
        const char* version;
        const char* output;
    } cases[] = {
        {"winxp", "WinXP_SP3 1 0"},
        {"win2k", "Win2000_SP4 0 0"},
        {"vista", "WinVista_SP2 1 1"},
        {"win8", "??? 1 1"}, // 6.2 is newer than every row
    };
    for (const Case& c : cases) {
        SetVersion(c.version);
        std::string output;
        EXPECT_EQ(0, RunFixture("WindowsVersionProbe.exe", "", output)) << c.version;
        EXPECT_EQ(c.output, output) << c.version;
    }
}
