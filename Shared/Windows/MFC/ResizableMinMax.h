#pragma once
// CResizableMinMax: the tracking and maximised sizes that replace those of
// WM_GETMINMAXINFO, each only once switched on.
#include "framework/base/Geometry.h"

#include "foundation/Windows.h"

class CResizableMinMax {
public:
    virtual ~CResizableMinMax() = default;
    virtual int MinMaxReserved() { return 0; }

    void SetMinTrackSize(const CSize& size);
    void SetMaxTrackSize(const CSize& size);
    void SetMaximizedRect(const CRect& rect);
    // Replaces the switched-on sizes of the message; the rest stays.
    void MinMaxInfo(MINMAXINFO* info) const;

protected:
    bool useMinTrack = false;
    CSize minTrackSize;
    bool useMaxTrack = false;
    CSize maxTrackSize;
    bool useMaxRect = false;
    CPoint maxPosition;
    CSize maxSize;
};
