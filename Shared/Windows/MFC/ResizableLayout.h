#pragma once
// CResizableLayout: moves and sizes the anchored children of a window when
// its layout area changes. An anchor is a point of the area given in percent
// of its width and height; each child keeps the offsets of its top-left and
// bottom-right corners from their anchor points.
#include "framework/CWnd.h"

#include <list>
#include <unordered_map>

// The nine anchors, in percent (cx of the width, cy of the height).
static const CSize AnchorTopLeft(0, 0);
static const CSize AnchorTopCentre(50, 0);
static const CSize AnchorTopRight(100, 0);
static const CSize AnchorMiddleLeft(0, 50);
static const CSize AnchorMiddleCentre(50, 50);
static const CSize AnchorMiddleRight(100, 50);
static const CSize AnchorBottomLeft(0, 100);
static const CSize AnchorBottomCentre(50, 100);
static const CSize AnchorBottomRight(100, 100);

// "WMU_RESIZESUPPORT", registered at program start. wParam is one of the
// codes below; a child that supports the message answers non-zero.
extern const UINT WMU_RESIZESUPPORT;
// lParam: the child's RESIZEPROPERTIES, to be filled.
const WPARAM RSZSUP_QUERYPROPERTIES = 101;
// lParam: an int, 0 on entry; 1 asks to be excluded from the background erase.
const WPARAM RSZSUP_LIKESCLIPPING = 102;
// lParam: a CLIPPINGREFRESH record; needsRefresh tells whether to redraw.
const WPARAM RSZSUP_NEEDSREFRESH = 103;

struct RESIZEPROPERTIES {
    BOOL askClipping = TRUE;
    BOOL askRefresh = TRUE;
    BOOL likesClipping = FALSE;
    BOOL needsRefresh = FALSE;
};

struct CLIPPINGREFRESH {
    BOOL needsRefresh;
    RECT oldPosition;
    RECT newPosition;
};

// One anchored child.
struct tagLAYOUTINFO {
    tagLAYOUTINFO(HWND window, const CSize& topLeft, const CSize& bottomRight)
        : window(window), topLeftAnchor(topLeft), bottomRightAnchor(bottomRight) {}

    HWND window;
    UINT callbackId = 0;
    char className[MAX_PATH] = {};
    CSize topLeftAnchor;
    CSize topLeftMargin;
    CSize bottomRightAnchor;
    CSize bottomRightMargin;
    BOOL messageSupport = FALSE;
    RESIZEPROPERTIES properties;
};

class CResizableLayout {
public:
    CResizableLayout();
    CResizableLayout(const CResizableLayout&) = delete;
    CResizableLayout& operator=(const CResizableLayout&) = delete;
    virtual ~CResizableLayout();

    // Adds a child of the layout window; its margins come from where it is now.
    void AnchorChild(CWnd* child, const CSize& topLeft, const CSize& bottomRight);
    void AnchorChild(HWND child, const CSize& topLeft, const CSize& bottomRight);
    // Moves every anchored child to where its anchors put it in the current
    // layout area, in one deferred batch.
    void PlaceChildren();
    void ForgetChildren();

    // The rectangle and SetWindowPos flags of one child in the area.
    void ComputeChildRect(tagLAYOUTINFO& entry, const CRect& area, CRect& rect, UINT& flags);
    // The layout window's client rectangle, without each visible anchored
    // child that wants clipping and with every other visible one.
    HRGN CreateClippingRegion();

protected:
    virtual bool QueryChildProperties(tagLAYOUTINFO& entry);
    virtual bool ChildWantsClipping(tagLAYOUTINFO& entry);
    virtual bool ChildNeedsRedraw(tagLAYOUTINFO& entry, const CRect& oldRect, const CRect& newRect);
    virtual void GetLayoutArea(CRect* area);
    virtual bool PlaceCallbackChild(tagLAYOUTINFO&) { return false; }
    virtual CWnd* GetLayoutWnd() = 0;

    // Around the framework's background erase of the layout window: restricts
    // the context's clipping to CreateClippingRegion when the context belongs
    // to the layout window.
    void BeginErase(HDC dc);
    void EndErase();

    // The child's window rectangle in the layout window's client coordinates.
    CRect ChildRect(HWND child);

private:
    std::unordered_map<HWND, tagLAYOUTINFO*> map;
    std::list<tagLAYOUTINFO> entries;
    std::list<tagLAYOUTINFO> callbackEntries;
    HRGN region;
    int clipState = -1;
};
