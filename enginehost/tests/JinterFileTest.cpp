#include "enginehost/JinterFile.h"

#include "EngineTesting.h"
#include "enginehost/ClientStorage.h"
#include "foundation/tests/TestFolder.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class JinterFileTest : public EngineStorageTest {
protected:
    // Writes the source, runs the pipeline into a fresh destination and
    // returns what it wrote.
    std::string Run(const std::string& source, bool showErrors = true, bool showTimes = false, bool evaluate = true,
                    bool showTypes = false) {
        FileLocation input = folder / "in.jinter";
        FileLocation output = folder / "out.jinter";
        WriteTestFile(input, source);
        EXPECT_TRUE(ProcessJinterFile(input.CStr(), output.CStr(), showErrors, showTimes, evaluate, showTypes));
        return ReadTestFile(output);
    }
};

struct AnswerCase {
    const char* name;
    const char* source;
    const char* answered;
};

class JinterAnswers : public JinterFileTest, public testing::WithParamInterface<AnswerCase> {};

TEST_P(JinterAnswers, WritesFreshAnswers) {
    EXPECT_EQ(GetParam().answered, Run(GetParam().source));
}

INSTANTIATE_TEST_SUITE_P(
    Files, JinterAnswers,
    testing::Values(
        AnswerCase{"Question", "Q: 1+1\r\n", "Q: 1+1\r\nA: 2\r\n\r\n"},
        AnswerCase{"RelevantWhen", "x-relevant-when: 1\n", "Q: 1\r\nA: 1\r\n\r\n"},
        AnswerCase{"BlanksAfterColonNotSent", "q:\t  \"a\"\r\n", "Q: \"a\"\r\nA: a\r\n\r\n"},
        AnswerCase{"SplitQuestion", "Q: 1 +\r\n\t2\r\n", "Q: 1 + 2\r\nA: 3\r\n\r\n"},
        AnswerCase{"OldAnswersReplaced", "Q: 2\r\nA: 1\r\n more\r\nE: old\r\n\r\n\r\n\r\nFoo: x\r\n",
                   "Q: 2\r\nA: 2\r\n\r\nFoo:x\r\n"},
        AnswerCase{"PluralValues", "Q: (1;2)\r\n", "Q: (1;2)\r\nA: 1\r\nA: 2\r\n\r\n"},
        AnswerCase{"EscapedValues", "Q: \"a%0d%0ab\" & \"%25\"\r\n",
                   "Q: \"a%0d%0ab\" & \"%25\"\r\nA: a%0d%0ab%25\r\n\r\n"},
        AnswerCase{"ParseError", "Q: 1 +\r\n", "Q: 1 +\r\nE: This expression could not be parsed.\r\n\r\n"},
        AnswerCase{"EvaluationError", "Q: throw \"NoSuchObject\"\r\n",
                   "Q: throw \"NoSuchObject\"\r\nE: The expression could not be evaluated: class NoSuchObject\r\n\r\n"},
        AnswerCase{"CoercionError", "Q: wrongly coerced value\r\n",
                   "Q: wrongly coerced value\r\nE: The conversion \"as integer\" does not produce the required "
                   "type.\r\n\r\n"},
        AnswerCase{"EmptyFile", "", ""}, AnswerCase{"LastQuestionWithoutEnd", "Q: 1", "Q: 1\r\nA: 1\r\n\r\n"},
        AnswerCase{"LastLinesWithoutEnd", "abc", "abc"}, AnswerCase{"LastKeyedLineWithoutEnd", "Foo:  bar", "Foo:bar"},
        AnswerCase{"BlankLineAfterQuestion", "Q: 1\r\n  \r\n+ 1\r\n", "Q: 1 \r\nA: 1\r\n\r\n+ 1\r\n"},
        AnswerCase{"MixedLineEnds", "Foo:1\rBar:2\n\rQ: 3\n", "Foo:1\r\nBar:2\r\nQ: 3\r\nA: 3\r\n\r\n"}),
    [](const testing::TestParamInfo<AnswerCase>& info) { return std::string(info.param.name); });

TEST_F(JinterFileTest, HiddenErrorsLeaveOnlyTheEmptyLine) {
    EXPECT_EQ("Q: 1 +\r\n\r\n", Run("Q: 1 +\r\n", false));
}

TEST_F(JinterFileTest, WithoutEvaluationOnlyQuestionsAreWritten) {
    EXPECT_EQ("Q: 1\r\nFoo:x\r\n", Run("Q: 1\r\nA: 5\r\nFoo: x\r\n", true, false, false));
}

TEST_F(JinterFileTest, TypesAreWrittenAndOldTypeLinesKept) {
    std::string once = Run("Q: 1\r\n", true, false, true, true);
    EXPECT_EQ("Q: 1\r\nA: 1\r\nI: integer\r\n\r\n", once);
    EXPECT_EQ("Q: 1\r\nA: 1\r\nI: integer\r\n\r\nI:integer\r\n\r\n", Run(once, true, false, true, true));
}

// A question whose conversion fails gets only its error line, and the
// expression the file shares serves the next question again.
TEST_F(JinterFileTest, TypesFollowValuesButNotAConversionError) {
    EXPECT_EQ("Q: 1, \"a\"\r\nA: 1, a\r\nI: ( integer, string )\r\n\r\n"
              "Q: unrepresentable value\r\nE: The operator \"string\" is not defined.\r\n\r\n"
              "Q: (1;2) whose (it > 1)\r\nA: 2\r\nI: integer\r\n\r\n",
              Run("Q: 1, \"a\"\r\nQ: unrepresentable value\r\nQ: (1;2) whose (it > 1)\r\n", true, false, true, true));
}

TEST_F(JinterFileTest, TimesAreDecimalMicroseconds) {
    std::string answered = Run("Q: 1\r\n", true, true);
    ASSERT_EQ(0u, answered.find("Q: 1\r\nA: 1\r\nT: "));
    std::string rest = answered.substr(std::string("Q: 1\r\nA: 1\r\nT: ").size());
    size_t digits = rest.find_first_not_of("0123456789");
    ASSERT_NE(0u, digits);
    EXPECT_EQ("\r\n\r\n", rest.substr(digits));
}

// Answers far longer than one write of the file are written whole and in order.
TEST_F(JinterFileTest, LongFileIsAnsweredInFull) {
    std::string source;
    std::string answered;
    for (int n = 0; n < 12000; ++n) {
        std::string question = std::to_string(n) + " + 1";
        source += "Q: " + question + "\r\n";
        answered += "Q: " + question + "\r\nA: " + std::to_string(n + 1) + "\r\n\r\n";
    }
    ASSERT_GT(answered.size(), 3u * 65536u);
    std::string written = Run(source);
    EXPECT_EQ(answered.size(), written.size());
    EXPECT_TRUE(answered == written);
}

TEST_F(JinterFileTest, MissingSourceLeavesTheDestinationAlone) {
    FileLocation output = folder / "out.jinter";
    WriteTestFile(output, "keep me");
    EXPECT_FALSE(ProcessJinterFile((folder / "missing.jinter").CStr(), output.CStr(), true, false, true, false));
    EXPECT_EQ("keep me", ReadTestFile(output));
}

TEST_F(JinterFileTest, SourceMayBeItsOwnDestination) {
    FileLocation file = folder / "both.jinter";
    WriteTestFile(file, "Q: 1+1\r\nA: 7\r\n");
    EXPECT_TRUE(ProcessJinterFile(file.CStr(), file.CStr(), true, false, true, false));
    EXPECT_EQ("Q: 1+1\r\nA: 2\r\n\r\n", ReadTestFile(file));
}

TEST_F(JinterFileTest, UnwritableDestinationFails) {
    WriteTestFile(folder / "in.jinter", "Q: 1\r\n");
    std::string output = folder.Path().ToStdString() + "\\no\\such\\out.jinter";
    EXPECT_FALSE(ProcessJinterFile((folder / "in.jinter").CStr(), output.c_str(), true, false, true, false));
}

TEST_F(JinterFileTest, UnsetStorageRootPassesToTheCaller) {
    ClearStorageLocations();
    WriteTestFile(folder / "in.jinter", "Q: 1\r\n");
    EXPECT_THROW(
        ProcessJinterFile((folder / "in.jinter").CStr(), (folder / "out.jinter").CStr(), true, false, true, false),
        UnsetStorageLocation);
}

} // namespace
