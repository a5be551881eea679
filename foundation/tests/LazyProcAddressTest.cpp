#include "foundation/LazyProcAddress.h"

#include "foundation/Windows.h"

#include <gtest/gtest.h>

TEST(LazyProcAddress, BindsAnExportAndCallsIt) {
    LazyProcAddress<DWORD(WINAPI*)()> currentProcessId(GetModuleHandleA("kernel32.dll"), "GetCurrentProcessId");
    ASSERT_TRUE(currentProcessId.IsBound());
    EXPECT_EQ(GetCurrentProcessId(), currentProcessId());
}

TEST(LazyProcAddress, UnboundForANullModuleOrAMissingName) {
    LazyProcAddress<DWORD(WINAPI*)()> unbound;
    EXPECT_FALSE(unbound.IsBound());
    unbound.Bind(nullptr, "GetCurrentProcessId");
    EXPECT_FALSE(unbound.IsBound());
    unbound.Bind(GetModuleHandleA("kernel32.dll"), "NoSuchExportAnywhere");
    EXPECT_FALSE(unbound.IsBound());
    EXPECT_EQ(nullptr, GetProcAddressIfModule(nullptr, "GetCurrentProcessId"));
}
