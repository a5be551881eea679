#include "foundation/FileOperations.h"

#include "foundation/FileItem.h"
#include "foundation/FileReadingPath.h"

#include "foundation/Windows.h"
#include "foundation/tests/TestFolder.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

// Read-only behaviour is tested through the attribute calls: Wine maps the
// read-only attribute to Unix permissions, which root ignores, so a test can
// only see that the operations clear and restore the attribute, not that the
// platform enforces it.
namespace {

class FileOperationsTest : public ::testing::Test {
protected:
    FileLocation File(const char* name, const std::string& content = "data") {
        FileLocation location = folder / name;
        WriteTestFile(location, content);
        return location;
    }
    FileLocation Folder(const char* name) {
        FileLocation location = folder / name;
        MakeTestFolder(location);
        return location;
    }
    TestFolder folder;
};

// Holds a file open without letting others delete or rename it.
class FileKeptOpen {
public:
    explicit FileKeptOpen(const FileLocation& location)
        : handle(CreateFileA(location.CStr(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr)) {}
    ~FileKeptOpen() {
        if (handle != INVALID_HANDLE_VALUE)
            CloseHandle(handle);
    }
    bool IsOpen() const { return handle != INVALID_HANDLE_VALUE; }

private:
    HANDLE handle;
};

TEST_F(FileOperationsTest, AttributesOfMissingAndEmptyLocationsAreInvalid) {
    EXPECT_EQ(FileAttributes::Read(FileLocation()), FileAttributes::invalid);
    EXPECT_FALSE(FileAttributes::Exist(FileAttributes::Read(folder / "missing")));
    EXPECT_TRUE(FileAttributes::IsFolder(FileAttributes::Read(folder.Path())));
    EXPECT_FALSE(FileAttributes::IsFolder(FileAttributes::Read(File("f"))));
}

TEST_F(FileOperationsTest, DeleteFileLocationRefusesWhatIsNoFile) {
    try {
        DeleteFileLocation(folder / "missing");
        ADD_FAILURE();
    } catch (const FileNotFoundError& error) {
        EXPECT_NE(error.Code(), 0u);
    }
    try {
        DeleteFileLocation(Folder("sub"));
        ADD_FAILURE();
    } catch (const FileNotFoundError& error) {
        EXPECT_EQ(error.Code(), 0u);
    }
    EXPECT_THROW(DeleteFileLocation(FileLocation()), FileNotFoundError);
    EXPECT_TRUE(TestPathExists(folder / "sub"));
}

TEST_F(FileOperationsTest, DeleteFileLocationClearsReadOnly) {
    FileLocation file = File("ro");
    SetTestReadOnly(file, true);
    DeleteFileLocation(file);
    EXPECT_FALSE(TestPathExists(file));
}

TEST_F(FileOperationsTest, FailedDeleteKeepsTheReadOnlyAttribute) {
    FileLocation file = File("ro");
    SetTestReadOnly(file, true);
    {
        FileKeptOpen open(file);
        ASSERT_TRUE(open.IsOpen());
        EXPECT_THROW(DeleteFileLocation(file), FileIOError);
    }
    EXPECT_TRUE(TestAttributes(file) & FILE_ATTRIBUTE_READONLY);
}

TEST_F(FileOperationsTest, RemoveDirectoryLocationNeedsAnEmptyFolder) {
    FileLocation file = File("f");
    FileLocation sub = Folder("sub");
    try {
        RemoveDirectoryLocation(file);
        ADD_FAILURE();
    } catch (const DirectoryNotFoundError& error) {
        EXPECT_EQ(error.Code(), 0u);
    }
    EXPECT_THROW(RemoveDirectoryLocation(folder / "missing"), DirectoryNotFoundError);
    WriteTestFile(sub.Child("inner"), "x");
    EXPECT_THROW(RemoveDirectoryLocation(sub), FileIOError);
    DeleteFileA(sub.Child("inner").CStr());
    RemoveDirectoryLocation(sub);
    EXPECT_FALSE(TestPathExists(sub));
}

TEST_F(FileOperationsTest, RemoveLocationOfAnythingOrNothing) {
    EXPECT_NO_THROW(RemoveLocation(folder / "missing"));
    FileLocation file = File("f");
    FileLocation sub = Folder("sub");
    RemoveLocation(file);
    RemoveLocation(sub);
    EXPECT_FALSE(TestPathExists(file));
    EXPECT_FALSE(TestPathExists(sub));
    EXPECT_THROW(RemoveNonEmptyLocation(FileLocation()), EmptyFileLocationError);
}

TEST_F(FileOperationsTest, RemoveFolderTreeRemovesEverything) {
    FileLocation tree = Folder("tree");
    MakeTestFolder(tree.Child("a"));
    MakeTestFolder(tree.Child("a").Child("b"));
    WriteTestFile(tree.Child("a").Child("b").Child("deep.txt"), "x");
    WriteTestFile(tree.Child("top.txt"), "x");
    SetTestReadOnly(tree.Child("top.txt"), true);
    SetTestReadOnly(tree.Child("a"), true);
    RemoveFolderTree(tree);
    EXPECT_FALSE(TestPathExists(tree));
    EXPECT_THROW(RemoveFolderContents(folder / "missing"), DirectoryNotFoundError);
    EXPECT_THROW(RemoveFolderContents(File("f")), DirectoryNotFoundError);
}

TEST_F(FileOperationsTest, RemoveFolderContentsKeepsTheFolder) {
    FileLocation tree = Folder("tree");
    WriteTestFile(tree.Child("x"), "x");
    MakeTestFolder(tree.Child("y"));
    RemoveFolderContents(tree);
    EXPECT_TRUE(TestPathExists(tree));
    EXPECT_FALSE(TestPathExists(tree.Child("x")));
    EXPECT_FALSE(TestPathExists(tree.Child("y")));
}

TEST_F(FileOperationsTest, RemoveFolderTreeUnlinksLinksWithoutDescending) {
    FileLocation outside = Folder("outside");
    FileLocation kept = outside.Child("kept.txt");
    WriteTestFile(kept, "precious");
    FileLocation tree = Folder("tree");
    FileLocation link = tree.Child("link");
    if (!MakeFolderLink(link, outside))
        GTEST_SKIP() << "no folder links on this platform";
    FileLocation topLink = folder / "toplink";
    ASSERT_TRUE(MakeFolderLink(topLink, outside));
    // Windows removes a folder link with RemoveDirectoryA. Wine cannot remove
    // a host link from the Windows side, so there the removal fails on the
    // link itself; either way nothing behind the link may be touched.
    for (const FileLocation& removed : {tree, topLink}) {
        try {
            RemoveFolderTree(removed);
            EXPECT_FALSE(TestPathExists(removed));
        } catch (const FileIOError& error) {
            EXPECT_TRUE(error.FirstPath() == link.CStr() || error.FirstPath() == topLink.CStr()) << error.what();
        }
        EXPECT_EQ(ReadTestFile(kept), "precious");
    }
}

TEST_F(FileOperationsTest, RemoveFolderTreeIfExists) {
    EXPECT_THROW(RemoveFolderTreeIfExists(FileLocation()), EmptyFileLocationError);
    EXPECT_FALSE(RemoveFolderTreeIfExists(folder / "missing"));
    FileLocation tree = Folder("tree");
    WriteTestFile(tree.Child("x"), "x");
    EXPECT_TRUE(RemoveFolderTreeIfExists(tree));
    EXPECT_FALSE(TestPathExists(tree));
    EXPECT_THROW(RemoveFolderTreeIfExists(File("f")), DirectoryNotFoundError);
}

// A failure that the system reported names the system's code, so that its
// message says why.
TEST_F(FileOperationsTest, FailuresCarryTheSystemsCode) {
    FileLocation full = Folder("full");
    WriteTestFile(full.Child("inner"), "x");
    FileLocation file = File("file.txt");
    struct Case {
        const char* what;
        std::function<void()> operation;
        uint32_t code;
    };
    const Case cases[] = {
        {"a folder that is not empty", [&] { RemoveDirectoryLocation(full); }, ERROR_DIR_NOT_EMPTY},
        {"a file onto itself", [&] { MoveFileLocation(file, file); }, ERROR_ALREADY_EXISTS},
        {"a file onto its name in capitals", [&] { MoveFileLocation(file, folder / "FILE.TXT"); },
         ERROR_ALREADY_EXISTS},
        {"a folder where a file is", [&] { CreateFolder(file); }, ERROR_ALREADY_EXISTS},
        {"a folder named as a device", [&] { CreateFolder(FileLocation(folder.File("NUL").c_str())); },
         ERROR_ALREADY_EXISTS},
        {"folders where a file is", [&] { CreateFolderWithParents(file); }, ERROR_ALREADY_EXISTS},
    };
    for (const Case& c : cases) {
        try {
            c.operation();
            ADD_FAILURE() << c.what;
        } catch (const FileIOError& error) {
            EXPECT_EQ(c.code, error.Code()) << c.what;
            EXPECT_NE(std::string::npos, std::string(error.what()).find(": ")) << c.what << ": " << error.what();
        }
    }
    EXPECT_EQ("data", ReadTestFile(file));
}

TEST_F(FileOperationsTest, MoveFileLocationNeedsAFreeTarget) {
    FileLocation source = File("source", "new");
    FileLocation target = File("target", "old");
    try {
        MoveFileLocation(source, target);
        ADD_FAILURE();
    } catch (const FileFoundError& error) {
        EXPECT_EQ(error.FirstPath(), target.CStr());
    }
    EXPECT_THROW(MoveFileLocation(folder / "missing", folder / "free"), FileNotFoundError);
    EXPECT_THROW(MoveFileLocation(FileLocation(), target), FileMoveError);
    EXPECT_THROW(MoveFileLocation(source, FileLocation()), FileMoveError);
    MoveFileLocation(source, folder / "free");
    EXPECT_EQ(ReadTestFile(folder / "free"), "new");
    EXPECT_FALSE(TestPathExists(source));
}

TEST_F(FileOperationsTest, MovedReadOnlyFileStaysReadOnly) {
    FileLocation source = File("source");
    SetTestReadOnly(source, true);
    MoveFileLocation(source, folder / "moved");
    EXPECT_TRUE(TestAttributes(folder / "moved") & FILE_ATTRIBUTE_READONLY);
}

TEST_F(FileOperationsTest, FailedMoveRestoresTheReadOnlyAttribute) {
    FileLocation source = File("source");
    SetTestReadOnly(source, true);
    FileKeptOpen open(source);
    ASSERT_TRUE(open.IsOpen());
    try {
        MoveFileLocation(source, folder / "moved");
        ADD_FAILURE();
    } catch (const FileMoveError& error) {
        EXPECT_EQ(error.FirstPath(), source.CStr());
        EXPECT_EQ(error.SecondPath(), (folder / "moved").CStr());
    }
    EXPECT_TRUE(TestAttributes(source) & FILE_ATTRIBUTE_READONLY);
    EXPECT_THROW(MoveFileReplacing(source, File("target")), FileMoveError);
    EXPECT_TRUE(TestAttributes(source) & FILE_ATTRIBUTE_READONLY);
}

TEST_F(FileOperationsTest, MoveFileReplacingReplacesAFile) {
    FileLocation source = File("source", "new");
    FileLocation target = File("target", "old");
    SetTestReadOnly(target, true);
    MoveFileReplacing(source, target);
    EXPECT_EQ(ReadTestFile(target), "new");
    EXPECT_FALSE(TestPathExists(source));
    MoveFileReplacing(target, folder / "free");
    EXPECT_EQ(ReadTestFile(folder / "free"), "new");
    EXPECT_THROW(MoveFileReplacing(folder / "missing", target), FileNotFoundError);
}

TEST_F(FileOperationsTest, FailedReplacingMoveKeepsTheTarget) {
    // Deleting the target before the move would lose it here.
    FileLocation source = File("source", "new");
    FileLocation target = File("target", "old");
    SetTestReadOnly(target, true);
    {
        FileKeptOpen open(source);
        ASSERT_TRUE(open.IsOpen());
        EXPECT_THROW(MoveFileReplacing(source, target), FileMoveError);
    }
    EXPECT_EQ(ReadTestFile(target), "old");
    EXPECT_TRUE(TestAttributes(target) & FILE_ATTRIBUTE_READONLY);
    EXPECT_EQ(ReadTestFile(source), "new");
}

TEST_F(FileOperationsTest, MoveFileReplacingOntoAFolderNamesTheTarget) {
    FileLocation source = File("source");
    FileLocation target = Folder("target");
    try {
        MoveFileReplacing(source, target);
        ADD_FAILURE();
    } catch (const DirectoryFoundError& error) {
        EXPECT_EQ(error.FirstPath(), target.CStr());
        EXPECT_EQ(error.Code(), 0u);
    }
    EXPECT_TRUE(TestPathExists(source));
}

TEST_F(FileOperationsTest, CopyFileNoReplace) {
    FileLocation source = File("source", "content");
    FileLocation target = File("target", "old");
    try {
        CopyFileNoReplace(source, target);
        ADD_FAILURE();
    } catch (const FileFoundError& error) {
        EXPECT_EQ(error.Code(), 80u);
        EXPECT_EQ(error.FirstPath(), target.CStr());
    }
    try {
        CopyFileNoReplace(folder / "missing", folder / "free");
        ADD_FAILURE();
    } catch (const FileNotFoundError& error) {
        EXPECT_EQ(error.Code(), 2u);
    }
    EXPECT_THROW(CopyFileNoReplace(FileLocation(), target), FileCopyError);
    CopyFileNoReplace(source, folder / "free");
    EXPECT_EQ(ReadTestFile(folder / "free"), "content");
    EXPECT_EQ(ReadTestFile(target), "old");
}

TEST_F(FileOperationsTest, CopyFileReplacingOverwritesReadOnlyTargets) {
    FileLocation source = File("source", "content");
    FileLocation target = File("target", "old");
    SetTestReadOnly(target, true);
    CopyFileReplacing(source, target);
    EXPECT_EQ(ReadTestFile(target), "content");
    EXPECT_THROW(CopyFileReplacing(source, FileLocation()), FileCopyError);
    FileLocation kept = File("kept", "old");
    SetTestReadOnly(kept, true);
    try {
        CopyFileReplacing(folder / "missing", kept);
        ADD_FAILURE();
    } catch (const FileCopyError& error) {
        EXPECT_EQ(error.SecondPath(), kept.CStr());
    }
    EXPECT_TRUE(TestAttributes(kept) & FILE_ATTRIBUTE_READONLY);
}

TEST_F(FileOperationsTest, CreateFolderMakesTheLastComponent) {
    FileLocation sub = folder / "sub";
    CreateFolder(sub);
    EXPECT_TRUE(FileAttributes::IsFolder(TestAttributes(sub)));
    EXPECT_NO_THROW(CreateFolder(sub));
    EXPECT_THROW(CreateFolder(File("f")), DirectoryNotFoundError);
    EXPECT_THROW(CreateFolder(FileLocation()), DirectoryNotFoundError);
    EXPECT_THROW(CreateFolderOf(FileLocation()), EmptyFileLocationError);
    EXPECT_THROW(CreateFolder((folder / "a").Child("b")), DirectoryNotFoundError);
}

TEST_F(FileOperationsTest, CreateFolderWithParentsMakesEveryLevel) {
    FileLocation deep = (folder / "a").Child("b").Child("c");
    CreateFolderWithParents(deep);
    EXPECT_TRUE(FileAttributes::IsFolder(TestAttributes(deep)));
    EXPECT_NO_THROW(CreateFolderWithParents(deep));
    EXPECT_THROW(CreateFolderWithParents(File("f")), FileFoundError);
    EXPECT_THROW(CreateFolderWithParents(File("g").Child("below")), FileFoundError);
    EXPECT_THROW(CreateFolderWithParents(FileLocation()), EmptyFileLocationError);
}

// Thousands of missing levels are looked at in a loop, not by recursion, so
// nothing overflows the stack before the file at their foot is found.
TEST_F(FileOperationsTest, CreateFolderWithParentsOfADeeplyNestedLocation) {
    std::string deep = File("f").ToStdString();
    for (int level = 0; level < 15000; ++level)
        deep += "\\a";
    ASSERT_LE(deep.size(), MaximumPathLength);
    EXPECT_THROW(CreateFolderWithParents(FileLocation(deep.c_str())), FileFoundError);
}

TEST_F(FileOperationsTest, CreateFolderWithParentsOfARelativeName) {
    char current[MAX_PATH];
    ASSERT_NE(GetCurrentDirectoryA(MAX_PATH, current), 0u);
    ASSERT_TRUE(SetCurrentDirectoryA(folder.Path().CStr()));
    EXPECT_NO_THROW(CreateFolderWithParents("bare"));
    SetCurrentDirectoryA(current);
    EXPECT_TRUE(FileAttributes::IsFolder(TestAttributes(folder / "bare")));
}

} // namespace

namespace {

// A path whose first 65,536 characters make it the victim's path once more
// when a platform cuts it to its length modulo 65,536.
FileLocation PathCutToVictim(const FileLocation& victim) {
    std::string text = victim.ToStdString();
    text.append(65536, 'x');
    return FileLocation(text.c_str());
}

struct LongPathCase {
    const char* name;
    void (*operation)(const FileLocation& longPath, const FileLocation& other);
};

void PrintTo(const LongPathCase& c, std::ostream* out) {
    *out << c.name;
}

const LongPathCase longPathCases[] = {
    {"Delete", [](const FileLocation& p, const FileLocation&) { DeleteFileLocation(p); }},
    {"RemoveLocation", [](const FileLocation& p, const FileLocation&) { RemoveLocation(p); }},
    {"Attributes", [](const FileLocation& p, const FileLocation&) { FileAttributes::Read(p); }},
    {"CreateFolder", [](const FileLocation& p, const FileLocation&) { CreateFolder(p); }},
    {"CreateFolderWithParents", [](const FileLocation& p, const FileLocation&) { CreateFolderWithParents(p); }},
    {"RemoveFolderTreeIfExists", [](const FileLocation& p, const FileLocation&) { RemoveFolderTreeIfExists(p); }},
    {"MoveFrom", [](const FileLocation& p, const FileLocation& o) { MoveFileLocation(p, o); }},
    {"MoveOnto", [](const FileLocation& p, const FileLocation& o) { MoveFileReplacing(o, p); }},
    {"CopyFrom", [](const FileLocation& p, const FileLocation& o) { CopyFileReplacing(p, o); }},
    {"CopyOnto", [](const FileLocation& p, const FileLocation& o) { CopyFileReplacing(o, p); }},
    {"OpenForReading", [](const FileLocation& p, const FileLocation&) { WindowsPlatform::FileReadingPath().Open(p); }},
    {"OpenForWriting",
     [](const FileLocation& p, const FileLocation&) { WindowsPlatform::FileWritingPath().OpenForWritingTruncate(p); }},
    {"FindEntry",
     [](const FileLocation& p, const FileLocation&) {
         FindRecord record;
         FindExactEntry(p, record);
     }},
    {"FullPath", [](const FileLocation& p, const FileLocation&) { FullFileLocation(p); }},
};

class LongPathRefusal : public FileOperationsTest, public testing::WithParamInterface<LongPathCase> {};

} // namespace

TEST_P(LongPathRefusal, IsRefusedBeforeAnyFileCallAndLeavesTheVictimAlone) {
    const FileLocation victim = File("victim.txt", "kept");
    const FileLocation other = File("other.txt", "other");
    try {
        GetParam().operation(PathCutToVictim(victim), other);
        FAIL() << "a path of more than 65,536 characters was accepted";
    } catch (const PathTooLongError& error) {
        EXPECT_EQ(static_cast<uint32_t>(ERROR_FILENAME_EXCED_RANGE), error.Code());
    }
    EXPECT_EQ("kept", ReadTestFile(victim));
    EXPECT_EQ("other", ReadTestFile(other));
}

INSTANTIATE_TEST_SUITE_P(Operations, LongPathRefusal, testing::ValuesIn(longPathCases),
                         [](const testing::TestParamInfo<LongPathCase>& info) { return info.param.name; });

TEST_F(FileOperationsTest, PathsUpToTheLimitReachThePlatform) {
    std::string atLimit = (folder / "missing").ToStdString();
    atLimit.append(MaximumPathLength - atLimit.size(), 'y');
    EXPECT_STREQ(atLimit.c_str(), PlatformPath(FileLocation(atLimit.c_str())));
    EXPECT_THROW(PlatformPath(FileLocation((atLimit + "y").c_str())), PathTooLongError);
    // The platform's own refusal, not the path layer's.
    try {
        DeleteFileLocation(FileLocation(atLimit.c_str()));
        FAIL() << "a missing file was deleted";
    } catch (const PathTooLongError&) {
        FAIL() << "a path at the limit was refused by the path layer";
    } catch (const FileIOError&) {
    }
}
