#include "Shared/Windows/MFC/ResizableMinMax.h"

void CResizableMinMax::SetMinTrackSize(const CSize& size) {
    useMinTrack = true;
    minTrackSize = size;
}

void CResizableMinMax::SetMaxTrackSize(const CSize& size) {
    useMaxTrack = true;
    maxTrackSize = size;
}

void CResizableMinMax::SetMaximizedRect(const CRect& rect) {
    useMaxRect = true;
    maxPosition = rect.TopLeft();
    maxSize = rect.Size();
}

void CResizableMinMax::MinMaxInfo(MINMAXINFO* info) const {
    if (useMinTrack)
        info->ptMinTrackSize = {minTrackSize.cx, minTrackSize.cy};
    if (useMaxTrack)
        info->ptMaxTrackSize = {maxTrackSize.cx, maxTrackSize.cy};
    if (useMaxRect) {
        info->ptMaxPosition = {maxPosition.x, maxPosition.y};
        info->ptMaxSize = {maxSize.cx, maxSize.cy};
    }
}
