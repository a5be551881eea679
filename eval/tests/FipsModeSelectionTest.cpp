#include "eval/FipsModeSelection.h"

#include "enginehost/OpenSSLStartup.h"
#include "foundation/KVESubsectionSettings.h"
#include "foundation/WellKnownLocations.h"
#include "foundation/WindowsSettingStore.h"

#include <gtest/gtest.h>

namespace {

const char* const fipsSetting = "_KVEClient_Cryptography_FipsMode";

class FipsModeFromSettingTest : public testing::Test {
protected:
    void SetUp() override { Remove(); }
    void TearDown() override { Remove(); }
    static void Set(const char* value) { ASSERT_TRUE(ClientSettings().SetString(fipsSetting, ConstData(value))); }
    static void Remove() { ClientSettingStore().DeleteSetting(ConstData("Client"), ConstData(fipsSetting)); }
};

TEST_F(FipsModeFromSettingTest, TheSettingDecidesOnlyWithItsTwoWordsOfAtMostThirtyCharacters) {
    struct Case {
        const char* setting;
        FipsSource withMasthead;
        FipsSource withoutMasthead;
    };
    const Case cases[] = {
        {nullptr, FipsSource::EnabledByMasthead, FipsSource::DisabledByDefault},
        {"Required", FipsSource::RequiredBySetting, FipsSource::RequiredBySetting},
        {"REQUIRED", FipsSource::RequiredBySetting, FipsSource::RequiredBySetting},
        {"nOnE", FipsSource::DisabledBySetting, FipsSource::DisabledBySetting},
        {"", FipsSource::EnabledByMasthead, FipsSource::DisabledByDefault},
        {"required ", FipsSource::EnabledByMasthead, FipsSource::DisabledByDefault},
        {"123456789012345678901234567890", FipsSource::EnabledByMasthead, FipsSource::DisabledByDefault},
        {"1234567890123456789012345678901", FipsSource::EnabledByMasthead, FipsSource::DisabledByDefault},
    };
    for (const Case& c : cases) {
        Remove();
        if (c.setting)
            Set(c.setting);
        EXPECT_EQ(FipsModeFromSetting(true), c.withMasthead) << (c.setting ? c.setting : "(none)");
        EXPECT_EQ(FipsModeFromSetting(false), c.withoutMasthead) << (c.setting ? c.setting : "(none)");
    }
}

TEST_F(FipsModeFromSettingTest, ASecondStartInTheSameModeDoesNothing) {
    const FileLocation noMasthead = TempFolder().Child("korvane-no-such-masthead.vmst");
    EXPECT_EQ(FipsModeSource(noMasthead), FipsSource::DisabledByDefault);
    ASSERT_TRUE(InitializeCryptography(noMasthead));
    EXPECT_TRUE(IsOpenSSLInitialized());
    EXPECT_FALSE(IsFipsModeActive());
    const OpenSSLStartupCounts before = GetOpenSSLStartupCounts();
    EXPECT_TRUE(InitializeCryptography(noMasthead));
    const OpenSSLStartupCounts after = GetOpenSSLStartupCounts();
    EXPECT_EQ(after.memoryFunctionCalls, before.memoryFunctionCalls);
    EXPECT_EQ(after.fipsSwitchCalls, before.fipsSwitchCalls);
}

// Outside FIPS mode the library starts when a crypto service is first asked
// for, not at start-up.
TEST_F(FipsModeFromSettingTest, OutsideFipsModeTheLibraryStartsOnFirstUse) {
    const FileLocation noMasthead = TempFolder().Child("korvane-no-such-masthead.vmst");
    const bool startedBefore = GetOpenSSLStartupCounts().memoryFunctionCalls > 0;
    ASSERT_TRUE(InitializeCryptography(noMasthead));
    EXPECT_TRUE(IsOpenSSLInitialized());
    if (!startedBefore) {
        EXPECT_EQ(0u, GetOpenSSLStartupCounts().memoryFunctionCalls)
            << "started before any crypto service was asked for";
    }
    RequireOpenSSL();
    EXPECT_EQ(1u, GetOpenSSLStartupCounts().memoryFunctionCalls);
    EXPECT_FALSE(IsFipsModeActive());
}

} // namespace
