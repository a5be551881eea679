#include "foundation/ExtractArchive.h"

#include "ArchiveTestData.h"
#include "StreamTestStages.h"
#include "foundation/CompressedFileReader.h"
#include "foundation/DirectoryIterator.h"
#include "foundation/FileItem.h"
#include "foundation/FileName.h"
#include "foundation/FileOperations.h"
#include "foundation/ZlibFilter.h"
#include "foundation/tests/TestFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

class ExtractArchiveFixture : public ::testing::Test {
protected:
    ExtractArchiveFixture() : destination(folder / "out") { MakeTestFolder(destination); }

    // Writes the archive beside the destination and extracts it from there.
    void ExtractFile(const std::string& archive, uint64_t limit = 0) {
        FileLocation location = folder / "archive.bin";
        WriteTestFile(location, archive);
        ExtractArchiveFile(location, destination, limit);
    }

    // Every entry under the destination, sorted: "name/" for a folder and
    // "name=content" for a file, with "/" between the levels.
    std::vector<std::string> Listing() {
        std::vector<std::string> entries;
        List(destination, "", entries);
        std::sort(entries.begin(), entries.end());
        return entries;
    }

    TestFolder folder;
    FileLocation destination;

private:
    void List(const FileLocation& at, const std::string& prefix, std::vector<std::string>& entries) {
        std::vector<std::pair<std::string, bool>> found;
        for (DirectoryIterator walk(at, "*"); walk.IsValid(); walk.Next())
            found.emplace_back(walk.CurrentRecord().name, (walk.CurrentRecord().attributes & 0x10) != 0);
        for (const auto& entry : found) {
            FileLocation path = at.Child(entry.first.c_str());
            if (entry.second) {
                entries.push_back(prefix + entry.first + "/");
                List(path, prefix + entry.first + "/", entries);
            } else {
                entries.push_back(prefix + entry.first + "=" + ReadTestFile(path));
            }
        }
    }
};

using Listed = std::vector<std::string>;

// The cases that hold for a plain archive and for one inside a compressed
// file alike; the parameter tells which form is written.
class ExtractArchiveFormTest : public ExtractArchiveFixture, public ::testing::WithParamInterface<bool> {
protected:
    std::string Form(const ArchiveBuilder& archive) { return GetParam() ? archive.Compressed() : archive.Plain(); }
    void Extract(const ArchiveBuilder& archive) { ExtractFile(Form(archive)); }
};

INSTANTIATE_TEST_SUITE_P(Forms, ExtractArchiveFormTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "Compressed" : "Plain";
                         });

TEST_P(ExtractArchiveFormTest, TerminatorOnlyExtractsNothing) {
    for (char type : {'_', '1'}) {
        EXPECT_NO_THROW(Extract(ArchiveBuilder().End(type)));
        EXPECT_EQ(Listing(), Listed());
    }
    EXPECT_THROW(Extract(ArchiveBuilder().End('x')), FormatError);
    EXPECT_THROW(Extract(ArchiveBuilder().End('\0')), FormatError);
}

TEST_P(ExtractArchiveFormTest, ExtractsFilesAndFolders) {
    const std::string big = NoisyBytes(100000);
    Extract(ArchiveBuilder()
                .Folder("sub/")
                .File("sub/a.txt", "alpha")
                .File("b.bin", big, '1')
                .File("empty", "")
                .Folder("sub\\deeper\\")
                .File("sub\\deeper\\c", "gamma", '1')
                .End());
    EXPECT_EQ(Listing(),
              (Listed{"b.bin=" + big, "empty=", "sub/", "sub/a.txt=alpha", "sub/deeper/", "sub/deeper/c=gamma"}));
}

TEST_P(ExtractArchiveFormTest, ReplacesExistingFilesAndKeepsExistingFolders) {
    WriteTestFile(destination.Child("f"), "old");
    MakeTestFolder(destination.Child("d"));
    Extract(ArchiveBuilder().Folder("d/").File("f", "new").File("d/g", "inside").End());
    EXPECT_EQ(Listing(), (Listed{"d/", "d/g=inside", "f=new"}));
}

TEST_P(ExtractArchiveFormTest, NamesStayInsideTheDestination) {
    Extract(ArchiveBuilder()
                .Folder("x/")
                .File("a/../../b", "1")
                .File("./c", "2")
                .File("x/./y", "3")
                .File("x\\z", "4")
                .File(std::string("n\0", 2), "5")
                .File("../../up", "6")
                .File("x//w", "7")
                .End());
    EXPECT_EQ(Listing(), (Listed{"b=1", "c=2", "n=5", "up=6", "x/", "x/w=7", "x/y=3", "x/z=4"}));
    EXPECT_FALSE(TestPathExists(folder / "b"));
    EXPECT_FALSE(TestPathExists(folder / "up"));
}

TEST_P(ExtractArchiveFormTest, NamesNeverPassThroughALinkInTheDestination) {
    MakeTestFolder(folder / "outside");
    if (!MakeFolderLink(destination.Child("link"), folder / "outside"))
        GTEST_SKIP() << "no folder links here";
    for (const char* name : {"link/evil", "link\\deeper/", "link", "a/../link/evil"}) {
        SCOPED_TRACE(name);
        ArchiveBuilder archive;
        const std::string entry = name;
        if (entry.back() == '/')
            archive.Folder(entry);
        else
            archive.File(entry, "x");
        EXPECT_THROW(Extract(archive.End()), FilePermissionError);
    }
    std::vector<std::string> outside;
    for (DirectoryIterator walk(folder / "outside", "*"); walk.IsValid(); walk.Next())
        outside.push_back(walk.CurrentRecord().name);
    EXPECT_EQ(outside, std::vector<std::string>());
}

TEST_P(ExtractArchiveFormTest, NamesThatNoFileCanHaveFail) {
    enum Error { Illegal, Overflow };
    struct Case {
        std::string name;
        Error error;
    } cases[] = {
        {"c:x", Illegal},     {"c:/x", Illegal}, {"a*b", Illegal},    {std::string("a\0b", 3), Illegal},
        {"sub/con", Illegal}, {"a?", Illegal},   {"trail.", Illegal}, {std::string("\0", 1), Overflow},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ArchiveBuilder archive;
        archive.File("first", "ok").File(c.name, "x").End();
        if (c.error == Illegal)
            EXPECT_THROW(Extract(archive), IllegalFileName);
        else
            EXPECT_THROW(Extract(archive), DataOverflow);
        EXPECT_EQ(Listing(), Listed{"first=ok"});
    }
}

TEST_P(ExtractArchiveFormTest, FolderEntries) {
    Extract(ArchiveBuilder().Folder("/").Folder("\\").Folder("d/").Folder("d/").Folder("./").End());
    EXPECT_EQ(Listing(), Listed{"d/"});
    EXPECT_THROW(Extract(ArchiveBuilder().Folder("e/", 3).End()), FormatError);
    EXPECT_THROW(Extract(ArchiveBuilder().Folder("p/q/").End()), DirectoryNotFoundError);
    EXPECT_EQ(Listing(), Listed{"d/"});
}

TEST_P(ExtractArchiveFormTest, MalformedArchivesFail) {
    ArchiveBuilder noDate;
    noDate
        .Raw(std::string("_\x01"
                         "a\x00",
                         4))
        .Raw(std::string(4, '\0'))
        .End();
    EXPECT_THROW(Extract(noDate), FormatError);

    EXPECT_THROW(Extract(ArchiveBuilder().File("first", "ok").Raw("x\x01").End()), FormatError);
    EXPECT_EQ(Listing(), Listed{"first=ok"});

    ArchiveBuilder whole;
    whole.File("second", "ok");
    const std::string entry = whole.Plain();
    for (size_t cut : {size_t(1), size_t(2), size_t(5), entry.size() - 6}) {
        SCOPED_TRACE(cut);
        ArchiveBuilder cutShort;
        cutShort.Raw(entry.substr(0, cut));
        EXPECT_THROW(Extract(cutShort), NoMoreData);
    }
    EXPECT_THROW(Extract(ArchiveBuilder().File("third", "ok")), NoMoreData);
    EXPECT_THROW(Extract(ArchiveBuilder()), NoMoreData);
    EXPECT_EQ(Listing(), (Listed{"first=ok", "third=ok"}));
}

TEST_P(ExtractArchiveFormTest, ShortContentLeavesTheTargetAsItWas) {
    WriteTestFile(destination.Child("keep"), "old content");
    for (int64_t declared : {4, 100, 100000}) {
        SCOPED_TRACE(declared);
        EXPECT_THROW(Extract(ArchiveBuilder().File("keep", "new", '_', ArchiveBuilder::defaultDate, declared)),
                     NoMoreData);
        EXPECT_EQ(Listing(), Listed{"keep=old content"});
    }
    // The following entry's bytes count as content too.
    ArchiveBuilder swallowing;
    swallowing.File("keep", "new", '1', ArchiveBuilder::defaultDate, 50).File("z", "z").End();
    EXPECT_THROW(Extract(swallowing), NoMoreData);
    EXPECT_EQ(Listing(), Listed{"keep=old content"});
}

TEST_P(ExtractArchiveFormTest, FileEntryOntoAFolderFails) {
    EXPECT_THROW(Extract(ArchiveBuilder().Folder("d/").File("d", "content").End()), DirectoryFoundError);
    EXPECT_THROW(Extract(ArchiveBuilder().File("d/..", "content").End()), DirectoryFoundError);
    EXPECT_EQ(Listing(), Listed{"d/"});
    // Nothing was written beside the destination either.
    int besideDestination = 0;
    for (DirectoryIterator walk(folder.Path(), "*"); walk.IsValid(); walk.Next())
        ++besideDestination;
    EXPECT_EQ(besideDestination, 2);
}

TEST_P(ExtractArchiveFormTest, FileEntryBeforeItsFolderFails) {
    // The temporary file cannot be made in a folder that does not exist.
    EXPECT_THROW(Extract(ArchiveBuilder().File("missing/f", "content").Folder("missing/").End()), DebuggableException);
    EXPECT_EQ(Listing(), Listed());
}

TEST_P(ExtractArchiveFormTest, ModificationTimeIsTheDateRoundedDownToEvenSeconds) {
    struct Case {
        const char* name;
        const char* date;
        int64_t seconds;
    } cases[] = {
        {"odd", "Thu, 01 Jan 2009 10:20:31 +0100", 1230801630},
        {"even", "Thu, 01 Jan 2009 10:20:30 +0000", 1230805230},
        {"west", "Wed, 31 Dec 2008 23:59:59 -0500", 1230785998},
    };
    ArchiveBuilder archive;
    for (const Case& c : cases)
        archive.File(c.name, c.name, '_', c.date);
    archive.File("undated", "u", '_', "not a date").End();
    Extract(archive);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FileItem(destination.Child(c.name)).ModificationTime(), Time(c.seconds * 1000000));
    }
    EXPECT_EQ(ReadTestFile(destination.Child("undated")), "u");
}

TEST_F(ExtractArchiveFixture, ReadsFromAnyReader) {
    ArchiveBuilder archive;
    archive.Folder("d/").File("d/f", NoisyBytes(5000)).End();
    for (bool compressed : {false, true}) {
        for (size_t piece : {size_t(1), size_t(4096)}) {
            SCOPED_TRACE(testing::Message() << compressed << ", pieces of " << piece);
            MemorySource source(compressed ? archive.Compressed() : archive.Plain(), piece);
            ExtractArchive(source, destination, 0);
            EXPECT_EQ(Listing(), (Listed{"d/", "d/f=" + NoisyBytes(5000)}));
        }
    }
}

TEST_F(ExtractArchiveFixture, ByteLimitBoundsCompressedArchivesOnly) {
    const std::string content = NoisyBytes(50000);
    ArchiveBuilder archive;
    archive.File("f", content).End();
    const uint64_t total = CompressedFileReader::HeaderSize + archive.Plain().size();
    EXPECT_THROW(ExtractFile(archive.Compressed(), 1000), UntrustedByteLimitExceeded);
    EXPECT_EQ(Listing(), Listed());
    ExtractFile(archive.Compressed(), total);
    EXPECT_EQ(Listing(), Listed{"f=" + content});
    ExtractFile(archive.Compressed(), 0);
    ExtractFile(archive.Plain(), 1000);
    EXPECT_EQ(Listing(), Listed{"f=" + content});
}

TEST_F(ExtractArchiveFixture, DamagedCompressionFails) {
    std::string compressed = ArchiveBuilder().File("f", NoisyBytes(20000)).End().Compressed();
    EXPECT_THROW(ExtractFile(compressed.substr(0, compressed.size() / 2)), ZlibError);
    std::string magicOnly = CompressedFileHeader();
    EXPECT_THROW(ExtractFile(magicOnly), ZlibError);
    EXPECT_EQ(Listing(), Listed());
}

TEST_F(ExtractArchiveFixture, MissingArchiveFileFails) {
    EXPECT_THROW(ExtractArchiveFile(folder / "none", destination, 0), FileNotFoundError);
}

TEST(ArchiveEntryLocationTest, DotsAndEmptySegmentsNeverLeaveTheDestination) {
    const FileLocation destination("C:\\dest");
    struct Case {
        const char* name;
        const char* location;
    } cases[] = {
        {"", "C:\\dest"},
        {"..", "C:\\dest"},
        {"../..", "C:\\dest"},
        {"a/b", "C:\\dest\\a\\b"},
        {"a\\b", "C:\\dest\\a\\b"},
        {"a/../b", "C:\\dest\\b"},
        {"a/./b/", "C:\\dest\\a\\b"},
        {"//a//", "C:\\dest\\a"},
        {"a/b/../../..", "C:\\dest"},
        {"a/b/../c", "C:\\dest\\a\\c"},
        {"x..y", "C:\\dest\\x..y"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_STREQ(ArchiveEntryLocation(destination, ConstData(c.name)).CStr(), c.location);
    }
}

TEST(RoundDownToEvenSecondsTest, DropsMicrosecondsAndAnOddSecond) {
    struct Case {
        int64_t microseconds;
        int64_t expected;
    } cases[] = {
        {0, 0},
        {999999, 0},
        {1000000, 0},
        {1999999, 0},
        {2000000, 2000000},
        {3500000, 2000000},
        {1230801631000001, 1230801630000000},
        {-1, -2000000},
        {-1000000, -2000000},
        {-2000000, -2000000},
        {-2000001, -4000000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.microseconds);
        EXPECT_EQ(RoundDownToEvenSeconds(Time(c.microseconds)).microseconds, c.expected);
    }
}

} // namespace
