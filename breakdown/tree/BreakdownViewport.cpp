#include "breakdown/tree/BreakdownViewport.h"

#include "breakdown/tree/BreakdownObject.h"
#include "editors/RelevanceSyntaxColorizer.h"
#include "foundation/TextConversion.h"

#include <algorithm>
#include <cstdlib>

namespace {
using Node = BreakdownGraphNode;

constexpr float SmallestTextScale = 0.25f;
constexpr float LargestZoomScale = 4.0f;
// Zooming out stops here, so that the mappings never divide by a vanishing
// scale however long Zoom Out is held.
constexpr float SmallestZoomScale = 1.0f / 256;
// The overview picture is never narrower or lower than this, beyond twice
// the margin inside the overview.
constexpr std::int32_t SmallestOverviewPicture = 20;

std::int32_t Truncate(double value) {
    return static_cast<std::int32_t>(value);
}

bool IsCarrierWithAttached(const Node* node) {
    return node->kind == Node::CarrierNode && node->owner;
}

// The box width, or for an extending node with an owner the reach of its
// line to the owner's left edge.
std::uint32_t EffectiveWidth(const Node* node) {
    if (node->kind == Node::ExtendingNode && node->owner)
        return static_cast<std::uint32_t>(node->owner->x - node->x);
    return node->boxWidth;
}

std::int32_t EndOf(const Node* node) {
    return node->x + static_cast<std::int32_t>(EffectiveWidth(node));
}

std::int32_t HalfHeight(const Node* node) {
    return static_cast<std::int32_t>(node->boxHeight / 2);
}

RelevanceSyntaxColorizer& LabelColorizer() {
    static RelevanceSyntaxColorizer colorizer;
    return colorizer;
}

bool IsAscii(const char* begin, const char* end) {
    for (const char* c = begin; c < end; ++c)
        if (static_cast<unsigned char>(*c) >= 0x80)
            return false;
    return true;
}

// The runs of an ANSI label, by offsets into the label as drawn. The
// colorizer reads UTF-8: the runs it finds on the converted text are moved
// back onto the label, character by character.
void ColorizeLabel(const StringPL& label, std::vector<ColorRun>& runs) {
    const char* text = label.CStr();
    const char* end = text + label.Length();
    if (IsAscii(text, end)) {
        LabelColorizer().Colorize(ConstData(text, end), runs);
        return;
    }
    CharBuffer utf8 = AnsiToUtf8(text, end);
    LabelColorizer().Colorize(ConstData(utf8.Begin(), utf8.End()), runs);
    // ansiOffset[i]: the label's offset of the character that begins at
    // UTF-8 offset i (or of the next one).
    const std::size_t utf8Size = static_cast<std::size_t>(utf8.End() - utf8.Begin());
    std::vector<std::int32_t> ansiOffset(utf8Size + 1, static_cast<std::int32_t>(label.Length()));
    std::size_t at = 0;
    std::int32_t ansi = 0;
    while (at < utf8Size) {
        const unsigned char lead = static_cast<unsigned char>(utf8.Begin()[at]);
        std::size_t length = lead < 0x80 ? 1 : (lead & 0xE0) == 0xC0 ? 2 : (lead & 0xF0) == 0xE0 ? 3 : 4;
        length = std::min(length, utf8Size - at);
        // The character's length in the label: one byte, or more in a
        // multi-byte code page.
        std::int32_t ansiLength = 1;
        if (lead >= 0x80) {
            CharBuffer back = Utf8ToAnsi(utf8.Begin() + at, utf8.Begin() + at + length);
            ansiLength = std::max<std::int32_t>(1, static_cast<std::int32_t>(back.End() - back.Begin()));
        }
        for (std::size_t i = 0; i < length; ++i)
            ansiOffset[at + i] = std::min<std::int32_t>(ansi, static_cast<std::int32_t>(label.Length()));
        at += length;
        ansi += ansiLength;
    }
    for (ColorRun& run : runs) {
        run.begin = ansiOffset[std::min<std::size_t>(static_cast<std::size_t>(std::max(run.begin, 0)), utf8Size)];
        run.end = ansiOffset[std::min<std::size_t>(static_cast<std::size_t>(std::max(run.end, 0)), utf8Size)];
    }
}

// One side of a subtree's outline, walked from left to right: each step
// finds, starting again at the start node, the first node that reaches past
// the position reached so far.
class ContourWalk {
public:
    ContourWalk(Node* start, bool topSide) : start(start), topSide(topSide) {}

    Node* Next() {
        shift = 0;
        Node* found = Search();
        if (found)
            position = EndOf(found);
        return found;
    }
    std::int32_t Shift() const { return shift; }

private:
    Node* Search() {
        Node* chainEntry = start;
        bool atStart = true;
        for (;;) {
            Node* next = nullptr;
            bool entered = false;
            Node* n = FirstOfChain(chainEntry, atStart);
            while (n && !entered) {
                bool placed = n->placed || (topSide && atStart && n == start);
                if (!placed)
                    return nullptr;
                if (position < EndOf(n))
                    return n;
                next = EnteredChild(n);
                if (next) {
                    shift += n->childShift;
                    entered = true;
                } else if (IsCarrierWithAttached(n) && position < n->owner->x + std::int32_t(n->owner->extent)) {
                    next = n->owner;
                    entered = true;
                } else {
                    n = topSide ? n->below : n->above;
                }
            }
            if (!entered)
                return nullptr;
            chainEntry = next;
            atStart = false;
        }
    }

    Node* FirstOfChain(Node* entry, bool atStart) const {
        if (topSide)
            return atStart ? entry : entry->ChainHead();
        Node* n = entry->ChainTail();
        while (n && !n->placed)
            n = n->above;
        return n;
    }

    Node* EnteredChild(Node* n) const {
        auto reaches = [this](Node* c) { return position < c->x + static_cast<std::int32_t>(c->extent); };
        if (topSide) {
            for (Node* c : n->children)
                if (reaches(c))
                    return c;
        } else {
            for (auto c = n->children.rbegin(); c != n->children.rend(); ++c)
                if (reaches(*c))
                    return *c;
        }
        return nullptr;
    }

    Node* start;
    bool topSide;
    std::int32_t position = 0;
    std::int32_t shift = 0;
};

void Widen(Node* node, const Node* by) {
    node->top = std::min(node->top, by->top);
    node->bottom = std::max(node->bottom, by->bottom);
}
} // namespace

void BreakdownViewport::SetDrawer(BreakdownDrawerInterface* newDrawer) {
    if (drawer)
        drawer->Release();
    drawer = newDrawer;
    if (drawer) {
        drawer->CreateBackSurface(clientRect);
        drawer->CreateOverviewSurface(clientRect, overviewRect);
    }
}

void BreakdownViewport::RecomputeOverviewRect() {
    overviewRect =
        BreakdownRect{clientRect.left, clientRect.bottom - parameters[BreakdownLayoutParameters::OverviewHeight],
                      clientRect.left + parameters[BreakdownLayoutParameters::OverviewWidth], clientRect.bottom};
}

void BreakdownViewport::OnSize(const BreakdownRect& client) {
    clientRect = client;
    RecomputeOverviewRect();
    localRect = BreakdownRect{0, 0, client.right - client.left, client.bottom - client.top};
    UpdateScrollRanges();
    ScrollBy(0, 0);
    // Last, so that a surface that cannot be made leaves the rest in order.
    if (drawer) {
        drawer->CreateBackSurface(clientRect);
        drawer->CreateOverviewSurface(clientRect, overviewRect);
    }
}

bool BreakdownViewport::SetRoot(BreakdownGraphNode* node) {
    root = nullptr;
    selected = hover = nullptr;
    visible.clear();
    scale = 1.0f;
    if (drawer) {
        // Measured at the wrong scale, the boxes would not hold their texts.
        if (!drawer->SetScale(1.0f))
            return !node;
        parameters[BreakdownLayoutParameters::TextHeight] = static_cast<std::int32_t>(2 * drawer->LineHeight());
    }
    root = node;
    if (!root)
        return true;
    Layout();
    if (parameters[BreakdownLayoutParameters::OverviewShown])
        RenderOverview();
    UpdateScrollRanges();
    ScrollTo(root->x + localRect.right / 10, root->y + localRect.bottom / 2);
    return true;
}

// Layout

void BreakdownViewport::Measure(Node* node) {
    node->runs.clear();
    if (!node->label.IsEmpty())
        ColorizeLabel(node->label, node->runs);
    if (node->kind == Node::IndexJunctionNode) {
        node->boxWidth = static_cast<std::uint32_t>(parameters[BreakdownLayoutParameters::IndexJunctionWidth]);
    } else if (node->kind == Node::WhoseJunctionNode) {
        node->boxWidth = static_cast<std::uint32_t>(parameters[BreakdownLayoutParameters::WhoseJunctionWidth]);
    } else if (node->hidden) {
        node->boxWidth = 0;
    } else {
        std::uint32_t text = drawer ? drawer->MeasureText(node->label, node->runs) : 0;
        node->boxWidth = text + 2 * static_cast<std::uint32_t>(parameters[BreakdownLayoutParameters::InnerMargin]);
        if (!node->noMinimumWidth)
            node->boxWidth = std::max(
                node->boxWidth, static_cast<std::uint32_t>(parameters[BreakdownLayoutParameters::MinimumNodeWidth]));
    }
    node->boxHeight = static_cast<std::uint32_t>(parameters[BreakdownLayoutParameters::TextHeight] +
                                                 2 * parameters[BreakdownLayoutParameters::InnerMargin]);
    node->placed = false;
}

void BreakdownViewport::Place(Node* start, std::int32_t x, Node* owner) {
    std::uint32_t reach = 0;
    for (Node* n = start->ChainHead(); n; n = n->below) {
        Measure(n);
        n->x = x;
        if (n->kind != Node::CarrierNode)
            n->owner = owner;
        std::int32_t gap = n->hidden                 ? 0
                           : n->children.size() == 1 ? parameters[BreakdownLayoutParameters::SingleChildGap]
                                                     : parameters[BreakdownLayoutParameters::ChildrenGap];
        std::uint32_t widest = 0;
        for (Node* c : n->children) {
            Place(c, x + static_cast<std::int32_t>(n->boxWidth) + gap, n->owner);
            widest = std::max(widest, c->extent + static_cast<std::uint32_t>(gap));
        }
        n->extent = n->boxWidth + widest;
        reach = std::max(reach, n->extent);
        if (IsCarrierWithAttached(n)) {
            std::int32_t attachedGap = parameters[BreakdownLayoutParameters::AttachedGap];
            Node* attached = n->owner;
            Place(attached, x + static_cast<std::int32_t>(n->extent) + attachedGap, owner);
            std::uint32_t addition = attached->extent + static_cast<std::uint32_t>(attachedGap);
            reach += addition;
            n->extent += addition;
        }
        if (n->kind == Node::IndexJunctionNode || n->kind == Node::WhoseJunctionNode)
            x += static_cast<std::int32_t>(n->boxWidth / 2);
    }
    start->extent = reach;
}

void BreakdownViewport::ComputeExtents(Node* start) {
    std::uint32_t best = 0;
    for (Node* n = start->ChainHead(); n; n = n->below) {
        std::uint32_t reach = EffectiveWidth(n);
        for (Node* c : n->children) {
            ComputeExtents(c);
            reach = std::max(reach, c->extent + static_cast<std::uint32_t>(c->x - n->x));
        }
        if (IsCarrierWithAttached(n)) {
            ComputeExtents(n->owner);
            reach = std::max(reach, n->owner->extent + static_cast<std::uint32_t>(n->owner->x - n->x));
        }
        n->extent = reach;
        best = std::max(best, reach + static_cast<std::uint32_t>(n->x - start->x));
    }
    start->extent = best;
}

void BreakdownViewport::Separate(Node* start) {
    std::int32_t gap = parameters[BreakdownLayoutParameters::VerticalGap];
    for (Node* q = start->ChainHead(); q; q = q->below) {
        if (IsCarrierWithAttached(q))
            Separate(q->owner);
        for (Node* c : q->children)
            Separate(c);
        q->y = 0;
        q->childShift = 0;
        if (!q->children.empty())
            q->childShift = -(q->children.front()->y + q->children.back()->y) / 2;
        if (q->contourAbove) {
            std::int32_t d = gap - Distance(q->contourAbove, q);
            if (d > 0) {
                q->y += d;
                q->childShift += d;
                if (IsCarrierWithAttached(q)) {
                    q->owner->y += d;
                    q->owner->childShift += d;
                }
            }
        }
        q->placed = true;
    }
}

std::int32_t BreakdownViewport::Distance(Node* upper, Node* lower) const {
    std::int64_t smallest = 2147483647;
    ContourWalk lowerWalk(lower, true);
    Node* l = lowerWalk.Next();
    for (Node* start = upper; start && l; start = start->contourAbove) {
        ContourWalk upperWalk(start, false);
        Node* u = upperWalk.Next();
        while (u && l) {
            std::int32_t uEnd = EndOf(u);
            std::int32_t lEnd = EndOf(l);
            std::int64_t uBottom = std::int64_t(upperWalk.Shift()) + u->y + HalfHeight(u);
            std::int64_t lTop = std::int64_t(lowerWalk.Shift()) + l->y - HalfHeight(l);
            smallest = std::min(smallest, lTop - uBottom);
            bool advanceUpper = lEnd >= uEnd;
            bool advanceLower = uEnd >= lEnd;
            if (advanceUpper)
                u = upperWalk.Next();
            if (advanceLower)
                l = lowerWalk.Next();
        }
    }
    return static_cast<std::int32_t>(std::max<std::int64_t>(smallest, -2147483647));
}

void BreakdownViewport::Settle(Node* parent) {
    std::int32_t childTop = 2147483647;
    std::int32_t childBottom = -2147483647 - 1;
    for (Node* c : parent->children) {
        std::int32_t chainTop = 2147483647;
        std::int32_t chainBottom = -2147483647 - 1;
        for (Node* n = c->ChainHead(); n; n = n->below) {
            n->y += parent->childShift;
            n->childShift += parent->childShift;
            Settle(n);
            if (IsCarrierWithAttached(n)) {
                Node* attached = n->owner;
                attached->y += parent->childShift;
                attached->childShift += parent->childShift;
                Settle(attached);
                attached->RecordOnBus(attached->y);
                Widen(n, attached);
            }
            chainTop = std::min(chainTop, n->top);
            chainBottom = std::max(chainBottom, n->bottom);
        }
        c->top = chainTop;
        c->bottom = chainBottom;
        childTop = std::min(childTop, chainTop);
        childBottom = std::max(childBottom, chainBottom);
    }
    parent->bottom = std::max(parent->y + HalfHeight(parent), childBottom);
    parent->top = std::min(parent->y - HalfHeight(parent), childTop);
    if (parent->busEnabled) {
        parent->top = std::min(parent->top, parent->busTop);
        parent->bottom = std::max(parent->bottom, parent->busBottom);
    }
    if (parent->kind == Node::ExtendingNode && parent->owner)
        parent->owner->RecordOnBus(parent->y);
}

void BreakdownViewport::Layout() {
    Place(root, 0, nullptr);
    ComputeExtents(root);
    Separate(root);
    std::int32_t top = 2147483647;
    std::int32_t bottom = -2147483647 - 1;
    for (Node* n = root->ChainHead(); n; n = n->below) {
        Settle(n);
        if (IsCarrierWithAttached(n)) {
            Settle(n->owner);
            n->owner->RecordOnBus(n->owner->y);
            Widen(n, n->owner);
        }
        top = std::min(top, n->top);
        bottom = std::max(bottom, n->bottom);
    }
    root->top = top;
    root->bottom = bottom;
}

// Scrolling and zoom

BreakdownPoint BreakdownViewport::LocalCentre() const {
    return BreakdownPoint{(localRect.left + localRect.right) / 2, (localRect.top + localRect.bottom) / 2};
}

void BreakdownViewport::UpdateScrollRanges() {
    if (!root)
        return;
    if (parameters[BreakdownLayoutParameters::OverviewShown] && overviewRendered) {
        double k = double(scale) / overviewScale;
        double originX = double(overviewOrigin.x) + overviewRect.left - clientRect.left;
        double originY = double(overviewOrigin.y) + overviewRect.top - clientRect.top;
        horizontal.min =
            localRect.right + Truncate(k * (originX - parameters[BreakdownLayoutParameters::OverviewWidth]));
        horizontal.max = Truncate(k * originX);
        vertical.min = localRect.bottom + Truncate(k * (originY - localRect.bottom));
        vertical.max = Truncate(k * overviewOrigin.y);
    } else {
        double margin = parameters[BreakdownLayoutParameters::ScrollMargin];
        horizontal.min = localRect.right - Truncate((double(root->extent) + margin) * scale);
        horizontal.max = localRect.left + Truncate(margin * scale);
        vertical.min = localRect.bottom - Truncate((double(root->bottom) + margin) * scale);
        vertical.max = localRect.top - Truncate((double(root->top) - margin) * scale);
    }
}

void BreakdownViewport::ScrollTo(std::int32_t x, std::int32_t y) {
    if (!root)
        return;
    BreakdownPoint centre = LocalCentre();
    if (horizontal.max < horizontal.min)
        origin.x = centre.x - Truncate(double(root->extent) * scale / 2);
    else
        origin.x = std::min(std::max(x, horizontal.min), horizontal.max);
    if (vertical.max < vertical.min)
        origin.y = centre.y - Truncate((double(root->bottom) + root->top) * scale / 2);
    else
        origin.y = std::min(std::max(y, vertical.min), vertical.max);
}

void BreakdownViewport::ScrollBy(std::int32_t dx, std::int32_t dy) {
    ScrollTo(origin.x + dx, origin.y + dy);
}

bool BreakdownViewport::CanZoomIn() const {
    return root && scale < LargestZoomScale;
}

bool BreakdownViewport::ZoomInAt(std::int32_t x, std::int32_t y) {
    if (!CanZoomIn())
        return true;
    float step = parameters.zoomStep;
    if (drawer && !drawer->SetScale(scale * step))
        return false;
    scale *= step;
    UpdateScrollRanges();
    ScrollBy(Truncate((1.0 - step) * (x - origin.x)), Truncate((1.0 - step) * (y - origin.y)));
    return true;
}

bool BreakdownViewport::ZoomInAtCentre() {
    BreakdownPoint centre = LocalCentre();
    return ZoomInAt(centre.x, centre.y);
}

bool BreakdownViewport::CanZoomOut() const {
    return root && scale > SmallestZoomScale;
}

bool BreakdownViewport::ZoomOut() {
    if (!CanZoomOut())
        return true;
    float previous = scale;
    float next = std::max(static_cast<float>(scale / static_cast<double>(parameters.zoomStep)), SmallestZoomScale);
    if (drawer && !drawer->SetScale(next))
        return false;
    scale = next;
    UpdateScrollRanges();
    double kept = 1.0 - static_cast<double>(scale) / previous;
    BreakdownPoint centre = LocalCentre();
    ScrollBy(Truncate(kept * (centre.x - origin.x)), Truncate(kept * (centre.y - origin.y)));
    return true;
}

// Painting

BreakdownRect BreakdownViewport::NodeRect(const Node* node) const {
    std::int32_t half = HalfHeight(node);
    return BreakdownRect{Truncate(double(node->x) * scale) + origin.x,
                         Truncate(double(node->y - half) * scale) + origin.y,
                         Truncate((double(node->x) + node->boxWidth) * scale) + origin.x,
                         Truncate(double(node->y + half) * scale) + origin.y};
}

BreakdownRect BreakdownViewport::SubtreeRect(const Node* node) const {
    return BreakdownRect{Truncate(double(node->x) * scale) + origin.x, Truncate(double(node->top) * scale) + origin.y,
                         Truncate((double(node->x) + node->extent) * scale) + origin.x,
                         Truncate(double(node->bottom) * scale) + origin.y};
}

bool BreakdownViewport::IsOutside(const BreakdownRect& rect) const {
    return rect.right < localRect.left || rect.left > localRect.right || rect.bottom < localRect.top ||
           rect.top > localRect.bottom;
}

void BreakdownViewport::PaintTexts(Node* node, const BreakdownRect& rect) {
    std::int32_t margin = Truncate(double(parameters[BreakdownLayoutParameters::InnerMargin]) * scale);
    BreakdownRect inner{rect.left + margin, rect.top + margin, rect.right - margin, rect.bottom - margin};
    std::int32_t middle = (inner.top + inner.bottom) / 2;
    drawer->DrawText(node->label, BreakdownRect{inner.left, inner.top - 1, inner.right, middle - 1}, node->runs);
    if (node->object && node->object->IsEvaluable())
        drawer->DrawResultSummary(*node->object->Results(),
                                  BreakdownRect{inner.left, middle, inner.right, inner.bottom});
}

void BreakdownViewport::PaintChain(Node* start) {
    for (Node* n = start->ChainHead(); n; n = n->below) {
        if (IsCarrierWithAttached(n) && !IsOutside(SubtreeRect(n->owner)))
            PaintChain(n->owner);
        BreakdownRect rect = NodeRect(n);
        for (Node* c : n->children) {
            if (!n->hidden)
                drawer->DrawSmoothEdge(rect, NodeRect(c));
            if (!IsOutside(SubtreeRect(c)))
                PaintChain(c);
        }
        if (!n->hidden) {
            if (!IsOutside(rect)) {
                if (n == selected)
                    drawer->DrawSelectedBox(rect);
                else if (n == hover)
                    drawer->DrawHoverBox(rect);
                else if (n->kind == Node::IndexJunctionNode)
                    drawer->DrawIndexJunction(rect);
                else if (n->kind == Node::WhoseJunctionNode)
                    drawer->DrawWhoseJunction(rect);
                else
                    drawer->DrawMidLine(rect);
                PaintTexts(n, rect);
                if (scale >= SmallestTextScale)
                    visible.push_back(n);
            }
            if (n->kind == Node::ExtendingNode && n->owner)
                drawer->DrawLineExtension(rect, Truncate(double(n->owner->x) * scale) - Truncate(double(n->x) * scale));
        }
        if (n->busEnabled && n->busUsed)
            drawer->DrawVerticalLine(rect, Truncate(double(n->busTop) * scale) + origin.y,
                                     Truncate(double(n->busBottom) * scale) + origin.y);
        if (n->below) {
            if (n->kind == Node::IndexJunctionNode || n->kind == Node::WhoseJunctionNode)
                drawer->DrawCentreLink(rect, NodeRect(n->below));
            else
                drawer->DrawLeftLink(rect, NodeRect(n->below));
        }
    }
}

void BreakdownViewport::Paint() {
    if (!drawer)
        return;
    // Surfaces lost since the last frame are restored first; those lost
    // while drawing it, after it, and the frame is drawn again.
    const bool shown = parameters[BreakdownLayoutParameters::OverviewShown] != 0;
    if (drawer->RestoreLost() && root && shown)
        RenderOverview();
    PaintFrame();
    if (drawer->RestoreLost()) {
        if (root && shown)
            RenderOverview();
        PaintFrame();
    }
}

void BreakdownViewport::PaintFrame() {
    if (!drawer->BeginFrame())
        return;
    if (root) {
        visible.clear();
        PaintChain(root);
        bool shown = parameters[BreakdownLayoutParameters::OverviewShown] != 0;
        if (shown && overviewRendered) {
            drawer->BlitOverview();
            BreakdownPoint topLeft = WindowToOverview(BreakdownPoint{localRect.left, localRect.top});
            BreakdownPoint bottomRight = WindowToOverview(BreakdownPoint{localRect.right, localRect.bottom});
            BreakdownRect frame{std::max(topLeft.x, 0), std::max(topLeft.y, overviewRect.top - clientRect.top),
                                std::min(bottomRight.x, parameters[BreakdownLayoutParameters::OverviewWidth]),
                                std::min(bottomRight.y, overviewRect.bottom - clientRect.top)};
            drawer->DrawViewportFrame(frame);
        }
        if (shown && resizing)
            drawer->DrawOverviewBorder(
                BreakdownRect{0, localRect.bottom - resizeHeight, resizeWidth, localRect.bottom});
    }
    drawer->Present();
}

void BreakdownViewport::RenderOverview() {
    if (!drawer)
        return;
    if (!drawer->BeginOverview()) {
        overviewRendered = false;
        return;
    }
    if (root) {
        float savedScale = scale;
        BreakdownPoint savedOrigin = origin;
        Node* savedSelected = selected;
        Node* savedHover = hover;
        selected = hover = nullptr;
        std::int32_t margin = parameters[BreakdownLayoutParameters::OverviewMargin];
        std::int32_t width = parameters[BreakdownLayoutParameters::OverviewWidth];
        std::int32_t height = parameters[BreakdownLayoutParameters::OverviewHeight];
        double graphWidth = std::max<double>(root->extent, 1);
        double graphHeight = std::max<double>(double(root->bottom) - root->top, 1);
        overviewScale =
            static_cast<float>(std::min((width - 2.0 * margin) / graphWidth, (height - 2.0 * margin) / graphHeight));
        if (!drawer->SetScale(overviewScale)) {
            selected = savedSelected;
            hover = savedHover;
            drawer->EndOverview();
            overviewRendered = false;
            return;
        }
        std::uint32_t pictureWidth = static_cast<std::uint32_t>(Truncate(double(root->extent) * overviewScale));
        std::uint32_t pictureHeight =
            static_cast<std::uint32_t>(Truncate((double(root->bottom) - root->top) * overviewScale));
        origin.x = static_cast<std::int32_t>((static_cast<std::uint32_t>(width) - pictureWidth) / 2);
        origin.y = static_cast<std::int32_t>((static_cast<std::uint32_t>(height) - pictureHeight) / 2) -
                   Truncate(double(root->top) * overviewScale);
        overviewOrigin = origin;
        scale = overviewScale;
        PaintChain(root);
        scale = savedScale;
        origin = savedOrigin;
        selected = savedSelected;
        hover = savedHover;
        drawer->SetScale(scale);
    }
    drawer->EndOverview();
    overviewRendered = true;
}

// Hit-testing and mapping

int BreakdownViewport::HitTest(BreakdownPoint point) const {
    std::int32_t x = point.x + clientRect.left;
    std::int32_t y = point.y + clientRect.top;
    if (root) {
        bool nearRight = std::abs(x - overviewRect.right) < 3;
        bool nearTop = std::abs(y - overviewRect.top) < 3;
        if (nearRight && nearTop)
            return OverviewTopRightCorner;
        if (nearTop && x < overviewRect.right)
            return OverviewTopEdge;
        if (nearRight && y > overviewRect.top)
            return OverviewRightEdge;
        if (parameters[BreakdownLayoutParameters::OverviewShown] && overviewRect.Contains(x, y))
            return InsideOverview;
    }
    return clientRect.Contains(x, y) ? GraphArea : Outside;
}

BreakdownGraphNode* BreakdownViewport::NodeAt(BreakdownPoint point) const {
    for (Node* n : visible)
        if (NodeRect(n).Contains(point.x, point.y))
            return n;
    return nullptr;
}

BreakdownPoint BreakdownViewport::WindowToOverview(BreakdownPoint point) const {
    double k = double(overviewScale) / scale;
    return BreakdownPoint{
        Truncate(point.x * k) + Truncate(overviewOrigin.x - k * origin.x) + overviewRect.left - clientRect.left,
        Truncate(point.y * k) + Truncate(overviewOrigin.y - k * origin.y) + overviewRect.top - clientRect.top};
}

BreakdownPoint BreakdownViewport::OverviewToWindow(BreakdownPoint point) const {
    double k = double(scale) / overviewScale;
    return BreakdownPoint{Truncate(point.x * k) +
                              Truncate(origin.x + k * (double(clientRect.left) - overviewOrigin.x - overviewRect.left)),
                          Truncate(point.y * k) +
                              Truncate(origin.y + k * (double(clientRect.top) - overviewOrigin.y - overviewRect.top))};
}

void BreakdownViewport::CentreOnOverviewPoint(BreakdownPoint point) {
    if (!parameters[BreakdownLayoutParameters::OverviewShown] || !overviewRendered)
        return;
    BreakdownPoint mapped = OverviewToWindow(point);
    BreakdownPoint centre = LocalCentre();
    ScrollBy(centre.x - mapped.x, centre.y - mapped.y);
}

void BreakdownViewport::BeginOverviewResize() {
    resizing = true;
    resizeWidth = parameters[BreakdownLayoutParameters::OverviewWidth];
    resizeHeight = parameters[BreakdownLayoutParameters::OverviewHeight];
}

std::int32_t BreakdownViewport::SmallestOverviewSide() const {
    return 2 * std::max(parameters[BreakdownLayoutParameters::OverviewMargin], 0) + SmallestOverviewPicture;
}

void BreakdownViewport::SetOverviewResizeSize(std::int32_t width, std::int32_t height) {
    resizeWidth = std::max(width, SmallestOverviewSide());
    resizeHeight = std::max(height, SmallestOverviewSide());
}

void BreakdownViewport::EndOverviewResize() {
    resizing = false;
    parameters[BreakdownLayoutParameters::OverviewWidth] = resizeWidth;
    parameters[BreakdownLayoutParameters::OverviewHeight] = resizeHeight;
    RecomputeOverviewRect();
    if (drawer) {
        try {
            drawer->CreateOverviewSurface(clientRect, overviewRect);
        } catch (...) {
            // Without an overview surface there is no overview picture; the
            // scroll ranges follow the graph alone.
            overviewRendered = false;
            UpdateScrollRanges();
            ScrollBy(0, 0);
            throw;
        }
    }
    if (parameters[BreakdownLayoutParameters::OverviewShown])
        RenderOverview();
    UpdateScrollRanges();
    ScrollBy(0, 0);
}

void BreakdownViewport::CollectUnevaluated(std::vector<BreakdownObject*>& objects) const {
    for (Node* n : visible)
        if (n->object && !n->object->Results()->IsEvaluated())
            objects.push_back(n->object);
}
