#include "foundation/DottedVersion.h"

#include <gtest/gtest.h>

#include <cstring>

TEST(DottedVersion, Parse) {
    struct Case {
        const char* text;
        bool ok;
        uint16_t a, b, c, d;
        uint32_t count;
    } cases[] = {
        {"8.0.584.0", true, 8, 0, 584, 0, 4},
        {"8,0,584,0", true, 8, 0, 584, 0, 4},
        {"", true, 0, 0, 0, 0, 4},
        {"65535", true, 65535, 0, 0, 0, 1},
        {"1..2", true, 1, 0, 2, 0, 3},
        {"1.", true, 1, 0, 0, 0, 2},
        {"1.2.3.4.5", false, 0, 0, 0, 0, 4},
        {"1.2.3.4.", false, 0, 0, 0, 0, 4},
        {"65536", false, 0, 0, 0, 0, 4},
        {"1.2a", false, 0, 0, 0, 0, 4},
        {"1. 2", false, 0, 0, 0, 0, 4},
        {"99999999999999999999", false, 0, 0, 0, 0, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        bool ok = !c.ok;
        DottedVersion version = ParseDottedVersion(c.text, std::strlen(c.text), &ok);
        EXPECT_EQ(c.ok, ok);
        EXPECT_EQ(c.a, version.parts[0]);
        EXPECT_EQ(c.b, version.parts[1]);
        EXPECT_EQ(c.c, version.parts[2]);
        EXPECT_EQ(c.d, version.parts[3]);
        EXPECT_EQ(c.count, version.count);
        DottedVersion same = DottedVersion::Parse(ConstData(c.text));
        EXPECT_EQ(0, std::memcmp(&version, &same, sizeof version));
    }
}

TEST(DottedVersion, ParseStopsAtTheGivenLength) {
    bool ok = false;
    DottedVersion version = ParseDottedVersion("1.2xyz", 3, &ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(2u, version.count);
    EXPECT_EQ(2, version.parts[1]);
}

TEST(DottedVersion, Comparisons) {
    struct Case {
        const char* a;
        const char* b;
        bool less, lessOrEqual, equalOnCommon;
    } cases[] = {
        {"1.2", "1.3", true, true, false},
        {"1.2", "1.2.5", false, true, true},
        {"1.2.5", "1.2", false, true, true},
        {"1.2", "1.2.3.4", false, true, true},
        {"2", "1.9", false, false, false},
        {"1.10", "1.9", false, false, false},
        {"8.0.584.0", "8.0.584.0", false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " vs " + c.b);
        DottedVersion a = DottedVersion::Parse(c.a);
        DottedVersion b = DottedVersion::Parse(c.b);
        EXPECT_EQ(c.less, DottedVersion::Less(a, b));
        EXPECT_EQ(c.lessOrEqual, DottedVersion::LessOrEqual(a, b));
        EXPECT_EQ(c.equalOnCommon, DottedVersion::EqualsOnCommonParts(a, b));
    }
}

TEST(DottedVersion, ModuleVersionMatchesNeedsFourEqualParts) {
    DottedVersion required = DottedVersion::Parse("8.0.584.0");
    EXPECT_TRUE(ModuleVersionMatches(required, DottedVersion::Parse("8,0,584,0")));
    EXPECT_FALSE(ModuleVersionMatches(required, DottedVersion::Parse("8.0.584")));
    EXPECT_FALSE(ModuleVersionMatches(required, DottedVersion::Parse("8.0.584.1")));
    EXPECT_FALSE(ModuleVersionMatches(DottedVersion::Parse("8.0"), DottedVersion::Parse("8.0")));
}
