#include "foundation/FileReadingPath.h"

#include "foundation/Windows.h"
#include "foundation/tests/TestFolder.h"

#include <gtest/gtest.h>

namespace {

using WindowsPlatform::FileReadingPath;
using WindowsPlatform::FileWritingPath;

TEST(FileReadingPathTest, ReadingOpenNeedsAnExistingDiskFile) {
    TestFolder folder;
    FileLocation file = folder / "f";
    WriteTestFile(file, "12345");
    FileReadingPath reading(file);
    EXPECT_TRUE(reading.IsOpen());
    EXPECT_EQ(reading.Size(), 5u);
    EXPECT_STREQ(reading.Path().CStr(), file.CStr());
    reading.Close();
    EXPECT_FALSE(reading.IsOpen());
    EXPECT_NO_THROW(reading.Close());

    EXPECT_THROW(FileReadingPath{folder / "missing"}, FileNotFoundError);
    EXPECT_THROW(FileReadingPath{folder.Path()}, FileIOError);
    try {
        FileReadingPath device("NUL");
        ADD_FAILURE() << "a device was opened as a file";
    } catch (const FilePermissionError& error) {
        EXPECT_EQ(error.Code(), 5u);
        EXPECT_EQ(error.FirstPath(), "NUL");
    }
}

TEST(FileReadingPathTest, OthersMayReadButNotWriteAnOpenFile) {
    TestFolder folder;
    FileLocation file = folder / "f";
    WriteTestFile(file, "x");
    FileReadingPath reading(file);
    FileReadingPath second(file);
    EXPECT_TRUE(second.IsOpen());
    HANDLE writer =
        CreateFileA(file.CStr(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
    EXPECT_EQ(writer, INVALID_HANDLE_VALUE);
    if (writer != INVALID_HANDLE_VALUE)
        CloseHandle(writer);
    EXPECT_FALSE(DeleteFileA(file.CStr()));
}

TEST(FileReadingPathTest, WritingNewRefusesAnExistingFile) {
    TestFolder folder;
    FileLocation file = folder / "f";
    FileReadingPath path;
    path.OpenForWritingNew(file);
    path.Close();
    try {
        path.OpenForWritingNew(file);
        ADD_FAILURE();
    } catch (const FilePermissionError& error) {
        EXPECT_EQ(error.Code(), 80u);
    }
}

TEST(FileReadingPathTest, TruncatingOpenEmptiesOrCreates) {
    TestFolder folder;
    FileLocation file = folder / "f";
    WriteTestFile(file, "old content");
    {
        FileWritingPath writing(file);
        EXPECT_EQ(writing.Size(), 0u);
    }
    EXPECT_EQ(ReadTestFile(file), "");
    FileWritingPath created(folder / "new");
    EXPECT_TRUE(TestPathExists(folder / "new"));
}

TEST(FileReadingPathTest, OpenOrCreateKeepsTheContent) {
    TestFolder folder;
    FileLocation file = folder / "log";
    WriteTestFile(file, "kept");
    FileWritingPath appending(file, FileWritingPath::OpenOrCreateRequest());
    EXPECT_EQ(appending.Size(), 4u);
    FileWritingPath fresh(folder / "fresh", FileWritingPath::OpenOrCreateRequest());
    EXPECT_EQ(fresh.Size(), 0u);
}

TEST(FileReadingPathTest, OpenExistingNeedsTheFile) {
    TestFolder folder;
    FileWritingPath writing;
    try {
        writing.OpenExisting(folder / "missing");
        ADD_FAILURE();
    } catch (const FileNotFoundError& error) {
        EXPECT_EQ(error.Code(), 0u);
    }
    EXPECT_FALSE(TestPathExists(folder / "missing"));
    FileLocation file = folder / "f";
    WriteTestFile(file, "abc");
    FileReadingPath& asReading = writing;
    asReading.Open(file);
    EXPECT_EQ(writing.Size(), 3u);
    EXPECT_NO_THROW(writing.Flush());
}

} // namespace
