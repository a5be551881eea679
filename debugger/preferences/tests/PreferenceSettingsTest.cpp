#include "debugger/preferences/PreferenceSettings.h"

#include "foundation/tests/TestRegistryKey.h"
#include "framework/CWinApp.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

namespace {

bool SameScheme(const TextStyleArray& a, const TextStyleArray& b) {
    for (int i = 0; i < TextStyleArray::Count; ++i)
        if (FormatTextStyle(a.At(i)) != FormatTextStyle(b.At(i)))
            return false;
    return true;
}

// The application's profile in a registry key of the test's own.
class PreferenceProfileTest : public TestRegistryKey {
protected:
    void SetUp() override {
        TestRegistryKey::SetUp();
        // The profile lies under Software\<company>\<application>.
        std::string relative = path.substr(std::string("Software\\").size());
        size_t last = relative.rfind('\\');
        application.SetRegistryKey(relative.substr(0, last).c_str());
        application.m_pszAppName = relative.substr(last + 1).c_str();
    }

    DWORD StoredDword(const char* name) {
        DWORD value = 0xDEADBEEF;
        DWORD size = sizeof value;
        DWORD type = 0;
        EXPECT_EQ(ERROR_SUCCESS, RegGetValueA(HKEY_CURRENT_USER, path.c_str(), name, RRF_RT_ANY, &type, &value, &size))
            << name;
        EXPECT_EQ(static_cast<DWORD>(REG_DWORD), type);
        return value;
    }
    void Store(const char* name, DWORD value) {
        ASSERT_EQ(ERROR_SUCCESS,
                  RegSetKeyValueA(HKEY_CURRENT_USER, path.c_str(), name, REG_DWORD, &value, sizeof value));
    }

    CWinApp application;
};

TEST(PreferenceSettings, ResetGivesTheDefaults) {
    PreferenceSettings settings;
    settings.startup = 4;
    settings.percentEncode = false;
    settings.insertNewlines = false;
    settings.enableScripts = true;
    settings.scriptTimeout = 99;
    settings.colorsChanged = false;
    settings.colorScheme.At(3).bold = !settings.colorScheme.At(3).bold;
    settings.Reset();
    EXPECT_EQ(static_cast<int>(StartupMode::OneTabOfEachType), settings.startup);
    EXPECT_TRUE(settings.percentEncode);
    EXPECT_TRUE(settings.insertNewlines);
    EXPECT_FALSE(settings.enableScripts);
    EXPECT_EQ(15, settings.scriptTimeout);
    EXPECT_TRUE(settings.colorsChanged);
    EXPECT_TRUE(SameScheme(TextStyleArray(), settings.colorScheme));
}

TEST(PreferenceSettings, TimeOutTextKeepsThePreviousValueUnlessPositive) {
    struct Case {
        const char* text;
        bool taken;
        int timeout;
    } cases[] = {
        {"30", true, 30},          {"1", true, 1},
        {"12abc", true, 12},       {"007", true, 7},
        {"0", false, 20},          {"", false, 20},
        {"abc", false, 20},        {"-5", false, 20},
        {"000", false, 20},        {"2147483647", true, INT_MAX},
        {"2147483648", false, 20}, {"99999999999999999999", false, 20},
    };
    for (const Case& c : cases) {
        PreferenceSettings settings;
        settings.scriptTimeout = 20;
        EXPECT_EQ(c.taken, settings.SetScriptTimeoutFromText(c.text)) << c.text;
        EXPECT_EQ(c.timeout, settings.scriptTimeout) << c.text;
    }
}

TEST_F(PreferenceProfileTest, RoundTripThroughTheProfile) {
    PreferenceSettings saved;
    saved.startup = static_cast<int>(StartupMode::WelcomeScreen);
    saved.percentEncode = false;
    saved.insertNewlines = true;
    saved.enableScripts = true;
    saved.scriptTimeout = 42;
    ASSERT_TRUE(saved.Save(ApplicationPreferenceProfile()));
    EXPECT_EQ(3u, StoredDword("Startup"));
    EXPECT_EQ(0u, StoredDword("PercentEncodeResults"));
    EXPECT_EQ(1u, StoredDword("InsertNewlines"));
    EXPECT_EQ(1u, StoredDword("EnableScripts"));
    EXPECT_EQ(42u, StoredDword("ScriptTimeout"));

    PreferenceSettings loaded;
    loaded.Load(ApplicationPreferenceProfile());
    EXPECT_EQ(saved.startup, loaded.startup);
    EXPECT_EQ(saved.percentEncode, loaded.percentEncode);
    EXPECT_EQ(saved.insertNewlines, loaded.insertNewlines);
    EXPECT_EQ(saved.enableScripts, loaded.enableScripts);
    EXPECT_EQ(saved.scriptTimeout, loaded.scriptTimeout);
}

TEST_F(PreferenceProfileTest, AChangedTimeOutAloneIsKept) {
    PreferenceSettings settings;
    settings.Save(ApplicationPreferenceProfile());
    // Scripting stays off; only the time-out changes.
    ASSERT_TRUE(settings.SetScriptTimeoutFromText("75"));
    ASSERT_TRUE(settings.Save(ApplicationPreferenceProfile()));
    PreferenceSettings loaded;
    loaded.Load(ApplicationPreferenceProfile());
    EXPECT_EQ(75, loaded.scriptTimeout);
    EXPECT_FALSE(loaded.enableScripts);
}

TEST_F(PreferenceProfileTest, MissingAndOddValues) {
    // An empty profile keeps the record's values.
    PreferenceSettings loaded;
    loaded.startup = 1;
    loaded.scriptTimeout = 33;
    loaded.Load(ApplicationPreferenceProfile());
    EXPECT_EQ(1, loaded.startup);
    EXPECT_EQ(33, loaded.scriptTimeout);
    EXPECT_TRUE(loaded.percentEncode);
    EXPECT_FALSE(loaded.enableScripts);

    // Any number but 0 is true; a time-out that is not positive is refused.
    for (DWORD timeout : {DWORD(0), DWORD(0xFFFFFFFF)}) {
        Store("EnableScripts", 7);
        Store("PercentEncodeResults", 0);
        Store("ScriptTimeout", timeout);
        PreferenceSettings odd;
        odd.Load(ApplicationPreferenceProfile());
        EXPECT_TRUE(odd.enableScripts);
        EXPECT_FALSE(odd.percentEncode);
        EXPECT_EQ(15, odd.scriptTimeout) << timeout;
    }
}

TEST(PreferenceSettings, WithoutAProfileNothingIsWritten) {
    // No application key: the writers report failure, the readers give the
    // record's values.
    CWinApp application;
    PreferenceSettings settings;
    EXPECT_FALSE(settings.Save(ApplicationPreferenceProfile()));
    settings.scriptTimeout = 9;
    settings.Load(ApplicationPreferenceProfile());
    EXPECT_EQ(9, settings.scriptTimeout);
}

} // namespace
