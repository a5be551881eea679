#include "jinter/WindowsKVESubsectionStore.h"

#include "foundation/Windows.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

using WindowsPlatform::WindowsKVESubsectionStore;

namespace {

class StoreTest : public ::testing::Test {
protected:
    StoreTest() : subkey("Software\\KorvaneTests\\JinterStore" + std::to_string(GetCurrentProcessId())) {}
    ~StoreTest() override { RegDeleteTreeA(HKEY_CURRENT_USER, subkey.c_str()); }

    void WriteRaw(const char* name, DWORD type, const void* bytes, DWORD size) {
        HKEY key = nullptr;
        ASSERT_EQ(ERROR_SUCCESS, RegCreateKeyExA(HKEY_CURRENT_USER, subkey.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS,
                                                 nullptr, &key, nullptr));
        RegSetValueExA(key, name, 0, type, static_cast<const BYTE*>(bytes), size);
        RegCloseKey(key);
    }
    // The type and bytes of a stored value.
    std::vector<unsigned char> ReadRaw(const char* name, DWORD& type) {
        std::vector<unsigned char> bytes(64);
        DWORD size = static_cast<DWORD>(bytes.size());
        HKEY key = nullptr;
        if (RegOpenKeyExA(HKEY_CURRENT_USER, subkey.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS)
            return {};
        LONG code = RegQueryValueExA(key, name, nullptr, &type, bytes.data(), &size);
        RegCloseKey(key);
        bytes.resize(code == ERROR_SUCCESS ? size : 0);
        return bytes;
    }

    std::string subkey;
    WindowsKVESubsectionStore store{HKEY_CURRENT_USER, subkey.c_str()};
};

TEST_F(StoreTest, WritesEachKindAsItsNativeRegistryType) {
    ASSERT_TRUE(store.SetString("Text", ConstData("hello")));
    ASSERT_TRUE(store.SetUInt32("Number", 0xDEADBEEF));
    ASSERT_TRUE(store.SetUInt64("Big", 0x0102030405060708ull));
    ASSERT_TRUE(store.SetInt64("Negative", -2));
    ASSERT_TRUE(store.SetBool("Flag", true));
    ASSERT_TRUE(store.SetLocation("Folder", FileLocation("C:\\data\\store")));

    struct Expected {
        const char* name;
        DWORD type;
        std::vector<unsigned char> bytes;
    };
    const Expected expected[] = {
        {"Text", REG_SZ, {'h', 'e', 'l', 'l', 'o'}},
        {"Number", REG_DWORD, {0xEF, 0xBE, 0xAD, 0xDE}},
        {"Big", REG_BINARY, {8, 7, 6, 5, 4, 3, 2, 1}},
        {"Negative", REG_BINARY, {0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}},
        {"Flag", REG_DWORD, {1, 0, 0, 0}},
    };
    for (const Expected& item : expected) {
        DWORD type = 0;
        std::vector<unsigned char> stored = ReadRaw(item.name, type);
        // Wine's ANSI registry calls store a REG_SZ with a terminating NUL
        // even when it was written without one.
        if (type == REG_SZ && !stored.empty() && stored.back() == 0)
            stored.pop_back();
        EXPECT_EQ(item.bytes, stored) << item.name;
        EXPECT_EQ(item.type, type) << item.name;
    }

    bool found = false;
    EXPECT_EQ("hello", store.GetString("Text", &found));
    EXPECT_TRUE(found);
    EXPECT_EQ(0xDEADBEEFu, store.GetUInt32("Number", &found));
    EXPECT_TRUE(found);
    EXPECT_EQ(0x0102030405060708ull, store.GetUInt64("Big", &found, 0));
    EXPECT_TRUE(found);
    EXPECT_EQ(-2, store.GetInt64("Negative", &found, 0));
    EXPECT_TRUE(found);
    EXPECT_TRUE(store.GetBool("Flag", &found));
    EXPECT_TRUE(found);
    EXPECT_STREQ("C:\\data\\store", store.GetLocation("Folder", &found).CStr());
    EXPECT_TRUE(found);
}

TEST_F(StoreTest, MissingKeyGivesTheDefaults) {
    bool found = true;
    EXPECT_EQ("", store.GetString("StoragePath", &found));
    EXPECT_FALSE(found);
    EXPECT_TRUE(store.GetLocation("LibPath", &found).IsEmpty());
    EXPECT_FALSE(found);
    EXPECT_STREQ("C:\\program", ReadLocationWithDefault(store, "StoragePath", "C:\\program").CStr());
    EXPECT_STREQ("C:\\program", ReadLocationWithDefault(store, "LibPath", "C:\\program").CStr());
    EXPECT_THROW(store.FlushSubsection(), Windows::Error);
}

TEST_F(StoreTest, ValuesOfOtherTypesOrSizesAreMissing) {
    WriteRaw("StoragePath", REG_EXPAND_SZ, "C:\\x", 5);
    WriteRaw("LibPath", REG_SZ, "", 0);
    unsigned char four[4] = {1, 0, 0, 0};
    WriteRaw("Short", REG_BINARY, four, 4);
    DWORD seven = 7;
    WriteRaw("Dword", REG_DWORD, &seven, 4);
    WriteRaw("WithNul", REG_SZ, "C:\\a\0junk", 10);

    bool found = true;
    EXPECT_STREQ("C:\\default", ReadLocationWithDefault(store, "StoragePath", "C:\\default").CStr());
    FileLocation empty = store.GetLocation("LibPath", &found);
    EXPECT_TRUE(found);
    EXPECT_TRUE(empty.IsEmpty());
    EXPECT_STREQ("C:\\a", store.GetLocation("WithNul", &found).CStr());

    store.GetUInt64("Short", &found, 0);
    EXPECT_FALSE(found);
    store.GetUInt64("Short", &found, WindowsPlatform::AcceptDwordForInt64);
    EXPECT_FALSE(found);
    EXPECT_EQ(7u, store.GetUInt64("Dword", &found, WindowsPlatform::AcceptDwordForInt64));
    EXPECT_TRUE(found);
    store.GetUInt64("Dword", &found, 0);
    EXPECT_FALSE(found);
    store.GetUInt32("Short", &found);
    EXPECT_FALSE(found);
    EXPECT_TRUE(store.FlushSubsection());
    EXPECT_TRUE(store.FlushSetting("Dword"));
    EXPECT_TRUE(store.ClearEffectiveDates());
}

} // namespace
