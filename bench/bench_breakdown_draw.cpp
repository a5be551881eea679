// The breakdown graph of one long expression: lexing, parsing, type checking,
// building the graph and laying it out with the DirectDraw drawer's
// measures, against the lexer alone on the same text in the same run; then
// one frame of the graph drawn off-screen at three zoom levels. DirectDraw
// needs a display: scripts/bench runs this program on an Xvfb display.
#include "bench/BenchClock.h"
#include "bench/BenchExpression.h"
#include "bench/BenchMain.h"
#include "breakdown/draw/BreakdownDirectDrawer.h"
#include "breakdown/tree/BreakdownAutomaton.h"
#include "breakdown/tree/BreakdownGraphBuilder.h"
#include "breakdown/tree/BreakdownNodeArena.h"
#include "breakdown/tree/BreakdownViewport.h"
#include "enginehost/EngineLoader.h"
#include "foundation/DebuggableException.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

namespace {
class TypeRegistryNotBound : public DebuggableException {};
class DirectDrawDidNotStart : public DebuggableException {};
class ExpressionHasErrors : public DebuggableException {};

// The view of a 1024 × 768 screen.
const BreakdownRect client{0, 0, 1024, 768};

struct Graph {
    std::unique_ptr<BreakdownNodeArena> arena{new BreakdownNodeArena};
    BreakdownGraphNode* root = nullptr;
    std::size_t errors = 0;
};

Graph BuildGraph(const std::string& text) {
    Graph graph;
    BreakdownGraphBuilder builder(*graph.arena);
    BreakdownErrorList errors;
    ParseBreakdown(*graph.arena, text.c_str(), &builder, &errors);
    graph.root = builder.Root();
    graph.errors = errors.size();
    return graph;
}

// Parse, type check, graph and layout (the new root of a view whose overview
// is not shown, so that nothing is drawn).
double MeasureGraphAndLayout(const std::string& text, BreakdownDirectDrawer& drawer) {
    BreakdownViewport viewport;
    viewport.Parameters()[BreakdownLayoutParameters::OverviewShown] = 0;
    viewport.SetDrawer(&drawer);
    viewport.OnSize(client);
    double start = PerformanceSeconds();
    Graph graph = BuildGraph(text);
    viewport.SetRoot(graph.root);
    double seconds = PerformanceSeconds() - start;
    viewport.SetRoot(nullptr);
    return seconds;
}

int Run(int argc, char** argv) {
    std::size_t tokens = argc > 1 ? std::strtoul(argv[1], nullptr, 10) : 10000;
    int runs = argc > 2 ? std::atoi(argv[2]) : 9;
    if (tokens == 0 || runs <= 0) {
        std::fprintf(stderr, "usage: bench_breakdown_draw [tokens [runs]]\n");
        return 2;
    }
    if (!BindEngineTypeApi())
        throw TypeRegistryNotBound();
    BreakdownDirectDrawer drawer;
    if (!drawer.InitializeOffScreen(nullptr, SurfacePixelFormat::FromMasks(32, 0xFF0000, 0xFF00, 0xFF)))
        throw DirectDrawDidNotStart();
    std::string text = BreakdownBenchExpression(tokens);
    std::size_t counted = BreakdownTokenCount(text);
    Graph graph = BuildGraph(text);
    if (graph.errors != 0) {
        std::fprintf(stderr, "bench_breakdown_draw: the expression has %u errors\n",
                     static_cast<unsigned>(graph.errors));
        throw ExpressionHasErrors();
    }

    // Alternating runs, so that both meet the same state of the machine.
    const int buildsBefore = drawer.AtlasBuilds();
    double lexer = 0, layout = 0;
    for (int run = 0; run < runs; ++run) {
        double seconds = MeasureBreakdownLexer(text);
        if (run == 0 || seconds < lexer)
            lexer = seconds;
        seconds = MeasureGraphAndLayout(text, drawer);
        if (run == 0 || seconds < layout)
            layout = seconds;
    }
    // The atlases are built for a new scale or scheme only: a new root at the
    // scale they have builds none. One build of the 14, for comparison.
    const int builds = drawer.AtlasBuilds() - buildsBefore;
    const TextStyleArray scheme;
    double atlases = BestOfRuns(runs, [&] {
        double start = PerformanceSeconds();
        drawer.SetTextStyles(scheme);
        return PerformanceSeconds() - start;
    });
    std::printf("bench_breakdown_draw: %u tokens (%u bytes), best of %d: lexer %.2f ms, lex + parse + type check + "
                "graph + layout %.2f ms (glyph atlases built %d times in %d runs; one build %.2f ms); ratio %.1f "
                "(goal: the whole under 20 ms)\n",
                static_cast<unsigned>(counted), static_cast<unsigned>(text.size()), runs, lexer * 1e3, layout * 1e3,
                builds, runs, atlases * 1e3, lexer > 0 ? layout / lexer : 0);

    // One frame at the first scale, zoomed in twice and zoomed out twice.
    BreakdownViewport viewport;
    viewport.SetDrawer(&drawer);
    viewport.OnSize(client);
    viewport.SetRoot(graph.root);
    struct Level {
        const char* name;
        int zoomIns;
        int zoomOuts;
    };
    const Level levels[] = {{"1", 0, 0}, {"2.25", 2, 0}, {"0.44", 0, 4}};
    std::printf("bench_breakdown_draw: one frame (1024 x 768, overview shown), best of %d:", runs);
    for (const Level& level : levels) {
        for (int i = 0; i < level.zoomIns; ++i)
            viewport.ZoomInAtCentre();
        for (int i = 0; i < level.zoomOuts; ++i)
            viewport.ZoomOut();
        double frame = BestOfRuns(runs, [&] {
            double start = PerformanceSeconds();
            viewport.Paint();
            return PerformanceSeconds() - start;
        });
        std::printf(" scale %s %.2f ms (%u boxes);", level.name, frame * 1e3,
                    static_cast<unsigned>(viewport.VisibleNodes().size()));
    }
    std::printf(" goal under 5 ms a frame\n");
    return 0;
}
} // namespace

int main(int argc, char** argv) {
    return RunBenchmark("bench_breakdown_draw", Run, argc, argv);
}
