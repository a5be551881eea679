#include "foundation/FileIOError.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Table = FileErrorTable;
using Kind = FileErrorKind;

struct TableCase {
    Table table;
    uint32_t code;
    Kind kind;
};

const TableCase tableCases[] = {
    // G: delete and create folder.
    {Table::DeleteOrCreateFolder, 0, Kind::None},
    {Table::DeleteOrCreateFolder, 38, Kind::None},
    {Table::DeleteOrCreateFolder, 2, Kind::FileNotFound},
    {Table::DeleteOrCreateFolder, 107, Kind::FileNotFound},
    {Table::DeleteOrCreateFolder, 3, Kind::DirectoryNotFound},
    {Table::DeleteOrCreateFolder, 267, Kind::DirectoryNotFound},
    {Table::DeleteOrCreateFolder, 5, Kind::FilePermission},
    {Table::DeleteOrCreateFolder, 80, Kind::FilePermission},
    {Table::DeleteOrCreateFolder, 183, Kind::FilePermission},
    {Table::DeleteOrCreateFolder, 999, Kind::FilePermission},
    {Table::DeleteOrCreateFolder, 32, Kind::Plain},
    {Table::DeleteOrCreateFolder, 25, Kind::FileSeek},
    {Table::DeleteOrCreateFolder, 132, Kind::FileSeek},
    {Table::DeleteOrCreateFolder, 33, Kind::FileLock},
    {Table::DeleteOrCreateFolder, 167, Kind::FileLock},
    {Table::DeleteOrCreateFolder, 39, Kind::DiskFull},
    {Table::DeleteOrCreateFolder, 112, Kind::DiskFull},
    {Table::DeleteOrCreateFolder, 1, Kind::Plain},
    // O: open, close, size.
    {Table::OpenCloseSize, 0, Kind::None},
    {Table::OpenCloseSize, 38, Kind::Plain},
    {Table::OpenCloseSize, 2, Kind::FileNotFound},
    {Table::OpenCloseSize, 123, Kind::DirectoryNotFound},
    {Table::OpenCloseSize, 80, Kind::FilePermission},
    {Table::OpenCloseSize, 25, Kind::Plain},
    {Table::OpenCloseSize, 108, Kind::FileLock},
    {Table::OpenCloseSize, 112, Kind::DiskFull},
    // F: flush.
    {Table::Flush, 0, Kind::None},
    {Table::Flush, 38, Kind::Plain},
    {Table::Flush, 80, Kind::FileFound},
    {Table::Flush, 183, Kind::FileFound},
    {Table::Flush, 5, Kind::FilePermission},
    {Table::Flush, 6, Kind::FileNotFound},
    {Table::Flush, 33, Kind::FileLock},
    {Table::Flush, 24, Kind::Plain},
    // R: read.
    {Table::Read, 0, Kind::None},
    {Table::Read, 38, Kind::EndOfFile},
    {Table::Read, 2, Kind::Plain},
    {Table::Read, 3, Kind::Plain},
    {Table::Read, 32, Kind::FilePermission},
    {Table::Read, 5, Kind::FilePermission},
    {Table::Read, 183, Kind::FilePermission},
    {Table::Read, 30, Kind::FileSeek},
    {Table::Read, 33, Kind::FileLock},
    {Table::Read, 112, Kind::Plain},
    {Table::Read, 23, Kind::Plain},
    {Table::Read, 995, Kind::Plain},
    // W: write.
    {Table::Write, 0, Kind::None},
    {Table::Write, 38, Kind::EndOfFile},
    {Table::Write, 32, Kind::FilePermission},
    {Table::Write, 33, Kind::FilePermission},
    {Table::Write, 108, Kind::FilePermission},
    {Table::Write, 167, Kind::FilePermission},
    {Table::Write, 5, Kind::Plain},
    {Table::Write, 999, Kind::Plain},
    {Table::Write, 131, Kind::FileSeek},
    {Table::Write, 39, Kind::DiskFull},
    {Table::Write, 2, Kind::Plain},
};

TEST(FileIOErrorTest, TablesChooseTheClassForEachCode) {
    for (const TableCase& c : tableCases)
        EXPECT_EQ(ClassifyFileErrorCode(c.table, c.code), c.kind)
            << "table " << static_cast<int>(c.table) << " code " << c.code;
}

// The exception thrown for a kind, told apart by its most derived class.
template <class Expected> void ExpectThrown(Table table, uint32_t code) {
    try {
        CheckFileErrorCode(table, code, "C:\\x");
        ADD_FAILURE() << "nothing thrown for " << code;
    } catch (const FileIOError& error) {
        EXPECT_EQ(typeid(error), typeid(Expected)) << code;
        EXPECT_EQ(error.Code(), code);
        EXPECT_EQ(error.FirstPath(), "C:\\x");
    }
}

TEST(FileIOErrorTest, CheckThrowsTheChosenClassWithPathAndCode) {
    ExpectThrown<FileNotFoundError>(Table::DeleteOrCreateFolder, 2);
    ExpectThrown<DirectoryNotFoundError>(Table::OpenCloseSize, 3);
    ExpectThrown<FilePermissionError>(Table::Write, 32);
    ExpectThrown<FileFoundError>(Table::Flush, 80);
    ExpectThrown<FileSeekError>(Table::Read, 25);
    ExpectThrown<FileLockError>(Table::DeleteOrCreateFolder, 33);
    ExpectThrown<DiskFullError>(Table::Write, 112);
    ExpectThrown<EndOfFileError>(Table::Read, 38);
    ExpectThrown<FileIOError>(Table::OpenCloseSize, 38);
    EXPECT_NO_THROW(CheckFileErrorCode(Table::DeleteOrCreateFolder, 38, "C:\\x"));
    EXPECT_NO_THROW(CheckFileErrorCode(Table::Read, 0, "C:\\x"));
}

TEST(FileIOErrorTest, AFailedCallIsNeverReportedAsSuccess) {
    for (uint32_t code : {0u, 38u}) {
        try {
            ThrowFailedFileCall(Table::DeleteOrCreateFolder, code, "C:\\x");
        } catch (const FileIOError& error) {
            EXPECT_EQ(typeid(error), typeid(FileIOError));
            EXPECT_EQ(error.Code(), code);
        }
    }
    EXPECT_THROW(ThrowFailedFileCall(Table::Read, 38, "C:\\x"), EndOfFileError);
}

TEST(FileIOErrorTest, MessageNamesClassPathsAndSystemText) {
    EXPECT_EQ(std::string(FileNotFoundError("C:\\x", 2).what()),
              "File error \"class FileNotFoundError\" on \"C:\\x\": " + WindowsErrorMessage(2));
    EXPECT_STREQ(FileCopyError("C:\\a", "C:\\b", 0).what(),
                 "File error \"class FileCopyError\" on \"C:\\a\" and \"C:\\b\"");
    EXPECT_STREQ(EmptyFileLocationError().what(), "File error \"class EmptyFileLocationError\"");
}

TEST(FileIOErrorTest, CopiesOwnTheirDetails) {
    FileMoveError original("C:\\a", "C:\\b", 5);
    const char* before = original.what();
    FileMoveError copy(original);
    EXPECT_STREQ(copy.what(), before);
    EXPECT_NE(copy.what(), before);
    EXPECT_EQ(copy.SecondPath(), "C:\\b");
    FileIOError assigned;
    assigned = original;
    EXPECT_EQ(assigned.Code(), 5u);
    EXPECT_EQ(assigned.FirstPath(), "C:\\a");
}

} // namespace
