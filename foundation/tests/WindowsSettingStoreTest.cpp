#include "foundation/WindowsSettingStore.h"

#include "foundation/DateTime.h"
#include "foundation/TimeZone.h"
#include "foundation/Windows.h"
#include "foundation/tests/TestRegistryKey.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>

using WindowsPlatform::WindowsSettingIterator;
using WindowsPlatform::WindowsSettingStore;

namespace {
const Time someDate(1700000000LL * 1000000);
const Time laterDate(1700000000LL * 1000000 + 1000000);
} // namespace

class SettingStoreTest : public TestRegistryKey {
protected:
    void SetUp() override {
        TestRegistryKey::SetUp();
        store.reset(new WindowsSettingStore(HKEY_CURRENT_USER, path));
    }
    std::string Text(ConstData range) { return ToStdString(range); }
    std::string RawText(const std::string& relative, const char* valueName) {
        DWORD type = 0;
        std::string data;
        if (!GetRaw(relative, valueName, type, data))
            return "<none>";
        return data.substr(0, data.find('\0'));
    }
    std::set<std::string> Names(const char* subsection) {
        std::set<std::string> names;
        for (WindowsSettingIterator it = store->IterateSubsection(subsection); !it.AtEnd(); it->Next())
            names.insert(Text(it->Name()));
        return names;
    }
    std::unique_ptr<WindowsSettingStore> store;
};

TEST_F(SettingStoreTest, WriteDatedStoresValueAndLocalTimeText) {
    bool later = true;
    ASSERT_TRUE(store->WriteDated("Client", "_A", "one", someDate, &later));
    EXPECT_FALSE(later);
    EXPECT_EQ("one", RawText("Client\\_A", "value"));
    EXPECT_EQ(ToStdString(FormatTime(someDate, LocalZoneOffset()).Range()), RawText("Client\\_A", "effective date"));

    WindowsSettingIterator found = store->FindSetting("Client", "_A");
    ASSERT_FALSE(found.AtEnd());
    EXPECT_EQ("_A", Text(found->Name()));
    EXPECT_EQ("one", Text(found->Value()));
    EXPECT_EQ(someDate, found->EffectiveDate());
    EXPECT_TRUE(found->Exists());
    EXPECT_FALSE(found->IsDeleted());
    found->Next();
    EXPECT_TRUE(found.AtEnd());
}

TEST_F(SettingStoreTest, LaterDateWins) {
    ASSERT_TRUE(store->WriteDated("Client", "_A", "one", laterDate, nullptr));
    bool later = false;
    // One microsecond earlier than stored: refused.
    EXPECT_FALSE(store->WriteDated("Client", "_A", "two", laterDate - 1, &later));
    EXPECT_TRUE(later);
    EXPECT_EQ("one", RawText("Client\\_A", "value"));
    // An equal date writes.
    EXPECT_TRUE(store->WriteDated("Client", "_A", "three", laterDate, &later));
    EXPECT_FALSE(later);
    EXPECT_EQ("three", RawText("Client\\_A", "value"));
    // An older deletion is refused without failing.
    later = false;
    EXPECT_TRUE(store->DeleteDated("Client", "_A", someDate, &later));
    EXPECT_TRUE(later);
    EXPECT_EQ("three", RawText("Client\\_A", "value"));
}

TEST_F(SettingStoreTest, DeletionLeavesATombstoneThatRefusesOlderWrites) {
    bool later = true;
    ASSERT_TRUE(store->DeleteDated("Client", "never", laterDate, &later));
    EXPECT_FALSE(later);
    EXPECT_EQ("<none>", RawText("Client\\never", "value"));
    EXPECT_NE("<none>", RawText("Client\\never", "effective date"));
    WindowsSettingIterator found = store->FindSetting("Client", "never");
    ASSERT_FALSE(found.AtEnd());
    EXPECT_TRUE(found->IsDeleted());
    EXPECT_TRUE(found->Exists());
    EXPECT_EQ("", Text(found->Value()));
    EXPECT_FALSE(store->WriteDated("Client", "never", "x", someDate, &later));
    EXPECT_TRUE(later);
    EXPECT_TRUE(store->WriteDated("Client", "never", "x", laterDate, &later));
    EXPECT_FALSE(store->FindSetting("Client", "never")->IsDeleted());
}

TEST_F(SettingStoreTest, ValueStopsAtItsFirstNul) {
    ASSERT_TRUE(store->WriteValueOnly("Client", "_A", ConstData("ab\0cd", 5)));
    EXPECT_EQ("ab", RawText("Client\\_A", "value"));
    EXPECT_EQ("<none>", RawText("Client\\_A", "effective date"));
    WindowsSettingIterator found = store->FindSetting("Client", "_A");
    EXPECT_EQ(NoEffectiveDate(), found->EffectiveDate());
    ASSERT_TRUE(store->WriteEffectiveDate("Client", "_A", someDate));
    EXPECT_EQ(someDate, store->FindSetting("Client", "_A")->EffectiveDate());
}

TEST_F(SettingStoreTest, KeyWithNeitherValueIsVisitedButNotFound) {
    ASSERT_TRUE(EnsureKey("Client\\empty"));
    EXPECT_TRUE(store->FindSetting("Client", "empty").AtEnd());
    WindowsSettingIterator it = store->IterateSubsection("Client");
    ASSERT_FALSE(it.AtEnd());
    EXPECT_EQ("empty", Text(it->Name()));
    EXPECT_FALSE(it->Exists());
}

TEST_F(SettingStoreTest, ValuesOfOtherTypesCountAsAbsent) {
    SetRaw("Client\\typed", "value", REG_EXPAND_SZ, "x", 2);
    SetRaw("Client\\typed", "effective date", REG_SZ, "", 1);
    EXPECT_TRUE(store->FindSetting("Client", "typed").AtEnd());
}

TEST_F(SettingStoreTest, UnreadableDateThrowsFromFindButNotFromIteration) {
    SetRaw("Client\\bad", "value", REG_SZ, "x", 2);
    SetRaw("Client\\bad", "effective date", REG_SZ, "not a date", 11);
    EXPECT_ANY_THROW(store->FindSetting("Client", "bad"));
    EXPECT_ANY_THROW(store->WriteDated("Client", "bad", "y", someDate, nullptr));
    EXPECT_EQ(std::set<std::string>{"bad"}, Names("Client"));
    EXPECT_TRUE(store->ClearAllEffectiveDates());
    // The date is gone, so the setting reads again.
    EXPECT_EQ("x", Text(store->FindSetting("Client", "bad")->Value()));
    SetRaw("Client\\bad", "effective date", REG_SZ, "not a date", 11);
    // A setting whose date cannot be read can still be deleted.
    EXPECT_TRUE(store->DeleteSetting("Client", "bad"));
    EXPECT_FALSE(KeyExists("Client\\bad"));
}

TEST_F(SettingStoreTest, IterationDeletingEverySettingVisitsEachOnce) {
    for (const char* name : {"a", "b", "c", "d"})
        ASSERT_TRUE(store->WriteValueOnly("Client", name, "v"));
    std::multiset<std::string> visited;
    for (WindowsSettingIterator it = store->IterateSubsection("Client"); !it.AtEnd(); it->Next()) {
        visited.insert(Text(it->Name()));
        EXPECT_TRUE(it->DeleteKey());
    }
    EXPECT_EQ((std::multiset<std::string>{"a", "b", "c", "d"}), visited);
    EXPECT_TRUE(Names("Client").empty());
    EXPECT_TRUE(KeyExists("Client"));
}

// A key made with a name that the ANSI code page cannot hold enumerates as
// question marks, under which nothing is found: every deleting walk must still
// end, delete the rest and report the key it could not delete.
TEST_F(SettingStoreTest, DeletingWalksPassAKeyWhoseNameIsNotInTheCodePage) {
    const std::wstring unwritable = L"\x0416\x0417"; // two Cyrillic letters
    const struct {
        const char* name;
        std::function<bool(WindowsSettingStore&)> walk;
    } walks[] = {
        {"DeleteSubsectionSettings", [](WindowsSettingStore& s) { return s.DeleteSubsectionSettings("Client"); }},
        {"DeleteAllSettings", [](WindowsSettingStore& s) { return s.DeleteAllSettings(); }},
        {"DeleteSettingsWithPrefix", [](WindowsSettingStore& s) { return s.DeleteSettingsWithPrefix("Client", ""); }},
    };
    for (const auto& walk : walks) {
        for (const char* name : {"a", "z"})
            ASSERT_TRUE(store->WriteValueOnly("Client", name, "v"));
        const std::string client = Sub("Client");
        const std::wstring key = std::wstring(client.begin(), client.end()) + L"\\" + unwritable;
        HKEY made = nullptr;
        ASSERT_EQ(ERROR_SUCCESS, RegCreateKeyExW(HKEY_CURRENT_USER, key.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                                                 &made, nullptr));
        RegCloseKey(made);
        EXPECT_FALSE(walk.walk(*store)) << walk.name;
        EXPECT_EQ((std::set<std::string>{"??"}), Names("Client")) << walk.name;
        RegDeleteKeyW(HKEY_CURRENT_USER, key.c_str());
    }
}

TEST_F(SettingStoreTest, CopiedIteratorsMoveOnTheirOwn) {
    for (const char* name : {"a", "b"})
        ASSERT_TRUE(store->WriteValueOnly("Client", name, "v"));
    WindowsSettingIterator first = store->IterateSubsection("Client");
    WindowsSettingIterator copy = first;
    EXPECT_NE(first.Get(), copy.Get());
    first->Next();
    EXPECT_EQ(1, copy->Index());
    EXPECT_EQ(2, first->Index());
    EXPECT_NE(Text(first->Name()), Text(copy->Name()));
}

TEST_F(SettingStoreTest, MissingKeysReadAsAbsentAndDeleteAsDone) {
    EXPECT_TRUE(store->IterateSubsection("None").AtEnd());
    EXPECT_TRUE(store->FindSetting("None", "x").AtEnd());
    EXPECT_TRUE(store->DeleteSubsectionSettings("None"));
    EXPECT_TRUE(store->ClearEffectiveDates("None"));
    EXPECT_TRUE(store->DeleteSetting("None", "x"));
    EXPECT_FALSE(store->FlushSubsection("None"));
    WindowsSettingStore missing(HKEY_CURRENT_USER, Sub("NoStore"));
    EXPECT_FALSE(missing.ClearAllEffectiveDates());
    EXPECT_FALSE(missing.DeleteAllSettings());
    EXPECT_FALSE(missing.Flush());
}

TEST_F(SettingStoreTest, DeleteSettingsWithPrefixIsByteWise) {
    // Registry key names ignore case, so "_a" and "_A" cannot both exist: the
    // case test is made with the prefix instead.
    for (const char* name : {"_A", "_Ab", "_", "B_A"})
        ASSERT_TRUE(store->WriteValueOnly("Client", name, "v"));
    EXPECT_TRUE(store->DeleteSettingsWithPrefix("Client", "_a"));
    EXPECT_EQ((std::set<std::string>{"_A", "_Ab", "_", "B_A"}), Names("Client"));
    EXPECT_TRUE(store->DeleteSettingsWithPrefix("Client", "_A"));
    EXPECT_EQ((std::set<std::string>{"_", "B_A"}), Names("Client"));
}

TEST_F(SettingStoreTest, StoreWideOperations) {
    ASSERT_TRUE(store->WriteDated("Client", "a", "1", someDate, nullptr));
    ASSERT_TRUE(store->WriteDated("CustomSites", "b", "2", someDate, nullptr));
    ASSERT_TRUE(store->DeleteDated("Client", "c", someDate, nullptr));
    EXPECT_TRUE(store->Flush());
    EXPECT_TRUE(store->FlushSubsection("Client"));
    EXPECT_TRUE(store->FlushSetting("Client", "a"));
    EXPECT_FALSE(store->FlushSetting("Client", "none"));
    EXPECT_TRUE(store->ClearAllEffectiveDates());
    EXPECT_EQ("<none>", RawText("Client\\a", "effective date"));
    EXPECT_EQ("<none>", RawText("CustomSites\\b", "effective date"));
    EXPECT_EQ("1", RawText("Client\\a", "value"));
    EXPECT_TRUE(store->FindSetting("Client", "c").AtEnd()); // the tombstone lost its date
    EXPECT_TRUE(store->DeleteAllSettings());
    EXPECT_TRUE(Names("Client").empty());
    EXPECT_TRUE(Names("CustomSites").empty());
    EXPECT_TRUE(KeyExists("CustomSites"));
}

TEST(ClientSettingStore, LivesUnderTheLocalMachine) {
    const std::string subsection = "KorvaneTest" + std::to_string(GetCurrentProcessId());
    WindowsSettingStore& store = ClientSettingStore();
    EXPECT_EQ(&store, &ClientSettingStore());
    ASSERT_TRUE(store.WriteDated(subsection.c_str(), "name", "value", someDate, nullptr));
    const std::string key = std::string("Software\\Korvane\\Ostrival\\Settings\\") + subsection;
    char text[16] = {};
    DWORD size = sizeof text;
    EXPECT_EQ(ERROR_SUCCESS,
              RegGetValueA(HKEY_LOCAL_MACHINE, (key + "\\name").c_str(), "value", RRF_RT_REG_SZ, nullptr, text, &size));
    EXPECT_STREQ("value", text);
    ASSERT_TRUE(SiteSettingStore().WriteValueOnly(subsection.c_str(), "site", "s"));
    EXPECT_EQ(
        ERROR_SUCCESS,
        RegGetValueA(HKEY_LOCAL_MACHINE,
                     (std::string("Software\\Korvane\\Ostrival\\Settings\\Sites\\") + subsection + "\\site").c_str(),
                     "value", RRF_RT_REG_SZ, nullptr, text, &(size = sizeof text)));
    RegDeleteTreeA(HKEY_LOCAL_MACHINE, key.c_str());
    RegDeleteTreeA(HKEY_LOCAL_MACHINE,
                   (std::string("Software\\Korvane\\Ostrival\\Settings\\Sites\\") + subsection).c_str());
}
