#include "enginehost/DebuggerServices.h"

#include "enginehost/ClientStorage.h"
#include "foundation/Windows.h"
#include "foundation/tests/TestFolder.h"

#include <gtest/gtest.h>

namespace {

TEST(DebuggerServices, OsVersionInfoIsFilled) {
    OSVERSIONINFOA info = GetOsVersionInfo();
    EXPECT_EQ(sizeof info, info.dwOSVersionInfoSize);
    EXPECT_NE(0u, info.dwMajorVersion);
}

TEST(DebuggerServices, RemovesOnlyInsideTheDataFolder) {
    ClearStorageLocations();
    TestFolder folder;
    SetStorageFolder(folder.Path());
    FileLocation inside = GetDataFolder().Child("site");
    MakeTestFolder(inside);
    WriteTestFile(inside.Child("file.txt"), "x");
    FileLocation outside = folder / "keep";
    MakeTestFolder(outside);
    RemoveDataSubfolderTree(inside);
    RemoveDataSubfolderTree(outside);
    EXPECT_FALSE(TestPathExists(inside));
    EXPECT_TRUE(TestPathExists(outside));
    ClearStorageLocations();
}

} // namespace
