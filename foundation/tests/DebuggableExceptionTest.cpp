#include "foundation/DebuggableException.h"

#include <gtest/gtest.h>

namespace {
class NotANumeralProbe : public DebuggableException {};
} // namespace

namespace WindowsPlatform {
class ThreadErrorProbe : public DebuggableException {};
} // namespace WindowsPlatform

class PlainProbe : public DebuggableException {};

TEST(DebuggableException, WhatNamesTheQualifiedClass) {
    EXPECT_STREQ("class PlainProbe", PlainProbe().what());
    EXPECT_STREQ("class WindowsPlatform::ThreadErrorProbe", WindowsPlatform::ThreadErrorProbe().what());
}

TEST(DebuggableException, WhatIsTheSamePointerOnEveryCall) {
    PlainProbe a, b;
    EXPECT_EQ(a.what(), b.what());
}

TEST(DebuggableException, WhatOfABaseReferenceNamesTheDerivedClass) {
    try {
        throw PlainProbe();
    } catch (const std::exception& caught) {
        EXPECT_STREQ("class PlainProbe", caught.what());
    }
}

TEST(ExceptionPL, WhatIsTheMessageAndCopiesOwnTheirText) {
    ExceptionPL original("engine failed");
    ExceptionPL copy(original);
    EXPECT_STREQ("engine failed", copy.what());
    EXPECT_NE(original.what(), copy.what());
    ExceptionPL assigned("x");
    assigned = original;
    EXPECT_STREQ("engine failed", assigned.Message());
}
