#include "bench/BenchExpression.h"

#include "bench/BenchClock.h"
#include "breakdown/BlockArena.h"
#include "breakdown/BreakdownLexer.h"
#include "breakdown/tree/BreakdownNodeArena.h"
#include "foundation/Ascii.h"

namespace {
const char* const clauses[] = {
    "exists file \"a.txt\" of folder \"c:\\\"",
    "name of file \"b.txt\" of folder \"c:\\\" contains \"b\"",
    "number of (1; 2; 3) whose (it > 1) = 2",
    "item 1 of (1, \"a\") = \"a\"",
    "(if 1 = 2 then \"x\" else \"y\") starts with \"y\"",
    "not exists files whose (name of it ends with \".tmp\") of folder \"c:\\temp\"",
    "(it * 2 + 1) of 5 >= 10 and length of \"abcd\" < 7",
};

std::string Lowered(const std::string& text) {
    std::string lowered = text;
    for (char& c : lowered)
        c = static_cast<char>(Ascii::ToLower(static_cast<unsigned char>(c)));
    return lowered;
}

std::size_t LoweredTokenCount(const std::string& lowered) {
    alignas(8) static char buffer[BreakdownNodeArena::FirstBlockSize];
    BlockArena arena(buffer, buffer + sizeof buffer);
    BreakdownTokenList tokens;
    BreakdownLexer(arena, tokens).Scan(lowered.c_str());
    return tokens.size();
}
} // namespace

std::string BreakdownBenchExpression(std::size_t tokens) {
    std::string text;
    for (std::size_t n = 0;; ++n) {
        if (n > 0)
            text += " or ";
        text += "(";
        text += clauses[n % (sizeof clauses / sizeof clauses[0])];
        text += ")";
        if (n % 8 == 7 && LoweredTokenCount(Lowered(text)) >= tokens)
            return text;
    }
}

std::size_t BreakdownTokenCount(const std::string& text) {
    return LoweredTokenCount(Lowered(text));
}

double MeasureBreakdownLexer(const std::string& text) {
    alignas(8) static char buffer[BreakdownNodeArena::FirstBlockSize];
    double start = PerformanceSeconds();
    std::string lowered = Lowered(text);
    BlockArena arena(buffer, buffer + sizeof buffer);
    BreakdownTokenList tokens;
    BreakdownLexer(arena, tokens).Scan(lowered.c_str());
    return PerformanceSeconds() - start;
}
