#include "foundation/FileLocation.h"

#include "foundation/Windows.h"
#include "foundation/tests/TestFolder.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(FileLocationTest, AssignmentDropsTrailingSeparators) {
    const struct {
        const char* text;
        const char* stored;
    } cases[] = {
        {"C:\\", "C:"}, {"C:\\data\\", "C:\\data"}, {"C:/data//\\", "C:/data"},   {"\\\\\\//", ""}, {"", ""},
        {"a", "a"},     {"\\\\srv\\", "\\\\srv"},   {"C:\\a\\\\b", "C:\\a\\\\b"},
    };
    for (const auto& c : cases)
        EXPECT_STREQ(FileLocation(c.text).CStr(), c.stored) << c.text;
    EXPECT_TRUE(FileLocation(nullptr).IsEmpty());
    EXPECT_TRUE(FileLocation("////").IsEmpty());
}

TEST(FileLocationTest, TextForms) {
    FileLocation location("C:\\data\\");
    EXPECT_STREQ(location.ToStringy().CStr(), "C:\\data");
    EXPECT_EQ(location.ToStringy().Length(), 7u);
    std::string text = "overwritten";
    location.ToStdStringInto(text);
    EXPECT_EQ(text, "C:\\data");
    EXPECT_EQ(ToStdString(location.ToConstData()), "C:\\data");
    EXPECT_EQ(FileLocation().ToStringy().Length(), 0u);
}

TEST(FileLocationTest, EmptyLocationIsRefused) {
    FileLocation empty;
    EXPECT_THROW(empty.RequireNonEmpty(), EmptyFileLocationError);
    EXPECT_THROW(empty.IsRoot(), EmptyFileLocationError);
    EXPECT_THROW(empty.Parent(), EmptyFileLocationError);
    EXPECT_THROW(empty.Child("x"), EmptyFileLocationError);
    EXPECT_TRUE(empty.Name().IsEmpty());
}

TEST(FileLocationTest, RootsAreDriveLettersAndServerNames) {
    const struct {
        const char* text;
        bool root;
    } cases[] = {
        {"C:\\", true},      {"z:", true},         {"1:", false},
        {"C:\\data", false}, {"\\\\server", true}, {"\\\\server\\share", false},
        {"\\single", false}, {"relative", false},  {"C:x", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FileLocation(c.text).IsRoot(), c.root) << c.text;
}

TEST(FileLocationTest, ParentFollowsTheLastSeparator) {
    const struct {
        const char* text;
        const char* parent;
    } cases[] = {
        {"C:\\data", "C:"},
        {"C:\\data\\", "C:"},
        {"C:\\data\\sub", "C:\\data"},
        {"C:\\data/sub", "C:\\data"},
        {"C:\\data\\\\sub", "C:\\data"},
        {"\\\\server\\share", "\\\\server"},
        {"rel\\name", "rel"},
    };
    for (const auto& c : cases)
        EXPECT_STREQ(FileLocation(c.text).Parent().CStr(), c.parent) << c.text;
    EXPECT_THROW(FileLocation("C:\\").Parent(), RootHasNoParent);
    EXPECT_THROW(FileLocation("\\\\server").Parent(), RootHasNoParent);
    EXPECT_THROW(FileLocation("name").Parent(), InvalidFileLocation);
    EXPECT_THROW(FileLocation("\\name").Parent(), InvalidFileLocation);
    try {
        FileLocation("C:\\").Parent();
    } catch (const RootHasNoParent& error) {
        EXPECT_EQ(error.FirstPath(), "C:");
    }
}

TEST(FileLocationTest, NameIsTheLastComponent) {
    EXPECT_STREQ(FileLocation("C:\\data\\file.txt").Name().CStr(), "file.txt");
    EXPECT_STREQ(FileLocation("file.txt").Name().CStr(), "file.txt");
    EXPECT_STREQ(FileLocation("\\\\server").Name().CStr(), "server");
    EXPECT_THROW(FileLocation("C:\\").Name(), IllegalFileName);
}

TEST(FileLocationTest, ChildJoinsWithOneBackslash) {
    FileLocation folder("C:/data/");
    EXPECT_STREQ(folder.Child("file.txt").CStr(), "C:/data\\file.txt");
    EXPECT_STREQ(folder.Child(FileName()).CStr(), "C:/data");
    EXPECT_STREQ(folder.Child(static_cast<const char*>(nullptr)).CStr(), "C:/data");
    EXPECT_STREQ(folder.CStr(), "C:/data");
    EXPECT_THROW(folder.Child("a*"), IllegalFileName);
    EXPECT_THROW(folder.Child(".."), IllegalFileName);
}

TEST(FileLocationTest, InlineAndHeapTextBehaveAlike) {
    for (size_t length : {126u, 127u, 128u, 129u, 600u}) {
        std::string text = "C:\\" + std::string(length - 3, 'x');
        FileLocation location(text.c_str());
        FileLocation copy(location);
        FileLocation assigned("short");
        assigned = location;
        EXPECT_EQ(copy.CStr(), text);
        EXPECT_EQ(assigned.Length(), length);
        EXPECT_STREQ(assigned.Parent().CStr(), "C:");
        FileLocation self(text.c_str());
        self = self.Parent();
        EXPECT_STREQ(self.CStr(), "C:");
        FileLocation withSeparators((text + "\\\\").c_str());
        EXPECT_EQ(withSeparators.CStr(), text);
    }
}

TEST(FileLocationTest, FullFormIsAbsoluteAndNormalised) {
    EXPECT_STREQ(FullFileLocation("C:/data//sub/").CStr(), "C:\\data\\sub");
    EXPECT_STREQ(FullFileLocation("C:\\").CStr(), "C:");
    char current[MAX_PATH];
    ASSERT_NE(GetCurrentDirectoryA(MAX_PATH, current), 0u);
    EXPECT_STREQ(FullFileLocation("rel").CStr(), FileLocation(current).Child("rel").CStr());
    EXPECT_THROW(FullFileLocation("C:\\a\\..\\b"), InvalidFileLocation);
    EXPECT_THROW(FullFileLocation(".\\b"), InvalidFileLocation);
    EXPECT_THROW(FullFileLocation(FileLocation()), EmptyFileLocationError);
}

struct InsideCase {
    const char* folder;
    const char* location;
    bool inside;
};

TEST(FileLocationTest, InsideComparesTheFolderChainWithoutCase) {
    const InsideCase cases[] = {
        {"C:\\Data", "C:\\Data", true},
        {"C:\\Data", "c:\\DATA\\", true},
        {"C:\\Data", "C:\\data\\sub\\file", true},
        {"C:\\Data", "C:\\DataOther", false},
        {"C:\\Data", "C:\\Dat", false},
        {"C:\\Data", "C:\\", false},
        {"C:\\Data", "D:\\Data\\x", false},
        {"C:\\", "C:\\anything\\below", true},
        // Slashes and doubled separators reach the same folder.
        {"C:\\Data", "C:/Data/sub", true},
        {"C:/Data/", "C:\\Data\\\\sub", true},
        {"\\\\server\\share", "\\\\SERVER\\share\\x", true},
        {"\\\\server\\share", "\\\\server\\other", false},
    };
    for (const InsideCase& c : cases)
        EXPECT_EQ(IsLocationInside(c.folder, c.location), c.inside) << c.folder << " / " << c.location;
}

TEST(FileLocationTest, InsideRefusesDotComponents) {
    // A textual comparison would have taken each of these for a location inside C:\Data.
    const char* const climbing[] = {"C:\\Data\\..", "C:\\Data\\..\\Windows", "C:\\Data\\.\\..\\x", "C:\\Data/../x"};
    for (const char* location : climbing)
        EXPECT_THROW(IsLocationInside("C:\\Data", location), InvalidFileLocation) << location;
    EXPECT_THROW(IsLocationInside("C:\\Data\\..", "C:\\x"), InvalidFileLocation);
    EXPECT_THROW(IsLocationInside(FileLocation(), "C:\\x"), EmptyFileLocationError);
    EXPECT_THROW(IsLocationInside("C:\\x", FileLocation()), EmptyFileLocationError);
}

TEST(FileLocationTest, InsideResolvesRelativeLocations) {
    char current[MAX_PATH];
    ASSERT_NE(GetCurrentDirectoryA(MAX_PATH, current), 0u);
    EXPECT_TRUE(IsLocationInside(current, "sub\\file"));
    EXPECT_TRUE(IsLocationInside("sub", FileLocation(current).Child("sub").Child("file")));
    EXPECT_FALSE(IsLocationInside("sub", "other"));
}

TEST(FileLocationTest, ContainingFolderOfNamesWithAndWithoutAFolderPart) {
    TestFolder folder;
    ScopedCurrentFolder current(folder.Path());
    const std::string full = folder.Path().ToStdString();
    const std::string drive = full.substr(0, 2);
    const struct {
        std::string text;
        std::string folder;
    } cases[] = {
        {"name", full},
        {".\\name", "."},
        {"..\\name", ".."},
        {"sub\\name", "sub"},
        {"\\name", drive},
        {drive + "name", full},
        {"C:\\data\\name", "C:\\data"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ContainingFolder(c.text.c_str()).ToStdString(), c.folder) << c.text;
    EXPECT_THROW(ContainingFolder(FileLocation()), EmptyFileLocationError);
    EXPECT_THROW(ContainingFolder("C:\\"), RootHasNoParent);
    EXPECT_THROW(ContainingFolder(".."), InvalidFileLocation);
}

} // namespace
