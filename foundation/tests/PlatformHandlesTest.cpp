#include "foundation/PlatformHandles.h"

#include "foundation/Windows.h"

#include <gtest/gtest.h>

TEST(PlatformHandles, CloseHandleUnlessInvalidClosesRealHandles) {
    HANDLE event = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    ASSERT_NE(nullptr, event);
    CloseHandleUnlessInvalid(event);
    DWORD flags;
    EXPECT_FALSE(GetHandleInformation(event, &flags)) << "the handle is closed";
    CloseHandleUnlessInvalid(INVALID_HANDLE_VALUE);
}

TEST(PlatformHandles, WindowsVersionComparesMajorThenMinor) {
    OSVERSIONINFOA version = {};
    version.dwOSVersionInfoSize = sizeof version;
    ASSERT_TRUE(GetVersionExA(&version));
    unsigned major = version.dwMajorVersion, minor = version.dwMinorVersion;
    EXPECT_TRUE(IsWindowsVersionAtLeast(major, minor));
    EXPECT_TRUE(IsWindowsVersionAtLeast(major - 1, minor + 50));
    EXPECT_FALSE(IsWindowsVersionAtLeast(major, minor + 1));
    EXPECT_FALSE(IsWindowsVersionAtLeast(major + 1, 0));
    EXPECT_TRUE(IsWindowsVersionAtLeast(5, 1)) << "every supported system is XP or later";
    EXPECT_EQ(major >= 6, IsWindowsVersionAtLeast(6, 0));
}
