#include "framework/base/Geometry.h"

#include <gtest/gtest.h>

TEST(CRect, SizeContainmentAndMoves) {
    CRect rect(10, 20, 110, 70);
    EXPECT_EQ(CSize(100, 50), rect.Size());
    EXPECT_EQ(CPoint(60, 45), rect.CenterPoint());
    EXPECT_TRUE(rect.PtInRect(CPoint(10, 20)));
    EXPECT_FALSE(rect.PtInRect(CPoint(110, 20)));
    EXPECT_FALSE(rect.PtInRect(CPoint(10, 70)));
    rect.OffsetRect(-10, -20);
    EXPECT_EQ(CRect(0, 0, 100, 50), rect);
    rect.DeflateRect(5, 10);
    EXPECT_EQ(CRect(5, 10, 95, 40), rect);
    EXPECT_FALSE(rect.IsRectEmpty());
    EXPECT_TRUE(CRect(5, 5, 5, 9).IsRectEmpty());
    EXPECT_TRUE(CRect(5, 5, 4, 9).IsRectEmpty());
    EXPECT_EQ(CRect(1, 2, 4, 6), CRect(CPoint(1, 2), CSize(3, 4)));
    EXPECT_EQ(CSize(3, -4), CPoint(4, 1) - CPoint(1, 5));
}
