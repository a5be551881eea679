// bench_tab_limit: the memory that a question-and-answer tab (the real tab,
// its editor in a window) takes for texts of a user's sizes, to set the
// limit of a tab's text: the process's committed bytes once the text is
// loaded, and the peak while it is answered in place (each question's answer
// its own text, so the answered text is about twice the questions). It makes
// windows: run it with a display (scripts/bench does).
//
// Usage: bench_tab_limit [megabytes...] (default 1 2 3). Prints one line per
// size: characters, megabytes committed after loading, the peak while
// answering, and the bytes per character of each.
#include "bench/BenchMain.h"
#include "bench/BenchTabWindow.h"
#include "debugger/tabs/questions/JinterViewType.h"
#include "foundation/Windows.h"

#include <psapi.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

struct Memory {
    double committed;
    double peak;
};

Memory ProcessMemory() {
    PROCESS_MEMORY_COUNTERS counters = {};
    counters.cb = sizeof counters;
    GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters);
    return {static_cast<double>(counters.PagefileUsage), static_cast<double>(counters.PeakPagefileUsage)};
}

std::string Questions(size_t size) {
    std::string text;
    for (size_t i = 0; text.size() < size; ++i)
        text += "Q: name of file \"item" + std::to_string(i) + ".txt\" of folder \"c:\\\\data\"\n";
    return text;
}

int Run(int argc, char** argv) {
    std::vector<double> sizes;
    for (int i = 1; i < argc; ++i)
        sizes.push_back(std::atof(argv[i]));
    if (sizes.empty())
        sizes = {1, 2, 3};
    for (double megabytes : sizes) {
        CWnd host;
        CJinterViewType* tab = MakeTabWindow<CJinterViewType>(host, "bench_tab_limit");
        tab->Pane()->GetHostedView()->SendMessage(WM_INITIALUPDATE);
        tab->SetEvaluator([](EvaluationResult& result, const char* text) {
            result.values.clear();
            result.values.push_back(text);
            result.hasValues = true;
            result.errorFlag = false;
            return true;
        });
        const Memory before = ProcessMemory();
        const std::string text = Questions(static_cast<size_t>(megabytes * 1000000));
        tab->SetText(text.c_str());
        const Memory loaded = ProcessMemory();
        tab->Evaluate();
        const Memory answered = ProcessMemory();
        const double characters = static_cast<double>(text.size());
        const double answeredCharacters = static_cast<double>(tab->Editor()->GetTextLength());
        std::printf("bench_tab_limit: %.0f chars (%.0f answered): %.0f MB loaded (%.0f bytes/char), peak %.0f MB "
                    "answering (%.0f bytes/answered char)\n",
                    characters, answeredCharacters, (loaded.committed - before.committed) / 1e6,
                    (loaded.committed - before.committed) / characters, (answered.peak - before.committed) / 1e6,
                    (answered.peak - before.committed) / answeredCharacters);
        std::fflush(stdout);
        host.DestroyWindow();
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    return RunBenchmark("bench_tab_limit", Run, argc, argv);
}
