// The engine host's services as the Jinter window uses them, against eval.
#include "jinter/EngineHostServices.h"

#include "enginehost/tests/ProgramFolder.h"
#include "foundation/FileOperations.h"
#include "foundation/WellKnownLocations.h"
#include "foundation/Windows.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string ExampleFile(const char* name) {
    std::string path = std::string("Z:") + KVE_EXAMPLES_DIR + "/" + name;
    for (char& c : path) {
        if (c == '/')
            c = '\\';
    }
    return path;
}

void IgnoreMessage(const char*) {}

// The services start up once for the test program, on the build tree's
// engine, with a storage folder of their own.
class EngineHostServicesTest : public testing::Test {
protected:
    static void SetUpTestSuite() {
        storage = new ProgramFolder("eval.exe", ProgramFolder::NoLibraryFolder);
        const FileLocation program = ExecutablePath();
        services.RegisterHostApplication(GetModuleHandleA(nullptr));
        services.SetHostLocations(program, storage->Folder(), program.Parent());
        started = services.InitializeCryptography(storage->Folder().Child("ActionSite.vmst")) &&
                  services.LoadEngineAndInspectors(program.Parent(), IgnoreMessage);
    }
    static void TearDownTestSuite() {
        delete storage;
        storage = nullptr;
    }

    static EngineHostServices services;
    static ProgramFolder* storage;
    static bool started;
};

EngineHostServices EngineHostServicesTest::services;
ProgramFolder* EngineHostServicesTest::storage = nullptr;
bool EngineHostServicesTest::started = false;

TEST_F(EngineHostServicesTest, QuestionAnswerGivesTheAnswersOfEval) {
    ASSERT_TRUE(started);
    ProgramFolder eval("eval.exe");
    for (const char* example : {"questions.jinter", "errors.jinter"}) {
        for (bool types : {false, true}) {
            const std::string source = ExampleFile(example);
            const std::string jinterAnswer = eval.Path("jinter.jinter");
            ASSERT_TRUE(services.ProcessJinterFile(source.c_str(), jinterAnswer.c_str(), true, false, true, types));
            std::vector<std::string> arguments = {source, eval.Path("eval.jinter")};
            if (types)
                arguments.push_back("Types");
            ProgramOutcome outcome = eval.Run(arguments);
            EXPECT_EQ(outcome.exitCode, 0);
            const std::string expected = eval.Read("eval.jinter");
            EXPECT_FALSE(expected.empty());
            EXPECT_EQ(eval.Read("jinter.jinter"), expected) << example << (types ? " with types" : "");
        }
    }
}

TEST_F(EngineHostServicesTest, AFailedPipelineIsReportedAndLeavesTheDestination) {
    ASSERT_TRUE(started);
    ProgramFolder folder("eval.exe", ProgramFolder::NoLibraryFolder);
    folder.Write("answer.jinter", "kept");
    EXPECT_FALSE(services.ProcessJinterFile(folder.Path("missing.jinter").c_str(), folder.Path("answer.jinter").c_str(),
                                            true, false, true, false));
    EXPECT_EQ(folder.Read("answer.jinter"), "kept");
}

} // namespace
