#include "debugger/tabs/breakdown/BreakdownGraphView.h"

#include "breakdown/tree/BreakdownAutomaton.h"
#include "breakdown/tree/BreakdownGraphBuilder.h"

#include "editors/TextStyle.h"

#include "foundation/LogManager.h"

#include "framework/CDC.h"

#include <algorithm>
#include <cstring>
#include <exception>
#include <string>
#include <vector>

namespace {
const char* directDrawLibrary = "ddraw.dll";
// Shown in place of the graph while DirectDraw is not ready; process-wide.
const char* failureMessage = "Failed to initialize DirectDraw";
const char missingLibraryMessage[] = "Failed to locate ddraw.dll";
const char fontsMessage[] = "Failed to prepare the graph's fonts";

// The last start of a batch of requests, shared by every graph view.
bool batchClockStarted = false;
DWORD lastBatchTick = 0;

void LogFailure(const char* what, const std::exception& failure) {
    try {
        if (IsLogCategoryEnabled("debug"))
            LogManager::Instance().Post("debug", std::string(what) + failure.what());
    } catch (...) {
    }
}

BreakdownPoint PointOf(LPARAM lParam) {
    return {static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
}
} // namespace

CBreakdownGraphView::CBreakdownGraphView() = default;

void CBreakdownGraphView::CollectNotice::Post() {
    HWND target = window.load();
    if (target && !pending.exchange(true) && !::PostMessageA(target, CollectMessage, 0, 0))
        pending = false;
}

CBreakdownGraphView::~CBreakdownGraphView() {
    // Releases the drawer, which the viewport then no longer uses.
    viewport.SetDrawer(nullptr);
    drawer.Release();
    ForgetExpression();
}

void CBreakdownGraphView::SetDirectDrawLibrary(const char* name) {
    directDrawLibrary = name;
}

const char* CBreakdownGraphView::FailureMessage() {
    return failureMessage;
}

const char* CBreakdownGraphView::Message() const {
    if (!ready)
        return failureMessage;
    return failure.empty() ? nullptr : failure.c_str();
}

void CBreakdownGraphView::Fail(const std::exception& caught) {
    LogFailure("Breakdown graph not drawn: ", caught);
    failure = caught.what();
    if (failure.empty())
        failure = "Failed to create back surface";
    Invalidate(TRUE);
}

template <typename Step> void CBreakdownGraphView::MakeSurfaces(Step step) {
    try {
        step();
        CRect client;
        if (m_hWnd)
            GetClientRect(&client);
        // Cleared once the frame has a surface again (or needs none).
        if (!failure.empty() && (drawer.BackSurface() || client.IsRectEmpty())) {
            failure.clear();
            Invalidate(TRUE);
        }
    } catch (const FailedSurfaceCreation& caught) {
        Fail(caught);
    }
}

void CBreakdownGraphView::ForgetExpression() {
    // Everything that points into the arena lets go first.
    jobs.NewExpression();
    viewport.SetRoot(nullptr);
    arena.Reset();
}

BOOL CBreakdownGraphView::PreCreateWindow(CREATESTRUCTA& cs) {
    cs.style |= WS_HSCROLL | WS_VSCROLL;
    return CView::PreCreateWindow(cs);
}

void CBreakdownGraphView::OnInitialUpdate() {
    CView::OnInitialUpdate();
    // DirectDraw waits for the first drawing of the view.
    Invalidate();
}

void CBreakdownGraphView::StartDrawing() {
    if (started)
        return;
    started = true;
    if (!::LoadLibraryA(directDrawLibrary)) {
        failureMessage = missingLibraryMessage;
    } else {
        ready = drawer.Initialize(m_hWnd);
        if (!ready)
            drawer.Release();
    }
    if (ready) {
        notice.window = m_hWnd;
        SetTimer(TimerId, TimerPeriod);
        MakeSurfaces([this] { viewport.SetDrawer(&drawer); });
    }
    if (schemeWaits) {
        schemeWaits = false;
        SetColorScheme(waitingScheme);
    }
    if (expressionWaits) {
        expressionWaits = false;
        SetExpression(waitingExpression.c_str());
        waitingExpression.clear();
    }
    UpdateScrollBars();
    Invalidate();
}

void CBreakdownGraphView::OnDraw(CDC* dc) {
    StartDrawing();
    if (IsDrawing()) {
        try {
            viewport.Paint();
            // Boxes without results that this frame shows are requested now,
            // not at the next tick.
            std::vector<BreakdownObject*> unevaluated;
            viewport.CollectUnevaluated(unevaluated);
            if (!unevaluated.empty())
                notice.Post();
            return;
        } catch (const FailedSurfaceCreation& caught) {
            // Lost surfaces that could not be restored.
            Fail(caught);
        }
    }
    const char* message = Message();
    ::TextOutA(dc->GetSafeHdc(), 0, 0, message, static_cast<int>(std::strlen(message)));
}

void CBreakdownGraphView::SetExpression(const char* text) {
    if (!started) {
        expressionWaits = true;
        waitingExpression = text ? text : "";
        return;
    }
    if (!ready)
        return;
    if (selection)
        selection->SelectNode(nullptr);
    ForgetExpression();
    try {
        BreakdownGraphBuilder builder(arena);
        BreakdownObject* last = ParseBreakdown(arena, text ? text : "", &builder, nullptr);
        if (last)
            last->SetListenerRecursive(nullptr);
        if (!viewport.SetRoot(builder.Root())) {
            failure = fontsMessage;
            if (IsLogCategoryEnabled("debug"))
                LogManager::Instance().Post("debug", fontsMessage);
            ForgetExpression();
        } else if (failure == fontsMessage) {
            failure.clear();
        }
        if (selection)
            selection->SetRoot(viewport.Root() ? builder.LastObject() : nullptr);
    } catch (const std::exception& failure) {
        // The engine failed under the type check: no graph rather than half
        // of one.
        LogFailure("Breakdown not built: ", failure);
        if (selection)
            selection->SetRoot(nullptr);
        ForgetExpression();
    }
    Changed();
}

void CBreakdownGraphView::SetColorScheme(const TextStyleArray& styles) {
    if (!started) {
        schemeWaits = true;
        waitingScheme = styles;
        return;
    }
    // A scheme whose fonts cannot be made leaves the graph in the colours it
    // had.
    if (ready && !drawer.SetTextStyles(styles)) {
        try {
            if (IsLogCategoryEnabled("debug"))
                LogManager::Instance().Post("debug", "Breakdown colours not changed: the fonts of the scheme failed");
        } catch (...) {
        }
        ::MessageBeep(MB_ICONWARNING);
    }
    Invalidate(!ready);
}

void CBreakdownGraphView::ZoomIn() {
    if (!CanZoomIn())
        return;
    if (!viewport.ZoomInAtCentre())
        ::MessageBeep(MB_ICONWARNING);
    Changed();
}

void CBreakdownGraphView::ZoomOut() {
    if (!CanZoomOut())
        return;
    if (!viewport.ZoomOut())
        ::MessageBeep(MB_ICONWARNING);
    Changed();
}

void CBreakdownGraphView::Changed() {
    Invalidate(!ready);
    UpdateScrollBars();
}

void CBreakdownGraphView::UpdateScrollBars() {
    if (!m_hWnd)
        return;
    CRect client;
    GetClientRect(&client);
    const BreakdownScrollRange ranges[2] = {viewport.HorizontalRange(), viewport.VerticalRange()};
    const int sizes[2] = {client.Width(), client.Height()};
    const int positions[2] = {-viewport.Origin().x, -viewport.Origin().y};
    const int bars[2] = {SB_HORZ, SB_VERT};
    for (int axis = 0; axis < 2; ++axis) {
        SCROLLINFO info = {};
        info.cbSize = sizeof info;
        info.fMask = SIF_ALL | SIF_DISABLENOSCROLL;
        info.nMin = -ranges[axis].max;
        info.nMax = sizes[axis] - ranges[axis].min - 1;
        info.nPage = static_cast<UINT>(std::max(sizes[axis], 0));
        info.nPos = positions[axis];
        ::SetScrollInfo(m_hWnd, bars[axis], &info, TRUE);
    }
}

void CBreakdownGraphView::OnScroll(int bar, int code) {
    const bool horizontal = bar == SB_HORZ;
    CRect client;
    GetClientRect(&client);
    const int page = horizontal ? client.Width() : client.Height();
    const BreakdownScrollRange range = horizontal ? viewport.HorizontalRange() : viewport.VerticalRange();
    const BreakdownPoint origin = viewport.Origin();
    int delta = 0;
    switch (code) {
    case SB_LINEUP:
        delta = LineStep;
        break;
    case SB_LINEDOWN:
        delta = -LineStep;
        break;
    case SB_PAGEUP:
        delta = page;
        break;
    case SB_PAGEDOWN:
        delta = -page;
        break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK:
    case SB_TOP:
    case SB_BOTTOM: {
        int target = range.max;
        if (code == SB_BOTTOM) {
            target = range.min;
        } else if (code != SB_TOP) {
            SCROLLINFO info = {};
            info.cbSize = sizeof info;
            info.fMask = SIF_TRACKPOS | SIF_POS;
            ::GetScrollInfo(m_hWnd, bar, &info);
            target = -(code == SB_THUMBTRACK ? info.nTrackPos : info.nPos);
        }
        if (horizontal)
            viewport.ScrollTo(target, origin.y);
        else
            viewport.ScrollTo(origin.x, target);
        Changed();
        return;
    }
    default:
        return;
    }
    if (horizontal)
        viewport.ScrollBy(delta, 0);
    else
        viewport.ScrollBy(0, delta);
    Changed();
}

void CBreakdownGraphView::ShowCursor(LPCSTR name) {
    cursor = name ? ::LoadCursorA(nullptr, name) : nullptr;
    if (cursor)
        ::SetCursor(cursor);
}

void CBreakdownGraphView::OnButtonDown(BreakdownPoint point) {
    switch (viewport.HitTest(point)) {
    case BreakdownViewport::InsideOverview:
        overviewDrag = true;
        viewport.CentreOnOverviewPoint(point);
        ::SetCapture(m_hWnd);
        capturing = true;
        lastMouse = point;
        resizeMode = 0;
        Invalidate(FALSE);
        break;
    case BreakdownViewport::GraphArea: {
        overviewDrag = false;
        ::SetCapture(m_hWnd);
        capturing = true;
        lastMouse = point;
        BreakdownGraphNode* node = viewport.NodeAt(point);
        if (node && node->selectable) {
            viewport.SetSelectedNode(node);
            if (selection)
                selection->SelectNode(node->object);
            Invalidate(FALSE);
            ShowCursor(IDC_HAND);
        }
        resizeMode = 0;
        break;
    }
    case BreakdownViewport::OverviewTopEdge:
    case BreakdownViewport::OverviewRightEdge:
    case BreakdownViewport::OverviewTopRightCorner: {
        const int area = viewport.HitTest(point);
        overviewDrag = false;
        viewport.BeginOverviewResize();
        ::SetCapture(m_hWnd);
        capturing = true;
        lastMouse = point;
        resizeMode = area - BreakdownViewport::OverviewTopEdge + 1;
        ShowCursor(resizeMode == 1 ? IDC_SIZENS : resizeMode == 2 ? IDC_SIZEWE : IDC_SIZENESW);
        break;
    }
    default:
        break;
    }
    UpdateScrollBars();
}

void CBreakdownGraphView::OnMouseMove(BreakdownPoint point) {
    if (capturing) {
        CRect client;
        GetClientRect(&client);
        if (overviewDrag) {
            viewport.CentreOnOverviewPoint(point);
        } else if (resizeMode != 0) {
            const BreakdownLayoutParameters& parameters = viewport.Parameters();
            const int width = std::max(10, std::min(point.x, static_cast<int>(client.Width()) - 10));
            const int height = std::max(
                10, std::min(static_cast<int>(client.bottom) - point.y, static_cast<int>(client.Height()) - 10));
            viewport.SetOverviewResizeSize(
                resizeMode == 1 ? parameters[BreakdownLayoutParameters::OverviewWidth] : width,
                resizeMode == 2 ? parameters[BreakdownLayoutParameters::OverviewHeight] : height);
            ShowCursor(resizeMode == 1 ? IDC_SIZENS : resizeMode == 2 ? IDC_SIZEWE : IDC_SIZENESW);
        } else {
            viewport.ScrollBy(point.x - lastMouse.x, point.y - lastMouse.y);
        }
        lastMouse = point;
        Changed();
        return;
    }
    switch (viewport.HitTest(point)) {
    case BreakdownViewport::GraphArea: {
        BreakdownGraphNode* node = viewport.NodeAt(point);
        if (node && !node->selectable)
            node = nullptr;
        if (node != viewport.HoverNode()) {
            viewport.SetHoverNode(node);
            Invalidate(FALSE);
        }
        ShowCursor(node ? IDC_HAND : nullptr);
        break;
    }
    case BreakdownViewport::OverviewTopEdge:
        ShowCursor(IDC_SIZENS);
        break;
    case BreakdownViewport::OverviewRightEdge:
        ShowCursor(IDC_SIZEWE);
        break;
    case BreakdownViewport::OverviewTopRightCorner:
        ShowCursor(IDC_SIZENESW);
        break;
    default:
        if (viewport.HoverNode()) {
            viewport.SetHoverNode(nullptr);
            Invalidate(FALSE);
        }
        ShowCursor(nullptr);
        break;
    }
}

void CBreakdownGraphView::EndCapture() {
    if (!capturing)
        return;
    capturing = false;
    overviewDrag = false;
    if (::GetCapture() == m_hWnd)
        ::ReleaseCapture();
    if (resizeMode != 0) {
        resizeMode = 0;
        MakeSurfaces([this] { viewport.EndOverviewResize(); });
        Changed();
    }
}

void CBreakdownGraphView::OnWheel(short delta, BreakdownPoint point) {
    wheel = static_cast<std::int16_t>(wheel + delta);
    bool zoomed = false, fonts = true;
    if (wheel >= WheelNotch) {
        if (viewport.HitTest(point) == BreakdownViewport::InsideOverview)
            fonts = viewport.ZoomInAtCentre();
        else
            fonts = viewport.ZoomInAt(point.x, point.y);
        zoomed = true;
    } else if (wheel <= -WheelNotch) {
        fonts = viewport.ZoomOut();
        zoomed = true;
    }
    if (!fonts)
        ::MessageBeep(MB_ICONWARNING);
    if (zoomed) {
        wheel = 0;
        Invalidate(FALSE);
    }
    UpdateScrollBars();
}

bool CBreakdownGraphView::OnKey(UINT key, int repeat) {
    CRect client;
    GetClientRect(&client);
    const int line = LineStep * repeat;
    const int page = client.Height() * repeat;
    switch (key) {
    case VK_LEFT:
        viewport.ScrollBy(line, 0);
        break;
    case VK_UP:
        viewport.ScrollBy(0, line);
        break;
    case VK_RIGHT:
        viewport.ScrollBy(-line, 0);
        break;
    case VK_DOWN:
        viewport.ScrollBy(0, -line);
        break;
    case VK_PRIOR:
        viewport.ScrollBy(0, page);
        break;
    case VK_NEXT:
        viewport.ScrollBy(0, -page);
        break;
    default:
        return false;
    }
    Changed();
    return true;
}

void CBreakdownGraphView::CollectAndRequest() {
    if (!ready)
        return;
    try {
        BreakdownObject* selected = selection ? selection->SelectedNode() : nullptr;
        const bool wasEvaluated = selected && selected->Results()->IsEvaluated();
        if (jobs.CollectDelivered())
            Invalidate(FALSE);
        if (selected && !wasEvaluated && selected->Results()->IsEvaluated())
            selection->RefreshSelection();
        const DWORD now = ::GetTickCount();
        if (!batchClockStarted) {
            batchClockStarted = true;
            lastBatchTick = now;
        } else if (now - lastBatchTick > BatchPeriod) {
            jobs.NewBatch();
            lastBatchTick = now;
        }
        std::vector<BreakdownObject*> unevaluated;
        viewport.CollectUnevaluated(unevaluated);
        bool answered = false;
        for (BreakdownObject* object : unevaluated)
            if (!object->Results()->IsEvaluated() && jobs.RequestNode(object))
                answered = true;
        if (answered)
            Invalidate(FALSE);
    } catch (const std::exception& failure) {
        // The next tick goes on with the next delivery.
        LogFailure("Breakdown results not collected: ", failure);
    }
}

BOOL CBreakdownGraphView::PreTranslateMessage(MSG* message) {
    if (message->message == WM_KEYDOWN && message->hwnd == m_hWnd && ready)
        return OnKey(static_cast<UINT>(message->wParam), std::max(1, static_cast<int>(LOWORD(message->lParam))));
    return CView::PreTranslateMessage(message);
}

LRESULT CBreakdownGraphView::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_ERASEBKGND:
        if (IsDrawing())
            return 1;
        break;
    case WM_SIZE: {
        LRESULT result = CView::WindowProc(message, wParam, lParam);
        CRect client;
        GetClientRect(&client);
        ClientToScreen(&client);
        MakeSurfaces([&] { viewport.OnSize({client.left, client.top, client.right, client.bottom}); });
        UpdateScrollBars();
        return result;
    }
    case WM_TIMER:
        if (wParam == TimerId) {
            CollectAndRequest();
            return 0;
        }
        break;
    case CollectMessage:
        notice.pending = false;
        CollectAndRequest();
        return 0;
    case WM_LBUTTONDOWN:
        if (ready)
            OnButtonDown(PointOf(lParam));
        break;
    case WM_MOUSEMOVE:
        if (ready)
            OnMouseMove(PointOf(lParam));
        return 0;
    case WM_LBUTTONUP:
        EndCapture();
        return 0;
    case WM_KILLFOCUS:
    case WM_CANCELMODE:
        EndCapture();
        break;
    case WM_CAPTURECHANGED:
        // Another window took the mouse (or it was released without a
        // button-up): the drag ends here, not at some later mouse move.
        if (reinterpret_cast<HWND>(lParam) != m_hWnd)
            EndCapture();
        break;
    case WM_SETCURSOR:
        if (cursor && LOWORD(lParam) == HTCLIENT) {
            ::SetCursor(cursor);
            return TRUE;
        }
        break;
    case WM_MOUSEWHEEL:
        if (ready) {
            POINT point = {static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
            ::ScreenToClient(m_hWnd, &point);
            OnWheel(static_cast<short>(HIWORD(wParam)), {point.x, point.y});
        }
        return 0;
    case WM_HSCROLL:
    case WM_VSCROLL:
        if (ready)
            OnScroll(message == WM_HSCROLL ? SB_HORZ : SB_VERT, LOWORD(wParam));
        return 0;
    case WM_DESTROY: {
        notice.window = nullptr;
        LRESULT result = CView::WindowProc(message, wParam, lParam);
        KillTimer(TimerId);
        ForgetExpression();
        return result;
    }
    default:
        break;
    }
    return CView::WindowProc(message, wParam, lParam);
}
