#include "debugger/batch/SarnicDebuggerCommandLine.h"

#include "foundation/Windows.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct CommandLineCase {
    const char* name;
    std::vector<std::string> arguments;
    int state;
    bool batchSwitchSeen;
    const char* fileName;
    const char* outputFile;
    int questionFileMode;
    const char* errorFile; // null when none was given
};

void PrintTo(const CommandLineCase& c, std::ostream* out) {
    *out << c.name;
}

const CommandLineCase commandLineCases[] = {
    {"Nothing", {}, 0, false, "", "", 1, nullptr},
    {"ADocument", {"doc.kvd"}, 0, false, "doc.kvd", "", 1, nullptr},
    {"OnlyTheFirstDocument", {"one", "two"}, 0, false, "one", "", 1, nullptr},
    {"QuestionFileMode", {"/e", "in.jinter", "out.jinter"}, 5, true, "in.jinter", "out.jinter", 1, nullptr},
    {"ActionModeWithADash", {"-a", "script.txt", "log.txt"}, 5, true, "script.txt", "log.txt", 0, nullptr},
    {"ALoneBatchSwitch", {"/e"}, 4, true, "", "", 1, nullptr},
    {"ALoneActionSwitch", {"/a"}, 4, true, "", "", 1, nullptr},
    {"InputOnly", {"/e", "in.jinter"}, 4, true, "", "", 1, nullptr},
    {"SwitchForTheInput", {"/a", "/e", "x", "y"}, 4, true, "", "", 0, nullptr},
    {"SwitchForTheOutput", {"/e", "in", "/a"}, 4, true, "in", "", 1, nullptr},
    {"HelpAfterACompleteBatch", {"/e", "in", "out", "/h"}, 4, true, "in", "out", 1, nullptr},
    {"HelpAlone", {"/help"}, 4, false, "", "", 1, nullptr},
    {"QuestionMark", {"-?"}, 4, false, "", "", 1, nullptr},
    {"HelpIsCaseSensitive", {"/HELP"}, 0, false, "", "", 1, nullptr},
    {"UpperCaseEIsNoBatch", {"/E", "in", "out"}, 0, false, "in", "", 1, nullptr},
    {"PlainAIsADocument", {"a"}, 0, false, "a", "", 1, nullptr},
    {"DocumentReplacedByTheBatchInput", {"doc", "/e", "in", "out"}, 5, true, "in", "out", 1, nullptr},
    {"ArgumentsAfterTheBatchAreIgnored", {"/e", "in", "out", "more"}, 5, true, "in", "out", 1, nullptr},
    {"ErrorFile", {"/err", "errors.txt", "/a", "s", "l"}, 5, true, "s", "l", 0, "errors.txt"},
    {"ErrorFileAfterTheBatch", {"/e", "in", "out", "/err", "e.log"}, 5, true, "in", "out", 1, nullptr},
    {"ErrorSwitchLast", {"/err"}, 3, false, "", "", 1, nullptr},
    {"ErrorSwitchThenASwitch", {"/err", "/e", "in", "out"}, 4, false, "", "", 1, nullptr},
};

class SarnicDebuggerCommandLineTest : public testing::TestWithParam<CommandLineCase> {};

TEST_P(SarnicDebuggerCommandLineTest, EndsInItsState) {
    const CommandLineCase& c = GetParam();
    CSarnicDebuggerCommandLine commandLine;
    ParseArguments(commandLine, c.arguments);
    EXPECT_EQ(c.state, commandLine.ParserState());
    EXPECT_EQ(c.state == 5, commandLine.IsBatch());
    EXPECT_EQ(c.state == 4, commandLine.IsUsage());
    EXPECT_EQ(c.batchSwitchSeen, commandLine.BatchSwitchSeen());
    EXPECT_STREQ(c.fileName, commandLine.m_strFileName);
    EXPECT_STREQ(c.outputFile, commandLine.OutputFile());
    EXPECT_EQ(c.questionFileMode, commandLine.QuestionFileMode());
    EXPECT_EQ(c.errorFile != nullptr, commandLine.ErrorFileGiven());
    if (c.errorFile) {
        EXPECT_STREQ(c.errorFile, commandLine.ErrorFile().CStr());
    }
}

INSTANTIATE_TEST_SUITE_P(Arguments, SarnicDebuggerCommandLineTest, testing::ValuesIn(commandLineCases),
                         [](const testing::TestParamInfo<CommandLineCase>& info) { return info.param.name; });

TEST(SarnicDebuggerUsage, IsTheTextTheProgramPrints) {
    const std::string usage = GetUsageText();
    EXPECT_EQ(0u, usage.find("SarnicDebugger [filename] [/e inputfile outputfile] [/a inputfile outputfile] "
                             "[/err errorfile] [/help] [/h] [/?]\r\n\r\n/e -- "));
    EXPECT_NE(std::string::npos, usage.find("'errorfile'.  Default: err.log in the executable directory.\r\n"));
    const std::string last = "/h or /help or /? -- Print this message\r\n";
    EXPECT_EQ(usage.size() - last.size(), usage.rfind(last));
}

} // namespace

// The program changes into its data folder before it opens a document, so a
// document named relative to the folder the user started in becomes
// absolute first, as the batch files do.
TEST(SarnicDebuggerCommandLineFiles, ADocumentNamedRelativelyBecomesAbsolute) {
    char folder[MAX_PATH] = {};
    ASSERT_NE(0u, GetCurrentDirectoryA(MAX_PATH, folder));
    std::string expected = folder;
    if (expected.back() != '\\')
        expected += '\\';
    struct Case {
        std::vector<std::string> arguments;
        std::string fileName;
        std::string outputFile;
    } cases[] = {
        {{"doc.jinter"}, expected + "doc.jinter", ""},
        {{}, "", ""},
        {{"/e", "in", "out"}, expected + "in", expected + "out"},
    };
    for (const Case& c : cases) {
        CSarnicDebuggerCommandLine commandLine;
        ParseArguments(commandLine, c.arguments);
        commandLine.MakeFilesAbsolute();
        EXPECT_EQ(c.fileName, std::string(commandLine.m_strFileName));
        EXPECT_EQ(c.outputFile, std::string(commandLine.OutputFile()));
    }
}
