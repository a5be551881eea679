#include "enginehost/LoadingMessage.h"

#include "enginehost/EngineLoader.h"
#include "foundation/tests/TestFolder.h"

#include <gtest/gtest.h>

namespace {

TEST(RememberLoadingMessage, KeepsOnlyTheLastMessage) {
    ForgetLoadingMessage();
    EXPECT_FALSE(LoadingMessageArrived());
    RememberLoadingMessage(nullptr);
    EXPECT_FALSE(LoadingMessageArrived());
    RememberLoadingMessage("first");
    RememberLoadingMessage("second");
    EXPECT_TRUE(LoadingMessageArrived());
    EXPECT_EQ("second", LastLoadingMessage());
    ForgetLoadingMessage();
}

TEST(RememberLoadingMessage, ServesAsTheLoadersSink) {
    ForgetLoadingMessage();
    TestFolder folder;
    EXPECT_FALSE(CheckAndBindEngine(folder / "Engine.dll", RememberLoadingMessage));
    EXPECT_TRUE(LoadingMessageArrived());
    EXPECT_EQ("Cannot locate 'Engine.dll'.\n\nPlease verify correct installation of Korvane.", LastLoadingMessage());
    ForgetLoadingMessage();
}

} // namespace
