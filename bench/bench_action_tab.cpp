// bench_action_tab: the action tab (the real tab in a window, its editor, its
// result tree and log, the stand-in engine of the program folder's KVELib)
// running a script of one kind of command without debugging, against the
// "/a" batch evaluator on the same script in the same run. Kinds: "continue"
// (continue if {true}), "if" (if {true} / continue if {true} / endif blocks),
// "parameter" (a new name on each line), "delete" (a file that does not
// exist) and "pause" (pause while {false}).
//
// Usage: bench_action_tab [commands [kind]]. Without arguments every kind at
// 300, 1,000 and 10,000 commands. Prints one line per kind and size:
// milliseconds per command in the tab (until its run has ended) and in the
// batch, their ratio (goal: within 3 times), the tab's time until its client
// log (filled after the run while its page is not shown) is complete too, and
// the longest time the window spent on one message (goal: under 50 ms, the
// window answers while the run goes on); then,
// per kind, how the tab's time per command grows from the smallest size to
// the largest (goal: within 2 times). It makes windows: run it with a display
// (scripts/bench does).
#include "bench/BenchClock.h"
#include "bench/BenchFile.h"
#include "bench/BenchMain.h"
#include "bench/BenchTabWindow.h"
#include "debugger/batch/DebugActionFileEvaluator.h"
#include "debugger/tabs/action/ActionViewType.h"
#include "enginehost/ClientStorage.h"
#include "enginehost/EngineLoader.h"
#include "foundation/FileLocation.h"
#include "foundation/FileOperations.h"
#include "foundation/WellKnownLocations.h"
#include "foundation/Windows.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

class EngineNotBound : public DebuggableException {};
class RunFailed : public DebuggableException {};

// A run that has not ended by then is broken.
const double runLimitSeconds = 600;

void PrintLoadingMessage(const char* text) {
    std::fprintf(stderr, "bench_action_tab: %s\n", text);
}

const char* const kinds[] = {"continue", "if", "parameter", "delete", "pause"};

bool KnownKind(const std::string& kind) {
    return std::find_if(std::begin(kinds), std::end(kinds), [&](const char* k) { return kind == k; }) !=
           std::end(kinds);
}

// The script of `commands` lines of the kind.
std::string Script(const std::string& kind, size_t commands, const FileLocation& folder) {
    std::string script;
    for (size_t i = 0; i < commands; ++i) {
        if (kind == "continue") {
            script += "continue if {true}\r\n";
        } else if (kind == "if") {
            // Blocks of three lines; what is left over after the last block is
            // "continue if" lines.
            static const char* const block[] = {"if {true}\r\n", "continue if {true}\r\n", "endif\r\n"};
            script += i < commands - commands % 3 ? block[i % 3] : block[1];
        } else if (kind == "parameter") {
            script += "parameter \"p" + std::to_string(i) + "\"=\"value\"\r\n";
        } else if (kind == "delete") {
            script += "delete \"" + std::string(folder.Child("missing.txt").CStr()) + "\"\r\n";
        } else {
            script += "pause while {false}\r\n";
        }
    }
    return script;
}

struct TabRun {
    // Until the tab's run has ended (status, tree and error list shown).
    double seconds = 0;
    // Until the client log, which is filled once the run has ended when its
    // page is not shown, holds the whole output too.
    double logSeconds = 0;
    // The longest single message handling of the window thread.
    double longestMessage = 0;
};

// Handles the window messages until the tab's run has ended and nothing is
// left to handle.
TabRun RunInTab(CActionViewType& tab) {
    TabRun run;
    const double start = PerformanceSeconds();
    tab.Evaluate();
    for (;;) {
        MSG message;
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
            const double before = PerformanceSeconds();
            TranslateMessage(&message);
            DispatchMessageA(&message);
            run.longestMessage = std::max(run.longestMessage, PerformanceSeconds() - before);
        }
        if (!tab.IsRunning() && run.seconds == 0)
            run.seconds = PerformanceSeconds() - start;
        if (!tab.IsRunning() && !tab.IsLogBehind())
            break;
        if (PerformanceSeconds() - start > runLimitSeconds)
            throw RunFailed();
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 100, QS_ALLINPUT);
    }
    run.logSeconds = PerformanceSeconds() - start;
    return run;
}

struct Figures {
    size_t commands;
    double tabPerCommand;
};

Figures Measure(CActionViewType& tab, const std::string& kind, size_t commands, const FileLocation& folder) {
    // The results of the run before are cleared first, outside the time.
    tab.SetText("");
    RunInTab(tab);
    const std::string script = Script(kind, commands, folder);
    tab.SetText(script.c_str());
    const TabRun run = RunInTab(tab);
    if (!tab.Succeeded()) {
        std::fprintf(stderr, "bench_action_tab: the tab's run of %s failed: %s\n", kind.c_str(),
                     tab.StatusText().GetString());
        throw RunFailed();
    }

    const FileLocation source = folder.Child("script.txt");
    const FileLocation log = folder.Child("batch.log");
    WriteBenchFile(source, script);
    std::string reason;
    const double start = PerformanceSeconds();
    if (!DebugActionFileEvaluator::Evaluate(source.CStr(), log.CStr(), 60, &reason)) {
        std::fprintf(stderr, "bench_action_tab: the batch run of %s failed: %s\n", kind.c_str(), reason.c_str());
        throw RunFailed();
    }
    const double batch = PerformanceSeconds() - start;

    const double count = static_cast<double>(commands);
    std::printf("bench_action_tab: %-9s %6u commands: tab %.3f ms per command, batch %.3f ms per command, "
                "tab / batch = %.2f (goal within 3); log complete %.3f ms per command; longest message %.1f ms\n",
                kind.c_str(), static_cast<unsigned>(commands), run.seconds * 1e3 / count, batch * 1e3 / count,
                batch > 0 ? run.seconds / batch : 0, run.logSeconds * 1e3 / count, run.longestMessage * 1e3);
    std::fflush(stdout);
    return {commands, run.seconds / count};
}

int Run(int argc, char** argv) {
    std::vector<size_t> sizes = {300, 1000, 10000};
    std::vector<std::string> chosen(std::begin(kinds), std::end(kinds));
    if (argc > 1) {
        const size_t commands = std::strtoul(argv[1], nullptr, 10);
        if (commands == 0 || commands > 60000 || (argc > 2 && !KnownKind(argv[2]))) {
            std::fprintf(stderr, "usage: bench_action_tab [commands (1 to 60000) [continue|if|parameter|delete|"
                                 "pause]]\n");
            return 2;
        }
        sizes = {commands};
        if (argc > 2)
            chosen = {argv[2]};
    }
    if (!CheckAndBindEngine(DefaultEnginePath(), PrintLoadingMessage))
        throw EngineNotBound();
    LoadInspectorLibraries(DefaultInspectorFolder(), PrintLoadingMessage);
    const FileLocation folder =
        TempFolder().Child(("kve_bench_action_tab_" + std::to_string(GetCurrentProcessId())).c_str());
    RemoveFolderTreeIfExists(folder);
    CreateFolder(folder);
    SetStorageFolder(folder);

    CWnd host;
    // Destroying the window deletes the tab.
    CActionViewType* tab = MakeTabWindow<CActionViewType>(host, "bench_action_tab");
    tab->SetShowTime(true);

    for (const std::string& kind : chosen) {
        std::vector<Figures> figures;
        for (size_t commands : sizes)
            figures.push_back(Measure(*tab, kind, commands, folder));
        if (figures.size() > 1 && figures.front().tabPerCommand > 0)
            std::printf("bench_action_tab: %-9s tab per command at %u commands / at %u = %.2f (goal within 2)\n",
                        kind.c_str(), static_cast<unsigned>(figures.back().commands),
                        static_cast<unsigned>(figures.front().commands),
                        figures.back().tabPerCommand / figures.front().tabPerCommand);
    }
    tab->DestroyWindow();
    host.DestroyWindow();
    RemoveFolderTreeIfExists(folder);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    return RunBenchmark("bench_action_tab", Run, argc, argv);
}
