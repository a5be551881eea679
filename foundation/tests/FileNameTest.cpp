#include "foundation/FileName.h"

#include <gtest/gtest.h>

#include <string>

namespace {

enum class Verdict { Accepted, IllegalName, IllegalLength };

struct NameCase {
    std::string text;
    Verdict verdict;
};

Verdict Judge(const std::string& text) {
    try {
        FileName name;
        name.AssignValidated(text.data(), text.size());
        EXPECT_EQ(std::string(name.CStr(), name.Length()), text);
        return Verdict::Accepted;
    } catch (const IllegalFileNameLength&) {
        return Verdict::IllegalLength;
    } catch (const IllegalFileName&) {
        return Verdict::IllegalName;
    }
}

TEST(FileNameTest, ValidationAcceptsOnlyNamesTheFileSystemCanHold) {
    const NameCase cases[] = {
        {"a", Verdict::Accepted},
        {std::string(257, 'n'), Verdict::Accepted},
        {std::string(258, 'n'), Verdict::IllegalLength},
        {"", Verdict::IllegalLength},
        {".", Verdict::IllegalName},
        {"..", Verdict::IllegalName},
        {".a", Verdict::Accepted},
        {"a.b.c", Verdict::Accepted},
        {"caf\xe9\x80\xff", Verdict::Accepted},
        {"tab\there", Verdict::IllegalName},
        {std::string("nul\0byte", 8), Verdict::IllegalName},
        {"a\"b", Verdict::IllegalName},
        {"a*b", Verdict::IllegalName},
        {"a/b", Verdict::IllegalName},
        {"a:b", Verdict::IllegalName},
        {"a<b", Verdict::IllegalName},
        {"a>b", Verdict::IllegalName},
        {"a?b", Verdict::IllegalName},
        {"a\\b", Verdict::IllegalName},
        {"a|b", Verdict::IllegalName},
        // Windows drops trailing dots and blanks, so these would reach another entry.
        {"...", Verdict::IllegalName},
        {"name.", Verdict::IllegalName},
        {"name ", Verdict::IllegalName},
        {" name", Verdict::Accepted},
        // Device names open a device in every folder, with any extension.
        {"CON", Verdict::IllegalName},
        {"con", Verdict::IllegalName},
        {"Nul.txt", Verdict::IllegalName},
        {"aux.tar.gz", Verdict::IllegalName},
        {"PRN", Verdict::IllegalName},
        {"com1", Verdict::IllegalName},
        {"COM9.log", Verdict::IllegalName},
        {"lpt5", Verdict::IllegalName},
        {"CON .txt", Verdict::IllegalName},
        {"conout$", Verdict::IllegalName},
        {"COM0", Verdict::Accepted},
        {"COM10", Verdict::Accepted},
        {"console", Verdict::Accepted},
        {"nul_x", Verdict::Accepted},
        {"xcon", Verdict::Accepted},
        {"lpt", Verdict::Accepted},
    };
    for (const NameCase& c : cases) {
        EXPECT_EQ(Judge(c.text), c.verdict) << "\"" << c.text << "\"";
        EXPECT_EQ(c.verdict == Verdict::Accepted, FileName::Problem(c.text.data(), c.text.size()) == nullptr)
            << "\"" << c.text << "\"";
    }
}

TEST(FileNameTest, TheProblemOfARefusedNameSaysWhy) {
    struct Case {
        std::string text;
        const char* problem;
    };
    const Case cases[] = {
        {"", "it is empty"},
        {std::string(258, 'n'), "it is longer than 257 bytes"},
        {"..", "it names a folder, not an entry of one"},
        {"a\\b", "it holds a control byte or one of \\ / : * ? \" < > |"},
        {"name.", "it ends in a dot or a blank"},
        {"COM1.log", "it is a device name"},
    };
    for (const Case& c : cases) {
        const char* problem = FileName::Problem(c.text.data(), c.text.size());
        EXPECT_STREQ(c.problem, problem) << c.text;
    }
}

TEST(FileNameTest, NullTextGivesTheEmptyName) {
    FileName name(nullptr);
    EXPECT_TRUE(name.IsEmpty());
    EXPECT_STREQ(name.CStr(), "");
}

TEST(FileNameTest, RefusedAssignmentLeavesTheNameAsItWas) {
    FileName name("kept.txt");
    EXPECT_THROW(name.AssignValidated("a*b", 3), IllegalFileName);
    EXPECT_STREQ(name.CStr(), "kept.txt");
}

TEST(FileNameTest, LongNamesLiveOutsideTheInlineBuffer) {
    for (size_t length : {22u, 23u, 24u, 25u, 257u}) {
        std::string text(length, 'x');
        FileName name(text.c_str());
        FileName copy(name);
        FileName assigned;
        assigned = name;
        EXPECT_EQ(copy.CStr(), text);
        EXPECT_EQ(assigned.CStr(), text);
        EXPECT_EQ(assigned.Length(), length);
    }
}

TEST(FileNameTest, PrefixAndSuffixTests) {
    FileName name("Report.DLL");
    EXPECT_TRUE(name.StartsWith("Rep", false));
    EXPECT_FALSE(name.StartsWith("rep", false));
    EXPECT_TRUE(name.StartsWith("rEP", true));
    EXPECT_FALSE(name.StartsWith("Report.DLLx", true));
    EXPECT_TRUE(name.EndsWith(".DLL", false));
    EXPECT_FALSE(name.EndsWith(".dll", false));
    EXPECT_TRUE(name.EndsWith(".dll", true));
    EXPECT_TRUE(name.StartsWith("", false));
}

TEST(FileNameTest, ExtensionNeedsADotInFrontOrInside) {
    FileName dll("a.dll");
    EXPECT_TRUE(dll.HasExtension(".dll", false));
    EXPECT_TRUE(dll.HasExtension("dll", false));
    EXPECT_TRUE(dll.HasExtension("DLL", true));
    EXPECT_FALSE(dll.HasExtension("ll", false));
    EXPECT_FALSE(FileName("dll").HasExtension("dll", false));
    EXPECT_FALSE(FileName("adll").HasExtension("dll", false));
}

TEST(FileNameTest, WithoutExtensionCutsAtTheLastDot) {
    EXPECT_STREQ(FileName("a.tar.gz").WithoutExtension().CStr(), "a.tar");
    EXPECT_STREQ(FileName("plain").WithoutExtension().CStr(), "plain");
    EXPECT_TRUE(FileName(".profile").WithoutExtension().IsEmpty());
}

TEST(FileNameTest, WithoutPrefixLeavesTheRest) {
    FileName name("korvane1A.TMP");
    EXPECT_STREQ(name.WithoutPrefix("KOR", true).CStr(), "vane1A.TMP");
    EXPECT_THROW(name.WithoutPrefix("KOR", false), PrefixDoesNotMatch);
    EXPECT_THROW(name.WithoutPrefix("korvane1A.TMP", false), IllegalFileName);
    EXPECT_THROW(name.WithoutPrefix("korvane1A.TMPx", false), PrefixDoesNotMatch);
}

} // namespace
