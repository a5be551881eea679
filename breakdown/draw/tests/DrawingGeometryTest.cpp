// Clipping sloped lines to the drawing target.
#include "breakdown/draw/DrawingGeometry.h"

#include <gtest/gtest.h>

namespace {
struct ClipCase {
    const char* name;
    BreakdownPoint from, to;
    bool accepted;
    BreakdownPoint clippedFrom, clippedTo;
};

void PrintTo(const ClipCase& c, std::ostream* os) {
    *os << c.name;
}

const BreakdownRect target{0, 0, 100, 50};

// The target is (0, 0, 100, 50): its last column is 99 and its last row 49.
const ClipCase clipCases[] = {
    {"Inside", {10, 10}, {30, 30}, true, {10, 10}, {30, 30}},
    {"AboveIsRejected", {10, -30}, {30, -10}, false, {}, {}},
    {"LeftIsRejected", {-40, 10}, {-20, 30}, false, {}, {}},
    {"RightIsRejected", {100, 10}, {120, 30}, false, {}, {}},
    {"BelowIsRejected", {10, 50}, {30, 70}, false, {}, {}},
    {"HorizontalInside", {-10, 20}, {200, 20}, true, {-10, 20}, {200, 20}},
    {"HorizontalOnTheBottomEdge", {-10, 50}, {200, 50}, false, {}, {}},
    {"HorizontalOnTheLastRow", {-10, 49}, {200, 49}, true, {-10, 49}, {200, 49}},
    {"VerticalOnTheRightEdge", {100, -10}, {100, 70}, false, {}, {}},
    {"VerticalOnTheLastColumn", {99, -10}, {99, 70}, true, {99, -10}, {99, 70}},
    {"EndOnTheRightEdgeIsClipped", {60, 10}, {100, 50}, true, {60, 10}, {97, 47}},
    {"CrossingTheRightEdge", {80, 10}, {120, 50}, true, {80, 10}, {97, 27}},
    {"CrossingTheLeftEdge", {-10, 10}, {20, 40}, true, {2, 22}, {20, 40}},
    {"CrossingTheTopEdge", {10, -10}, {30, 10}, true, {22, 2}, {30, 10}},
    {"CrossingTheBottomEdge", {10, 30}, {40, 60}, true, {10, 30}, {27, 47}},
    {"RisingAcross", {-10, 60}, {110, -60}, true, {3, 47}, {48, 2}},
    {"ShallowPastTheCorner", {-50, 40}, {150, 60}, true, {2, 45}, {20, 47}},
    {"ShallowBesideTheCorner", {90, -20}, {150, 10}, false, {}, {}},
};

class SlopedLineClipping : public ::testing::TestWithParam<ClipCase> {};

TEST_P(SlopedLineClipping, KeepsThePartInsideTheTarget) {
    const ClipCase& c = GetParam();
    BreakdownPoint from = c.from, to = c.to;
    ASSERT_EQ(c.accepted, ClipSlopedLine(target, from, to));
    if (!c.accepted)
        return;
    EXPECT_EQ(c.clippedFrom, from);
    EXPECT_EQ(c.clippedTo, to);
}

INSTANTIATE_TEST_SUITE_P(Edges, SlopedLineClipping, ::testing::ValuesIn(clipCases),
                         [](const ::testing::TestParamInfo<ClipCase>& info) { return std::string(info.param.name); });

TEST(DrawingGeometry, IntersectionOfDisjointRectanglesIsEmpty) {
    EXPECT_TRUE(IsEmpty(Intersect(BreakdownRect{0, 0, 10, 10}, BreakdownRect{10, 0, 20, 10})));
    EXPECT_EQ((BreakdownRect{5, 0, 10, 8}), Intersect(BreakdownRect{0, -5, 10, 8}, BreakdownRect{5, 0, 20, 10}));
}
} // namespace
