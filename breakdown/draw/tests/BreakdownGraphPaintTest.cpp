// Graphs of deep, huge and broken expressions laid out and painted by the
// viewport through the drawer on off-screen surfaces, at every zoom from the
// largest to the smallest scale, with the overview resized to nothing.
#include "SurfacePixels.h"

#include "breakdown/draw/BreakdownDirectDrawer.h"
#include "breakdown/tree/BreakdownAutomaton.h"
#include "breakdown/tree/BreakdownGraphBuilder.h"
#include "breakdown/tree/BreakdownNodeArena.h"
#include "breakdown/tree/BreakdownViewport.h"
#include "enginehost/EngineLoader.h"
#include "enginehost/tests/EngineTesting.h"

#include <gtest/gtest.h>

#include <string>

namespace {
std::string Repeat(const std::string& piece, int count) {
    std::string out;
    for (int i = 0; i < count; ++i)
        out += piece;
    return out;
}

std::string Sum(int terms) {
    std::string text = "1";
    for (int i = 2; i <= terms; ++i)
        text += " + " + std::to_string(i);
    return text;
}

std::string Difference(int terms) {
    return "1" + Repeat(" - 1", terms - 1);
}

struct GraphCase {
    const char* name;
    std::string text;
};

void PrintTo(const GraphCase& c, std::ostream* os) {
    *os << c.name;
}

const GraphCase graphCases[] = {
    {"Short", "name of file \"a\" of folder \"c:\\\""},
    {"SyntaxError", "exists file \"a\" of of ("},
    {"TypeError", "1 + \"a\" = (3 as boolean)"},
    {"Empty", ""},
    {"NestedNot1500", Repeat("not ", 1500) + "true"},
    {"NestedParentheses1500", Repeat("(", 1500) + "1" + Repeat(")", 1500)},
    {"DeepDifference1900", Difference(1900)},
    {"Sum5000", Sum(5000)},
    {"Plural", "names of files of folder \"c:\\windows\""},
};

class PaintedGraph : public ::testing::TestWithParam<GraphCase> {
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(BindEngineTypeApi(TestEnginePath())); }
};

TEST_P(PaintedGraph, IsDrawnAtEveryZoomWithinTheSurface) {
    BreakdownNodeArena arena;
    BreakdownGraphBuilder builder(arena);
    BreakdownErrorList errors;
    ParseBreakdown(arena, GetParam().text.c_str(), &builder, &errors);
    BreakdownDirectDrawer drawer;
    ASSERT_TRUE(drawer.InitializeOffScreen(nullptr, SurfacePixelFormat::FromMasks(32, 0xFF0000, 0xFF00, 0xFF)));
    BreakdownViewport viewport;
    viewport.SetDrawer(&drawer);
    viewport.OnSize(BreakdownRect{10, 10, 650, 490});
    viewport.SetRoot(builder.Root());
    viewport.Paint();
    SurfacePixels first(drawer.BackSurface(), drawer.PixelFormat());
    ASSERT_TRUE(first.Read());
    if (builder.Root()) {
        EXPECT_GT(first.CountNotWhite(BreakdownRect{0, 0, 640, 480}), 0);
    }
    int steps = 0;
    while (viewport.CanZoomIn() && ++steps < 100) {
        viewport.ZoomInAtCentre();
        viewport.Paint();
    }
    steps = 0;
    while (viewport.CanZoomOut() && ++steps < 100) {
        viewport.ZoomOut();
        viewport.Paint();
    }
    EXPECT_LT(steps, 100);
    viewport.BeginOverviewResize();
    viewport.SetOverviewResizeSize(0, 0);
    viewport.EndOverviewResize();
    viewport.ScrollBy(100000, -100000);
    viewport.Paint();
    SurfacePixels last(drawer.BackSurface(), drawer.PixelFormat());
    EXPECT_TRUE(last.Read());
}

INSTANTIATE_TEST_SUITE_P(Drawer, PaintedGraph, ::testing::ValuesIn(graphCases),
                         [](const ::testing::TestParamInfo<GraphCase>& info) { return std::string(info.param.name); });
} // namespace
