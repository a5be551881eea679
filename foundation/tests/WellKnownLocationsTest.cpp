#include "foundation/WellKnownLocations.h"

#include "foundation/Windows.h"
#include "foundation/tests/TestFolder.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(WellKnownLocationsTest, ExecutablePathIsTheRunningProgram) {
    FileLocation path = ExecutablePath();
    EXPECT_TRUE(path.Name().HasExtension("exe", true)) << path.CStr();
    EXPECT_TRUE(TestPathExists(path));
    EXPECT_STREQ(ExecutableFolder().CStr(), path.Parent().CStr());
}

TEST(WellKnownLocationsTest, ModulePathThatFillsTheBufferIsReadAgainLarger) {
    // GetModuleFileNameA cuts the path off at the buffer's size and returns
    // that size; such a result is not taken as the path.
    std::string full = ExecutablePath().CStr();
    for (uint32_t capacity : {2u, 8u, static_cast<uint32_t>(full.size()), static_cast<uint32_t>(full.size() + 1)})
        EXPECT_EQ(ModuleFileLocation(nullptr, capacity).CStr(), full) << capacity;
}

TEST(WellKnownLocationsTest, TempFolderThatDoesNotFitIsReadAgainLarger) {
    std::string full = TempFolder().CStr();
    ASSERT_FALSE(full.empty());
    EXPECT_NE(full.back(), '\\');
    for (uint32_t capacity : {2u, 8u, static_cast<uint32_t>(full.size()), static_cast<uint32_t>(full.size() + 1)})
        EXPECT_EQ(TempFolder(capacity).CStr(), full) << capacity;
}

TEST(WellKnownLocationsTest, NewTempFileIsCreatedEmptyWithThePrefix) {
    TestFolder folder;
    FileLocation first = NewTempFileIn(folder.Path(), temporaryFilePrefix);
    FileLocation second = NewTempFileIn(folder.Path(), temporaryFilePrefix);
    EXPECT_STRNE(first.CStr(), second.CStr());
    for (const FileLocation& file : {first, second}) {
        EXPECT_STREQ(file.Parent().CStr(), folder.Path().CStr());
        EXPECT_TRUE(file.Name().StartsWith("kor", true)) << file.CStr();
        EXPECT_TRUE(file.Name().HasExtension("tmp", true)) << file.CStr();
        EXPECT_EQ(ReadTestFile(file), "");
    }
    EXPECT_THROW(NewTempFileIn(FileLocation(), temporaryFilePrefix), EmptyFileLocationError);
    EXPECT_THROW(NewTempFileIn(folder / "missing", temporaryFilePrefix), Windows::Error);
}

TEST(WellKnownLocationsTest, NewTempFileNextToUsesAFolderOrTheParent) {
    TestFolder folder;
    FileLocation sub = folder / "sub";
    MakeTestFolder(sub);
    EXPECT_STREQ(NewTempFileNextTo(sub, temporaryFilePrefix).Parent().CStr(), sub.CStr());
    EXPECT_STREQ(NewTempFileNextTo(sub.Child("target.txt"), temporaryFilePrefix).Parent().CStr(), sub.CStr());
    // A wildcard that matches the folder does not make the location a folder.
    EXPECT_STREQ(NewTempFileNextTo(FileLocation((folder.Path().ToStdString() + "\\s?b").c_str()), temporaryFilePrefix)
                     .Parent()
                     .CStr(),
                 folder.Path().CStr());
}

} // namespace
