#pragma once
// Rectangle arithmetic and the clipping of sloped lines for the drawer.
// Rectangles are half-open: a pixel (x, y) is in {left, top, right, bottom}
// when left <= x < right and top <= y < bottom.
#include "breakdown/tree/BreakdownDrawerInterface.h"

bool IsEmpty(const BreakdownRect& rect);
// The common part; empty (right <= left or bottom <= top) when there is none.
BreakdownRect Intersect(const BreakdownRect& a, const BreakdownRect& b);

// Clips the line from `from` to `to` to the target for plotting pixel by
// pixel. False when nothing of it is to be drawn. A line with both ends in
// the target stays as it is; a horizontal or vertical one is kept whole when
// its row or column lies in the target; any other is clipped parametrically
// to the target shrunk by 2 pixels on the left and top and 3 on the right
// and bottom. The plotted pixels can still fall outside the target (a
// horizontal line keeps its ends): every write is bounded again.
bool ClipSlopedLine(const BreakdownRect& target, BreakdownPoint& from, BreakdownPoint& to);
