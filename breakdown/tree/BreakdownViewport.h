#pragma once
// The model behind the breakdown graph view: lays out the graph that a root
// node heads (a tidy tree growing from left to right), keeps zoom, scroll
// position and the overview box in the view's bottom-left corner, maps points
// between window, graph and overview, hit-tests, and paints through a drawer.
// It owns neither the graph nor the drawer.
//
// Window point = graph point × scale + origin. The layout and painting
// recurse once per graph level; the automaton refuses trees deeper than
// BreakdownTreeDepthLimit levels, which bounds the depth of every graph.
#include "breakdown/tree/BreakdownDrawerInterface.h"
#include "breakdown/tree/BreakdownGraphNode.h"

#include <cstdint>
#include <vector>

class BreakdownObject;

struct BreakdownLayoutParameters {
    enum Index {
        MinimumNodeWidth = 0,
        TextHeight = 1,
        IndexJunctionWidth = 2,
        WhoseJunctionWidth = 3,
        SingleChildGap = 4,
        VerticalGap = 5,
        ChildrenGap = 6,
        AttachedGap = 7,
        InnerMargin = 8,
        ScrollMargin = 9,
        ZoomStep = 10,
        OverviewShown = 11,
        OverviewWidth = 12,
        OverviewHeight = 13,
        OverviewMargin = 14,
    };
    // Index 10, the zoom step, is a float and is held in zoomStep.
    std::int32_t values[15] = {150, 50, 20, 20, 20, 10, 175, 40, 10, 100, 0, 1, 200, 200, 3};
    float zoomStep = 1.5f;

    std::int32_t operator[](int index) const { return values[index]; }
    std::int32_t& operator[](int index) { return values[index]; }
};

// The allowed origins along one axis; empty when max < min.
struct BreakdownScrollRange {
    std::int32_t min;
    std::int32_t max;
    bool operator==(const BreakdownScrollRange& other) const { return min == other.min && max == other.max; }
};

class BreakdownViewport {
public:
    enum HitArea {
        Outside = 0,
        GraphArea = 1,
        InsideOverview = 2,
        OverviewTopEdge = 3,
        OverviewRightEdge = 4,
        OverviewTopRightCorner = 5,
    };

    BreakdownViewport() = default;
    BreakdownViewport(const BreakdownViewport&) = delete;
    BreakdownViewport& operator=(const BreakdownViewport&) = delete;

    // Releases the previous drawer and gives the new one its surfaces (which
    // throws when one cannot be made).
    void SetDrawer(BreakdownDrawerInterface* drawer);
    // The client area in screen coordinates. The surfaces are made last: when
    // one cannot be, the throw leaves the rest of the viewport updated.
    void OnSize(const BreakdownRect& client);
    // Lays out the graph headed by root's chain and scrolls to its start;
    // clears selection and hover and resets the scale to 1.0. False, and no
    // graph, when the drawer cannot prepare its fonts at that scale.
    bool SetRoot(BreakdownGraphNode* root);
    // Draws a frame; surfaces that the drawer finds lost are restored, the
    // overview rendered again and the frame drawn again.
    void Paint();
    void RenderOverview();
    void ScrollTo(std::int32_t x, std::int32_t y);
    void ScrollBy(std::int32_t dx, std::int32_t dy);
    bool CanZoomIn() const;
    // The zooms return false, the scale staying, when the drawer cannot
    // prepare its fonts at the new scale.
    bool ZoomInAt(std::int32_t x, std::int32_t y);
    bool ZoomInAtCentre();
    // A root is set and the scale is above the smallest (1/256), where
    // ZoomOut stops; the view disables Zoom Out when this is false.
    bool CanZoomOut() const;
    // Divides the scale by the zoom step, but not below the smallest.
    bool ZoomOut();
    // A HitArea for a point in client coordinates.
    int HitTest(BreakdownPoint point) const;
    // The first node drawn in the last paint whose box contains the point.
    BreakdownGraphNode* NodeAt(BreakdownPoint point) const;
    void CentreOnOverviewPoint(BreakdownPoint point);
    void BeginOverviewResize();
    // Each side is kept at least SmallestOverviewSide, so that the overview
    // scale stays positive.
    void SetOverviewResizeSize(std::int32_t width, std::int32_t height);
    // Twice the margin inside the overview and room for a picture.
    std::int32_t SmallestOverviewSide() const;
    // Throws when the overview surface of the new size cannot be made; the
    // viewport is left without an overview picture then.
    void EndOverviewResize();
    // Appends the objects of the visible nodes that have no results yet.
    void CollectUnevaluated(std::vector<BreakdownObject*>& objects) const;

    // Mapping between window and overview points, both in client coordinates.
    BreakdownPoint WindowToOverview(BreakdownPoint point) const;
    BreakdownPoint OverviewToWindow(BreakdownPoint point) const;
    // The node's box and its subtree's box in client coordinates.
    BreakdownRect NodeRect(const BreakdownGraphNode* node) const;
    BreakdownRect SubtreeRect(const BreakdownGraphNode* node) const;

    BreakdownGraphNode* SelectedNode() const { return selected; }
    void SetSelectedNode(BreakdownGraphNode* node) { selected = node; }
    BreakdownGraphNode* HoverNode() const { return hover; }
    void SetHoverNode(BreakdownGraphNode* node) { hover = node; }

    BreakdownGraphNode* Root() const { return root; }
    BreakdownPoint Origin() const { return origin; }
    float Scale() const { return scale; }
    float OverviewScale() const { return overviewScale; }
    BreakdownPoint OverviewOrigin() const { return overviewOrigin; }
    bool OverviewRendered() const { return overviewRendered; }
    BreakdownScrollRange HorizontalRange() const { return horizontal; }
    BreakdownScrollRange VerticalRange() const { return vertical; }
    const BreakdownRect& OverviewRect() const { return overviewRect; }
    const BreakdownRect& LocalRect() const { return localRect; }
    const std::vector<BreakdownGraphNode*>& VisibleNodes() const { return visible; }
    BreakdownLayoutParameters& Parameters() { return parameters; }

private:
    void Layout();
    void Measure(BreakdownGraphNode* node);
    void Place(BreakdownGraphNode* start, std::int32_t x, BreakdownGraphNode* owner);
    void ComputeExtents(BreakdownGraphNode* start);
    void Separate(BreakdownGraphNode* start);
    std::int32_t Distance(BreakdownGraphNode* upper, BreakdownGraphNode* lower) const;
    void Settle(BreakdownGraphNode* parent);
    void UpdateScrollRanges();
    void PaintFrame();
    void PaintChain(BreakdownGraphNode* start);
    void PaintTexts(BreakdownGraphNode* node, const BreakdownRect& rect);
    bool IsOutside(const BreakdownRect& rect) const;
    void RecomputeOverviewRect();
    BreakdownPoint LocalCentre() const;

    BreakdownPoint origin{0, 0};
    BreakdownScrollRange horizontal{0, 0};
    BreakdownScrollRange vertical{0, 0};
    float scale = 1.0f;
    BreakdownPoint overviewOrigin{0, 0};
    float overviewScale = 1.0f;
    bool overviewRendered = false;
    bool resizing = false;
    std::int32_t resizeHeight = 0;
    std::int32_t resizeWidth = 0;
    BreakdownDrawerInterface* drawer = nullptr;
    BreakdownGraphNode* root = nullptr;
    BreakdownGraphNode* selected = nullptr;
    BreakdownGraphNode* hover = nullptr;
    std::vector<BreakdownGraphNode*> visible;
    BreakdownRect clientRect{0, 0, 0, 0};
    BreakdownRect localRect{0, 0, 0, 0};
    BreakdownRect overviewRect{0, 0, 0, 0};
    BreakdownLayoutParameters parameters;
};
