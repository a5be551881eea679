#include "Shared/Windows/MFC/ResizableLayout.h"

#include "framework/Win32Geometry.h"

#include <cstring>
#include <vector>

const UINT WMU_RESIZESUPPORT = RegisterWindowMessageA("WMU_RESIZESUPPORT");

namespace {

const UINT placementFlags = SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOOWNERZORDER;

bool IsClass(const tagLAYOUTINFO& entry, const char* name) {
    return std::strcmp(entry.className, name) == 0;
}

DWORD StyleOf(HWND window) {
    return static_cast<DWORD>(GetWindowLongPtrA(window, GWL_STYLE));
}

} // namespace

CResizableLayout::CResizableLayout() : region(CreateRectRgn(0, 0, 0, 0)) {}

CResizableLayout::~CResizableLayout() {
    if (region)
        DeleteObject(region);
}

CRect CResizableLayout::ChildRect(HWND child) {
    CRect rect;
    ::GetWindowRect(child, AsRect(&rect));
    GetLayoutWnd()->ScreenToClient(&rect);
    return rect;
}

void CResizableLayout::GetLayoutArea(CRect* area) {
    GetLayoutWnd()->GetClientRect(area);
}

void CResizableLayout::AnchorChild(CWnd* child, const CSize& topLeft, const CSize& bottomRight) {
    AnchorChild(child->GetSafeHwnd(), topLeft, bottomRight);
}

void CResizableLayout::AnchorChild(HWND child, const CSize& topLeft, const CSize& bottomRight) {
    tagLAYOUTINFO entry(child, topLeft, bottomRight);
    CRect area;
    GetLayoutArea(&area);
    const long width = area.Width();
    const long height = area.Height();
    CRect rect = ChildRect(child);
    rect.OffsetRect(-area.left, -area.top);
    entry.topLeftMargin = CSize(rect.left - width * topLeft.cx / 100, rect.top - height * topLeft.cy / 100);
    entry.bottomRightMargin =
        CSize(rect.right - width * bottomRight.cx / 100, rect.bottom - height * bottomRight.cy / 100);
    GetClassNameA(child, entry.className, MAX_PATH);
    if (!QueryChildProperties(entry)) {
        entry.properties.askClipping = FALSE;
        entry.properties.likesClipping = ChildWantsClipping(entry);
        entry.properties.askRefresh = TRUE;
    }
    entries.push_back(entry);
    map[child] = &entries.back();
}

void CResizableLayout::ForgetChildren() {
    map.clear();
    entries.clear();
    callbackEntries.clear();
}

bool CResizableLayout::QueryChildProperties(tagLAYOUTINFO& entry) {
    entry.messageSupport = ::SendMessageA(entry.window, WMU_RESIZESUPPORT, RSZSUP_QUERYPROPERTIES,
                                          reinterpret_cast<LPARAM>(&entry.properties)) != 0;
    return entry.messageSupport;
}

bool CResizableLayout::ChildWantsClipping(tagLAYOUTINFO& entry) {
    if (entry.messageSupport) {
        int likes = 0;
        if (::SendMessageA(entry.window, WMU_RESIZESUPPORT, RSZSUP_LIKESCLIPPING, reinterpret_cast<LPARAM>(&likes)))
            return likes != 0;
    }
    const DWORD style = StyleOf(entry.window);
    if (IsClass(entry, "Button")) {
        const DWORD kind = style & 0xF;
        if (kind == BS_GROUPBOX)
            return false;
        if (kind == BS_OWNERDRAW) {
            CRect rect;
            ::GetWindowRect(entry.window, AsRect(&rect));
            ::SendMessageA(entry.window, WM_NCCALCSIZE, FALSE, reinterpret_cast<LPARAM>(AsRect(&rect)));
            const LRESULT hit = ::SendMessageA(entry.window, WM_NCHITTEST, 0, MAKELPARAM(rect.left, rect.top));
            return hit != HTTRANSPARENT;
        }
        return true;
    }
    if (IsClass(entry, "Static")) {
        const DWORD kind = style & 0x1F;
        if (kind == SS_ICON || kind == SS_BITMAP)
            return (style & SS_CENTERIMAGE) == 0;
        if ((kind >= 7 && kind <= 11) || kind == 13 || kind >= 18)
            return false;
        return true;
    }
    return true;
}

bool CResizableLayout::ChildNeedsRedraw(tagLAYOUTINFO& entry, const CRect& oldRect, const CRect& newRect) {
    if (entry.messageSupport) {
        CLIPPINGREFRESH refresh = {TRUE, *AsRect(&oldRect), *AsRect(&newRect)};
        if (::SendMessageA(entry.window, WMU_RESIZESUPPORT, RSZSUP_NEEDSREFRESH, reinterpret_cast<LPARAM>(&refresh)))
            return refresh.needsRefresh != 0;
    }
    long dw = newRect.Width() - oldRect.Width();
    const long dh = newRect.Height() - oldRect.Height();
    if (dw == 0 && dh == 0)
        return false;
    const DWORD style = StyleOf(entry.window);
    if (IsClass(entry, "Static")) {
        const DWORD kind = style & 0x1F;
        switch (kind) {
        case 0:
        case 1:
        case 2:
            break;
        case 3:
        case 7:
        case 8:
        case 9:
        case 14:
        case 15:
        case 18:
            return true;
        case 12:
            if ((style & 0xC000) == 0)
                dw = 0;
            break;
        default:
            return false;
        }
        return dw != 0 || ((style & SS_CENTERIMAGE) && dh != 0);
    }
    if (IsClass(entry, "ListBox") && dw > 0) {
        SCROLLINFO info = {};
        info.cbSize = sizeof(info);
        info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
        if (!::GetScrollInfo(entry.window, SB_HORZ, &info))
            return false;
        const int limit = static_cast<int>(static_cast<unsigned>(info.nMax) - info.nPage + 1);
        return limit > 0 && info.nPos + dw > limit;
    }
    return false;
}

void CResizableLayout::ComputeChildRect(tagLAYOUTINFO& entry, const CRect& area, CRect& rect, UINT& flags) {
    const CRect current = ChildRect(entry.window);
    const long width = area.Width();
    const long height = area.Height();
    rect.left = width * entry.topLeftAnchor.cx / 100 + entry.topLeftMargin.cx;
    rect.top = height * entry.topLeftAnchor.cy / 100 + entry.topLeftMargin.cy;
    rect.right = width * entry.bottomRightAnchor.cx / 100 + entry.bottomRightMargin.cx;
    rect.bottom = height * entry.bottomRightAnchor.cy / 100 + entry.bottomRightMargin.cy;
    rect.OffsetRect(area.left, area.top);
    const bool redraw =
        entry.properties.askRefresh ? ChildNeedsRedraw(entry, current, rect) : entry.properties.needsRefresh != 0;
    flags = placementFlags;
    if (redraw)
        flags |= SWP_NOCOPYBITS;
    if (rect.TopLeft() == current.TopLeft())
        flags |= SWP_NOMOVE;
    if (rect.Size() == current.Size())
        flags |= SWP_NOSIZE;
}

void CResizableLayout::PlaceChildren() {
    if (entries.empty())
        return;
    CRect area;
    GetLayoutArea(&area);
    std::vector<HWND> placed;
    HDWP batch = BeginDeferWindowPos(static_cast<int>(entries.size()));
    for (tagLAYOUTINFO& entry : entries) {
        CRect rect;
        UINT flags = 0;
        ComputeChildRect(entry, area, rect, flags);
        if ((flags & (SWP_NOMOVE | SWP_NOSIZE)) == (SWP_NOMOVE | SWP_NOSIZE))
            continue;
        // A child's old picture is not carried along: the batch moves one
        // child after another, so what its old place shows when its bits are
        // copied may already be a neighbour's drawing (the text of an editor
        // that grew over it).
        flags |= SWP_NOCOPYBITS;
        placed.push_back(entry.window);
        if (batch)
            batch =
                DeferWindowPos(batch, entry.window, nullptr, rect.left, rect.top, rect.Width(), rect.Height(), flags);
    }
    if (batch)
        EndDeferWindowPos(batch);
    // Each child that moved or changed its size draws itself whole at its new
    // place, frame and children too.
    for (HWND window : placed)
        ::RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
}

HRGN CResizableLayout::CreateClippingRegion() {
    CWnd* window = GetLayoutWnd();
    CRect client;
    window->GetClientRect(&client);
    HRGN clipping = CreateRectRgn(client.left, client.top, client.right, client.bottom);
    for (tagLAYOUTINFO& entry : entries) {
        if (!::IsWindowVisible(entry.window))
            continue;
        const bool wantsClipping =
            entry.properties.askClipping ? ChildWantsClipping(entry) : entry.properties.likesClipping != 0;
        const CRect rect = ChildRect(entry.window);
        HRGN area = CreateRectRgn(0, 0, 0, 0);
        if (GetWindowRgn(entry.window, area) != ERROR)
            OffsetRgn(area, rect.left, rect.top);
        else
            SetRectRgn(area, rect.left, rect.top, rect.right, rect.bottom);
        CombineRgn(clipping, clipping, area, wantsClipping ? RGN_DIFF : RGN_OR);
        DeleteObject(area);
    }
    return clipping;
}

void CResizableLayout::BeginErase(HDC dc) {
    if (WindowFromDC(dc) != GetLayoutWnd()->GetSafeHwnd())
        return;
    clipState = GetClipRgn(dc, region);
    HRGN clipping = CreateClippingRegion();
    ExtSelectClipRgn(dc, clipping, RGN_AND);
    DeleteObject(clipping);
}

void CResizableLayout::EndErase() {
    clipState = -1;
}
