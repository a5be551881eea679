#include "enginehost/ClientStorage.h"

#include "foundation/FileIOError.h"
#include "foundation/Windows.h"
#include "foundation/tests/TestFolder.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class ClientStorageTest : public ::testing::Test {
protected:
    void SetUp() override { ClearStorageLocations(); }
    void TearDown() override { ClearStorageLocations(); }
    // A path below the test folder, which may name several levels.
    FileLocation At(const char* relative) const {
        return FileLocation((folder.Path().ToStdString() + "\\" + relative).c_str());
    }
    TestFolder folder;
};

TEST_F(ClientStorageTest, UnsetSlotsThrowAndCacheNothing) {
    EXPECT_EQ(GetClientFolder(), nullptr);
    EXPECT_THROW(GetStorageFolder(), UnsetStorageLocation);
    EXPECT_THROW(GetLibraryFolder(), UnsetLibLocation);
    EXPECT_THROW(GetInspectorsFolder(), UnsetLibLocation);
    EXPECT_THROW(GetDataFolder(), UnsetStorageLocation);
    EXPECT_THROW(GetGlobalDataFolder(), UnsetStorageLocation);
    SetStorageFolder(folder.Path());
    EXPECT_STREQ(GetDataFolder().CStr(), (folder / "__KVEData").CStr());
    EXPECT_TRUE(TestPathExists(folder / "__KVEData"));
}

TEST_F(ClientStorageTest, CachedFoldersKeepTheirFirstValue) {
    SetStorageFolder(folder.Path());
    SetLibraryFolder(folder / "KVELib");
    SetClientFolder(folder / "prog.exe");
    EXPECT_STREQ(GetClientFolder()->CStr(), (folder / "prog.exe").CStr());
    EXPECT_STREQ(GetInspectorsFolder().CStr(), (At("KVELib\\Inspectors")).CStr());
    EXPECT_STREQ(GetGlobalDataFolder().CStr(), (At("__KVEData\\__Global")).CStr());
    EXPECT_TRUE(TestPathExists(At("__KVEData\\__Global")));
    EXPECT_STREQ(GetStageFolder().CStr(), (At("__KVEData\\__Stage")).CStr());
    EXPECT_FALSE(TestPathExists(At("__KVEData\\__Stage")));

    MakeTestFolder(folder / "other");
    SetStorageFolder(folder / "other");
    SetLibraryFolder(folder / "other");
    EXPECT_STREQ(GetStorageFolder().CStr(), (folder / "other").CStr());
    EXPECT_STREQ(GetDataFolder().CStr(), (folder / "__KVEData").CStr());
    EXPECT_STREQ(GetInspectorsFolder().CStr(), (At("KVELib\\Inspectors")).CStr());
}

// The debugger's start-up: the storage root becomes the data folder itself.
TEST_F(ClientStorageTest, StorageRootSetToTheDataFolderStays) {
    SetClientFolder(folder.Path());
    SetStorageFolder(folder.Path());
    SetStorageFolder(GetDataFolder());
    EXPECT_STREQ(GetDataFolder().CStr(), (folder / "__KVEData").CStr());
    EXPECT_STREQ(GetStorageFolder().CStr(), (folder / "__KVEData").CStr());
    EXPECT_THROW(GetLibraryFolder(), UnsetLibLocation);
}

TEST_F(ClientStorageTest, FailedCreationIsNotCached) {
    SetStorageFolder(folder / "missing");
    EXPECT_THROW(GetDataFolder(), FileIOError);
    EXPECT_THROW(GetDataFolder(), FileIOError);
    MakeTestFolder(folder / "missing");
    EXPECT_STREQ(GetDataFolder().CStr(), (At("missing\\__KVEData")).CStr());
    EXPECT_TRUE(TestPathExists(At("missing\\__KVEData")));
}

TEST_F(ClientStorageTest, FailedGlobalFolderCreationIsNotCached) {
    SetStorageFolder(folder.Path());
    GetDataFolder();
    WriteTestFile(At("__KVEData\\__Global"), "a file in the way");
    EXPECT_THROW(GetGlobalDataFolder(), FileIOError);
    ASSERT_TRUE(DeleteFileA((At("__KVEData\\__Global")).CStr()));
    EXPECT_STREQ(GetGlobalDataFolder().CStr(), (At("__KVEData\\__Global")).CStr());
    EXPECT_TRUE(TestAttributes(At("__KVEData\\__Global")) & 0x10);
}

TEST_F(ClientStorageTest, SiteLocations) {
    SetStorageFolder(folder.Path());
    EXPECT_STREQ(SiteFolder("site").CStr(), (At("__KVEData\\site")).CStr());
    EXPECT_STREQ(SiteDataFileLocation("site").CStr(), (At("__KVEData\\site\\__Local\\SiteData")).CStr());
    EXPECT_STREQ(SiteLocalFolder(folder / "x").CStr(), (At("x\\__Local")).CStr());
    EXPECT_STREQ(DownloadFolder(folder / "x").CStr(), (At("x\\__Download")).CStr());
}

TEST_F(ClientStorageTest, RemoveDataSubfolderOnlyInsideTheDataFolder) {
    SetStorageFolder(folder.Path());
    GetDataFolder();
    MakeTestFolder(At("__KVEData\\site"));
    WriteTestFile(At("__KVEData\\site\\f"), "x");
    MakeTestFolder(folder / "outside");
    RemoveDataSubfolder(folder / "outside");
    EXPECT_TRUE(TestPathExists(folder / "outside"));
    RemoveDataSubfolder(At("__kvedata\\SITE"));
    EXPECT_FALSE(TestPathExists(At("__KVEData\\site")));
    RemoveDataSubfolder(At("__KVEData\\never"));
    EXPECT_THROW(RemoveDataSubfolder(FileLocation()), EmptyFileLocationError);
    RemoveDataSubfolder(GetDataFolder());
    EXPECT_FALSE(TestPathExists(folder / "__KVEData"));
}

TEST_F(ClientStorageTest, RemoveDataSubfolderNeverFollowsALinkOutOfTheDataFolder) {
    SetStorageFolder(folder.Path());
    GetDataFolder();
    MakeTestFolder(folder / "outside");
    MakeTestFolder(At("outside\\victim"));
    WriteTestFile(At("outside\\victim\\keep"), "x");
    if (!MakeFolderLink(At("__KVEData\\link"), folder / "outside"))
        GTEST_SKIP() << "no folder links here";
    RemoveDataSubfolder(At("__KVEData\\link\\victim"));
    EXPECT_TRUE(TestPathExists(At("outside\\victim\\keep")));
    EXPECT_THROW(RemoveDataSubfolder(At("__KVEData\\..\\outside")), InvalidFileLocation);
    EXPECT_TRUE(TestPathExists(At("outside\\victim\\keep")));
}

TEST(IsSkippedSiteFolderNameTest, Names) {
    const struct {
        const char* path;
        bool skipped;
    } cases[] = {
        {"C:\\d\\__Global", true}, {"C:\\d\\__KVEData", true}, {"C:\\d\\__okSite", false},
        {"C:\\d\\__OK", false},    {"C:\\d\\site", false},     {"C:\\d\\_single", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsSkippedSiteFolderName(FileLocation(c.path)), c.skipped) << c.path;
}

} // namespace
