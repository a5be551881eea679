#include "foundation/KVESubsectionSettings.h"

#include "foundation/Windows.h"
#include "foundation/WindowsSettingStore.h"
#include "foundation/tests/TestRegistryKey.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

using WindowsPlatform::WindowsSettingStore;

class SubsectionSettingsTest : public TestRegistryKey {
protected:
    void SetUp() override {
        TestRegistryKey::SetUp();
        store.reset(new WindowsSettingStore(HKEY_CURRENT_USER, path));
        settings.reset(new ClientSubsectionSettings(*store, ConstData("Client")));
    }
    void Put(const char* name, const char* value) { ASSERT_TRUE(settings->SetString(name, value)); }
    std::string Raw(const char* name, const char* valueName) {
        DWORD type = 0;
        std::string data;
        if (!GetRaw(std::string("Client\\") + name, valueName, type, data))
            return "<none>";
        return data.substr(0, data.find('\0'));
    }
    std::unique_ptr<WindowsSettingStore> store;
    std::unique_ptr<ClientSubsectionSettings> settings;
};

TEST_F(SubsectionSettingsTest, StringsAreDatedOrNot) {
    Put("s", "text");
    bool found = false;
    EXPECT_EQ("text", settings->GetString("s", &found));
    EXPECT_TRUE(found);
    EXPECT_NE("<none>", Raw("s", "effective date"));
    ASSERT_TRUE(settings->SetStringUndated("u", "plain"));
    EXPECT_EQ("<none>", Raw("u", "effective date"));
    EXPECT_EQ("plain", settings->GetString("u", &found));
    EXPECT_EQ("", settings->GetString("missing", &found));
    EXPECT_FALSE(found);
}

TEST_F(SubsectionSettingsTest, DeletedSettingIsNotFound) {
    ASSERT_TRUE(store->DeleteDated("Client", "gone", CurrentTime(), nullptr));
    bool found = true;
    EXPECT_EQ("", settings->GetString("gone", &found));
    EXPECT_FALSE(found);
    found = true;
    EXPECT_EQ(0u, settings->GetUInt32("gone", &found));
    EXPECT_FALSE(found);
}

TEST_F(SubsectionSettingsTest, Numbers) {
    struct Case {
        const char* text;
        bool found32;
        uint32_t value32;
        bool found64;
        uint64_t value64;
    } cases[] = {
        {"42", true, 42, true, 42},
        {"4294967295", true, 4294967295u, true, 4294967295u},
        {"4294967296", false, 0, true, 4294967296ull},
        {"18446744073709551615", false, 0, true, 18446744073709551615ull},
        {"-1", false, 0, false, 0},
        {" 1", false, 0, false, 0},
        {"1 ", false, 0, false, 0},
        {"", false, 0, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Put("n", c.text);
        bool found = !c.found32;
        EXPECT_EQ(c.value32, settings->GetUInt32("n", &found));
        EXPECT_EQ(c.found32, found);
        found = !c.found64;
        EXPECT_EQ(c.value64, settings->GetUInt64("n", &found, 0));
        EXPECT_EQ(c.found64, found);
    }
    // Zero is written as "0": the number texts give 0 no digits, and an empty
    // text would read back as no number.
    ASSERT_TRUE(settings->SetUInt32("zero32", 0));
    ASSERT_TRUE(settings->SetUInt64("zero64", 0));
    ASSERT_TRUE(settings->SetInt64("zeroSigned", 0));
    for (const char* zero : {"zero32", "zero64", "zeroSigned"})
        EXPECT_EQ("0", Raw(zero, "value"));
    bool found = false;
    EXPECT_EQ(0u, settings->GetUInt32("zero32", &found));
    EXPECT_TRUE(found);
    ASSERT_TRUE(settings->SetUInt32("a", 7));
    ASSERT_TRUE(settings->SetUInt64("b", 18446744073709551615ull));
    ASSERT_TRUE(settings->SetInt64("c", -12));
    EXPECT_EQ("7", Raw("a", "value"));
    EXPECT_EQ("18446744073709551615", Raw("b", "value"));
    EXPECT_EQ("-12", Raw("c", "value"));
}

TEST_F(SubsectionSettingsTest, Int64AcceptsUnsignedOnlyWithTheOption) {
    Put("max", "18446744073709551615");
    bool found = true;
    EXPECT_EQ(0, settings->GetInt64("max", &found, 0));
    EXPECT_FALSE(found);
    EXPECT_EQ(-1, settings->GetInt64("max", &found, AcceptUnsignedInt64));
    EXPECT_TRUE(found);
    Put("negative", "-9223372036854775808");
    EXPECT_EQ(INT64_MIN, settings->GetInt64("negative", &found, 0));
    EXPECT_TRUE(found);
}

TEST_F(SubsectionSettingsTest, BooleansAreZeroAndOne) {
    struct Case {
        const char* text;
        bool value;
        bool found;
    } cases[] = {{"1", true, true}, {"0", false, true}, {"2", false, false}, {"yes", false, false}};
    for (const Case& c : cases) {
        Put("b", c.text);
        bool found = !c.found;
        EXPECT_EQ(c.value, settings->GetBool("b", &found)) << c.text;
        EXPECT_EQ(c.found, found) << c.text;
    }
    ASSERT_TRUE(settings->SetBool("t", true));
    ASSERT_TRUE(settings->SetBool("f", false));
    EXPECT_EQ("1", Raw("t", "value"));
    EXPECT_EQ("0", Raw("f", "value"));
}

TEST_F(SubsectionSettingsTest, Locations) {
    ASSERT_TRUE(settings->SetLocation("l", FileLocation("C:\\data\\folder\\")));
    EXPECT_EQ("C:\\data\\folder", Raw("l", "value"));
    bool found = false;
    EXPECT_EQ("C:\\data\\folder", settings->GetLocation("l", &found).ToStdString());
    EXPECT_TRUE(found);
    EXPECT_TRUE(settings->GetLocation("none", &found).IsEmpty());
    EXPECT_FALSE(found);
}

TEST_F(SubsectionSettingsTest, FlushAndClear) {
    Put("s", "x");
    EXPECT_TRUE(settings->FlushSubsection());
    EXPECT_TRUE(settings->FlushSetting("s"));
    EXPECT_FALSE(settings->FlushSetting("none"));
    EXPECT_TRUE(settings->ClearEffectiveDates());
    EXPECT_EQ("<none>", Raw("s", "effective date"));
    EXPECT_EQ("x", Raw("s", "value"));
}

TEST_F(SubsectionSettingsTest, ReadSettingTextRefusesAValueOfSizeMinusOne) {
    Put("thirty", std::string(30, 'a').c_str());
    Put("thirtyOne", std::string(31, 'b').c_str());
    char buffer[32];
    std::memset(buffer, 'x', sizeof buffer);
    bool found = false;
    EXPECT_TRUE(ReadSettingText(*settings, "thirty", buffer, sizeof buffer, &found));
    EXPECT_EQ(std::string(30, 'a'), buffer);
    std::memset(buffer, 'x', sizeof buffer);
    EXPECT_FALSE(ReadSettingText(*settings, "thirtyOne", buffer, sizeof buffer, &found));
    EXPECT_TRUE(found);
    EXPECT_EQ('x', buffer[0]);
    EXPECT_FALSE(ReadSettingText(*settings, "none", buffer, sizeof buffer, &found));
    EXPECT_FALSE(found);
    EXPECT_FALSE(ReadSettingText(*settings, "thirty", buffer, 0, &found));
}

TEST_F(SubsectionSettingsTest, CheckedNumberCorrectsAndWritesBack) {
    struct Case {
        const char* text; // null: no setting
        bool result;
        unsigned number;
        const char* stored; // the value afterwards
    } cases[] = {
        {" 42", true, 42, " 42"},
        {"42 ", true, 10, "10"},
        {"500", true, 100, "100"},
        {"3", true, 5, "5"},
        {"", true, 10, ""},
        {"   ", true, 10, "   "},
        {"99999999999999999999999", true, 100, "100"},
        {"0x10", true, 10, "10"},
        {nullptr, false, 10, "<none>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text ? c.text : "(none)");
        ASSERT_TRUE(store->DeleteSetting("Client", "n"));
        if (c.text) {
            ASSERT_TRUE(settings->SetStringUndated("n", c.text));
        }
        unsigned number = 0;
        EXPECT_EQ(c.result, ReadSettingNumber(*settings, "n", &number, 5, 100, 10));
        EXPECT_EQ(c.number, number);
        EXPECT_EQ(c.stored, Raw("n", "value"));
        EXPECT_EQ("<none>", Raw("n", "effective date")); // written back undated
    }
}

TEST_F(SubsectionSettingsTest, CheckedNumberWritesACorrectedZero) {
    ASSERT_TRUE(settings->SetStringUndated("n", "junk"));
    unsigned number = 1;
    EXPECT_TRUE(ReadSettingNumber(*settings, "n", &number, 0, 100, 0));
    EXPECT_EQ(0u, number);
    EXPECT_EQ("0", Raw("n", "value"));
}

TEST_F(SubsectionSettingsTest, CheckedNumberOfATooLongValueSkipsTheMinimum) {
    ASSERT_TRUE(settings->SetStringUndated("n", std::string(31, '7').c_str()));
    unsigned number = 0;
    EXPECT_TRUE(ReadSettingNumber(*settings, "n", &number, 50, 100, 10));
    EXPECT_EQ(10u, number);
    EXPECT_EQ("10", Raw("n", "value"));
}

TEST(ClientSettings, ReadTheClientSubsectionOfTheLocalMachine) {
    const std::string name = "_KorvaneTest_" + std::to_string(GetCurrentProcessId());
    ASSERT_TRUE(ClientSettings().SetString(name.c_str(), "17"));
    const std::string key = "Software\\Korvane\\Ostrival\\Settings\\Client\\" + name;
    char text[8] = {};
    DWORD size = sizeof text;
    EXPECT_EQ(ERROR_SUCCESS,
              RegGetValueA(HKEY_LOCAL_MACHINE, key.c_str(), "value", RRF_RT_REG_SZ, nullptr, text, &size));
    char buffer[32];
    bool found = false;
    EXPECT_TRUE(ReadClientSetting(name.c_str(), buffer, sizeof buffer, &found));
    EXPECT_STREQ("17", buffer);
    unsigned number = 0;
    EXPECT_TRUE(ReadClientSettingNumber(name.c_str(), &number, 0, 4294967295u, 3));
    EXPECT_EQ(17u, number);
    EXPECT_TRUE(CustomSitesSettings().SetStringUndated(name.c_str(), "site"));
    EXPECT_EQ("site", CustomSitesSettings().GetString(name.c_str(), &found));
    RegDeleteTreeA(HKEY_LOCAL_MACHINE, key.c_str());
    RegDeleteTreeA(HKEY_LOCAL_MACHINE, ("Software\\Korvane\\Ostrival\\Settings\\CustomSites\\" + name).c_str());
}
