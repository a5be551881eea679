#include "action/ClientSettingsCatalogue.h"

#include "foundation/Windows.h"
#include "foundation/tests/TestRegistryKey.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {
// The present flags of every record of the tables, in table order.
std::vector<bool> PresentFlags(const ClientSettingTables& tables) {
    std::vector<bool> flags;
    for (size_t i = 0; i < tables.numericCount; ++i)
        flags.push_back(tables.numeric[i].present);
    for (size_t i = 0; i < tables.booleanCount; ++i)
        flags.push_back(tables.booleans[i].present);
    for (size_t i = 0; i < tables.stringCount; ++i)
        flags.push_back(tables.strings[i].present);
    for (size_t i = 0; i < tables.pathCount; ++i)
        flags.push_back(tables.paths[i].present);
    return flags;
}

void SetAllPresent(ClientSettingTables& tables, bool present) {
    for (size_t i = 0; i < tables.numericCount; ++i)
        tables.numeric[i].present = present;
    for (size_t i = 0; i < tables.booleanCount; ++i)
        tables.booleans[i].present = present;
    for (size_t i = 0; i < tables.stringCount; ++i)
        tables.strings[i].present = present;
    for (size_t i = 0; i < tables.pathCount; ++i)
        tables.paths[i].present = present;
}

// A small set of tables in which "Shared" is both a numeric and a boolean
// setting.
class SmallTables {
public:
    SmallTables() { tables = {numeric, 2, booleans, 2, strings, 1, &path, 1}; }
    NumericSettingRecord numeric[2] = {{0, "First", 0, 0, -1, 0, true}, {1, "Shared", 0, 0, -1, 0, true}};
    BooleanSettingRecord booleans[2] = {{0, "Shared", false, false, true}, {1, "Flag", false, false, true}};
    StringSettingRecord strings[1] = {{0, "Text", std::string(), nullptr, "", false, true}};
    PathSettingRecord path{0, "Path", FileLocation(), FileLocation(), false, true};
    ClientSettingTables tables;
};

class ClientSettingsCatalogueTest : public TestRegistryKey {
protected:
    std::string KeyPath() const { return Sub("Settings"); }
};
} // namespace

TEST(ClientSettingTablesTest, HoldEveryRecordUnderItsIndexWithNothingPresent) {
    const ClientSettingTables& tables = ProcessClientSettingTables();
    EXPECT_EQ(83u, tables.numericCount);
    EXPECT_EQ(37u, tables.booleanCount);
    EXPECT_EQ(34u, tables.stringCount);
    EXPECT_EQ(6u, tables.pathCount);
    for (bool present : PresentFlags(tables))
        EXPECT_FALSE(present);
    EXPECT_STREQ("_KVEGather_Download_MaxDownloadJobs", tables.numeric[82].name);
    EXPECT_STREQ("_KVEGather_Download_CheckInternetFlag", tables.booleans[36].name);
    EXPECT_STREQ("_KVEGather_Download_ThrottleGroup", tables.strings[33].name);
    EXPECT_STREQ("_KVEGather_Download_UrlIndexPath", tables.paths[5].name);
    for (size_t i = 0; i < tables.pathCount; ++i) {
        EXPECT_TRUE(tables.paths[i].value.IsEmpty());
        EXPECT_TRUE(tables.paths[i].defaultValue.IsEmpty());
    }
}

TEST(ClientSettingTablesTest, NumericBoundsAndDefaults) {
    struct Case {
        int id;
        const char* name;
        int32_t minimum, maximum, defaultValue;
    };
    const Case cases[] = {
        {0, "_KVEClient_ActionManager_HistoryKeepDays", 0, -1, 365},
        {3, "_KVEClient_Resource_TrackingCount", 1, 5000, 100},
        {6, "_KVEClient_EMsg_MaxSize", 0, 1073741824, 536870912},
        {9, "_KVEClient_Resource_SleepIdle", 1, 3600000, 480},
        {18, "_KVEClient_Comm_ProxyPort", 0, 65535, 0},
        {20, "_KVEClient_Comm_CommandPollIntervalSeconds", 60, 31536000, 900},
        {21, "_KVEClient_RelaySelect_IntervalSeconds", 600, 31536000, 21600},
        {25, "_KVEClient_RelaySelect_ManualMaximumTTLToPing", 0, 255, 255},
        {36, "_KVEClient_Download_DynamicThrottleMaxBytesPerSecond", 0, -1, -1},
        {47, "_KVEClient_Register_IntervalSeconds", 600, 82800, 21600},
        {55, "_KVEClient_Comm_ProxyAutoDetectTryDirect", 0, 2, 1},
        {57, "_KVEClient_ClientAPI_PollingIntervalMilliseconds", 200, 3600000, 200},
        {58, "_KVEClient_Inspector_ActiveDirectory_Refresh_Seconds", 1200, -1, 43200},
        {65, "_KVEGather_Log_FileSizeLimit", 0, -1, 10485760},
        {82, "_KVEGather_Download_MaxDownloadJobs", 0, -1, -1},
    };
    const ClientSettingTables& tables = ProcessClientSettingTables();
    for (const Case& c : cases) {
        const NumericSettingRecord& record = tables.numeric[c.id];
        EXPECT_STREQ(c.name, record.name);
        EXPECT_EQ(c.minimum, record.minimum) << c.name;
        EXPECT_EQ(c.maximum, record.maximum) << c.name;
        EXPECT_EQ(c.defaultValue, record.defaultValue) << c.name;
        EXPECT_EQ(0, record.value) << c.name;
    }
}

TEST(ClientSettingTablesTest, TextDefaultsAndAllowedValues) {
    struct Case {
        int id;
        const char* name;
        const char* defaultValue;
        int list;
    };
    const Case cases[] = {
        {2, "_KVEClient_Comm_ProxyPass", "", 0},
        {6, "__PathToDownloadRelayUrl", "kvmirror/downloads", 0},
        {9, "__PathToGatherRelayCGI", "cgi-bin/kventerprise/KVEGatherMirror.exe", 0},
        {17, "_KVEClient_Report_Encryption", "none", 1},
        {19, "__LockState", "", 0},
        {21, "_KVEClient_ActionManager_HistoryModeTech", "All", 2},
        {22, "_KVEClient_ActionManager_TrayMode", "OffersTray", 3},
        {23, "_KVEClient_ActionManager_BalloonMode", "HalfBalloon", 4},
        {24, "_KVEClient_ActionManager_UIEnableMode", "All", 5},
        {30, "_KVEClient_Comm_IPCommunicationsMode", "", 6},
    };
    const ClientSettingTables& tables = ProcessClientSettingTables();
    for (const Case& c : cases) {
        const StringSettingRecord& record = tables.strings[c.id];
        EXPECT_STREQ(c.name, record.name);
        EXPECT_STREQ(c.defaultValue, record.defaultValue) << c.name;
        if (c.list == 0)
            EXPECT_EQ(nullptr, record.allowedValues) << c.name;
        else
            EXPECT_EQ(&AllowedSettingValues(c.list), record.allowedValues) << c.name;
    }
    EXPECT_EQ((std::vector<std::string>{"UI", "NonTrivial", "All", "None"}), AllowedSettingValues(2));
    EXPECT_EQ((std::vector<std::string>{"Ipv4ThenIpv6", "Ipv6ThenIpv4", "OnlyIpv4"}), AllowedSettingValues(6));
}

TEST(ClientSettingTablesTest, BooleanDefaults) {
    const ClientSettingTables& tables = ProcessClientSettingTables();
    // The records whose default is true; every other default is false.
    const std::vector<int> trueDefaults = {0, 2, 3, 4, 8, 10, 15, 17, 18, 19, 22, 24, 26, 31, 35, 36};
    for (size_t i = 0; i < tables.booleanCount; ++i) {
        bool expected = false;
        for (int id : trueDefaults)
            expected = expected || id == static_cast<int>(i);
        EXPECT_EQ(expected, tables.booleans[i].defaultValue) << tables.booleans[i].name;
        EXPECT_FALSE(tables.booleans[i].value);
    }
    EXPECT_STREQ("__RelaySelect_Automatic", tables.booleans[23].name);
}

TEST_F(ClientSettingsCatalogueTest, OpensOrCreatesTheKeyWithTheWatchEnabled) {
    ClientSettingsCatalogue catalogue(ProcessClientSettingTables(), HKEY_CURRENT_USER, KeyPath().c_str());
    EXPECT_TRUE(KeyExists("Settings"));
    EXPECT_TRUE(catalogue.IsChangeWatchEnabled());
}

TEST_F(ClientSettingsCatalogueTest, ForgetSettingClearsTheFirstRecordOfThatNameWhateverItsCase) {
    ClientSettingTables& tables = ProcessClientSettingTables();
    ClientSettingsCatalogue catalogue(tables, HKEY_CURRENT_USER, KeyPath().c_str());
    SetAllPresent(tables, true);
    catalogue.ForgetSetting("__lockstate");
    std::vector<bool> flags = PresentFlags(tables);
    const size_t lockState = tables.numericCount + tables.booleanCount + 19;
    for (size_t i = 0; i < flags.size(); ++i)
        EXPECT_EQ(i != lockState, flags[i]) << i;

    catalogue.ForgetSetting("_KVEGather_Indexer_TriggerPath");
    EXPECT_FALSE(tables.paths[4].present);
    catalogue.ForgetSetting("_kveclient_actionmanager_historykeepdays");
    EXPECT_FALSE(tables.numeric[0].present);
    SetAllPresent(tables, false);
}

TEST_F(ClientSettingsCatalogueTest, ForgetSettingOfAnUnknownNameChangesNothing) {
    ClientSettingTables& tables = ProcessClientSettingTables();
    ClientSettingsCatalogue catalogue(tables, HKEY_CURRENT_USER, KeyPath().c_str());
    SetAllPresent(tables, true);
    for (const char* name : {"", "__LockStat", "__LockStateX", "LockState"})
        catalogue.ForgetSetting(name);
    for (bool present : PresentFlags(tables))
        EXPECT_TRUE(present);
    SetAllPresent(tables, false);
}

TEST_F(ClientSettingsCatalogueTest, ForgetSettingStopsAtTheFirstTableThatHoldsTheName) {
    SmallTables small;
    ClientSettingsCatalogue catalogue(small.tables, HKEY_CURRENT_USER, KeyPath().c_str());
    catalogue.ForgetSetting("SHARED");
    EXPECT_TRUE(small.numeric[0].present);
    EXPECT_FALSE(small.numeric[1].present);
    EXPECT_TRUE(small.booleans[0].present);
    catalogue.ForgetSetting("Shared");
    EXPECT_TRUE(small.booleans[0].present);
}

TEST_F(ClientSettingsCatalogueTest, ARecordWhoseIdIsNotItsIndexFailsEveryConstruction) {
    struct Case {
        const char* table;
        void (*spoil)(SmallTables&);
    };
    const Case cases[] = {
        {"numeric", [](SmallTables& t) { t.numeric[1].id = 2; }},
        {"boolean", [](SmallTables& t) { t.booleans[0].id = 1; }},
        {"text", [](SmallTables& t) { t.strings[0].id = -1; }},
        {"path", [](SmallTables& t) { t.path.id = 1; }},
    };
    for (const Case& c : cases) {
        SmallTables small;
        c.spoil(small);
        for (int attempt = 0; attempt < 2; ++attempt)
            EXPECT_THROW(ClientSettingsCatalogue(small.tables, HKEY_CURRENT_USER, KeyPath().c_str()), SettingTableError)
                << c.table << " attempt " << attempt;
    }

    ClientSettingTables& tables = ProcessClientSettingTables();
    tables.numeric[5].id = 6;
    EXPECT_THROW(ClientSettingsCatalogue(tables, HKEY_CURRENT_USER, KeyPath().c_str()), SettingTableError);
    EXPECT_THROW(ClientSettingsCatalogue(tables, HKEY_CURRENT_USER, KeyPath().c_str()), SettingTableError);
    tables.numeric[5].id = 5;
    EXPECT_NO_THROW(ClientSettingsCatalogue(tables, HKEY_CURRENT_USER, KeyPath().c_str()));
}

TEST_F(ClientSettingsCatalogueTest, AKeyThatCannotBeOpenedThrowsWindowsError) {
    const RegistryHandle closed = reinterpret_cast<RegistryHandle>(static_cast<uintptr_t>(0x7ff0));
    EXPECT_THROW(ClientSettingsCatalogue(ProcessClientSettingTables(), closed, "Settings"), Windows::Error);
}

TEST(ClientSettingsCatalogueInstanceTest, ForgetClientSettingWorksOnTheOneCatalogue) {
    const char* keyPath = "SOFTWARE\\Korvane\\Ostrival\\Settings";
    const bool existed = RegistryKeyExists(HKEY_LOCAL_MACHINE, keyPath, KEY_READ);
    ClientSettingTables& tables = ProcessClientSettingTables();
    tables.strings[19].present = true;
    ForgetClientSetting("__LOCKSTATE");
    EXPECT_FALSE(tables.strings[19].present);
    EXPECT_EQ(&ClientSettingsCatalogue::Instance(), &ClientSettingsCatalogue::Instance());
    EXPECT_TRUE(RegistryKeyExists(HKEY_LOCAL_MACHINE, keyPath, KEY_READ));
    if (!existed)
        RegDeleteKeyA(HKEY_LOCAL_MACHINE, keyPath);
}
