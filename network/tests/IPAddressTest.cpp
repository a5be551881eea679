#include "network/IPAddress.h"

#include <gtest/gtest.h>

namespace {

struct ParseCase {
    const char* text;
    bool valid;
    bool isV6;
    uint8_t bytes[16];
    const char* scope;
};

const ParseCase ParseCases[] = {
    {"", true, false, {}, ""},
    {"127.0.0.1", true, false, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 127, 0, 0, 1}, ""},
    {"255.255.255.255", true, false, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 255, 255, 255, 255}, ""},
    {"::", true, true, {}, ""},
    {"::1", true, true, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1}, ""},
    {"fe80::1%12", true, true, {0xfe, 0x80, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1}, "12"},
    {"1:2:3:4:5:6:7:8", true, true, {0, 1, 0, 2, 0, 3, 0, 4, 0, 5, 0, 6, 0, 7, 0, 8}, ""},
    {"1::", true, true, {0, 1}, ""},
    {"1:2::7:8", true, true, {0, 1, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 7, 0, 8}, ""},
    {"::ffff:127.0.0.1", true, true, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xff, 0xff, 127, 0, 0, 1}, ""},
    {"1:2:3:4:5:6:10.0.0.1", true, true, {0, 1, 0, 2, 0, 3, 0, 4, 0, 5, 0, 6, 10, 0, 0, 1}, ""},
    {"ABCD::EF", true, true, {0xab, 0xcd, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xef}, ""},
    {"1.2.3", false, false, {}, ""},
    {"1.2.3.4.5", false, false, {}, ""},
    {"1.2.3.256", false, false, {}, ""},
    {"1.2.3.x", false, false, {}, ""},
    {"1::2::3", false, false, {}, ""},
    {"1:2:3", false, false, {}, ""},
    {"1:2:3:4:5:6:7:8:9", false, false, {}, ""},
    {"1:2:3:4:5:6:7::8", false, false, {}, ""},
    {"12345::1", false, false, {}, ""},
    {"1:", false, false, {}, ""},
    {":1", false, false, {}, ""},
    {"g::1", false, false, {}, ""},
    {"::1%", false, false, {}, ""},
    {"host.example", false, false, {}, ""},
    {"1:2:3:4:5:6:7:1.2.3.4", false, false, {}, ""},
};

TEST(IPAddressTest, ParsesTextOfBothFamilies) {
    for (const ParseCase& c : ParseCases) {
        IPAddress address = ParseIPAddress(ConstData(c.text), false);
        EXPECT_EQ(c.valid, address.valid) << c.text;
        if (!c.valid || !address.valid)
            continue;
        EXPECT_EQ(c.isV6, address.isV6) << c.text;
        EXPECT_EQ(0, memcmp(c.bytes, address.bytes, 16)) << c.text;
        EXPECT_STREQ(c.scope, address.Scope()) << c.text;
    }
}

TEST(IPAddressTest, ThrowsOnlyWhenAsked) {
    EXPECT_THROW(ParseIPAddress(ConstData(""), true), NotAnIPAddress);
    EXPECT_THROW(ParseIPAddress(ConstData("1.2.3"), true), NotAnIPAddress);
    EXPECT_NO_THROW(ParseIPAddress(ConstData("1.2.3"), false));
    EXPECT_TRUE(ParseIPAddress(ConstData("::1"), true).IsLoopback());
}

TEST(IPAddressTest, LoopbackUnspecifiedAndMapping) {
    EXPECT_TRUE(IPAddress::V4(127, 0, 0, 1).IsLoopback());
    EXPECT_FALSE(IPAddress::V4(127, 0, 0, 2).IsLoopback());
    EXPECT_TRUE(IPAddress::V6Loopback().IsLoopback());
    IPAddress mapped = IPAddress::V4(127, 0, 0, 1);
    EXPECT_TRUE(mapped.MapToV6());
    EXPECT_TRUE(mapped.isV6);
    EXPECT_TRUE(mapped.IsLoopback());
    EXPECT_EQ(mapped, ParseIPAddress(ConstData("::ffff:127.0.0.1"), true));
    EXPECT_FALSE(mapped.MapToV6());
    IPAddress invalid;
    EXPECT_FALSE(invalid.MapToV6());
    EXPECT_TRUE(IPAddress::Unspecified(true).IsUnspecified());
    EXPECT_TRUE(IPAddress::Unspecified(false).IsUnspecified());
    EXPECT_FALSE(IPAddress::V4(0, 0, 0, 1).IsUnspecified());
    EXPECT_NE(ParseIPAddress(ConstData("fe80::1%1"), true), ParseIPAddress(ConstData("fe80::1%2"), true));
    const uint16_t groups[8] = {0x2001, 0xdb8, 0, 0, 0, 0, 0, 1};
    EXPECT_EQ(IPAddress::V6(groups), ParseIPAddress(ConstData("2001:db8::1"), true));
}

} // namespace
