#include "foundation/DirectoryIterator.h"

#include "foundation/tests/TestFolder.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

std::set<std::string> Walk(const FileLocation& folder, const char* pattern) {
    std::set<std::string> names;
    for (DirectoryIterator entries(folder, pattern); entries.IsValid(); entries.Next()) {
        EXPECT_STREQ(entries.CurrentPath().Parent().CStr(), folder.CStr());
        names.insert(entries.CurrentPath().Name().CStr());
    }
    return names;
}

TEST(DirectoryIteratorTest, WalksEntriesWithoutDotEntries) {
    TestFolder folder;
    WriteTestFile(folder / "a.txt", "1");
    WriteTestFile(folder / "b.dat", "22");
    MakeTestFolder(folder / "sub");
    EXPECT_EQ(Walk(folder.Path(), nullptr), (std::set<std::string>{"a.txt", "b.dat", "sub"}));
    EXPECT_EQ(Walk(folder.Path(), "*.txt"), (std::set<std::string>{"a.txt"}));
}

TEST(DirectoryIteratorTest, EmptyOrMissingFolderEndsAtOnce) {
    TestFolder folder;
    MakeTestFolder(folder / "empty");
    EXPECT_TRUE(Walk(folder / "empty", nullptr).empty());
    EXPECT_TRUE(Walk(folder / "missing", nullptr).empty());
    EXPECT_TRUE(Walk(FileLocation(), nullptr).empty());
}

TEST(DirectoryIteratorTest, StartAgainEndsTheOldWalk) {
    TestFolder folder;
    WriteTestFile(folder / "a", "1");
    MakeTestFolder(folder / "sub");
    WriteTestFile((folder / "sub").Child("inner"), "2");
    DirectoryIterator entries(folder.Path(), "a");
    ASSERT_TRUE(entries.IsValid());
    entries.Start(folder / "sub", nullptr);
    ASSERT_TRUE(entries.IsValid());
    EXPECT_STREQ(entries.CurrentPath().Name().CStr(), "inner");
    entries.Next();
    EXPECT_FALSE(entries.IsValid());
    EXPECT_TRUE(entries.CurrentPath().IsEmpty());
}

TEST(DirectoryIteratorTest, ItemIteratorHandsOutFileItems) {
    TestFolder folder;
    WriteTestFile(folder / "sized", "12345");
    DirectoryItemIterator entries(folder.Path(), "*");
    ASSERT_TRUE(entries.IsValid());
    const FileItem& item = entries.CurrentItem();
    EXPECT_TRUE(item.IsFile());
    EXPECT_EQ(item.Size(), 5u);
    EXPECT_STREQ(item.GetFileName().CStr(), "sized");
}

} // namespace
