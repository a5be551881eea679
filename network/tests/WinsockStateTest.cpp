#include "network/WinsockState.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A scripted WSAStartup and a recording sleep.
struct Script {
    std::vector<int> results;
    uint16_t obtained = 0x0202;
    int attempts = 0;
    int cleanups = 0;
    std::vector<uint32_t> slices;
    int stopQuestions = 0;
    int stopAfter = -1;
};
Script* script = nullptr;

int FakeStartup(uint16_t, uint16_t* obtained) {
    int result =
        script->results[script->attempts < static_cast<int>(script->results.size()) ? script->attempts
                                                                                    : script->results.size() - 1];
    ++script->attempts;
    *obtained = result == 0 ? script->obtained : 0;
    return result;
}
void FakeCleanup() {
    ++script->cleanups;
}
void FakeSleep(uint32_t milliseconds) {
    script->slices.push_back(milliseconds);
}
void FakeCensus(WinsockState& state) {
    state.CountProtocol(2, 6);
    state.CountProtocol(2, 17);
    state.CountProtocol(23, 6);
}
bool FakeVista() {
    return true;
}
bool AskStop() {
    return script->stopAfter >= 0 && script->stopQuestions++ >= script->stopAfter;
}

const WinsockState::Api FakeApi = {FakeStartup, FakeCleanup, FakeSleep, FakeCensus, FakeVista};

class WinsockStateTest : public ::testing::Test {
protected:
    void SetUp() override { script = &fake; }
    void TearDown() override { script = nullptr; }
    Script fake;
};

TEST_F(WinsockStateTest, OneAttemptWithoutRetriesNeverSleeps) {
    fake.results = {10091};
    {
        WinsockState state(FakeApi);
        EXPECT_FALSE(state.Start(0, 0, nullptr));
        EXPECT_EQ(1, fake.attempts);
        EXPECT_TRUE(fake.slices.empty());
        EXPECT_STREQ("Error with error code 10091", state.StatusText().CStr());
        EXPECT_FALSE(state.IsProtocolAvailable(2, 6, 1));
    }
    EXPECT_EQ(0, fake.cleanups);
}

TEST_F(WinsockStateTest, RetriesWaitInSlicesAskingBeforeEach) {
    fake.results = {10091, 10091, 0};
    fake.stopAfter = 100;
    WinsockState state(FakeApi);
    EXPECT_TRUE(state.Start(2, 1000, AskStop));
    EXPECT_EQ(3, fake.attempts);
    EXPECT_EQ((std::vector<uint32_t>{250, 250, 250, 250, 250, 250, 250, 250}), fake.slices);
    EXPECT_EQ(8, fake.stopQuestions);
    EXPECT_STREQ("", state.StatusText().CStr());
    EXPECT_EQ(WinsockState::Success, state.CurrentStatus());
}

TEST_F(WinsockStateTest, LastFailureIsErrorNotTimedOut) {
    fake.results = {10091, 10067};
    WinsockState state(FakeApi);
    EXPECT_FALSE(state.Start(1, 300, nullptr));
    EXPECT_EQ((std::vector<uint32_t>{250, 50}), fake.slices);
    EXPECT_STREQ("Error with error code 10067", state.StatusText().CStr());
}

TEST_F(WinsockStateTest, StopCallbackEndsTheWait) {
    fake.results = {10091};
    fake.stopAfter = 1;
    WinsockState state(FakeApi);
    EXPECT_FALSE(state.Start(3, 1000, AskStop));
    EXPECT_EQ(1, fake.attempts);
    EXPECT_EQ(1u, fake.slices.size());
    EXPECT_STREQ("Stopped with error code 10091", state.StatusText().CStr());
}

TEST_F(WinsockStateTest, WrongVersionIsReportedAndUndone) {
    fake.results = {0};
    fake.obtained = 0x0101;
    WinsockState state(FakeApi);
    EXPECT_FALSE(state.Start(0, 0, nullptr));
    EXPECT_STREQ("Wrong Version with error code 10092. Winsock version obtained: 1.1", state.StatusText().CStr());
    EXPECT_EQ(1, fake.cleanups);
}

TEST_F(WinsockStateTest, CensusDecidesAvailabilityAndCleanupBalancesStarts) {
    fake.results = {0};
    {
        WinsockState state(FakeApi);
        ASSERT_TRUE(state.Start(0, 0, nullptr));
        ASSERT_TRUE(state.Start(0, 0, nullptr));
        EXPECT_TRUE(state.IsProtocolAvailable(2, 6, 1));
        EXPECT_TRUE(state.IsProtocolAvailable(2, 17, 2));
        EXPECT_TRUE(state.IsProtocolAvailable(23, 6, 1));
        EXPECT_FALSE(state.IsProtocolAvailable(23, 17, 2));
        EXPECT_TRUE(state.IsProtocolAvailable(23, 0, 3));
        EXPECT_FALSE(state.IsProtocolAvailable(2, 99, 1));
        EXPECT_FALSE(state.IsProtocolAvailable(1, 0, 3));
        EXPECT_TRUE(state.IsDualStackAvailable());
    }
    EXPECT_EQ(2, fake.cleanups);
}

TEST(WinsockProcessTest, StartsForReal) {
    EXPECT_TRUE(StartWinsock(0, 0, nullptr));
    EXPECT_STREQ("", GetWinsockStatusText().CStr());
    EXPECT_TRUE(IsProtocolAvailable(2, 6, 1));
}

} // namespace
