#include "enginehost/EvalContext.h"

#include "enginehost/ClientStorage.h"
#include "foundation/Windows.h"
#include "foundation/tests/TestFolder.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

template <class Table> bool AllNull(const Table& table) {
    const char* bytes = reinterpret_cast<const char*>(&table);
    for (size_t i = 0; i < sizeof table; ++i) {
        if (bytes[i])
            return false;
    }
    return true;
}

bool SettingsNull(EvalContext& context) {
    InspectorSettingsContext& settings = context;
    return !settings.GetClientSettingStore && !settings.GetSiteSettingStore;
}

const char rsopKey[] = "Software\\Korvane\\Ostrival\\RSoP WMI Namespaces";

bool RsopKeyExists() {
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, rsopKey, 0, KEY_READ, &key) != ERROR_SUCCESS)
        return false;
    RegCloseKey(key);
    return true;
}

class EvalContextTest : public testing::Test {
protected:
    void SetUp() override { ClearStorageLocations(); }
    void TearDown() override { ClearStorageLocations(); }
    TestFolder folder;
};

TEST_F(EvalContextTest, TablesStayNullUntilFilled) {
    EvalContext context(nullptr);
    EXPECT_TRUE(AllNull<InspectorStorageContext>(context));
    EXPECT_TRUE(AllNull<InspectorSiteContext>(context));
    EXPECT_TRUE(AllNull<InspectorProcessTableContext>(context));
    EXPECT_TRUE(AllNull<InspectorLibraryContext>(context));
    EXPECT_TRUE(SettingsNull(context));

    InitInspectorCallbacks(context, false);
    InspectorStorageContext& storage = context;
    EXPECT_NE(nullptr, storage.WithSiteProfileFile);
    InspectorSiteContext& sites = context;
    EXPECT_NE(nullptr, sites.GetFirstSiteRecord);
    EXPECT_NE(nullptr, sites.LookupCustomSite);
    EXPECT_EQ(nullptr, sites.unused);
    InspectorProcessTableContext& processes = context;
    EXPECT_NE(nullptr, processes.GetProcessTableChangeCount);
    InspectorLibraryContext& libraries = context;
    EXPECT_NE(nullptr, libraries.GetInspectorLibraryByIndex);
    EXPECT_FALSE(SettingsNull(context));
}

TEST_F(EvalContextTest, FailingSiteListLeavesTheLaterTablesNull) {
    EvalContext context(nullptr);
    EXPECT_THROW(InitInspectorCallbacks(context, true), UnsetStorageLocation);
    InspectorStorageContext& storage = context;
    EXPECT_NE(nullptr, storage.GetClientFolder);
    EXPECT_TRUE(AllNull<InspectorSiteContext>(context));
    EXPECT_TRUE(AllNull<InspectorProcessTableContext>(context));
    EXPECT_TRUE(SettingsNull(context));
}

TEST_F(EvalContextTest, StorageEntriesCallTheirUsers) {
    SetStorageFolder(folder.Path());
    EvalContext context(nullptr);
    InitInspectorCallbacks(context, true);
    InspectorStorageContext& storage = context;
    EXPECT_STREQ(GetGlobalDataFolder().CStr(), storage.GetGlobalDataFolder()->CStr());
    EXPECT_EQ(nullptr, storage.GetClientFolder());
    EXPECT_EQ(7u, storage.WithDataFolder(
                      [](const FileLocation* data, uint32_t value) {
                          return std::strcmp(data->CStr(), GetDataFolder().CStr()) == 0 ? value : 0u;
                      },
                      7));
    EXPECT_EQ(5u,
              storage.WithLocalFolderName(
                  [](uint32_t value, const char* name) { return std::strcmp(name, "__Local") == 0 ? value : 0u; }, 5));
    SiteRecord site;
    site.siteName = "mysite";
    EXPECT_EQ(1u, storage.WithSiteProfileFile(
                      [](const FileLocation* siteFolder, const char* name) -> uint64_t {
                          return std::strcmp(name, "Profile.htm") == 0 &&
                                 std::strcmp(siteFolder->CStr(), SiteFolder("mysite").CStr()) == 0;
                      },
                      &site));
    EXPECT_EQ(1u, storage.WithSiteVarsFolder(
                      [](const FileLocation* local, const char* name) -> uint64_t {
                          return (std::strcmp(name, "SiteVars") == 0 &&
                                  std::strcmp(local->CStr(), SiteLocalFolder(SiteFolder("mysite")).CStr()) == 0) |
                                 (uint64_t(1) << 40);
                      },
                      &site));
}

// Building a context touches no key of the local machine: only an RSoP
// question needs the namespaces key.
TEST_F(EvalContextTest, ContextOpensNoRsopKey) {
    RegDeleteKeyA(HKEY_LOCAL_MACHINE, rsopKey);
    ASSERT_FALSE(RsopKeyExists());
    {
        EvalContext context(nullptr);
        InitInspectorCallbacks(context, false);
    }
    EXPECT_FALSE(RsopKeyExists());
}

TEST(KVESettingsContext, GivesTheClientStore) {
    EvalContext context(nullptr);
    KVESettingsContext& settings = context;
    EXPECT_NE(nullptr, settings.GetSettingStore());
}

} // namespace
