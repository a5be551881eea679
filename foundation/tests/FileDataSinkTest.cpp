#include "foundation/FileDataSink.h"

#include "foundation/DirectoryIterator.h"
#include "foundation/FileOperations.h"
#include "foundation/Windows.h"
#include "foundation/tests/TestFolder.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using WindowsPlatform::FileWritingPath;

class FileDataSinkTest : public ::testing::Test {
protected:
    // The number of entries in the test folder.
    int CountEntries() {
        int count = 0;
        for (DirectoryIterator entries(folder.Path(), "*"); entries.IsValid(); entries.Next())
            ++count;
        return count;
    }
    void Send(DataReceiver& receiver, const std::string& text) {
        receiver.Receive(text.data(), text.data() + text.size());
    }
    TestFolder folder;
};

TEST_F(FileDataSinkTest, WritesFromTheStartOffsetAndFlushes) {
    FileLocation location = folder / "out";
    WriteTestFile(location, "0123456789");
    FileWritingPath file(location, FileWritingPath::OpenOrCreateRequest());
    FileDataSink sink;
    sink.SetTarget(&file, 4);
    sink.Start();
    Send(sink, "ab");
    Send(sink, "");
    Send(sink, "cd");
    sink.Finish();
    file.Close();
    EXPECT_EQ(ReadTestFile(location), "0123abcd89");
}

TEST_F(FileDataSinkTest, ReplacingSinkReplacesTheTargetAtTheEnd) {
    FileLocation target = folder / "target.txt";
    WriteTestFile(target, "old");
    FileReplacingDataSink sink;
    sink.SetTarget(target, target);
    sink.Start();
    FileLocation temporary = sink.TemporaryLocation();
    EXPECT_STREQ(temporary.Parent().CStr(), folder.Path().CStr());
    EXPECT_TRUE(temporary.Name().StartsWith("kor", true));
    Send(sink, "new ");
    Send(sink, "content");
    EXPECT_EQ(ReadTestFile(target), "old");
    sink.Finish();
    EXPECT_EQ(ReadTestFile(target), "new content");
    EXPECT_FALSE(TestPathExists(temporary));
    EXPECT_EQ(CountEntries(), 1);
}

TEST_F(FileDataSinkTest, ReplacingSinkTakesNamesRelativeToTheCurrentFolder) {
    // Each target names folder\target.txt from the current folder given.
    MakeTestFolder(folder / "sub");
    const struct {
        const char* current;
        const char* target;
    } cases[] = {
        {"", "target.txt"},
        {"", ".\\target.txt"},
        {"sub", "..\\target.txt"},
    };
    for (const auto& c : cases) {
        WriteTestFile(folder / "target.txt", "old");
        ScopedCurrentFolder current(*c.current ? folder / c.current : folder.Path());
        FileReplacingDataSink sink;
        sink.SetTarget(c.target, c.target);
        sink.Start();
        Send(sink, c.target);
        sink.Finish();
        EXPECT_EQ(ReadTestFile(folder / "target.txt"), c.target);
        EXPECT_EQ(CountEntries(), 2) << c.target;
    }
}

TEST_F(FileDataSinkTest, ReplacingSinkRefusesAReadOnlyTargetAndLeavesIt) {
    FileLocation target = folder / "kept.txt";
    WriteTestFile(target, "protected");
    SetTestReadOnly(target, true);
    FileReplacingDataSink sink;
    sink.SetTarget(target, target);
    try {
        sink.Start();
        ADD_FAILURE();
    } catch (const FilePermissionError& error) {
        EXPECT_EQ(error.FirstPath(), target.CStr());
        EXPECT_EQ(error.Code(), 5u);
    }
    EXPECT_EQ(CountEntries(), 1);

    // Made read-only while the stream was on its way.
    SetTestReadOnly(target, false);
    sink.Start();
    FileLocation temporary = sink.TemporaryLocation();
    Send(sink, "new");
    SetTestReadOnly(target, true);
    EXPECT_THROW(sink.Finish(), FilePermissionError);
    EXPECT_FALSE(TestPathExists(temporary));
    EXPECT_EQ(ReadTestFile(target), "protected");
    EXPECT_TRUE(FileAttributes::IsReadOnly(TestAttributes(target)));
    EXPECT_EQ(CountEntries(), 1);
}

TEST_F(FileDataSinkTest, ReplacingSinkCreatesAMissingTarget) {
    FileLocation target = folder / "fresh.txt";
    FileReplacingDataSink sink;
    sink.SetTarget(target, folder.Path());
    sink.Start();
    Send(sink, "made");
    sink.Finish();
    EXPECT_EQ(ReadTestFile(target), "made");
    EXPECT_EQ(CountEntries(), 1);
}

TEST_F(FileDataSinkTest, StreamThatFailsHalfWayLeavesTargetAndNoTemporaryFile) {
    FileLocation target = folder / "target.txt";
    WriteTestFile(target, "old");
    FileLocation temporary;
    {
        FileReplacingDataSink sink;
        sink.SetTarget(target, target);
        sink.Start();
        temporary = sink.TemporaryLocation();
        Send(sink, "partial");
        EXPECT_TRUE(TestPathExists(temporary));
    }
    EXPECT_EQ(ReadTestFile(target), "old");
    EXPECT_FALSE(TestPathExists(temporary));
    EXPECT_EQ(CountEntries(), 1);
}

TEST_F(FileDataSinkTest, DiscardRemovesTheTemporaryFile) {
    FileReplacingDataSink sink;
    sink.SetTarget(folder / "t", folder / "t");
    sink.Start();
    FileLocation temporary = sink.TemporaryLocation();
    sink.Discard();
    EXPECT_FALSE(TestPathExists(temporary));
    EXPECT_NO_THROW(sink.Discard());
    EXPECT_EQ(CountEntries(), 0);
}

TEST_F(FileDataSinkTest, FailedFinalMoveRemovesTheTemporaryFile) {
    // The target is a folder: the move is refused, and the temporary file
    // must not stay behind.
    FileLocation target = folder / "folder";
    MakeTestFolder(target);
    FileReplacingDataSink sink;
    sink.SetTarget(target, folder.Path());
    sink.Start();
    FileLocation temporary = sink.TemporaryLocation();
    Send(sink, "data");
    try {
        sink.Finish();
        ADD_FAILURE();
    } catch (const DirectoryFoundError& error) {
        EXPECT_EQ(error.FirstPath(), target.CStr());
    }
    EXPECT_FALSE(TestPathExists(temporary));
    EXPECT_TRUE(FileAttributes::IsFolder(TestAttributes(target)));
    EXPECT_EQ(CountEntries(), 1);
}

TEST_F(FileDataSinkTest, FailedMoveOverABusyTargetKeepsIt) {
    FileLocation target = folder / "busy.txt";
    WriteTestFile(target, "old");
    HANDLE busy = CreateFileA(target.CStr(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(busy, INVALID_HANDLE_VALUE);
    FileReplacingDataSink sink;
    sink.SetTarget(target, target);
    sink.Start();
    Send(sink, "new");
    EXPECT_THROW(sink.Finish(), FileMoveError);
    CloseHandle(busy);
    EXPECT_EQ(ReadTestFile(target), "old");
    EXPECT_EQ(CountEntries(), 1);
}

TEST_F(FileDataSinkTest, FinishWithoutTargetOrStartIsRefused) {
    FileReplacingDataSink sink;
    EXPECT_THROW(sink.Finish(), EmptyFileLocationError);
    sink.SetTarget(folder / "t", folder / "t");
    EXPECT_THROW(sink.Finish(), EmptyFileLocationError);
}

TEST_F(FileDataSinkTest, StartWithoutAUsableFolderFailsAtOnce) {
    FileReplacingDataSink sink;
    sink.SetTarget((folder / "missing").Child("t"), (folder / "missing").Child("t"));
    EXPECT_THROW(sink.Start(), Windows::Error);
    EXPECT_EQ(CountEntries(), 0);
}

} // namespace
