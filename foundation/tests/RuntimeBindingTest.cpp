#include "foundation/RuntimeBinding.h"

#include "foundation/DeviceContext.h"
#include "foundation/HandleHolder.h"
#include "foundation/Windows.h"

#include <gtest/gtest.h>

#include <cstring>

TEST(RuntimeBinding, GetProcAddressOrNullSwallowsFailures) {
    HMODULE kernel32 = GetModuleHandleA("kernel32.dll");
    EXPECT_NE(nullptr, GetProcAddressOrNull(kernel32, "GetVersionExA"));
    EXPECT_EQ(nullptr, GetProcAddressOrNull(kernel32, "NoSuchFunctionAnywhere"));
    EXPECT_EQ(nullptr, GetProcAddressOrNull(nullptr, "GetVersionExA"));
}

TEST(RuntimeBinding, LoadLibraryCheckedThrowsTheLoadError) {
    LibraryHolder loaded = LoadLibraryChecked("version.dll");
    EXPECT_NE(nullptr, loaded.Get());
    try {
        LoadLibraryChecked("no-such-library-korvane.dll");
        FAIL() << "no exception";
    } catch (const Windows::Error& error) {
        EXPECT_EQ(uint32_t(ERROR_MOD_NOT_FOUND), error.Code());
    }
}

TEST(RuntimeBinding, IsWow64AgreesWithTheSystem) {
    BOOL answer = FALSE;
    ASSERT_TRUE(IsWow64Process(GetCurrentProcess(), &answer));
    EXPECT_EQ(answer != FALSE, IsWow64());
}

TEST(RuntimeBinding, SidToStringOfAWellKnownSid) {
    SID_IDENTIFIER_AUTHORITY world = SECURITY_WORLD_SID_AUTHORITY;
    PSID sid = nullptr;
    ASSERT_TRUE(AllocateAndInitializeSid(&world, 1, SECURITY_WORLD_RID, 0, 0, 0, 0, 0, 0, 0, &sid));
    EXPECT_EQ("S-1-1-0", SidToString(sid));
    FreeSid(sid);
    EXPECT_THROW(SidToString(nullptr), Windows::Error);
}

TEST(RuntimeBinding, WmiUtilsModuleIsLoadedOnceAndKept) {
    Windows::ModuleHandle module = WmiUtilsModule();
    EXPECT_NE(nullptr, module);
    EXPECT_EQ(module, WmiUtilsModule());
    EXPECT_EQ(module, GetModuleHandleA("wmiutils.dll"));
}

TEST(HandleHolder, ClosesWhatItHolds) {
    HANDLE event = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    HANDLE duplicate = nullptr;
    {
        HandleHolder holder(event);
        EXPECT_FALSE(holder.IsEmpty());
        HandleHolder moved(std::move(holder));
        EXPECT_TRUE(holder.IsEmpty());
        EXPECT_EQ(event, moved.Get());
        ASSERT_TRUE(DuplicateHandle(GetCurrentProcess(), event, GetCurrentProcess(), &duplicate, 0, FALSE,
                                    DUPLICATE_SAME_ACCESS));
    }
    DWORD flags = 0;
    EXPECT_FALSE(GetHandleInformation(event, &flags));
    EXPECT_TRUE(GetHandleInformation(duplicate, &flags));
    CloseHandleNoThrow(duplicate);
    CloseHandleNoThrow(duplicate); // a second close fails quietly
    HandleHolder empty(nullptr);
    EXPECT_TRUE(empty.IsEmpty());
}

TEST(HandleHolder, CheckedEventCalls) {
    HandleHolder event = CreateEventChecked(nullptr, true, false, nullptr);
    EXPECT_EQ(uint32_t(WAIT_TIMEOUT), WaitChecked(event.Get(), 0));
    SetEventChecked(event.Get());
    EXPECT_EQ(uint32_t(WAIT_OBJECT_0), WaitChecked(event.Get(), 0));
    ResetEventChecked(event.Get());
    EXPECT_EQ(uint32_t(WAIT_TIMEOUT), WaitChecked(event.Get(), 0));
    EXPECT_THROW(SetEventChecked(nullptr), Windows::Error);
    EXPECT_THROW(ResetEventChecked(nullptr), Windows::Error);
    EXPECT_THROW(WaitChecked(nullptr, 0), Windows::Error);
}

TEST(GlobalMemoryHolder, FreesAndReportsAFailedFree) {
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, 16);
    ASSERT_NE(nullptr, memory);
    { GlobalMemoryHolder holder(memory); }
    FreeGlobalMemory(nullptr);
}

TEST(DeviceContext, CreatedContextAndBitmap) {
    DeviceContext screen = GetWindowDCChecked(nullptr);
    ASSERT_NE(nullptr, screen.Get());
    DeviceContext memory = CreateCompatibleDCChecked(screen.Get());
    ASSERT_NE(nullptr, memory.Get());
    GdiObjectHolder bitmap = CreateCompatibleBitmapChecked(memory.Get(), 4, 4);
    EXPECT_NE(nullptr, bitmap.Get());
    DeleteGdiObject(bitmap.Release());
    memory.Release();
    EXPECT_EQ(nullptr, memory.Get());
    memory.Release(); // an empty holder does nothing
}

TEST(DeviceContext, CopyFaceNameTruncatesToTheFaceBuffer) {
    LOGFONTA font = {};
    CopyFaceName(font.lfFaceName, "Arial", 5);
    EXPECT_STREQ("Arial", font.lfFaceName);
    CopyFaceName(font.lfFaceName, "Courier New", 7);
    EXPECT_STREQ("Courier", font.lfFaceName);
    const std::string longName(40, 'x');
    CopyFaceName(font.lfFaceName, longName.c_str(), longName.size());
    EXPECT_EQ(std::string(31, 'x'), font.lfFaceName);
}

TEST(DeviceContext, SystemParametersInfoChecked) {
    NONCLIENTMETRICSA metrics = {};
    metrics.cbSize = sizeof metrics;
    SystemParametersInfoChecked(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
    EXPECT_THROW(SystemParametersInfoChecked(0xFFFF, 0, nullptr, 0), Windows::Error);
}
