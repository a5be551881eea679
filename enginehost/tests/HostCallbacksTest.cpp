// Every kind of host call-back answered through a real evaluation: the engine
// stand-in's inspector library calls back into an EvalContext filled by
// InitInspectorCallbacks.
#include "enginehost/EvalContext.h"

#include "EngineTesting.h"
#include "enginehost/ClientStorage.h"
#include "enginehost/EvaluateForView.h"
#include "enginehost/OpenSSLStartup.h"
#include "enginehost/ProcessTable.h"
#include "enginehost/SiteList.h"
#include "foundation/WellKnownLocations.h"
#include "foundation/tests/TestFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class HostCallbacksTest : public testing::Test {
protected:
    void SetUp() override {
        RequireEngine();
        InitializeOpenSSL(false);
        ClearStorageLocations();
        SetClientFolder(folder / "client");
        SetStorageFolder(folder.Path());
        SetLibraryFolder(folder / "lib");
    }
    void TearDown() override { ClearStorageLocations(); }

    // The values of the text, or "E: " and the error.
    std::string Evaluate(const std::string& text) {
        EvalContext context(nullptr);
        InitInspectorCallbacks(context, true);
        EvaluationResult result;
        if (!EvaluateForView(result, text.c_str(), context))
            return std::string("E: ") + result.GetError().GetString();
        std::string values;
        for (const CString& value : result.Values())
            values += (values.empty() ? "" : "|") + std::string(value.GetString());
        return values;
    }

    TestFolder folder;
};

TEST_F(HostCallbacksTest, EachCallbackAnswers) {
    WriteTestFile(folder / "abc.txt", "abc");
    std::string abcFile = (folder / "abc.txt").ToStdString();
    struct Case {
        std::string relevance;
        std::string expected;
    } cases[] = {
        {"pathname of client folder", (folder / "client").ToStdString()},
        {"pathname of global data folder", GetGlobalDataFolder().ToStdString()},
        {"pathname of library folder", (folder / "lib").ToStdString()},
        {"pathname of inspectors folder", (folder / "lib").Child("Inspectors").ToStdString()},
        {"pathname of data folder", GetDataFolder().ToStdString()},
        {"local folder name", "__Local"},
        {"number of sites", "0"},
        {"exists secondary site", "False"},
        {"site list generation", std::to_string(GetSiteListGeneration())},
        {"exists process entry path 0", "True"},
        {"running executable path \"enginehost_tests.exe\" as lowercase",
         [] {
             std::string path = ExecutablePath().ToStdString();
             for (char& c : path)
                 c = static_cast<char>(tolower(static_cast<unsigned char>(c)));
             return path;
         }()},
        {"application usage \"x.exe\"", "E: application usage inspector is disabled"},
        {"exists inspector library \"Engine\"", "True"},
        {"exists inspector library 0", "True"},
        {"exists client setting store", "True"},
        {"exists site setting store", "True"},
        {"sha1 of file \"" + abcFile + "\"", "a9993e364706816aba3e25717850c26c9cd0d89d"},
        {"fips mode", "False"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, Evaluate(c.relevance)) << c.relevance;
}

TEST_F(HostCallbacksTest, ProcessTableChangeCountIsANumber) {
    std::string count = Evaluate("process table change count");
    ASSERT_FALSE(count.empty());
    EXPECT_EQ(std::string::npos, count.find_first_not_of("0123456789")) << count;
}

// Wine has no RSoP namespace: the question fails with the platform's error
// and every other question still runs.
TEST_F(HostCallbacksTest, RsopQuestionFailsAlone) {
    std::string answer = Evaluate("rsop computer namespace");
    EXPECT_EQ(0u, answer.find("E: The expression could not be evaluated: ")) << answer;
    EXPECT_EQ("2", Evaluate("1 + 1"));
}

} // namespace
