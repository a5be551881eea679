#include "breakdown/StopSet.h"

#include <gtest/gtest.h>

namespace {

namespace Kind = BreakdownTokenKind;

TEST(StopSet, CountsPushesPerKindInTheTopFrame) {
    StopSet stops;
    EXPECT_EQ(1u, stops.FrameCount());
    EXPECT_FALSE(stops.IsStop(Kind::Comma));
    stops.Push(Kind::Comma);
    stops.Push(Kind::Comma);
    stops.Pop(Kind::Comma);
    EXPECT_TRUE(stops.IsStop(Kind::Comma)) << "one of two pushes is still there";
    stops.Pop(Kind::Comma);
    EXPECT_FALSE(stops.IsStop(Kind::Comma));
}

TEST(StopSet, AFrameHidesTheStopsBelowItAndDropsItsOwnWithIt) {
    StopSet stops;
    stops.Push(Kind::EndOfInput);
    stops.PushFrame();
    EXPECT_FALSE(stops.IsStop(Kind::EndOfInput));
    stops.Push(Kind::CloseParenthesis);
    EXPECT_TRUE(stops.IsStop(Kind::CloseParenthesis));
    stops.PopFrame();
    EXPECT_FALSE(stops.IsStop(Kind::CloseParenthesis));
    EXPECT_TRUE(stops.IsStop(Kind::EndOfInput));
}

TEST(StopSet, TheBottomFrameAndKindsOutsideTheRangeAreKept) {
    StopSet stops;
    stops.Push(Kind::Semicolon);
    stops.PopFrame();
    EXPECT_EQ(1u, stops.FrameCount());
    EXPECT_TRUE(stops.IsStop(Kind::Semicolon));
    for (std::int32_t kind : {-1, 45, 1000}) {
        stops.Push(kind);
        EXPECT_FALSE(stops.IsStop(kind)) << kind;
        stops.Pop(kind);
    }
}

} // namespace
