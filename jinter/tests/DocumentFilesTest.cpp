#include "jinter/DocumentFiles.h"

#include "JinterTestSupport.h"

#include <gtest/gtest.h>

namespace {

// Runs StripAnswerLines over the text through two files of the folder.
std::string Strip(const TestFolder& folder, const std::string& text) {
    WriteTestFile(folder.File("in.txt"), text);
    std::FILE* input = std::fopen(folder.File("in.txt").c_str(), "rb");
    std::FILE* output = std::fopen(folder.File("out.txt").c_str(), "wb");
    EXPECT_TRUE(StripAnswerLines(input, output));
    std::fclose(input);
    std::fclose(output);
    return ReadTestFile(folder.File("out.txt"));
}

struct LineCase {
    const char* line;
    bool kept;
};

const LineCase lineCases[] = {
    {"Q: exists file \"a\"\n", true},
    {"q:true\n", true},
    {"X-RELEVANT-WHEN: version of client > \"1\"\n", true},
    {"x-relevant-when:\n", true},
    {" Q: indented\n", false},
    {"Question: not a question line\n", false},
    {"A: True\n", false},
    {"E: Singular expression refers to nonexistent object.\n", false},
    {"T: 12\n", false},
    {"I: boolean\n", false},
    {"\tcontinued\n", false},
    {"// comment\n", false},
    {"\n", false},
    {"Q\n", false},
};

TEST(StripAnswerLines, KeepsOnlyQuestionAndRelevanceLines) {
    TestFolder folder;
    std::string all, expected;
    for (const LineCase& item : lineCases) {
        EXPECT_EQ(item.kept, IsQuestionLine(item.line)) << item.line;
        all += item.line;
        if (item.kept)
            expected += item.line;
    }
    EXPECT_EQ(expected, Strip(folder, all));
}

TEST(StripAnswerLines, JudgesLinesLongerThanTheReadBufferWhole) {
    TestFolder folder;
    std::string longQuestion = "Q: " + std::string(70000, 'x') + "\n";
    // A later piece of this answer line would begin with "q:" if the line were
    // judged piece by piece.
    std::string longAnswer = "A: " + std::string(32767 - 3, 'y') + "q: hidden" + std::string(40000, 'z') + "\n";
    std::string lastQuestion = "Q: without line end";
    EXPECT_EQ(longQuestion + lastQuestion, Strip(folder, longQuestion + longAnswer + lastQuestion));
}

TEST(WriteFileReplacing, ReplacesTheFileOnlyWhenFullyWritten) {
    TestFolder folder;
    std::string target = folder.File("doc.jinter");
    WriteTestFile(target, "old content");

    auto failing = [](std::FILE* file) {
        std::fputs("half", file);
        return false;
    };
    EXPECT_EQ(ReplaceResult::WriteFailed, WriteFileReplacing(target.c_str(), failing));
    EXPECT_EQ("old content", ReadTestFile(target));
    EXPECT_EQ(std::vector<std::string>{"doc.jinter"}, folder.Names());

    auto writing = [](std::FILE* file) { return std::fputs("new content", file) >= 0; };
    EXPECT_EQ(ReplaceResult::Written, WriteFileReplacing(target.c_str(), writing));
    EXPECT_EQ("new content", ReadTestFile(target));
    EXPECT_EQ(std::vector<std::string>{"doc.jinter"}, folder.Names());

    std::string missing = folder.File("missing\\doc.jinter");
    EXPECT_EQ(ReplaceResult::CannotOpen, WriteFileReplacing(missing.c_str(), writing));
}

TEST(WriteFileReplacing, RefusesAReadOnlyFileAndLeavesIt) {
    TestFolder folder;
    std::string target = folder.File("kept.jinter");
    WriteTestFile(target, "protected");
    ASSERT_TRUE(SetFileAttributesA(target.c_str(), FILE_ATTRIBUTE_READONLY));
    bool called = false;
    auto writing = [&called](std::FILE* file) {
        called = true;
        return std::fputs("new content", file) >= 0;
    };
    EXPECT_EQ(ReplaceResult::CannotOpen, WriteFileReplacing(target.c_str(), writing));
    EXPECT_FALSE(called);
    EXPECT_EQ("protected", ReadTestFile(target));
    EXPECT_NE(0u, GetFileAttributesA(target.c_str()) & FILE_ATTRIBUTE_READONLY);
    EXPECT_EQ(std::vector<std::string>{"kept.jinter"}, folder.Names());
    SetFileAttributesA(target.c_str(), FILE_ATTRIBUTE_NORMAL);
}

TEST(TemporaryFile, IsMadeInTheTemporaryFolderAndDeletedAtTheEnd) {
    TestFolder folder;
    ScopedTempFolder temp(folder.Path());
    std::string name;
    {
        TemporaryFile file;
        ASSERT_TRUE(file.Created());
        name = file.Name();
        EXPECT_EQ(0u, name.find(folder.Path().ToStdString()));
        EXPECT_TRUE(TestPathExists(name));
    }
    EXPECT_FALSE(TestPathExists(name));
    ScopedTempFolder missing(folder.File("missing"));
    TemporaryFile none;
    EXPECT_FALSE(none.Created());
}

} // namespace
