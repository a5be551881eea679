#include "enginehost/InspectorExpression.h"

#include "enginehost/EngineLoader.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// A fake engine: records every call as a text, and throws ParsingFailure from
// Add_Text when the piece equals failingPiece.
std::vector<std::string> calls;
std::string failingPiece;
InspectorContext fakeContext;
int handleStorage;

InspectorExpressionHandle FakeCreate(InspectorContext*) {
    calls.push_back("create");
    return &handleStorage;
}
void FakeDelete(InspectorExpressionHandle) {
    calls.push_back("delete");
}
void FakeAddText(InspectorExpressionHandle, const char* text, int32_t length) {
    std::string piece(text, static_cast<size_t>(length));
    calls.push_back("add " + piece);
    if (piece == failingPiece)
        throw ParsingFailure();
}
void FakeEndText(InspectorExpressionHandle) {
    calls.push_back("end");
}
void FakeReset(InspectorExpressionHandle) {
    calls.push_back("reset");
    throw ParsingFailure();
}
void FakeClearCaches(InspectorContext*) {
    calls.push_back("clear");
}

// Puts the fake into EngineApi for the test and the previous table back after.
class GuardReceiverTest : public testing::Test {
protected:
    void SetUp() override {
        saved = EngineApi;
        EngineApi = EngineFunctions{};
        EngineApi.Create_New_Inspector_Expression = FakeCreate;
        EngineApi.Delete_Inspector_Expression = FakeDelete;
        EngineApi.Add_Text_To_Inspector_Expression = FakeAddText;
        EngineApi.End_Text_Of_Inspector_Expression = FakeEndText;
        EngineApi.Reset_Inspector_Expression = FakeReset;
        EngineApi.Clear_Inspector_Caches = FakeClearCaches;
        calls.clear();
        failingPiece.clear();
    }
    void TearDown() override { EngineApi = saved; }

    static void Clause(GuardReceiver& receiver, const char* text) {
        receiver.Start();
        receiver.Receive(text, text + std::strlen(text));
        receiver.Finish();
    }

    EngineFunctions saved;
};

using Calls = std::vector<std::string>;

TEST_F(GuardReceiverTest, StringReceiverClearsCachesAndJoinsClausesWithAnd) {
    {
        StringGuardReceiver receiver(&fakeContext);
        Clause(receiver, "a");
        Clause(receiver, "b");
        receiver.EndText();
        receiver.EndText();
        EXPECT_TRUE(receiver.IsOk());
        EXPECT_TRUE(receiver.HasBegun());
    }
    EXPECT_EQ((Calls{"create", "clear", "add (", "add a", "add )", "add and(", "add b", "add )", "end", "delete"}),
              calls);
}

TEST_F(GuardReceiverTest, JinterReceiverClearsCachesOnlyWhenAsked) {
    { jinterGuardReceiver receiver(&fakeContext, false); }
    { jinterGuardReceiver receiver(&fakeContext, true); }
    EXPECT_EQ((Calls{"create", "delete", "create", "clear", "delete"}), calls);
}

TEST_F(GuardReceiverTest, NoClauseMeansNoEndText) {
    jinterGuardReceiver receiver(&fakeContext, false);
    receiver.EndText();
    EXPECT_FALSE(receiver.HasBegun());
    EXPECT_EQ((Calls{"create"}), calls);
}

TEST_F(GuardReceiverTest, EmptyClauseIsParentheses) {
    jinterGuardReceiver receiver(&fakeContext, false);
    receiver.Start();
    receiver.Finish();
    EXPECT_EQ((Calls{"create", "add (", "add )"}), calls);
}

TEST_F(GuardReceiverTest, FailureInSecondClauseStopsFurtherEngineCalls) {
    jinterGuardReceiver receiver(&fakeContext, false);
    failingPiece = "b";
    Clause(receiver, "a");
    receiver.Start();
    EXPECT_THROW(receiver.Receive("b", "b" + 1), ParsingFailure);
    EXPECT_FALSE(receiver.IsOk());
    receiver.Receive("c", "c" + 1);
    receiver.Finish();
    receiver.Start();
    receiver.EndText();
    EXPECT_EQ((Calls{"create", "add (", "add a", "add )", "add and(", "add b"}), calls);

    // Reset swallows the engine's failure and clears the receiver's.
    calls.clear();
    failingPiece.clear();
    receiver.Reset();
    EXPECT_TRUE(receiver.IsOk());
    EXPECT_FALSE(receiver.HasBegun());
    Clause(receiver, "x");
    receiver.EndText();
    EXPECT_EQ((Calls{"reset", "add (", "add x", "add )", "end"}), calls);
}

} // namespace
