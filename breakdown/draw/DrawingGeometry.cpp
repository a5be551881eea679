#include "breakdown/draw/DrawingGeometry.h"

#include <algorithm>

bool IsEmpty(const BreakdownRect& rect) {
    return rect.right <= rect.left || rect.bottom <= rect.top;
}

BreakdownRect Intersect(const BreakdownRect& a, const BreakdownRect& b) {
    return BreakdownRect{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
                         std::min(a.bottom, b.bottom)};
}

namespace {
// Narrows [entry, exit] to the parameters at which start + t × delta lies in
// [low, high]; false when it never does.
bool ClipAxis(double start, double delta, double low, double high, double& entry, double& exit) {
    if (delta == 0)
        return low <= start && start <= high;
    double a = (low - start) / delta;
    double b = (high - start) / delta;
    if (a > b)
        std::swap(a, b);
    entry = std::max(entry, a);
    exit = std::min(exit, b);
    return entry <= exit;
}

// trunc(t × delta). The parameters are quotients of whole numbers, so a
// product meant to be whole can come out a hair short of it; the bias keeps
// it from truncating one pixel short.
std::int32_t Step(double t, std::int32_t delta) {
    double product = t * delta;
    return static_cast<std::int32_t>(product + (product < 0 ? -1e-9 : 1e-9));
}
} // namespace

bool ClipSlopedLine(const BreakdownRect& target, BreakdownPoint& from, BreakdownPoint& to) {
    if (target.Contains(from.x, from.y) && target.Contains(to.x, to.y))
        return true;
    std::int32_t minX = std::min(from.x, to.x), maxX = std::max(from.x, to.x);
    std::int32_t minY = std::min(from.y, to.y), maxY = std::max(from.y, to.y);
    if (maxX < target.left || minX >= target.right || maxY < target.top || minY >= target.bottom)
        return false;
    if (from.y == to.y)
        return target.top <= from.y && from.y < target.bottom;
    if (from.x == to.x)
        return target.left <= from.x && from.x < target.right;
    double entry = 0, exit = 1;
    std::int32_t dx = to.x - from.x, dy = to.y - from.y;
    if (!ClipAxis(from.x, dx, target.left + 2, target.right - 3, entry, exit) ||
        !ClipAxis(from.y, dy, target.top + 2, target.bottom - 3, entry, exit))
        return false;
    BreakdownPoint start = from;
    if (exit < 1)
        to = BreakdownPoint{start.x + Step(exit, dx), start.y + Step(exit, dy)};
    if (entry > 0)
        from = BreakdownPoint{start.x + Step(entry, dx), start.y + Step(entry, dy)};
    return true;
}
