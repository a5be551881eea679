#pragma once
// CSize, CPoint and CRect: sizes, points and rectangles in pixels. Their
// layouts are those of the system's SIZE, POINT and RECT (long members in
// that order), so the window layer can pass them where those are expected.

class CSize {
public:
    CSize() = default;
    CSize(long cx, long cy) : cx(cx), cy(cy) {}
    bool operator==(const CSize& other) const { return cx == other.cx && cy == other.cy; }
    bool operator!=(const CSize& other) const { return !(*this == other); }

    long cx = 0;
    long cy = 0;
};

class CPoint {
public:
    CPoint() = default;
    CPoint(long x, long y) : x(x), y(y) {}
    void Offset(long dx, long dy) {
        x += dx;
        y += dy;
    }
    CPoint operator+(const CSize& size) const { return CPoint(x + size.cx, y + size.cy); }
    CPoint operator-(const CSize& size) const { return CPoint(x - size.cx, y - size.cy); }
    CSize operator-(const CPoint& other) const { return CSize(x - other.x, y - other.y); }
    bool operator==(const CPoint& other) const { return x == other.x && y == other.y; }
    bool operator!=(const CPoint& other) const { return !(*this == other); }

    long x = 0;
    long y = 0;
};

// A rectangle whose right and bottom edges lie outside it. Normalised means
// left <= right and top <= bottom; the operations do not normalise.
class CRect {
public:
    CRect() = default;
    CRect(long left, long top, long right, long bottom) : left(left), top(top), right(right), bottom(bottom) {}
    CRect(const CPoint& topLeft, const CSize& size)
        : left(topLeft.x), top(topLeft.y), right(topLeft.x + size.cx), bottom(topLeft.y + size.cy) {}

    long Width() const { return right - left; }
    long Height() const { return bottom - top; }
    CSize Size() const { return CSize(Width(), Height()); }
    CPoint TopLeft() const { return CPoint(left, top); }
    CPoint BottomRight() const { return CPoint(right, bottom); }
    CPoint CenterPoint() const { return CPoint((left + right) / 2, (top + bottom) / 2); }
    // True when the rectangle encloses no point (width or height <= 0).
    bool IsRectEmpty() const { return Width() <= 0 || Height() <= 0; }
    bool PtInRect(const CPoint& point) const {
        return point.x >= left && point.x < right && point.y >= top && point.y < bottom;
    }
    void SetRect(long newLeft, long newTop, long newRight, long newBottom) {
        left = newLeft;
        top = newTop;
        right = newRight;
        bottom = newBottom;
    }
    void OffsetRect(long dx, long dy) {
        left += dx;
        right += dx;
        top += dy;
        bottom += dy;
    }
    void InflateRect(long dx, long dy) {
        left -= dx;
        right += dx;
        top -= dy;
        bottom += dy;
    }
    void DeflateRect(long dx, long dy) { InflateRect(-dx, -dy); }
    bool operator==(const CRect& other) const {
        return left == other.left && top == other.top && right == other.right && bottom == other.bottom;
    }
    bool operator!=(const CRect& other) const { return !(*this == other); }

    long left = 0;
    long top = 0;
    long right = 0;
    long bottom = 0;
};
