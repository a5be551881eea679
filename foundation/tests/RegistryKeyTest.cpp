#include "foundation/RegistryKey.h"

#include "foundation/Windows.h"
#include "foundation/tests/TestRegistryKey.h"

#include <gtest/gtest.h>

#include <set>

using RegistryKeyTest = TestRegistryKey;

TEST_F(RegistryKeyTest, OwnerClosesAndHandsOver) {
    RegistryKey first = OpenRegistryKey(HKEY_CURRENT_USER, path.c_str(), KEY_READ);
    ASSERT_TRUE(first.IsOpen());
    RegistryKey second;
    second.TakeFrom(first);
    EXPECT_FALSE(first.IsOpen());
    EXPECT_TRUE(second.IsOpen());
    RegistryKey third(std::move(second));
    EXPECT_FALSE(second.IsOpen());
    HKEY raw = third.Get();
    third.Close();
    EXPECT_FALSE(third.IsOpen());
    // The handle was really closed.
    DWORD count = 0;
    EXPECT_NE(ERROR_SUCCESS, RegQueryInfoKeyA(raw, nullptr, nullptr, nullptr, &count, nullptr, nullptr, nullptr,
                                              nullptr, nullptr, nullptr, nullptr));
}

TEST_F(RegistryKeyTest, TryOpenKeepsTheHolderOnFailure) {
    RegistryKey key = OpenRegistryKey(HKEY_CURRENT_USER, path.c_str(), KEY_READ);
    HKEY held = key.Get();
    EXPECT_EQ(ERROR_FILE_NOT_FOUND, TryOpenRegistryKey(HKEY_CURRENT_USER, Sub("missing").c_str(), key, KEY_READ));
    EXPECT_EQ(held, key.Get());
    SetRaw("sub", "v", REG_SZ, "x", 2);
    EXPECT_EQ(ERROR_SUCCESS, TryOpenRegistryKey(HKEY_CURRENT_USER, Sub("sub").c_str(), key, KEY_READ));
    EXPECT_NE(nullptr, key.Get());
}

TEST_F(RegistryKeyTest, OpenAndCreateThrowWindowsErrorWithTheCode) {
    try {
        OpenRegistryKey(HKEY_CURRENT_USER, Sub("missing").c_str(), KEY_READ);
        FAIL() << "no exception";
    } catch (const Windows::Error& error) {
        EXPECT_EQ(uint32_t(ERROR_FILE_NOT_FOUND), error.Code());
    }
    EXPECT_FALSE(RegistryKeyExists(HKEY_CURRENT_USER, Sub("new").c_str(), KEY_READ));
    CreatedRegistryKey created =
        CreateRegistryKey(HKEY_CURRENT_USER, Sub("new").c_str(), REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS);
    EXPECT_EQ(uint32_t(REG_CREATED_NEW_KEY), created.disposition);
    EXPECT_TRUE(RegistryKeyExists(HKEY_CURRENT_USER, Sub("new").c_str(), KEY_READ));
    created = CreateRegistryKey(HKEY_CURRENT_USER, Sub("new").c_str(), REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS);
    EXPECT_EQ(uint32_t(REG_OPENED_EXISTING_KEY), created.disposition);
    EXPECT_THROW(CreateRegistryKey(nullptr, "x", 0, KEY_ALL_ACCESS), Windows::Error);
}

TEST_F(RegistryKeyTest, SetAndDelete) {
    RegistryKey key = OpenRegistryKey(HKEY_CURRENT_USER, path.c_str(), KEY_ALL_ACCESS);
    DWORD value = 7;
    SetRegistryValue(key.Get(), "d", REG_DWORD, &value, sizeof value);
    EXPECT_EQ(7u, ReadRegistryDword(key.Get(), "d", 1));
    CreateRegistryKey(key.Get(), "child", 0, KEY_ALL_ACCESS);
    DeleteRegistryKey(key.Get(), "child");
    EXPECT_FALSE(RegistryKeyExists(key.Get(), "child", KEY_READ));
    EXPECT_THROW(DeleteRegistryKey(key.Get(), "child"), Windows::Error);
    RegistryKey readOnly = OpenRegistryKey(HKEY_CURRENT_USER, path.c_str(), KEY_QUERY_VALUE);
    EXPECT_THROW(SetRegistryValue(readOnly.Get(), "d", REG_DWORD, &value, sizeof value), Windows::Error);
}

TEST_F(RegistryKeyTest, EnumeratesEverySubkey) {
    for (const char* name : {"alpha", "beta", "gamma"})
        SetRaw(name, "v", REG_SZ, "x", 2);
    RegistryKey key = OpenRegistryKey(HKEY_CURRENT_USER, path.c_str(), KEY_READ);
    std::set<std::string> seen;
    RegistrySubkeyInfo info;
    uint32_t index = 0;
    while (EnumRegistrySubkey(key.Get(), index, info)) {
        seen.insert(info.name);
        EXPECT_TRUE(info.lastWriteLow != 0 || info.lastWriteHigh != 0);
        ++index;
    }
    EXPECT_EQ(3u, index);
    EXPECT_EQ((std::set<std::string>{"alpha", "beta", "gamma"}), seen);
    EXPECT_EQ(long(ERROR_NO_MORE_ITEMS), TryEnumRegistrySubkey(key.Get(), 3, info));
    EXPECT_NE(long(ERROR_SUCCESS), TryEnumRegistrySubkey(nullptr, 0, info));
    EXPECT_THROW(EnumRegistrySubkey(nullptr, 0, info), Windows::Error);
}

TEST_F(RegistryKeyTest, ReadRegistryTextTakesOnlyRegSz) {
    SetRaw("", "withNul", REG_SZ, "abc", 4);
    SetRaw("", "withoutNul", REG_SZ, "abc", 3);
    SetRaw("", "empty", REG_SZ, "", 0);
    SetRaw("", "expand", REG_EXPAND_SZ, "abc", 4);
    RegistryKey key = OpenRegistryKey(HKEY_CURRENT_USER, path.c_str(), KEY_READ);
    struct Case {
        const char* valueName;
        bool ok;
        const char* text;
    } cases[] = {
        {"withNul", true, "abc"}, {"withoutNul", true, "abc"}, {"empty", true, ""},
        {"expand", false, ""},    {"missing", false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.valueName);
        std::string text = "unchanged";
        EXPECT_EQ(c.ok, ReadRegistryText(key.Get(), c.valueName, text));
        EXPECT_EQ(c.ok ? c.text : "unchanged", text);
    }
}

TEST_F(RegistryKeyTest, ReadRegistryDwordTakesOnlyFourByteDwords) {
    DWORD four = 4;
    SetRaw("", "dword", REG_DWORD, &four, 4);
    SetRaw("", "binary", REG_BINARY, &four, 4);
    SetRaw("", "short", REG_DWORD, &four, 2);
    RegistryKey key = OpenRegistryKey(HKEY_CURRENT_USER, path.c_str(), KEY_READ);
    EXPECT_EQ(4u, ReadRegistryDword(key.Get(), "dword", 9));
    EXPECT_EQ(9u, ReadRegistryDword(key.Get(), "binary", 9));
    EXPECT_EQ(9u, ReadRegistryDword(key.Get(), "short", 9));
    EXPECT_EQ(9u, ReadRegistryDword(key.Get(), "missing", 9));
    EXPECT_EQ(4u, ReadRegistryDwordAt(HKEY_CURRENT_USER, path.c_str(), "dword", 9));
    EXPECT_EQ(9u, ReadRegistryDwordAt(HKEY_CURRENT_USER, Sub("missing").c_str(), "dword", 9));
}

TEST_F(RegistryKeyTest, NotifyRegistryChangeSignalsTheEvent) {
    RegistryKey key = OpenRegistryKey(HKEY_CURRENT_USER, path.c_str(), KEY_NOTIFY);
    HANDLE event = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    ASSERT_NE(nullptr, event);
    NotifyRegistryChange(key.Get(), true, REG_NOTIFY_CHANGE_LAST_SET, event, true);
    SetRaw("", "v", REG_SZ, "x", 2);
    EXPECT_EQ(WAIT_OBJECT_0, WaitForSingleObject(event, 10000));
    CloseHandle(event);
    EXPECT_THROW(NotifyRegistryChange(nullptr, true, REG_NOTIFY_CHANGE_LAST_SET, nullptr, false), Windows::Error);
}
