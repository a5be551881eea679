#pragma once
// CRect, CPoint and CSize where the system expects RECT, POINT and SIZE: the
// layouts are the same, which the assertions below hold the build to.
#include "framework/base/Geometry.h"

#include "foundation/Windows.h"

#include <cstddef>

static_assert(sizeof(CRect) == sizeof(RECT) && offsetof(CRect, bottom) == offsetof(RECT, bottom), "CRect is a RECT");
static_assert(sizeof(CPoint) == sizeof(POINT) && offsetof(CPoint, y) == offsetof(POINT, y), "CPoint is a POINT");
static_assert(sizeof(CSize) == sizeof(SIZE) && offsetof(CSize, cy) == offsetof(SIZE, cy), "CSize is a SIZE");

inline RECT* AsRect(CRect* rect) {
    return reinterpret_cast<RECT*>(rect);
}
inline const RECT* AsRect(const CRect* rect) {
    return reinterpret_cast<const RECT*>(rect);
}
inline POINT* AsPoint(CPoint* point) {
    return reinterpret_cast<POINT*>(point);
}
inline CRect ToCRect(const RECT& rect) {
    return CRect(rect.left, rect.top, rect.right, rect.bottom);
}
