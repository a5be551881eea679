#include "Shared/Windows/MFC/RuntimeFunction.h"
#include "Shared/Windows/MFC/VisualStyles.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using NoArguments = HRESULT(WINAPI*)();

TEST(RuntimeFunctionTest, AMissingLibraryOrFunctionThrowsOnEveryCall) {
    RuntimeLibrary missingLibrary("NoSuchLibraryOfTheTests.dll");
    RuntimeFunction<NoArguments> inMissingLibrary(missingLibrary, "BufferedPaintInit");
    RuntimeLibrary themes("UxTheme.dll");
    RuntimeFunction<NoArguments> missingFunction(themes, "NoSuchFunctionOfTheTests");
    for (int call = 0; call < 2; ++call) {
        EXPECT_THROW(inMissingLibrary(), NoSuchProcAddress);
        EXPECT_THROW(missingFunction(), NoSuchProcAddress);
    }
    EXPECT_EQ(nullptr, missingLibrary.Module());
    try {
        missingFunction();
    } catch (const NoSuchProcAddress& error) {
        EXPECT_EQ(std::string("class NoSuchProcAddress"), error.what());
    }
}

TEST(RuntimeFunctionTest, ThePresentFunctionsAreBoundOnceAndCalled) {
    RuntimeLibrary themes("UxTheme.dll");
    const Windows::ModuleHandle module = themes.Module();
    ASSERT_NE(nullptr, module);
    EXPECT_EQ(module, themes.Module());
    RuntimeFunction<NoArguments> init(themes, "BufferedPaintInit");
    EXPECT_EQ(init.Get(), init.Get());

    EXPECT_GE(VisualStyles::BufferedPaintInit(), 0);
    EXPECT_GE(VisualStyles::BufferedPaintUnInit(), 0);
    HTHEME theme = VisualStyles::OpenThemeData(nullptr, L"TAB");
    if (theme) {
        EXPECT_GE(VisualStyles::CloseThemeData(theme), 0);
    }
}

} // namespace
