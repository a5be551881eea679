#include "debugger/FatalError.h"

#include "foundation/tests/TestFolder.h"

#include <gtest/gtest.h>

#include <direct.h>

#include <string>

namespace {

struct ProcessExit {
    int code;
};

std::string shownText;
std::string shownCaption;
int boxesShown = 0;

void RecordBox(const char* text, const char* caption) {
    shownText = text;
    shownCaption = caption;
    ++boxesShown;
}

void ThrowExit(int code) {
    throw ProcessExit{code};
}

class FatalErrorTest : public testing::Test {
protected:
    void SetUp() override {
        previous = SetFatalErrorActions({RecordBox, ThrowExit});
        boxesShown = 0;
        _getcwd(startFolder, sizeof startFolder);
    }
    void TearDown() override {
        _chdir(startFolder);
        SetFatalErrorActions(previous);
        SetQuietMode(false);
        SetErrorLogLocation("");
    }
    int Report(const char* text, const char* caption) {
        try {
            ReportFatalError(text, caption);
        } catch (const ProcessExit& exit) {
            return exit.code;
        }
        ADD_FAILURE() << "ReportFatalError returned";
        return -1;
    }

    TestFolder folder;
    FatalErrorActions previous{};
    char startFolder[260] = {};
};

TEST_F(FatalErrorTest, TheWindowModeShowsTheBoxAndEndsWithZero) {
    SetErrorLogLocation(folder.File("err.log").c_str());
    EXPECT_EQ(0, Report("Failed to initialize COM", "Fatal Error!"));
    EXPECT_EQ(1, boxesShown);
    EXPECT_EQ("Failed to initialize COM", shownText);
    EXPECT_EQ("Fatal Error!", shownCaption);
    EXPECT_EQ("Fatal Error!\r\n\r\nFailed to initialize COM", ReadTestFile(folder.File("err.log")));
}

TEST_F(FatalErrorTest, ABatchRunShowsNoBoxAndEndsWithOne) {
    SetErrorLogLocation(folder.File("err.log").c_str());
    SetQuietMode(true);
    EXPECT_EQ(1, Report("text", "caption"));
    EXPECT_EQ(0, boxesShown);
    EXPECT_EQ("caption\r\n\r\ntext", ReadTestFile(folder.File("err.log")));
}

TEST_F(FatalErrorTest, ARelativeLogIsWrittenInTheFolderOfTheMomentItWasSet) {
    _chdir(folder.Path().CStr());
    SetErrorLogLocation("relative.log");
    _chdir(startFolder);
    SetQuietMode(true);
    Report("text", "caption");
    EXPECT_EQ("caption\r\n\r\ntext", ReadTestFile(folder.File("relative.log")));
}

TEST_F(FatalErrorTest, WithoutALogLocationNothingIsWrittenAndTheProcessStillEnds) {
    SetErrorLogLocation("");
    EXPECT_EQ(0, Report("Failed to initialize COM", "Fatal Error!"));
    EXPECT_EQ(1, boxesShown);
}

TEST_F(FatalErrorTest, ALogThatCannotBeWrittenIsSkipped) {
    SetErrorLogLocation(folder.File("missing\\err.log").c_str());
    SetQuietMode(true);
    EXPECT_EQ(1, Report("text", "caption"));
    EXPECT_FALSE(TestPathExists(folder.File("missing")));
}

} // namespace

TEST(BatchFailureText, PutsTheReasonOnOneLineAfterTheFailure) {
    struct Case {
        const char* reason;
        const char* text;
    };
    const Case cases[] = {
        {"", "Action evaluation failed!"},
        {"Cannot read the script \"a\": gone", "Action evaluation failed!\r\nCannot read the script \"a\": gone"},
        {"first\r\nsecond\n", "Action evaluation failed!\r\nfirst second "},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.text, BatchFailureText("Action evaluation failed!", c.reason)) << c.reason;
    EXPECT_EQ("Question file \"q\", answers \"a\": the run failed", QuestionFileReason("q", "a", ""));
}
