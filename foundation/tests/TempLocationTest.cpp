#include "foundation/TempLocation.h"

#include "foundation/WellKnownLocations.h"
#include "foundation/tests/TestFolder.h"

#include <gtest/gtest.h>

#include <memory>

#include "foundation/Windows.h"

namespace {

TEST(TempLocationTest, FileLivesAsLongAsTheLastCopy) {
    FileLocation path;
    {
        TempLocation first;
        path = first.Path();
        EXPECT_TRUE(TestPathExists(path));
        EXPECT_STREQ(path.Parent().CStr(), TempFolder().CStr());
        EXPECT_TRUE(path.Name().StartsWith("kor", true));
        std::unique_ptr<TempLocation> second(new TempLocation(first));
        EXPECT_STREQ(second->Path().CStr(), path.CStr());
        { TempLocation third(*second); }
        EXPECT_TRUE(TestPathExists(path));
        second.reset();
        EXPECT_TRUE(TestPathExists(path));
    }
    EXPECT_FALSE(TestPathExists(path));
}

TEST(TempLocationTest, FileRemovedBeforeTheEndIsNoError) {
    TempLocation temp;
    ASSERT_TRUE(DeleteFileA(temp.Path().CStr()));
}

} // namespace
