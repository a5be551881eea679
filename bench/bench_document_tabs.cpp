// bench_document_tabs: a document of many tabs opened in the debugger's real
// main window (the real tabs of each kind, their editors, splitters and
// colouring, the tab strip and the toolbar), then the first tabs closed with
// the Close Tab command and the rest with the window, as a user would.
//
// Usage: bench_document_tabs [tabs [kind]]. kind is "questions", "clause",
// "breakdown" or "action" (every tab of that kind), "mixed" (the four kinds in
// turn) or "all" (each of those, the default); tabs defaults to 200. The tabs
// bind the stand-in engine of the program folder's KVELib. Prints one line
// per kind: seconds to open the document until the window has drawn it and is
// idle (goal: under 10 s for 200 tabs), the memory the open tabs commit,
// the time Close Tab takes for each of the first tabs, and the time the
// window takes to close with the rest. It makes windows: run it with a display
// (scripts/run-with-xvfb).
#include "bench/BenchClock.h"
#include "bench/BenchFile.h"
#include "bench/BenchMain.h"
#include "debugger/CSarnicDebuggerApp.h"
#include "debugger/window/SarnicDebuggerDlg.h"
#include "debugger/window/SarnicDebuggerResources.h"
#include "enginehost/ClientStorage.h"
#include "enginehost/EngineLoader.h"
#include "foundation/FileLocation.h"
#include "foundation/FileOperations.h"
#include "foundation/WellKnownLocations.h"
#include "foundation/Windows.h"
#include "framework/Afx.h"

#include <objbase.h>
#include <psapi.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

class WindowNotMade : public DebuggableException {};
class EngineNotBound : public DebuggableException {};

// The profile the benchmark's window reads and writes, apart from the user's.
const char* const BenchRegistryKey = "KorvaneBenchDocumentTabs";

// The kinds of document timed: one kind of tab throughout (the kind's
// number, 1 to 4, as the document names it), or the four in turn (0).
struct DocumentKind {
    const char* name;
    int kind;
};
const DocumentKind documentKinds[] = {{"questions", 1}, {"clause", 2}, {"breakdown", 3}, {"action", 4}, {"mixed", 0}};

// The document of `tabs` tabs of the kind.
std::string Document(size_t tabs, int kind) {
    static const char* const elements[] = {"JinterView", "SingleClauseView", "GraphicalBreakdownView", "Actions"};
    std::string text = "<?xml version=\"1.0\"?>\r\n<SarnicDebuggerFile>\r\n";
    for (size_t i = 0; i < tabs; ++i) {
        const int index = kind ? kind - 1 : static_cast<int>(i % 4);
        std::string body;
        switch (index) {
        case 0:
            for (int q = 0; q < 5; ++q)
                body += "Q: names of files of folder \"C:\\Windows\" whose (size of it &gt; " + std::to_string(i + q) +
                        ")\r\n";
            break;
        case 1:
        case 2:
            body = "exists file \"C:\\tab" + std::to_string(i) + ".txt\" and (1 + " + std::to_string(i) + " = 2)";
            break;
        default:
            body = "// tab " + std::to_string(i) + "\r\ncontinue if {exists folder \"C:\\Windows\"}\r\n";
            break;
        }
        text += std::string("\t<") + elements[index] + ">" + body + "</" + elements[index] + ">\r\n";
    }
    return text + "</SarnicDebuggerFile>";
}

void PrintLoadingMessage(const char* text) {
    std::fprintf(stderr, "bench_document_tabs: %s\n", text);
}

// Handles every waiting message, the idle updates and the painting included,
// until none is left.
void Settle(CSarnicDebuggerDlg& window) {
    for (;;) {
        MSG message;
        bool any = false;
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
            any = true;
            if (!CWnd::WalkPreTranslateTree(message)) {
                TranslateMessage(&message);
                DispatchMessageA(&message);
            }
        }
        for (LONG count = 0; count < 10 && window.SendMessage(WM_KICKIDLE, MSGF_DIALOGBOX, count); ++count) {
        }
        if (!any)
            return;
    }
}

double PrivateMegabytes() {
    PROCESS_MEMORY_COUNTERS_EX counters = {};
    counters.cb = sizeof counters;
    GetProcessMemoryInfo(GetCurrentProcess(), reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&counters), sizeof counters);
    return static_cast<double>(counters.PagefileUsage) / (1024.0 * 1024.0);
}

// How many tabs are closed one by one before the window closes the rest.
const size_t oneByOne = 20;

struct Figures {
    double openSeconds = 0;
    double megabytes = 0;
    double closeSeconds = 0;
    double oneByOneSeconds = 0;
    size_t closedOneByOne = 0;
    size_t opened = 0;
};

Figures Measure(const FileLocation& file) {
    Figures figures;
    const double before = PrivateMegabytes();
    double start = PerformanceSeconds();
    auto window = std::make_unique<CSarnicDebuggerDlg>(CString(file.CStr()), nullptr);
    AfxGetApp()->m_pMainWnd = window.get();
    if (!window->Create(IDD_SARNICDEBUGGER_DIALOG))
        throw WindowNotMade();
    window->ShowWindow(SW_SHOW);
    window->UpdateWindow();
    Settle(*window);
    figures.openSeconds = PerformanceSeconds() - start;
    figures.opened = window->Tabs().Tabs().size();
    figures.megabytes = PrivateMegabytes() - before;

    // A few tabs closed one by one with Close Tab, each showing the next.
    start = PerformanceSeconds();
    for (size_t i = 0; i < oneByOne && !window->Tabs().Tabs().empty(); ++i) {
        window->SendMessage(WM_COMMAND, ID_FILE_CLOSE);
        Settle(*window);
        ++figures.closedOneByOne;
    }
    figures.oneByOneSeconds = PerformanceSeconds() - start;
    // The rest with the window, which asks nothing: no tab is modified.
    start = PerformanceSeconds();
    window->SendMessage(WM_CLOSE);
    Settle(*window);
    if (window->GetSafeHwnd())
        window->DestroyWindow();
    figures.closeSeconds = PerformanceSeconds() - start;
    AfxGetApp()->m_pMainWnd = nullptr;
    window.reset();
    return figures;
}

int Run(int argc, char** argv) {
    const size_t tabs = argc > 1 ? static_cast<size_t>(std::strtoul(argv[1], nullptr, 10)) : 200;
    const std::string chosen = argc > 2 ? argv[2] : "all";
    bool known = chosen == "all";
    for (const DocumentKind& each : documentKinds)
        known = known || chosen == each.name;
    if (tabs == 0 || !known) {
        std::fprintf(stderr, "usage: bench_document_tabs [tabs [questions|clause|breakdown|action|mixed|all]]\n");
        return 2;
    }
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    if (!CheckAndBindEngine(DefaultEnginePath(), PrintLoadingMessage))
        throw EngineNotBound();
    LoadInspectorLibraries(DefaultInspectorFolder(), PrintLoadingMessage);
    const FileLocation folder =
        TempFolder().Child(("kve_bench_document_tabs_" + std::to_string(GetCurrentProcessId())).c_str());
    RemoveFolderTreeIfExists(folder);
    CreateFolder(folder);
    SetStorageFolder(folder);

    static CSarnicDebuggerApp application;
    application.InitializeForModule(GetModuleHandleA(nullptr));
    application.SetRegistryKey(BenchRegistryKey);
    // Start-up opens nothing of its own: the document alone.
    application.WriteProfileInt(static_cast<const char*>(application.m_pszAppName), "Startup", 4);
    AfxInitRichEdit();
    application.LoadAcceleratorTable();

    for (const DocumentKind& each : documentKinds) {
        if (chosen != "all" && chosen != each.name)
            continue;
        const FileLocation file = folder.Child((std::string(each.name) + ".jinter").c_str());
        WriteBenchFile(file, Document(tabs, each.kind));
        const Figures figures = Measure(file);
        std::printf(
            "%s: %zu tabs (%zu opened): open %.2f s (goal: under 10 s for 200), %.0f MB more committed; "
            "Close Tab %.0f ms a tab (%zu tabs); the window closes the rest in %.2f s\n",
            each.name, tabs, figures.opened, figures.openSeconds, figures.megabytes,
            figures.closedOneByOne ? 1000 * figures.oneByOneSeconds / static_cast<double>(figures.closedOneByOne) : 0.0,
            figures.closedOneByOne, figures.closeSeconds);
        std::fflush(stdout);
    }
    RemoveFolderTreeIfExists(folder);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    return RunBenchmark("bench_document_tabs", Run, argc, argv);
}
