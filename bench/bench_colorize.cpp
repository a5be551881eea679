// bench_colorize: one keystroke in a 100,000-character relevance document and
// in a 100,000-character question-and-answer document, recoloured
// incrementally against a full recolouring of the same text in the same run;
// and the one-shot colourizer's throughput against the breakdown lexer's on
// the relevance document.
//
// Usage: bench_colorize [runs]. Prints one line. Work is counted in characters
// lexed; each time is the best of the runs.
#include "bench/BenchClock.h"
#include "bench/BenchMain.h"
#include "breakdown/BlockArena.h"
#include "breakdown/BreakdownLexer.h"
#include "editors/IncrementalSyntaxColorizer.h"
#include "editors/JINTERColorization.h"
#include "editors/RelevanceColorization.h"
#include "editors/RelevanceSyntaxColorizer.h"
#include "editors/TextCharacterStream.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

const std::size_t DocumentSize = 100000;
// Keystrokes timed per run: one keystroke takes microseconds.
const int Keystrokes = 200;

const char* const expressions[] = {
    "exists file \"c:\\windows\\system32\\kernel32.dll\" whose (version of it >= \"6.1\")",
    "if exists key \"HKLM\\Software\\Vendor\" of registry then value \"Version\" of it as string else \"none\"",
    "number of processes whose (name of it as lowercase = \"explorer.exe\") > 0 /* the shell runs */",
    "not (name of operating system contains \"Win2\") and (size of file \"boot.ini\" of drive of system folder < 4096)",
    "(it mod 7, it * 3 + 1) of (integers in (1, 120))",
};

// The expressions repeated, one per line, cut to DocumentSize characters.
std::string RelevanceDocument() {
    std::string text;
    for (std::size_t i = 0; text.size() < DocumentSize; ++i)
        text += std::string(expressions[i % std::size(expressions)]) + "\r";
    text.resize(DocumentSize);
    return text;
}

// Questions with their answers, cut to DocumentSize characters.
std::string QuestionDocument() {
    std::string text;
    for (std::size_t i = 0; text.size() < DocumentSize; ++i)
        text += "Q: " + std::string(expressions[i % std::size(expressions)]) + "\rA: True\rT: 1.234 ms\r\r";
    text.resize(DocumentSize);
    return text;
}

// A position inside a word near the middle of the text.
std::size_t KeystrokePosition(const std::string& text) {
    std::size_t position = text.size() / 2;
    while (!(std::isalpha(static_cast<unsigned char>(text[position])) &&
             std::isalpha(static_cast<unsigned char>(text[position + 1]))))
        ++position;
    return position + 1;
}

struct Measurement {
    std::size_t fullLexed = 0;
    std::size_t keystrokeLexed = 0;
    double fullSeconds = 0;
    double keystrokeSeconds = 0;
};

Measurement MeasureDocument(SyntaxColorization& rules, const std::string& document, int runs) {
    TextCharacterStream stream(document);
    ColorizationDriver driver(rules);
    IncrementalSyntaxColorizer colorizer(stream);
    colorizer.SetDriver(&driver);
    const int length = static_cast<int>(document.size());
    Measurement result;

    result.fullSeconds = BestOfRuns(runs, [&] {
        colorizer.Clear();
        std::size_t before = stream.AdvanceCount();
        double start = PerformanceSeconds();
        colorizer.Recolor(0, 0, length);
        double seconds = PerformanceSeconds() - start;
        result.fullLexed = stream.AdvanceCount() - before;
        return seconds;
    });

    // Typing a letter and taking it back; only the typing is timed.
    const std::size_t position = KeystrokePosition(document);
    const int at = static_cast<int>(position);
    result.keystrokeSeconds = BestOfRuns(runs, [&] {
        double typing = 0;
        std::size_t lexed = 0;
        for (int i = 0; i < Keystrokes; ++i) {
            stream.MutableText().insert(position, 1, 'x');
            std::size_t before = stream.AdvanceCount();
            double start = PerformanceSeconds();
            colorizer.Recolor(at, at, 1);
            typing += PerformanceSeconds() - start;
            lexed += stream.AdvanceCount() - before;
            stream.MutableText().erase(position, 1);
            colorizer.Recolor(at, at + 1, -1);
        }
        result.keystrokeLexed = lexed / Keystrokes;
        return typing / Keystrokes;
    });
    return result;
}

double Ratio(double full, double part) {
    return part > 0 ? full / part : 0;
}

int Run(int argc, char** argv) {
    int runs = argc > 1 ? std::atoi(argv[1]) : 5;
    if (runs < 1)
        runs = 1;

    const std::string relevance = RelevanceDocument();
    const std::string questions = QuestionDocument();
    RelevanceColorization relevanceRules;
    JINTERColorization questionRules;
    Measurement inRelevance = MeasureDocument(relevanceRules, relevance, runs);
    Measurement inQuestions = MeasureDocument(questionRules, questions, runs);

    // Throughput of a whole colouring against the breakdown lexer's, which
    // reads a lower-cased copy.
    std::vector<ColorRun> colorRuns;
    double oneShotSeconds = BestOfRuns(runs, [&] {
        colorRuns.clear();
        double start = PerformanceSeconds();
        SharedRelevanceSyntaxColorizer().Colorize(ConstData(relevance.data(), relevance.size()), colorRuns);
        return PerformanceSeconds() - start;
    });
    std::string lowered = relevance;
    for (char& c : lowered)
        c = static_cast<char>(Ascii::ToLower(static_cast<unsigned char>(c)));
    double lexerSeconds = BestOfRuns(runs, [&] {
        InlineBlockArena arena;
        BreakdownTokenList tokens;
        BreakdownLexer lexer(arena, tokens);
        double start = PerformanceSeconds();
        lexer.Scan(ConstData(lowered.data(), lowered.size()));
        return PerformanceSeconds() - start;
    });

    std::printf("bench_colorize: relevance keystroke %zu of %zu characters lexed (%.0fx less work), %.2f us against "
                "%.2f ms (%.0fx faster); question-and-answer keystroke %zu of %zu characters lexed (%.0fx less "
                "work), %.2f us against %.2f ms (%.0fx faster); full colouring %.1f MB/s, one-shot %.1f MB/s, "
                "breakdown lexer %.1f MB/s\n",
                inRelevance.keystrokeLexed, inRelevance.fullLexed,
                Ratio(static_cast<double>(inRelevance.fullLexed), static_cast<double>(inRelevance.keystrokeLexed)),
                inRelevance.keystrokeSeconds * 1e6, inRelevance.fullSeconds * 1e3,
                Ratio(inRelevance.fullSeconds, inRelevance.keystrokeSeconds), inQuestions.keystrokeLexed,
                inQuestions.fullLexed,
                Ratio(static_cast<double>(inQuestions.fullLexed), static_cast<double>(inQuestions.keystrokeLexed)),
                inQuestions.keystrokeSeconds * 1e6, inQuestions.fullSeconds * 1e3,
                Ratio(inQuestions.fullSeconds, inQuestions.keystrokeSeconds),
                MegabytesPerSecond(relevance.size(), inRelevance.fullSeconds),
                MegabytesPerSecond(relevance.size(), oneShotSeconds), MegabytesPerSecond(lowered.size(), lexerSeconds));
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    return RunBenchmark("bench_colorize", Run, argc, argv);
}
