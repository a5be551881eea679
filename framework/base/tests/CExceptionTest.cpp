#include "framework/base/CException.h"

#include <gtest/gtest.h>

#include <cstring>

TEST(CException, GetErrorMessageCutsToTheBuffer) {
    CSimpleException error("Font Not Found");
    char buffer[8];
    std::memset(buffer, 'x', sizeof buffer);
    unsigned help = 99;
    ASSERT_TRUE(error.GetErrorMessage(buffer, sizeof buffer, &help));
    EXPECT_STREQ("Font No", buffer);
    EXPECT_EQ(0u, help);
    EXPECT_FALSE(error.GetErrorMessage(buffer, 0));

    CSimpleException copy(error);
    char whole[32];
    ASSERT_TRUE(copy.GetErrorMessage(whole, sizeof whole));
    EXPECT_STREQ("Font Not Found", whole);
}

TEST(CException, TheBaseHasNoText) {
    CException* error = new CException;
    char buffer[4] = "abc";
    EXPECT_FALSE(error->GetErrorMessage(buffer, sizeof buffer));
    EXPECT_STREQ("abc", buffer);
    error->Delete();
}
