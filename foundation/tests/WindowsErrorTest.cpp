#include "foundation/WindowsError.h"
#include "framework/base/CException.h"

#include "foundation/Windows.h"

#include <comdef.h>
#include <gtest/gtest.h>

TEST(WindowsError, TextComesFromTheSystemTableWithoutTrailingLineBreak) {
    Windows::Error error(ERROR_FILE_NOT_FOUND);
    std::string text = error.what();
    ASSERT_EQ(0u, text.find("Windows Error: "));
    EXPECT_GT(text.size(), std::string("Windows Error: ").size());
    EXPECT_NE('\n', text.back());
    EXPECT_NE('\r', text.back());
    EXPECT_EQ(error.what(), error.what()) << "the text is cached";
}

TEST(WindowsError, CodeWithoutAMessageIsUnknownInLowerCaseHex) {
    EXPECT_STREQ("Windows Error: unknown error 0xdeadbee", Windows::Error(0xDEADBEE).what());
    EXPECT_EQ("unknown error 0xabcdef", FormatWindowsErrorText(0xABCDEF));
}

TEST(WindowsError, CopiesBuildTheirOwnText) {
    Windows::Error original(ERROR_ACCESS_DENIED);
    std::string first = original.what();
    Windows::Error copy(original);
    EXPECT_EQ(first, copy.what());
    EXPECT_NE(original.what(), copy.what());
    EXPECT_EQ(static_cast<uint32_t>(ERROR_ACCESS_DENIED), copy.Code());
}

TEST(WindowsError, MessageStartsWithTheDecimalCode) {
    EXPECT_EQ(0u, WindowsErrorMessage(5).find("Windows Error: 5: "));
}

TEST(WindowsError, CheckWin32ThrowsOnZeroEvenWithoutALastError) {
    SetLastError(0);
    try {
        CheckWin32(FALSE);
        FAIL() << "a zero result must throw";
    } catch (const Windows::Error& e) {
        EXPECT_EQ(0u, e.Code());
    }
    SetLastError(ERROR_INVALID_HANDLE);
    try {
        CheckWin32(FALSE);
        FAIL();
    } catch (const Windows::Error& e) {
        EXPECT_EQ(static_cast<uint32_t>(ERROR_INVALID_HANDLE), e.Code());
    }
    EXPECT_NO_THROW(CheckWin32(TRUE));
}

TEST(WindowsError, ZeroIsAValidResultOnlyWhenTheLastErrorStaysClear) {
    SetLastError(0);
    EXPECT_NO_THROW(CheckWin32AllowingZero(0));
    SetLastError(ERROR_MORE_DATA);
    EXPECT_THROW(CheckWin32AllowingZero(0), Windows::Error);
    EXPECT_NO_THROW(CheckWin32AllowingZero(7));
}

TEST(WindowsError, ThrowOperations) {
    EXPECT_NO_THROW(ThrowWindowsErrorCode(0));
    EXPECT_THROW(ThrowWindowsErrorCode(ERROR_INVALID_PARAMETER), Windows::Error);
    EXPECT_NO_THROW(CheckHRESULT(0));
    EXPECT_NO_THROW(CheckHRESULT(1));
    try {
        CheckHRESULT(static_cast<long>(0x80070005));
        FAIL();
    } catch (const Windows::Error& e) {
        EXPECT_EQ(0x80070005u, e.Code());
    }
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    EXPECT_THROW(ThrowLastError(), Windows::Error);
}

TEST(WindowsError, FreeLibraryCheckedIgnoresNullAndReportsFailure) {
    EXPECT_NO_THROW(FreeLibraryChecked(nullptr));
    HMODULE module = LoadLibraryA("version.dll");
    ASSERT_NE(nullptr, module);
    EXPECT_NO_THROW(FreeLibraryChecked(module));
    EXPECT_THROW(FreeLibraryChecked(reinterpret_cast<HMODULE>(0x10)), FreeLibraryFailed);
}

TEST(DescribeCurrentException, EachKindOfException) {
    auto describe = [](auto thrower) {
        try {
            thrower();
        } catch (...) {
            return DescribeCurrentException();
        }
        return std::string("nothing thrown");
    };
    EXPECT_EQ("No diagnostic message available", describe([] { throw 42; }));
    EXPECT_EQ("boom", describe([] { throw ExceptionPL("boom"); }));
    EXPECT_EQ("class FreeLibraryFailed", describe([] { throw FreeLibraryFailed(); }));
    EXPECT_EQ(0u, describe([] { throw _com_error(E_FAIL); }).find("COM Error: "));
    EXPECT_EQ(std::string(255, 'x'), describe([] { throw new CSimpleException(std::string(300, 'x').c_str()); }));
    EXPECT_EQ("", describe([] { throw new CException; }));
}
