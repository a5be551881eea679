// The breakdown parse of one long expression: lexing, parsing into the tree
// and type checking against the stand-in engine's type registry, against the
// lexer alone on the same text in the same run.
#include "bench/BenchClock.h"
#include "bench/BenchExpression.h"
#include "bench/BenchMain.h"
#include "breakdown/tree/BreakdownAutomaton.h"
#include "breakdown/tree/BreakdownNodeArena.h"
#include "enginehost/EngineLoader.h"
#include "foundation/DebuggableException.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {
class TypeRegistryNotBound : public DebuggableException {};
class ExpressionHasErrors : public DebuggableException {};

double MeasureTree(const std::string& text, std::size_t* errorCount) {
    BreakdownNodeArena arena;
    BreakdownErrorList errors;
    double start = PerformanceSeconds();
    ParseBreakdown(arena, text.c_str(), nullptr, &errors);
    double seconds = PerformanceSeconds() - start;
    if (errorCount)
        *errorCount = errors.size();
    return seconds;
}

int Run(int argc, char** argv) {
    std::size_t tokens = argc > 1 ? std::strtoul(argv[1], nullptr, 10) : 10000;
    int runs = argc > 2 ? std::atoi(argv[2]) : 9;
    if (tokens == 0 || runs <= 0) {
        std::fprintf(stderr, "usage: bench_breakdown [tokens [runs]]\n");
        return 2;
    }
    if (!BindEngineTypeApi())
        throw TypeRegistryNotBound();
    std::string text = BreakdownBenchExpression(tokens);
    std::size_t counted = BreakdownTokenCount(text);
    std::size_t errors = 0;
    MeasureTree(text, &errors);
    if (errors != 0) {
        std::fprintf(stderr, "bench_breakdown: the expression has %u errors\n", static_cast<unsigned>(errors));
        throw ExpressionHasErrors();
    }
    // Alternating runs, so that both meet the same state of the machine.
    double lexer = 0;
    double tree = 0;
    for (int run = 0; run < runs; ++run) {
        double seconds = MeasureBreakdownLexer(text);
        if (run == 0 || seconds < lexer)
            lexer = seconds;
        seconds = MeasureTree(text, nullptr);
        if (run == 0 || seconds < tree)
            tree = seconds;
    }
    std::printf("bench_breakdown: %u tokens (%u bytes), best of %d: lexer %.2f ms, lex + parse + type check %.2f ms; "
                "tree / lexer = %.2f (goal within 5, and under 20 ms)\n",
                static_cast<unsigned>(counted), static_cast<unsigned>(text.size()), runs, lexer * 1e3, tree * 1e3,
                lexer > 0 ? tree / lexer : 0);
    return 0;
}
} // namespace

int main(int argc, char** argv) {
    return RunBenchmark("bench_breakdown", Run, argc, argv);
}
