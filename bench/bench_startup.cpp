// bench_startup: eval's whole process on a one-question file against a
// program that only starts and stops COM (bench_com_only), both started the
// same way from this process and waited for, alternately, in the same run
// (goal: within 1.2 times).
//
// Usage: bench_startup [runs]. Both programs must be beside this one, eval
// with its KVELib; prints one line with the best time of each and the ratio.
#include "bench/BenchClock.h"
#include "bench/BenchMain.h"
#include "foundation/FileLocation.h"
#include "foundation/WellKnownLocations.h"
#include "foundation/Windows.h"
#include "foundation/WindowsError.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

class ProgramFailed : public DebuggableException {};

// Seconds from CreateProcess until the program has ended; ProgramFailed when
// it cannot start or exits with another code than expected.
double RunOnce(const std::string& commandLine, DWORD expectedExit) {
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process = {};
    std::string writable = commandLine;
    double begin = PerformanceSeconds();
    if (!CreateProcessA(nullptr, &writable[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process))
        ThrowLastError();
    WaitForSingleObject(process.hProcess, INFINITE);
    double seconds = PerformanceSeconds() - begin;
    DWORD exitCode = 0;
    GetExitCodeProcess(process.hProcess, &exitCode);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    if (exitCode != expectedExit)
        throw ProgramFailed();
    return seconds;
}

void WriteFile(const std::string& path, const char* text) {
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        throw ProgramFailed();
    std::fputs(text, file);
    std::fclose(file);
}

int Run(int argc, char** argv) {
    int runs = argc > 1 ? std::atoi(argv[1]) : 20;
    if (runs < 1)
        runs = 1;
    std::string folder = ExecutableFolder().ToStdString();
    std::string temp = TempFolder().ToStdString();
    std::string questions = temp + "\\bench_startup.jinter";
    std::string answers = temp + "\\bench_startup.answers.jinter";
    WriteFile(questions, "Q: 1 + 1\r\n");
    std::string eval = "\"" + folder + "\\eval.exe\" \"" + questions + "\" \"" + answers + "\"";
    std::string comOnly = "\"" + folder + "\\bench_com_only.exe\"";

    // One start of each first, so that neither pays for the prefix's caches.
    RunOnce(eval, 0);
    RunOnce(comOnly, 0);
    double bestEval = 0;
    double bestCom = 0;
    for (int run = 0; run < runs; ++run) {
        double e = RunOnce(eval, 0);
        double c = RunOnce(comOnly, 0);
        if (run == 0 || e < bestEval)
            bestEval = e;
        if (run == 0 || c < bestCom)
            bestCom = c;
    }
    DeleteFileA(questions.c_str());
    DeleteFileA(answers.c_str());
    std::printf("bench_startup: eval on one question %.1f ms, COM only %.1f ms, ratio %.2f (best of %d)\n",
                bestEval * 1000, bestCom * 1000, bestEval / bestCom, runs);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    return RunBenchmark("bench_startup", Run, argc, argv);
}
