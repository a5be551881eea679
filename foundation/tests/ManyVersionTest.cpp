#include "foundation/ManyVersion.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
std::vector<int32_t> Leading(const ManyPartVersion& version, size_t count) {
    return std::vector<int32_t>(version.parts, version.parts + count);
}
bool ZeroFrom(const ManyPartVersion& version, size_t first) {
    for (size_t i = first; i < ManyPartVersion::capacity; ++i)
        if (version.parts[i] != 0)
            return false;
    return true;
}
} // namespace

TEST(ManyVersion, ReadsNumbersUntilTheFirstOtherByte) {
    struct Case {
        const char* text;
        std::vector<int32_t> numbers;
    } cases[] = {
        {"", {}},
        {"1, 2,3", {1, 2, 3}},
        {"1.2", {1}},
        {"  7\t8\r\n9 ", {7, 8, 9}},
        {",,5,,", {5}},
        {"x1,2", {}},
        {"4294967295", {-1}},                     // low 32 bits as a signed integer
        {"4294967296,4294967298", {0, 2}},        // only the low 32 bits are kept
        {"1234567890123456789012345,6", {-1, 6}}, // above 64 bits
        {"18446744073709551615", {-1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        ManyPartVersion version = ParseManyVersion(c.text);
        EXPECT_EQ(c.numbers, Leading(version, c.numbers.size()));
        EXPECT_TRUE(ZeroFrom(version, c.numbers.size()));
    }
}

TEST(ManyVersion, KeepsTheFirst128Numbers) {
    std::string text;
    for (int i = 1; i <= 130; ++i)
        text += std::to_string(i) + ",";
    ManyPartVersion version = ParseManyVersion(ConstData(text.data(), text.size()));
    EXPECT_EQ(1, version.parts[0]);
    EXPECT_EQ(128, version.parts[127]);
}

TEST(ManyVersion, SameNumbersWhicheverWayTheTextArrives) {
    const std::string text = "12, 345 6789,0";
    int32_t whole[ManyPartVersion::capacity];
    int32_t bytes[ManyPartVersion::capacity];
    {
        ManyVersionMaker maker(whole);
        maker.VersionLexer().Start();
        maker.VersionLexer().Receive(text.data(), text.data() + text.size());
        maker.VersionLexer().Finish();
    }
    {
        ManyVersionMaker maker(bytes);
        maker.VersionLexer().Start();
        for (const char& byte : text)
            maker.VersionLexer().Receive(&byte, &byte + 1);
        maker.VersionLexer().Finish();
    }
    EXPECT_EQ(std::vector<int32_t>(whole, whole + 5), std::vector<int32_t>(bytes, bytes + 5));
    EXPECT_EQ((std::vector<int32_t>{12, 345, 6789, 0, 0}), std::vector<int32_t>(whole, whole + 5));
}
