#pragma once
// The drawing operations through which the viewport paints a breakdown
// graph. Rectangles are in client coordinates of the view unless an operation
// says otherwise; a target (the back surface or the overview surface) is set
// only between BeginFrame and Present and between BeginOverview and
// EndOverview.
#include "editors/ColorRun.h"
#include "foundation/StringPL.h"

#include <cstdint>
#include <vector>

// A source that included <windows.h> first has DrawText mapped to DrawTextA;
// the operation keeps its own name in every source.
#ifdef DrawText
#undef DrawText
#endif

class BreakdownResults;

// {left, top, right, bottom}; contains means left <= x < right and
// top <= y < bottom.
struct BreakdownRect {
    std::int32_t left;
    std::int32_t top;
    std::int32_t right;
    std::int32_t bottom;
    bool Contains(std::int32_t x, std::int32_t y) const { return left <= x && x < right && top <= y && y < bottom; }
    bool operator==(const BreakdownRect& other) const {
        return left == other.left && top == other.top && right == other.right && bottom == other.bottom;
    }
};

struct BreakdownPoint {
    std::int32_t x;
    std::int32_t y;
    bool operator==(const BreakdownPoint& other) const { return x == other.x && y == other.y; }
};

class BreakdownDrawerInterface {
public:
    virtual ~BreakdownDrawerInterface() {}
    // Releases the surfaces and the drawing device.
    virtual void Release() = 0;
    // The back surface for a client rectangle; none when it is empty.
    virtual void CreateBackSurface(const BreakdownRect& client) = 0;
    // The overview surface; overview is in screen coordinates.
    virtual void CreateOverviewSurface(const BreakdownRect& client, const BreakdownRect& overview) = 0;
    // False without a back surface; otherwise clears it and makes it the target.
    virtual bool BeginFrame() = 0;
    virtual void Present() = 0;
    // False without an overview surface; otherwise clears it and makes it the target.
    virtual bool BeginOverview() = 0;
    virtual void EndOverview() = 0;
    // Text is drawn at this scale; false when the fonts cannot be prepared,
    // the previous scale staying.
    virtual bool SetScale(float scale) = 0;
    // When surfaces were lost since the last call (a display-mode change),
    // restores them and what they held but the overview picture, and
    // returns true: the overview is to be rendered and the frame drawn
    // again. Throws when they cannot be restored.
    virtual bool RestoreLost() { return false; }
    virtual void BlitOverview() = 0;
    virtual void DrawOverviewBorder(const BreakdownRect& rect) = 0;
    virtual void DrawViewportFrame(const BreakdownRect& rect) = 0;
    virtual void DrawMidLine(const BreakdownRect& rect) = 0;
    virtual void DrawSelectedBox(const BreakdownRect& rect) = 0;
    virtual void DrawHoverBox(const BreakdownRect& rect) = 0;
    virtual void DrawIndexJunction(const BreakdownRect& rect) = 0;
    virtual void DrawWhoseJunction(const BreakdownRect& rect) = 0;
    virtual void DrawText(const StringPL& label, const BreakdownRect& rect, const std::vector<ColorRun>& runs) = 0;
    virtual void DrawResultSummary(BreakdownResults& results, const BreakdownRect& rect) = 0;
    // From the right middle of from to the left middle of to.
    virtual void DrawSmoothEdge(const BreakdownRect& from, const BreakdownRect& to) = 0;
    virtual void DrawLeftLink(const BreakdownRect& upper, const BreakdownRect& lower) = 0;
    virtual void DrawCentreLink(const BreakdownRect& upper, const BreakdownRect& lower) = 0;
    // At the rectangle's left edge from y1 to y2.
    virtual void DrawVerticalLine(const BreakdownRect& rect, std::int32_t y1, std::int32_t y2) = 0;
    // From the rectangle's right middle to its left edge plus length.
    virtual void DrawLineExtension(const BreakdownRect& rect, std::int32_t length) = 0;
    // Width in pixels of the label at the current scale.
    virtual std::uint32_t MeasureText(const StringPL& label, const std::vector<ColorRun>& runs) = 0;
    virtual std::uint32_t LineHeight() = 0;
};
