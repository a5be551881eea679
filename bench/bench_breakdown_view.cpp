// The breakdown view's live results: a long expression's graph is scrolled
// down a third of a 1024 × 768 view at a time, and after each scroll the
// view's collection round (collect the delivered results, start a new batch
// once 500 ms have passed since the last, request the visible nodes without
// results, paint) runs every millisecond until every visible box has its
// results. Prints the time until the boxes are all filled: the view itself
// runs the round every 250 ms, so a user sees them up to a tick later.
// DirectDraw needs a display: scripts/bench runs this program on an Xvfb
// display.
#include "bench/BenchClock.h"
#include "bench/BenchExpression.h"
#include "bench/BenchMain.h"
#include "breakdown/draw/BreakdownDirectDrawer.h"
#include "breakdown/tree/BreakdownAutomaton.h"
#include "breakdown/tree/BreakdownEvaluationJobs.h"
#include "breakdown/tree/BreakdownGraphBuilder.h"
#include "breakdown/tree/BreakdownNodeArena.h"
#include "breakdown/tree/BreakdownResults.h"
#include "breakdown/tree/BreakdownViewport.h"
#include "enginehost/EngineLoader.h"
#include "foundation/DebuggableException.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {
class EngineNotBound : public DebuggableException {};
class DirectDrawDidNotStart : public DebuggableException {};

void PrintLoadingMessage(const char* text) {
    std::fprintf(stderr, "bench_breakdown_view: %s\n", text);
}

const BreakdownRect client{0, 0, 1024, 768};
const DWORD batchPeriod = 500;

// Visible nodes without results after one collection round.
std::size_t CollectionRound(BreakdownViewport& viewport, BreakdownEvaluationJobs& jobs, DWORD& lastBatch) {
    jobs.CollectDelivered();
    const DWORD now = GetTickCount();
    if (now - lastBatch > batchPeriod) {
        jobs.NewBatch();
        lastBatch = now;
    }
    viewport.Paint();
    std::vector<BreakdownObject*> unevaluated;
    viewport.CollectUnevaluated(unevaluated);
    std::size_t missing = 0;
    for (BreakdownObject* object : unevaluated)
        if (object->IsEvaluable() && !object->Results()->IsEvaluated() && !jobs.RequestNode(object)) {
            ++missing;
            if (std::getenv("BENCH_SHOW_MISSING"))
                std::fprintf(stderr, "missing: %s\n", object->Text().CStr());
        }
    return missing;
}

int Run(int argc, char** argv) {
    std::size_t tokens = argc > 1 ? std::strtoul(argv[1], nullptr, 10) : 2000;
    int scrolls = argc > 2 ? std::atoi(argv[2]) : 12;
    if (tokens == 0 || scrolls <= 0) {
        std::fprintf(stderr, "usage: bench_breakdown_view [tokens [scrolls]]\n");
        return 2;
    }
    if (!CheckAndBindEngine(DefaultEnginePath(), PrintLoadingMessage) || !BindEngineTypeApi())
        throw EngineNotBound();
    LoadInspectorLibraries(DefaultInspectorFolder(), PrintLoadingMessage);
    BreakdownDirectDrawer drawer;
    if (!drawer.InitializeOffScreen(nullptr, SurfacePixelFormat::FromMasks(32, 0xFF0000, 0xFF00, 0xFF)))
        throw DirectDrawDidNotStart();

    const std::string text = BreakdownBenchExpression(tokens);
    BreakdownNodeArena arena;
    BreakdownGraphBuilder builder(arena);
    ParseBreakdown(arena, text.c_str(), &builder, nullptr);
    BreakdownViewport viewport;
    viewport.SetDrawer(&drawer);
    viewport.OnSize(client);
    viewport.SetRoot(builder.Root());

    BreakdownEvaluationJobs jobs;
    jobs.NewExpression();
    DWORD lastBatch = GetTickCount();
    std::vector<double> fills;
    std::size_t boxes = 0;
    for (int scroll = 0; scroll < scrolls; ++scroll) {
        if (scroll > 0)
            viewport.ScrollBy(0, -(client.bottom / 3));
        const double start = PerformanceSeconds();
        // At most 20 s for one screen.
        while (CollectionRound(viewport, jobs, lastBatch) > 0 && PerformanceSeconds() - start < 20)
            Sleep(1);
        fills.push_back(PerformanceSeconds() - start);
        boxes += viewport.VisibleNodes().size();
    }
    std::vector<double> sorted = fills;
    std::sort(sorted.begin(), sorted.end());
    double total = 0;
    for (double seconds : fills)
        total += seconds;
    std::printf("bench_breakdown_view: %u tokens, %d screens of 1024 x 768 scrolled by a third (%u boxes in all): "
                "visible boxes all filled after median %.1f ms, longest %.1f ms, first screen %.1f ms, "
                "all screens %.1f ms; the view's 250 ms tick shows them up to one tick later\n",
                static_cast<unsigned>(tokens), scrolls, static_cast<unsigned>(boxes), sorted[sorted.size() / 2] * 1e3,
                sorted.back() * 1e3, fills.front() * 1e3, total * 1e3);
    jobs.NewExpression();
    viewport.SetRoot(nullptr);
    return 0;
}
} // namespace

int main(int argc, char** argv) {
    return RunBenchmark("bench_breakdown_view", Run, argc, argv);
}
