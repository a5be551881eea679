#include "foundation/FileItem.h"

#include "foundation/Windows.h"
#include "foundation/tests/TestFolder.h"

#include <gtest/gtest.h>

namespace {

TEST(FileItemTest, FoundFileReportsSizeNameAndKind) {
    TestFolder folder;
    FileLocation file = folder / "data.bin";
    WriteTestFile(file, std::string(1000, 'x'));
    FileItem item(file);
    EXPECT_TRUE(item.IsFound());
    EXPECT_TRUE(item.IsFile());
    EXPECT_EQ(item.Size(), 1000u);
    EXPECT_STREQ(item.GetFileName().CStr(), "data.bin");
    EXPECT_STREQ(item.Path().CStr(), file.CStr());
    FileItem folderItem(folder.Path());
    EXPECT_FALSE(folderItem.IsFile());
}

TEST(FileItemTest, MissingEntryIsNotFound) {
    TestFolder folder;
    FileLocation missing = folder / "missing";
    try {
        FileItem item(missing);
        ADD_FAILURE();
    } catch (const FileItemError& error) {
        EXPECT_EQ(error.FirstPath(), missing.CStr());
        EXPECT_EQ(error.Code(), 0u);
    }
    FileItem item;
    EXPECT_FALSE(item.RefreshAt(missing));
    EXPECT_THROW(item.Size(), FileItemError);
    EXPECT_THROW(item.IsFile(), FileItemError);
    WriteTestFile(missing, "now");
    EXPECT_TRUE(item.Refresh());
    EXPECT_EQ(item.Size(), 3u);
}

TEST(FileItemTest, WildcardsNeverFindAnotherEntry) {
    // A directory search would report other.txt for each of these.
    TestFolder folder;
    WriteTestFile(folder / "other.txt", "x");
    const std::string base = folder.Path().ToStdString();
    for (const char* pattern : {"\\*", "\\*.txt", "\\o?her.txt", "\\other.tx?"}) {
        FileLocation wild((base + pattern).c_str());
        FileItem item;
        EXPECT_FALSE(item.RefreshAt(wild)) << pattern;
        EXPECT_THROW(FileItem{wild}, FileItemError) << pattern;
    }
}

TEST(FileItemTest, LastWriteTimeIsWrittenEvenToReadOnlyFiles) {
    TestFolder folder;
    FileLocation file = folder / "stamped";
    WriteTestFile(file, "x");
    SetTestReadOnly(file, true);
    FileItem item(file);
    // 2001-09-09 01:46:40 UTC.
    const uint64_t stamp = (1000000000ull + 11644473600ull) * 10000000ull;
    item.SetLastWriteFileTime(stamp);
    EXPECT_EQ(item.LastWriteFileTime(), stamp);
    EXPECT_TRUE(TestAttributes(file) & FILE_ATTRIBUTE_READONLY);
    FileItem again(file);
    EXPECT_EQ(again.LastWriteFileTime(), stamp);
    FileItem missing;
    EXPECT_THROW(missing.SetLastWriteFileTime(stamp), FileItemError);
    EXPECT_THROW(missing.ModificationTime(), FileItemError);
}

TEST(FileItemTest, ModificationTimeRoundTrips) {
    TestFolder folder;
    FileLocation file = folder / "stamped";
    WriteTestFile(file, "x");
    FileItem item(file);
    const Time moment(1000000000ll * 1000000);
    item.SetModificationTime(moment);
    EXPECT_EQ(item.ModificationTime().microseconds, moment.microseconds);
    EXPECT_EQ(FileItem(file).ModificationTime().microseconds, moment.microseconds);
    EXPECT_EQ(item.LastWriteFileTime(), (1000000000ull + 11644473600ull) * 10000000ull);
}

} // namespace
