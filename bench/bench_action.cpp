// bench_action: the debug action evaluator in-process on scripts of 1,000,
// 10,000 and 60,000 lines of comments, "parameter" lines and "folder create"
// lines on a folder that exists, each against a plain loop of the same
// operations in the same run (adding the parameter to a list, CreateDirectoryA;
// a comment has no operation to compare with). The call-back reads the notifications it has not
// seen yet at every flush, as a window showing them as rows does.
//
// Usage: bench_action [largest lines]. Prints one line per kind and size:
// microseconds per command of the run and of the plain loop, and their ratio;
// then, per kind, how the time per command grows from the smallest size to the
// largest (goal: within 1.5 times, and "folder create" within 10 times the
// plain loop).
#include "action/ActionParameterList.h"
#include "action/DebugActionEvaluator.h"
#include "bench/BenchClock.h"
#include "bench/BenchMain.h"
#include "enginehost/ClientStorage.h"
#include "enginehost/EngineLoader.h"
#include "foundation/FileLocation.h"
#include "foundation/FileOperations.h"
#include "foundation/WellKnownLocations.h"
#include "foundation/Windows.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

class EngineNotBound : public DebuggableException {};
class RunFailed : public DebuggableException {};

void PrintLoadingMessage(const char* text) {
    std::fprintf(stderr, "bench_action: %s\n", text);
}

// Reads each notification once, when it is new.
class ReadingCallback : public DebugActionEvaluator::DebugActionCallback {
public:
    bool Paused(uint16_t, uint64_t) override { return false; }
    void Notify(const std::string&, uint16_t, bool, const std::vector<ActionNotification>& notifications,
                uint64_t) override {
        for (; shown < notifications.size(); ++shown)
            textBytes += notifications[shown].detail.size();
    }
    void Finished(const ActionRunResult& result) override { succeeded = result.success; }
    void Output(const std::string&, int32_t) override {}

    size_t shown = 0;
    size_t textBytes = 0;
    bool succeeded = false;
};

enum class Kind { Comment, Parameter, FolderCreate };
const char* KindName(Kind kind) {
    switch (kind) {
    case Kind::Comment:
        return "comment";
    case Kind::Parameter:
        return "parameter";
    default:
        return "folder create";
    }
}

std::string Script(Kind kind, size_t lines, const std::string& folder) {
    std::string script;
    for (size_t i = 0; i < lines; ++i) {
        switch (kind) {
        case Kind::Comment:
            script += "// comment line " + std::to_string(i) + "\r\n";
            break;
        case Kind::Parameter:
            script += "parameter \"p" + std::to_string(i) + "\"=\"value " + std::to_string(i) + "\"\r\n";
            break;
        case Kind::FolderCreate:
            script += "folder create \"" + folder + "\"\r\n";
            break;
        }
    }
    return script;
}

double RunSeconds(Kind kind, size_t lines, const std::string& folder) {
    ReadingCallback callback;
    DebugActionEvaluator evaluator(&callback);
    evaluator.SetDataFolder(GetStorageFolder());
    evaluator.SetScript(Script(kind, lines, folder), false);
    double start = PerformanceSeconds();
    evaluator.Run();
    double seconds = PerformanceSeconds() - start;
    if (!callback.succeeded || callback.shown < (kind == Kind::Comment ? 0 : lines))
        throw RunFailed();
    return seconds;
}

double LoopSeconds(Kind kind, size_t lines, const std::string& folder) {
    ActionParameterList parameters;
    std::vector<std::string> texts;
    if (kind == Kind::Parameter)
        for (size_t i = 0; i < lines; ++i)
            texts.push_back("\"p" + std::to_string(i) + "\"=\"value " + std::to_string(i) + "\"");
    double start = PerformanceSeconds();
    for (size_t i = 0; i < lines; ++i) {
        if (kind == Kind::Parameter)
            parameters.AddQuoted(texts[i].c_str(), false);
        else if (kind == Kind::FolderCreate)
            CreateDirectoryA(folder.c_str(), nullptr);
    }
    return PerformanceSeconds() - start;
}

int Run(int argc, char** argv) {
    size_t largest = argc > 1 ? std::strtoul(argv[1], nullptr, 10) : 60000;
    if (!CheckAndBindEngine(DefaultEnginePath(), PrintLoadingMessage))
        throw EngineNotBound();
    FileLocation storage = TempFolder().Child(("kve_bench_action_" + std::to_string(GetCurrentProcessId())).c_str());
    RemoveFolderTreeIfExists(storage);
    CreateFolder(storage);
    SetStorageFolder(storage);
    FileLocation existing = storage.Child("existing");
    CreateFolder(existing);
    const std::string folder = existing.CStr();

    std::vector<size_t> sizes;
    for (size_t size : {size_t(1000), size_t(10000), size_t(60000)})
        if (size <= largest)
            sizes.push_back(size);
    for (Kind kind : {Kind::Comment, Kind::Parameter, Kind::FolderCreate}) {
        double first = 0, last = 0;
        for (size_t lines : sizes) {
            const int runs = lines > 10000 ? 1 : 3;
            double run = BestOfRuns(runs, [&] { return RunSeconds(kind, lines, folder); });
            double loop = BestOfRuns(runs, [&] { return LoopSeconds(kind, lines, folder); });
            double perCommand = run / lines * 1e6;
            double perLoop = loop / lines * 1e6;
            if (lines == sizes.front())
                first = perCommand;
            last = perCommand;
            if (kind == Kind::Comment)
                std::printf("bench_action: %-13s %6zu lines: %9.2f us/command (no operation to compare)\n",
                            KindName(kind), lines, perCommand);
            else
                std::printf("bench_action: %-13s %6zu lines: %9.2f us/command, plain loop %7.3f us (x%.1f)\n",
                            KindName(kind), lines, perCommand, perLoop, perLoop > 0 ? perCommand / perLoop : 0.0);
        }
        std::printf("bench_action: %-13s per command at %zu lines / at %zu lines: %.2f\n", KindName(kind), sizes.back(),
                    sizes.front(), first > 0 ? last / first : 0.0);
    }
    ClearStorageLocations();
    RemoveFolderTreeIfExists(storage);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    return RunBenchmark("bench_action", Run, argc, argv);
}
