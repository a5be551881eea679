// The graph layout and viewport, with a drawer that records its calls and
// measures 7 pixels a byte with lines 15 high (boxes 50 high).
#include "BreakdownGraphTesting.h"
#include "BreakdownTreeTesting.h"
#include "RecordingDrawer.h"

#include "breakdown/tree/BreakdownViewport.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {
using Parameters = BreakdownLayoutParameters;

// One node a line, depth first as the graph dump: {label, x, y, box width,
// extent, top, bottom}.
std::string Positions(BreakdownGraphNode* start) {
    std::string out;
    for (BreakdownGraphNode* n = start->ChainHead(); n; n = n->below) {
        out += "{\"" + std::string(n->label.CStr()) + "\", " + std::to_string(n->x) + ", " + std::to_string(n->y) +
               ", " + std::to_string(n->boxWidth) + ", " + std::to_string(n->extent) + ", " + std::to_string(n->top) +
               ", " + std::to_string(n->bottom) + "}\n";
        for (BreakdownGraphNode* c : n->children)
            out += Positions(c);
        if (n->kind == BreakdownGraphNode::CarrierNode && n->owner)
            out += Positions(n->owner);
    }
    return out;
}

// A viewport over an 800 × 600 client area at (100, 50) of the screen.
class ViewportTest : public BreakdownTreeTest {
protected:
    void Show(const std::string& text, bool overview = false) {
        graph.reset(new BuiltGraph(text));
        viewport.Parameters()[Parameters::OverviewShown] = overview ? 1 : 0;
        viewport.SetDrawer(&drawer);
        viewport.OnSize(BreakdownRect{100, 50, 900, 650});
        viewport.SetRoot(graph->Root());
        drawer.Clear();
    }
    // The sum of n terms: one node with n children stacked 60 apart.
    static std::string Sum(int n) {
        std::string text = "1";
        for (int i = 2; i <= n; ++i)
            text += " + " + std::to_string(i);
        return text;
    }

    std::unique_ptr<BuiltGraph> graph;
    RecordingDrawer drawer;
    BreakdownViewport viewport;
};

struct LayoutCase {
    const char* text;
    const char* positions;
};

void PrintTo(const LayoutCase& c, std::ostream* os) {
    *os << c.text;
}

const LayoutCase layoutCases[] = {
    {"1 + 2", "{\"+\", 0, 0, 150, 475, -55, 55}\n"
              "{\"1\", 325, -30, 150, 150, -55, -5}\n"
              "{\"2\", 325, 30, 150, 150, 5, 55}\n"},
    {"x = y", "{\"x\", 0, 0, 150, 150, -25, 25}\n"
              "{\"=\", 0, 60, 150, 150, -25, 145}\n"
              "{\"y\", 0, 120, 150, 150, 95, 145}\n"},
    {"name of file (\"a\")", "{\"\", 0, 0, 0, 628, -25, 85}\n"
                             "{\"name\", 0, 0, 150, 190, -25, 25}\n"
                             "{\" of\", 190, 0, 41, 438, -25, 85}\n"
                             "{\"file\", 251, 0, 150, 377, -25, 85}\n"
                             "{\"(\", 421, 0, 27, 207, -25, 85}\n"
                             "{\"\", 468, 0, 20, 160, -25, 85}\n"
                             "{\")\", 508, 0, 27, 27, -25, 25}\n"
                             "{\"\"a\"\", 478, 60, 150, 150, 35, 85}\n"},
    {"files whose (exists it) of folder \"c:\"", "{\"\", 0, 0, 20, 500, -25, 85}\n"
                                                 "{\"\", 40, 0, 0, 401, -25, 25}\n"
                                                 "{\"files\", 40, 0, 150, 190, -25, 25}\n"
                                                 "{\" of\", 230, 0, 41, 211, -25, 25}\n"
                                                 "{\"folder \"c:\"\", 291, 0, 150, 150, -25, 25}\n"
                                                 "{\"whose\", 10, 60, 150, 490, 35, 85}\n"
                                                 "{\"exists\", 180, 60, 150, 320, 35, 85}\n"
                                                 "{\"it\", 350, 60, 150, 150, 35, 85}\n"},
    {"(1 + 2) * (3 + 4)", "{\"*\", 0, 0, 150, 800, -115, 115}\n"
                          "{\"+\", 325, -60, 150, 475, -115, -5}\n"
                          "{\"1\", 650, -90, 150, 150, -115, -65}\n"
                          "{\"2\", 650, -30, 150, 150, -55, -5}\n"
                          "{\"+\", 325, 60, 150, 475, 5, 115}\n"
                          "{\"3\", 650, 30, 150, 150, 5, 55}\n"
                          "{\"4\", 650, 90, 150, 150, 65, 115}\n"},
    // A label wider than the minimum widens its box.
    {"\"abcdefghijklmnopqrstuvwxyz\"", "{\"\"abcdefghijklmnopqrstuvwxyz\"\", 0, 0, 216, 216, -25, 25}\n"},
};

class Layouts : public ViewportTest, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(Layouts, PlaceEveryNode) {
    Show(GetParam().text);
    EXPECT_EQ(GetParam().positions, Positions(graph->Root()));
}

INSTANTIATE_TEST_SUITE_P(Viewport, Layouts, ::testing::ValuesIn(layoutCases));

TEST_F(ViewportTest, SiblingSubtreesKeepTheMinimumGapWhereTheyOverlap) {
    // The inner subtrees face each other: 2 above 3, 10 apart.
    Show("(1 + 2) * (3 + 4)");
    BreakdownGraphNode* two = graph->Find("2");
    BreakdownGraphNode* three = graph->Find("3");
    EXPECT_EQ(10, (three->y - 25) - (two->y + 25));
}

TEST_F(ViewportTest, PaintsNodesEdgesLinksBusAndLineExtensions) {
    Show("name of file (\"a\")");
    viewport.Paint();
    EXPECT_EQ("BeginFrame\n"
              "SmoothEdge (270,245,311,295) (331,245,481,295)\n"
              "SmoothEdge (331,245,481,295) (501,245,528,295)\n"
              "SmoothEdge (501,245,528,295) (548,245,568,295)\n"
              "SmoothEdge (548,245,568,295) (588,245,615,295)\n"
              "MidLine (588,245,615,295)\n"
              "Text (598,254,605,269) \")\" runs 1\n"
              "IndexJunction (548,245,568,295)\n"
              "Text (558,254,558,269) \"\" runs 0\n"
              "CentreLink (548,245,568,295) (558,305,708,355)\n"
              "MidLine (558,305,708,355)\n"
              "Text (568,314,698,329) \"\"a\"\" runs 1\n"
              "Summary (568,330,698,345)\n"
              "MidLine (501,245,528,295)\n"
              "Text (511,254,518,269) \"(\" runs 1\n"
              "MidLine (331,245,481,295)\n"
              "Text (341,254,471,269) \"file\" runs 1\n"
              "Summary (341,270,471,285)\n"
              "MidLine (270,245,311,295)\n"
              "Text (280,254,301,269) \" of\" runs 2\n"
              "VerticalLine (270,245,311,295) 270 270\n"
              "MidLine (80,245,230,295)\n"
              "Text (90,254,220,269) \"name\" runs 1\n"
              "Summary (90,270,220,285)\n"
              "LineExtension (80,245,230,295) 190\n"
              "Present\n",
              drawer.Calls());
}

TEST_F(ViewportTest, PaintsWhoseJunctionsAndVerticalChains) {
    Show("files whose (exists it) of folder \"c:\"");
    viewport.Paint();
    EXPECT_EQ("WhoseJunction (150,245,170,295)\n", drawer.Calls("WhoseJunction"));
    EXPECT_EQ("CentreLink (150,245,170,295) (160,305,310,355)\n", drawer.Calls("CentreLink"));
    // The hidden carrier draws no edge to its phrase; the junction does draw one to it.
    EXPECT_EQ("SmoothEdge (150,245,170,295) (190,245,190,295)\n"
              "SmoothEdge (380,245,421,295) (441,245,591,295)\n"
              "SmoothEdge (160,305,310,355) (330,305,480,355)\n"
              "SmoothEdge (330,305,480,355) (500,305,650,355)\n",
              drawer.Calls("SmoothEdge"));
    Show("x = y");
    viewport.Paint();
    EXPECT_EQ("LeftLink (325,215,475,265) (325,275,475,325)\n"
              "LeftLink (325,275,475,325) (325,335,475,385)\n",
              drawer.Calls("LeftLink"));
}

TEST_F(ViewportTest, SelectedAndHoverNodesGetTheirFrames) {
    Show("x = y");
    viewport.SetSelectedNode(graph->Find("x"));
    viewport.SetHoverNode(graph->Find("y"));
    viewport.Paint();
    EXPECT_EQ("SelectedBox (325,215,475,265)\n", drawer.Calls("SelectedBox"));
    EXPECT_EQ("HoverBox (325,335,475,385)\n", drawer.Calls("HoverBox"));
    EXPECT_EQ("MidLine (325,275,475,325)\n", drawer.Calls("MidLine"));
    viewport.SetRoot(graph->Root());
    EXPECT_EQ(nullptr, viewport.SelectedNode());
    EXPECT_EQ(nullptr, viewport.HoverNode());
}

TEST_F(ViewportTest, NodesOutsideTheViewAreNotDrawnButTheirEdgesAre) {
    Show("1 + 2");
    viewport.ScrollTo(0, 0); // clamped: the graph is centred
    viewport.OnSize(BreakdownRect{100, 50, 400, 650});
    drawer.Clear();
    viewport.Paint();
    // The children lie right of a 300-pixel view: only the "+" box is drawn.
    EXPECT_EQ("SmoothEdge (100,275,250,325) (425,245,575,295)\n"
              "SmoothEdge (100,275,250,325) (425,305,575,355)\n",
              drawer.Calls("SmoothEdge"));
    EXPECT_EQ("MidLine (100,275,250,325)\n", drawer.Calls("MidLine"));
    EXPECT_EQ(1u, viewport.VisibleNodes().size());
    EXPECT_EQ("+", std::string(viewport.VisibleNodes()[0]->label.CStr()));
}

TEST_F(ViewportTest, WithoutARootOrABackSurfaceNothingIsDrawn) {
    viewport.SetDrawer(&drawer);
    drawer.Clear();
    viewport.Paint();
    EXPECT_EQ("BeginFrame\nPresent\n", drawer.Calls());
    Show("1 + 2");
    drawer.hasBackSurface = false;
    viewport.Paint();
    EXPECT_EQ("BeginFrame\n", drawer.Calls());
}

TEST_F(ViewportTest, ANewDrawerReleasesThePreviousOne) {
    Show("1");
    RecordingDrawer next;
    viewport.SetDrawer(&next);
    EXPECT_EQ("Release\n", drawer.Calls());
    EXPECT_EQ("CreateBackSurface (100,50,900,650)\n"
              "CreateOverviewSurface (100,50,900,650) (100,450,300,650)\n",
              next.Calls());
}

TEST_F(ViewportTest, ASmallGraphIsCentred) {
    Show("1 + 2");
    // 475 × 110 graph units in an 800 × 600 view.
    EXPECT_EQ((BreakdownPoint{400 - 237, 300}), viewport.Origin());
    viewport.ScrollBy(-50, 70);
    EXPECT_EQ((BreakdownPoint{400 - 237, 300}), viewport.Origin());
}

TEST_F(ViewportTest, ALargeGraphScrollsAHundredUnitsBeyondEachEdge) {
    Show(Sum(30));
    BreakdownGraphNode* root = graph->Root();
    viewport.ScrollTo(0, 100000);
    EXPECT_EQ(100, root->top + viewport.Origin().y);
    viewport.ScrollTo(0, -100000);
    EXPECT_EQ(600 - 100, root->bottom + viewport.Origin().y);
    EXPECT_EQ((BreakdownScrollRange{600 - (root->bottom + 100), 100 - root->top}), viewport.VerticalRange());
}

TEST_F(ViewportTest, ZoomingInStopsOnceTheScaleReachesFour) {
    Show("1 + 2");
    std::vector<float> scales;
    while (viewport.CanZoomIn()) {
        viewport.ZoomInAtCentre();
        scales.push_back(viewport.Scale());
    }
    EXPECT_EQ((std::vector<float>{1.5f, 2.25f, 3.375f, 5.0625f}), scales);
    viewport.ZoomInAtCentre();
    EXPECT_EQ(5.0625f, viewport.Scale());
    EXPECT_EQ(5.0625f, drawer.scale);
    for (int i = 0; i < 12; ++i)
        viewport.ZoomOut();
    EXPECT_LT(viewport.Scale(), 0.05f); // 5.0625 / 1.5^12
    EXPECT_TRUE(viewport.CanZoomIn());
}

TEST_F(ViewportTest, ZoomingOutStopsAtTheSmallestScale) {
    Show(Sum(30), true);
    EXPECT_TRUE(viewport.CanZoomOut());
    int steps = 0;
    while (viewport.CanZoomOut() && steps < 1000) {
        viewport.ZoomOut();
        ++steps;
    }
    // 1.5^13 < 256 < 1.5^14: the fourteenth step is cut to the limit.
    EXPECT_EQ(14, steps);
    EXPECT_EQ(1.0f / 256, viewport.Scale());
    EXPECT_EQ(1.0f / 256, drawer.scale);
    drawer.Clear();
    BreakdownPoint origin = viewport.Origin();
    viewport.ZoomOut();
    EXPECT_EQ(1.0f / 256, viewport.Scale());
    EXPECT_EQ(origin, viewport.Origin());
    EXPECT_EQ("", drawer.Calls("SetScale"));
    // The mappings still work at the limit.
    BreakdownPoint p{400, 300};
    BreakdownPoint back = viewport.OverviewToWindow(viewport.WindowToOverview(p));
    EXPECT_NEAR(p.x, back.x, 256.0 * viewport.OverviewScale() + 2);
    viewport.ZoomInAtCentre();
    EXPECT_TRUE(viewport.CanZoomOut());
}

TEST_F(ViewportTest, WithoutARootThereIsNothingToZoom) {
    BreakdownViewport empty;
    EXPECT_FALSE(empty.CanZoomOut());
    EXPECT_FALSE(empty.CanZoomIn());
    empty.ZoomOut();
    EXPECT_EQ(1.0f, empty.Scale());
}

TEST_F(ViewportTest, ZoomingInKeepsTheGraphPointUnderTheCursor) {
    Show(Sum(30));
    viewport.ScrollTo(0, -600);
    BreakdownPoint before = viewport.Origin();
    std::int32_t cursorY = 200;
    float graphY = (cursorY - before.y) / viewport.Scale();
    viewport.ZoomInAt(300, cursorY);
    EXPECT_NEAR(cursorY, graphY * viewport.Scale() + viewport.Origin().y, 1.0);
}

TEST_F(ViewportTest, BelowAQuarterNoTextIsDrawnAndNoNodeIsVisible) {
    Show("1 + 2");
    for (int i = 0; i < 4; ++i)
        viewport.ZoomOut(); // 1 / 1.5^4 < 0.25
    drawer.Clear();
    viewport.Paint();
    // Texts are still handed to the drawer, which draws none at this scale.
    EXPECT_NE("", drawer.Calls("MidLine"));
    EXPECT_TRUE(viewport.VisibleNodes().empty());
    BreakdownRect plus = viewport.NodeRect(graph->Root());
    EXPECT_EQ(nullptr, viewport.NodeAt(BreakdownPoint{plus.left + 1, plus.top + 1}));
    std::vector<BreakdownObject*> unevaluated;
    viewport.CollectUnevaluated(unevaluated);
    EXPECT_TRUE(unevaluated.empty());
}

TEST_F(ViewportTest, NodeAtAndUnevaluatedFollowTheLastPaint) {
    Show("1 + 2");
    EXPECT_EQ(nullptr, viewport.NodeAt(BreakdownPoint{488 + 1, 245 + 1}));
    viewport.Paint();
    BreakdownGraphNode* one = graph->Find("1");
    EXPECT_EQ(one, viewport.NodeAt(BreakdownPoint{488, 245}));
    EXPECT_EQ(nullptr, viewport.NodeAt(BreakdownPoint{638, 245})); // right edge excluded
    std::vector<BreakdownObject*> unevaluated;
    viewport.CollectUnevaluated(unevaluated);
    EXPECT_EQ((std::vector<BreakdownObject*>{one->object, graph->Find("2")->object, graph->Root()->object}),
              unevaluated);
}

struct HitCase {
    BreakdownPoint point;
    int area;
};

TEST_F(ViewportTest, HitTestFindsTheOverviewEdgesCornerAndInside) {
    // The overview is (0, 400, 200, 600) in client coordinates.
    Show("1 + 2", true);
    const HitCase cases[] = {
        {{200, 400}, 5}, {{198, 402}, 5}, {{202, 398}, 5}, {{100, 400}, 3}, {{0, 398}, 3},
        {{202, 500}, 4}, {{199, 599}, 4}, {{50, 500}, 2},  {{0, 599}, 2},   {{500, 100}, 1},
        {{799, 599}, 1}, {{800, 100}, 0}, {{-1, 10}, 0},   {{10, 600}, 0},
    };
    for (const HitCase& c : cases)
        EXPECT_EQ(c.area, viewport.HitTest(c.point)) << c.point.x << "," << c.point.y;
    // The edges answer even with the overview hidden; the inside does not.
    viewport.Parameters()[Parameters::OverviewShown] = 0;
    EXPECT_EQ(5, viewport.HitTest(BreakdownPoint{200, 400}));
    EXPECT_EQ(1, viewport.HitTest(BreakdownPoint{50, 500}));
    BreakdownViewport empty;
    empty.OnSize(BreakdownRect{100, 50, 900, 650});
    EXPECT_EQ(1, empty.HitTest(BreakdownPoint{200, 400}));
}

TEST_F(ViewportTest, TheOverviewShowsTheWholeGraphAndFramesTheVisibleArea) {
    Show("1 + 2", true);
    EXPECT_TRUE(viewport.OverviewRendered());
    // min(194 / 475, 194 / 110)
    EXPECT_FLOAT_EQ(194.0f / 475, viewport.OverviewScale());
    EXPECT_EQ((BreakdownPoint{(200 - 193) / 2, (200 - 44) / 2 + 22}), viewport.OverviewOrigin());
    EXPECT_EQ(1.0f, viewport.Scale());
    EXPECT_EQ(1.0f, drawer.scale);

    viewport.Paint();
    EXPECT_EQ("BlitOverview\n", drawer.Calls("Blit"));
    // The whole view maps to more than the overview: the frame is clamped to it.
    EXPECT_EQ("ViewportFrame (0,400,200,600)\n", drawer.Calls("ViewportFrame"));
}

TEST_F(ViewportTest, OverviewAndWindowPointsMapBothWays) {
    Show(Sum(30), true);
    viewport.ZoomInAtCentre();
    // One overview pixel is this many window pixels; each way truncates once.
    double pixel = viewport.Scale() / viewport.OverviewScale();
    for (BreakdownPoint p : {BreakdownPoint{0, 0}, BreakdownPoint{400, 300}, BreakdownPoint{799, 599}}) {
        BreakdownPoint back = viewport.OverviewToWindow(viewport.WindowToOverview(p));
        EXPECT_NEAR(p.x, back.x, 2 * pixel);
        EXPECT_NEAR(p.y, back.y, 2 * pixel);
    }
    // The overview point of the root's centre comes to the middle of the view.
    BreakdownGraphNode* root = graph->Root();
    BreakdownRect box = viewport.NodeRect(root);
    BreakdownPoint inOverview = viewport.WindowToOverview(BreakdownPoint{box.left, (box.top + box.bottom) / 2});
    viewport.CentreOnOverviewPoint(inOverview);
    box = viewport.NodeRect(root);
    EXPECT_NEAR(300, (box.top + box.bottom) / 2, 2 * pixel);
}

TEST_F(ViewportTest, AFailedOverviewIsNeitherBlittedNorFramed) {
    drawer.hasOverviewSurface = false;
    Show("1 + 2", true);
    EXPECT_FALSE(viewport.OverviewRendered());
    viewport.Paint();
    EXPECT_EQ("", drawer.Calls("BlitOverview"));
    EXPECT_EQ("", drawer.Calls("ViewportFrame"));
}

TEST_F(ViewportTest, AnOverviewResizeShowsThePendingSizeAndRendersAtTheEnd) {
    Show("1 + 2", true);
    viewport.BeginOverviewResize();
    viewport.SetOverviewResizeSize(300, 150);
    viewport.Paint();
    EXPECT_EQ("OverviewBorder (0,450,300,600)\n", drawer.Calls("OverviewBorder"));
    drawer.Clear();
    viewport.EndOverviewResize();
    EXPECT_EQ((BreakdownRect{100, 500, 400, 650}), viewport.OverviewRect());
    EXPECT_EQ("CreateOverviewSurface (100,50,900,650) (100,500,400,650)\n", drawer.Calls("CreateOverviewSurface"));
    EXPECT_EQ("BeginOverview\n", drawer.Calls("BeginOverview"));
    drawer.Clear();
    viewport.Paint();
    EXPECT_EQ("", drawer.Calls("OverviewBorder"));
}

// Resized to nothing or past its own corner, the overview keeps the
// smallest size, and its picture a positive scale.
TEST_F(ViewportTest, AnOverviewResizedBelowItsMarginsKeepsTheSmallestSize) {
    Show(Sum(30), true);
    const std::int32_t smallest = 2 * 3 + 20;
    EXPECT_EQ(smallest, viewport.SmallestOverviewSide());
    const BreakdownPoint sizes[] = {{0, 0}, {-50, 100}, {100, -50}, {6, 6}, {smallest - 1, smallest}};
    for (BreakdownPoint size : sizes) {
        viewport.BeginOverviewResize();
        viewport.SetOverviewResizeSize(size.x, size.y);
        viewport.EndOverviewResize();
        const BreakdownRect& rect = viewport.OverviewRect();
        EXPECT_EQ(std::max(size.x, smallest), rect.right - rect.left) << size.x << "x" << size.y;
        EXPECT_EQ(std::max(size.y, smallest), rect.bottom - rect.top) << size.x << "x" << size.y;
        EXPECT_GT(viewport.OverviewScale(), 0.0f) << size.x << "x" << size.y;
        EXPECT_TRUE(viewport.OverviewRendered());
    }
}

TEST_F(ViewportTest, ADeeplyNestedExpressionIsLaidOutAndPainted) {
    // A left-nested difference: every "-" node has the inner one as its first
    // child, 1899 levels deep, near the deepest tree the automaton accepts.
    const int terms = 1900;
    std::string text = "1";
    for (int i = 1; i < terms; ++i)
        text += " - 1";
    Show(text);
    BreakdownGraphNode* node = graph->Root();
    int depth = 0;
    while (!node->children.empty()) {
        node = node->children.front();
        ++depth;
    }
    ASSERT_EQ(terms - 1, depth);
    EXPECT_EQ((terms - 1) * 325, node->x);
    EXPECT_EQ(std::uint32_t((terms - 1) * 325 + 150), graph->Root()->extent);
    viewport.Paint();
    EXPECT_EQ(graph->Root(), viewport.VisibleNodes().back());
    EXPECT_EQ("Present\n", drawer.Calls("Present"));
}
// Fonts that cannot be prepared: no graph is laid out at a wrong scale, and
// a zoom that fails leaves the scale where it was.
TEST_F(ViewportTest, FontsThatFailLeaveNoGraphOrTheScaleAsItWas) {
    Show("1 + 2");
    drawer.scaleFails = true;
    drawer.scaleThatWorks = 1.0f;
    EXPECT_FALSE(viewport.ZoomInAtCentre());
    EXPECT_EQ(1.0f, viewport.Scale());
    EXPECT_FALSE(viewport.ZoomOut());
    EXPECT_EQ(1.0f, viewport.Scale());
    EXPECT_EQ(1.0f, drawer.scale);
    drawer.scaleThatWorks = -1.0f;
    BuiltGraph other("3 * 4");
    EXPECT_FALSE(viewport.SetRoot(other.Root()));
    EXPECT_EQ(nullptr, viewport.Root());
    EXPECT_TRUE(viewport.SetRoot(nullptr));
    drawer.scaleFails = false;
    EXPECT_TRUE(viewport.SetRoot(other.Root()));
    EXPECT_EQ(other.Root(), viewport.Root());
}

// Surfaces found lost are restored before the frame, or after it, and then
// the overview is rendered and the frame drawn again.
TEST_F(ViewportTest, LostSurfacesAreRestoredAndTheFrameDrawnAgain) {
    Show("1 + 2", true);
    struct LostCase {
        int restores;
        const char* calls;
    } cases[] = {
        {0, "BeginFrame\nPresent\n"},
        {1, "RestoreLost\nBeginOverview\nBeginFrame\nPresent\n"},
        {2, "RestoreLost\nBeginOverview\nBeginFrame\nPresent\nRestoreLost\nBeginOverview\nBeginFrame\nPresent\n"},
    };
    for (const LostCase& c : cases) {
        drawer.lostRestores = c.restores;
        drawer.Clear();
        viewport.Paint();
        std::string calls;
        for (const std::string& line : drawer.calls)
            if (line == "RestoreLost" || line == "BeginOverview" || line == "BeginFrame" || line == "Present")
                calls += line + "\n";
        EXPECT_EQ(c.calls, calls) << c.restores;
        EXPECT_TRUE(viewport.OverviewRendered());
    }
}

// An overview surface that cannot be made at the end of a resize: the throw
// leaves no overview picture and the scroll ranges of the graph alone.
TEST_F(ViewportTest, AnOverviewSurfaceThatCannotBeMadeLeavesNoOverview) {
    class RefusingDrawer : public RecordingDrawer {
    public:
        void CreateOverviewSurface(const BreakdownRect& client, const BreakdownRect& overview) override {
            RecordingDrawer::CreateOverviewSurface(client, overview);
            if (refuse)
                throw std::runtime_error("Failed to create back surface");
        }
        bool refuse = false;
    } refusing;
    viewport.Parameters()[Parameters::OverviewShown] = 1;
    graph.reset(new BuiltGraph(Sum(30)));
    viewport.SetDrawer(&refusing);
    viewport.OnSize(BreakdownRect{100, 50, 900, 650});
    viewport.SetRoot(graph->Root());
    ASSERT_TRUE(viewport.OverviewRendered());
    refusing.refuse = true;
    viewport.BeginOverviewResize();
    viewport.SetOverviewResizeSize(300, 150);
    EXPECT_THROW(viewport.EndOverviewResize(), std::runtime_error);
    EXPECT_FALSE(viewport.OverviewRendered());
    const BreakdownScrollRange horizontal = viewport.HorizontalRange();
    EXPECT_EQ(800 - std::int32_t(graph->Root()->extent + 100), horizontal.min);
    EXPECT_THROW(viewport.OnSize(BreakdownRect{100, 50, 700, 650}), std::runtime_error);
    EXPECT_EQ((BreakdownRect{0, 0, 600, 600}), viewport.LocalRect());
    viewport.SetDrawer(nullptr);
}

// The colour runs of a label lie on the label as drawn: with accented
// letters, which take more bytes in UTF-8, they still cover it exactly and
// each string keeps its quotes.
TEST_F(ViewportTest, ColourRunsOfLabelsWithAccentedLettersLieOnTheirLetters) {
    Show("\"caf\xE9 cr\xE8me\" & \"\xE9t\xE9\" & name of \"\xFC\"");
    viewport.Paint();
    int accented = 0;
    for (BreakdownGraphNode* node : viewport.VisibleNodes()) {
        const std::string label = node->label.CStr();
        if (label.empty())
            continue;
        if (label.find_first_of("\xE9\xE8\xFC") != std::string::npos)
            ++accented;
        int at = 0;
        for (const ColorRun& run : node->runs) {
            EXPECT_EQ(at, run.begin) << label;
            const std::string text = label.substr(run.begin, run.end - run.begin);
            if (text.find('"') != std::string::npos) {
                EXPECT_EQ('"', text.front()) << label;
                EXPECT_EQ('"', text.back()) << label;
            }
            at = run.end;
        }
        EXPECT_EQ(static_cast<int>(label.size()), at) << label;
    }
    EXPECT_GE(accented, 3);
}

} // namespace
