#include "foundation/RegistryHelpers.h"

#include "foundation/StdStringText.h"
#include "foundation/Windows.h"
#include "foundation/tests/TestRegistryKey.h"

#include <gtest/gtest.h>

#include <cstring>

using RegistryHelpersTest = TestRegistryKey;

TEST(StdStringText, GivesBytesAndCountWithNul) {
    std::string text = "abc";
    EXPECT_EQ(text.c_str(), StringText(text));
    EXPECT_EQ(4u, StringLengthPlusOne(text));
    EXPECT_EQ(1u, StringLengthPlusOne(std::string()));
}

TEST_F(RegistryHelpersTest, ReadRegistryStringKeepsOneByteForTheNul) {
    struct Case {
        const char* data;
        DWORD size;
        bool ok;
        unsigned readSize;
    };
    const Case cases[] = {
        {"fourteen bytes", 15, true, 15},   // 14 bytes and the NUL
        {"fifteen bytes..X", 15, true, 15}, // 15 bytes without a NUL: one is added
        {"sixteen bytes...", 16, false, 0}, // does not fit
        {"", 0, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.data);
        SetRaw("", "v", REG_SZ, c.data, c.size);
        char buffer[16];
        std::memset(buffer, 'x', sizeof buffer);
        unsigned size = sizeof buffer;
        EXPECT_EQ(c.ok, ReadRegistryString(HKEY_CURRENT_USER, path.c_str(), "v", buffer, &size));
        if (!c.ok)
            continue;
        EXPECT_EQ(c.readSize, size);
        EXPECT_STREQ(std::string(c.data, c.size).c_str(), buffer);
    }
}

TEST_F(RegistryHelpersTest, ReadRegistryStringWithoutBufferGivesSizeNeeded) {
    SetRaw("", "v", REG_SZ, "abc", 4);
    unsigned size = 0;
    EXPECT_TRUE(ReadRegistryString(HKEY_CURRENT_USER, path.c_str(), "v", nullptr, &size));
    EXPECT_EQ(5u, size);
}

TEST_F(RegistryHelpersTest, ReadRegistryStringFailures) {
    SetRaw("", "expand", REG_EXPAND_SZ, "abc", 4);
    char buffer[16];
    unsigned size = sizeof buffer;
    EXPECT_FALSE(ReadRegistryString(HKEY_CURRENT_USER, path.c_str(), "expand", buffer, &size));
    EXPECT_FALSE(ReadRegistryString(HKEY_CURRENT_USER, path.c_str(), "missing", buffer, &size));
    EXPECT_FALSE(ReadRegistryString(HKEY_CURRENT_USER, Sub("missing").c_str(), "v", buffer, &size));
    size = 0;
    EXPECT_FALSE(ReadRegistryString(HKEY_CURRENT_USER, path.c_str(), "expand", buffer, &size));
    EXPECT_EQ(16u, sizeof buffer);
}

TEST_F(RegistryHelpersTest, ReadRegistryStringOfZeroSizedBufferFailsSafely) {
    SetRaw("", "v", REG_SZ, "", 0);
    char buffer[1] = {'x'};
    unsigned size = 0;
    EXPECT_FALSE(ReadRegistryString(HKEY_CURRENT_USER, path.c_str(), "v", buffer, &size));
    EXPECT_EQ('x', buffer[0]);
}

TEST_F(RegistryHelpersTest, ReadRegistryBinaryReadsBytes) {
    const unsigned char data[5] = {1, 0, 2, 0, 3};
    SetRaw("", "b", REG_BINARY, data, sizeof data);
    unsigned char buffer[8] = {};
    unsigned size = sizeof buffer;
    ASSERT_TRUE(ReadRegistryBinary(HKEY_CURRENT_USER, path.c_str(), "b", buffer, &size));
    EXPECT_EQ(5u, size);
    EXPECT_EQ(0, std::memcmp(data, buffer, 5));
    size = 4;
    EXPECT_FALSE(ReadRegistryBinary(HKEY_CURRENT_USER, path.c_str(), "b", buffer, &size));
    SetRaw("", "s", REG_SZ, "ab", 3);
    size = sizeof buffer;
    EXPECT_FALSE(ReadRegistryBinary(HKEY_CURRENT_USER, path.c_str(), "s", buffer, &size));
}

TEST_F(RegistryHelpersTest, ReadRegistryStringWithDefault) {
    SetRaw("", "plain", REG_SZ, "abc", 4);
    SetRaw("", "noNul", REG_SZ, "abc", 3);
    SetRaw("", "expand", REG_EXPAND_SZ, "abc", 4);
    SetRaw("", "empty", REG_SZ, "", 0);
    struct Case {
        const char* subkey;
        const char* valueName;
        const char* expected;
    } cases[] = {
        {"", "plain", "abc"},  {"", "noNul", "abc"},    {"", "expand", "dflt"},
        {"", "empty", "dflt"}, {"", "missing", "dflt"}, {"none", "plain", "dflt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.valueName);
        EXPECT_EQ(c.expected,
                  ReadRegistryStringWithDefault(HKEY_CURRENT_USER, Sub(c.subkey).c_str(), c.valueName, "dflt"));
    }
}

TEST(SplitMultiString, DropsEmptyPiecesAndUnterminatedTail) {
    struct Case {
        std::string data;
        std::vector<std::string> expected;
    } cases[] = {
        {std::string("a\0bc\0\0", 6), {"a", "bc"}},
        {std::string("a\0\0b\0\0", 6), {"a", "b"}},
        {std::string("\0\0", 2), {}},
        {std::string("a\0b", 3), {"a"}},
        {std::string("\0a\0", 3), {"a"}},
        {std::string(), {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, SplitMultiString(c.data.data(), c.data.size()));
}

TEST_F(RegistryHelpersTest, ReadRegistryMultiString) {
    SetRaw("", "multi", REG_MULTI_SZ, "one\0two\0\0", 9);
    SetRaw("", "single", REG_SZ, "one", 4);
    const std::vector<std::string> fallback = {"fallback"};
    EXPECT_EQ((std::vector<std::string>{"one", "two"}),
              ReadRegistryMultiString(HKEY_CURRENT_USER, path.c_str(), "multi", fallback));
    EXPECT_EQ(fallback, ReadRegistryMultiString(HKEY_CURRENT_USER, path.c_str(), "single", fallback));
    EXPECT_EQ(fallback, ReadRegistryMultiString(HKEY_CURRENT_USER, path.c_str(), "missing", fallback));
}

TEST_F(RegistryHelpersTest, WritersCreateTheKeyPath) {
    ASSERT_TRUE(WriteRegistryString(HKEY_CURRENT_USER, Sub("a\\b").c_str(), "s", "text"));
    ASSERT_TRUE(WriteRegistryDword(HKEY_CURRENT_USER, Sub("a\\c").c_str(), "d", 0x01020304, true));
    const unsigned char bytes[3] = {9, 0, 8};
    ASSERT_TRUE(WriteRegistryBinary(HKEY_CURRENT_USER, Sub("a").c_str(), "b", bytes, sizeof bytes));
    SetRegistryKeyDefault(HKEY_CURRENT_USER, Sub("d").c_str(), "dflt");

    DWORD type = 0;
    std::string data;
    ASSERT_TRUE(GetRaw("a\\b", "s", type, data));
    EXPECT_EQ(DWORD(REG_SZ), type);
    // Written without the NUL; the registry itself counts a NUL that follows
    // the given bytes, so the stored data may end in one.
    EXPECT_EQ("text", data.substr(0, data.find('\0')));
    ASSERT_TRUE(GetRaw("a\\c", "d", type, data));
    EXPECT_EQ(DWORD(REG_DWORD), type);
    EXPECT_EQ(std::string("\x04\x03\x02\x01", 4), data);
    ASSERT_TRUE(GetRaw("a", "b", type, data));
    EXPECT_EQ(DWORD(REG_BINARY), type);
    EXPECT_EQ(std::string("\x09\x00\x08", 3), data);
    ASSERT_TRUE(GetRaw("d", nullptr, type, data));
    EXPECT_EQ(DWORD(REG_SZ), type);
    EXPECT_EQ(std::string("dflt\0", 5), data); // with the NUL
}

TEST_F(RegistryHelpersTest, WritersFailUnderAKeyThatCannotHoldSubkeys) {
    // Neither handle is an open key.
    EXPECT_FALSE(WriteRegistryString(reinterpret_cast<HKEY>(static_cast<ULONG_PTR>(0x12345678)), "x", "s", "t"));
    EXPECT_FALSE(WriteRegistryDword(nullptr, "x", "d", 1, false));
    EXPECT_FALSE(EnsureRegistryKey(nullptr, "x"));
}

TEST_F(RegistryHelpersTest, EnsureAndExists) {
    EXPECT_FALSE(RegistrySubkeyExists(HKEY_CURRENT_USER, Sub("e").c_str()));
    EXPECT_TRUE(EnsureRegistryKey(HKEY_CURRENT_USER, Sub("e").c_str()));
    EXPECT_TRUE(RegistrySubkeyExists(HKEY_CURRENT_USER, Sub("e").c_str()));
    EXPECT_TRUE(EnsureRegistryKey(HKEY_CURRENT_USER, Sub("e").c_str()));
}

TEST_F(RegistryHelpersTest, WriteRegistryStringFromStdStringCountsTheNul) {
    RegistryKey key = OpenRegistryKey(HKEY_CURRENT_USER, path.c_str(), KEY_SET_VALUE);
    WriteRegistryStringFromStdString(key.Get(), "s", "abc");
    DWORD type = 0;
    std::string data;
    ASSERT_TRUE(GetRaw("", "s", type, data));
    EXPECT_EQ(DWORD(REG_SZ), type);
    EXPECT_EQ(std::string("abc\0", 4), data);

    RegistryKey readOnly = OpenRegistryKey(HKEY_CURRENT_USER, path.c_str(), KEY_QUERY_VALUE);
    EXPECT_THROW(WriteRegistryStringFromStdString(readOnly.Get(), "s", "abc"), Windows::Error);
}
