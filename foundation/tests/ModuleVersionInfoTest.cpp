#include "foundation/ModuleVersionInfo.h"

#include "foundation/tests/FixturePrograms.h"

#include <gtest/gtest.h>

TEST(ModuleVersionInfo, ReadsTheEnglishUnicodeBlock) {
    struct Case {
        const char* library;
        bool ok;
        const char* version;
        const char* moduleName;
        bool compatible;
    } cases[] = {
        {"VersionCompatible.dll", true, "8.0.584.0", "TestInspector", true},
        {"VersionLowerCaseYes.dll", true, "8.0.584.0", "TestInspector", false},
        {"VersionWithoutMark.dll", true, "8.0.584.0", "TestInspector", false},
        {"VersionCommas.dll", true, "8.0.584.1", "TestInspector", false},
        {"VersionWithoutModuleName.dll", false, "", "", false},
        {"VersionThreeParts.dll", false, "", "", false},
        {"VersionOtherBlock.dll", false, "", "", false},
        {"VersionMissing.dll", false, "", "", false},
        {"NoSuchLibrary.dll", false, "", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.library);
        DottedVersion version;
        Stringy moduleName;
        bool compatible = true;
        EXPECT_EQ(c.ok, ReadModuleVersionInfo(FixturePath(c.library).c_str(), version, moduleName, compatible));
        EXPECT_EQ(c.compatible, compatible);
        if (!c.ok)
            continue;
        EXPECT_TRUE(ModuleVersionMatches(DottedVersion::Parse(c.version), version));
        EXPECT_EQ(c.moduleName, ToStdString(moduleName.AsConstData()));
    }
}
