// bench_jinter_tab: a question-and-answer tab of generated questions answered
// in place (the real tab, its editor in a window, the stand-in engine of the
// program folder's KVELib) beside ProcessJinterFile, eval's pipeline, on the
// same questions, and beside its floor, a bare rich-edit control taking the
// same answered text, in the same run (goal: within 1.2 times of the floor);
// and the tab's text loaded and shown coloured (goal: under one second). It makes windows: run
// it with a display (scripts/bench does).
//
// Usage: bench_jinter_tab [questions [runs [evaluations]]]. Prints one line;
// each figure is the best of the runs. With the word "evaluations" only the
// evaluations and the pipeline are timed, without a window.
#include "bench/BenchClock.h"
#include "bench/BenchFile.h"
#include "bench/BenchMain.h"
#include "bench/BenchTabWindow.h"
#include "debugger/tabs/questions/JinterViewType.h"
#include "enginehost/ClientStorage.h"
#include "enginehost/EngineLoader.h"
#include "enginehost/EvaluateForView.h"
#include "enginehost/JinterFile.h"
#include "foundation/FileLocation.h"
#include "foundation/FileOperations.h"
#include "foundation/WellKnownLocations.h"
#include "foundation/Windows.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

class EngineNotBound : public DebuggableException {};
class AnswersDiffer : public DebuggableException {};

void PrintLoadingMessage(const char* text) {
    std::fprintf(stderr, "bench_jinter_tab: %s\n", text);
}

std::string Question(size_t n) {
    std::string number = std::to_string(n);
    switch (n % 4) {
    case 0:
        return "1 + " + number;
    case 1:
        return "\"item \" & \"" + number + "\"";
    case 2:
        return number + " < 5000";
    default:
        return "(" + number + " * 3) mod 7 = 2";
    }
}

void Pump() {
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
}

int Run(int argc, char** argv) {
    size_t count = argc > 1 ? std::strtoul(argv[1], nullptr, 10) : 10000;
    int runs = argc > 2 ? std::atoi(argv[2]) : 3;
    const bool evaluationsOnly = argc > 3 && std::string(argv[3]) == "evaluations";
    if (count == 0 || runs <= 0) {
        std::fprintf(stderr, "usage: bench_jinter_tab [questions [runs [evaluations]]]\n");
        return 2;
    }
    if (!CheckAndBindEngine(DefaultEnginePath(), PrintLoadingMessage))
        throw EngineNotBound();
    LoadInspectorLibraries(DefaultInspectorFolder(), PrintLoadingMessage);
    const FileLocation folder =
        TempFolder().Child(("kve_bench_jinter_tab_" + std::to_string(GetCurrentProcessId())).c_str());
    RemoveFolderTreeIfExists(folder);
    CreateFolder(folder);
    SetStorageFolder(folder);

    std::string text;
    for (size_t n = 0; n < count; ++n)
        text += "Q: " + Question(n) + "\r\n";
    const FileLocation source = folder.Child("questions.jinter");
    const FileLocation destination = folder.Child("answers.jinter");
    WriteBenchFile(source, text);

    if (evaluationsOnly) {
        std::string lines = text;
        for (size_t at = lines.find("\r\n"); at != std::string::npos; at = lines.find("\r\n", at))
            lines.erase(at, 1);
        double evaluations = 0;
        double pipeline = 0;
        for (int run = 0; run < runs; ++run) {
            AnswerPass pass;
            pass.text = lines;
            FindItems(ConstData(lines.c_str(), lines.size()), ItemKind::Question, pass.questions);
            EvaluationResult result;
            double start = PerformanceSeconds();
            AnswerQuestions(pass, result, AnswerOptions(), EvaluateWithFreshContext);
            double seconds = PerformanceSeconds() - start;
            if (run == 0 || seconds < evaluations)
                evaluations = seconds;
            start = PerformanceSeconds();
            if (!ProcessJinterFile(source.CStr(), destination.CStr(), true, false, true, false))
                throw AnswersDiffer();
            seconds = PerformanceSeconds() - start;
            if (run == 0 || seconds < pipeline)
                pipeline = seconds;
        }
        RemoveFolderTreeIfExists(folder);
        std::printf("bench_jinter_tab: %u questions, best of %d, without the editor: the tab's evaluations %.1f ms, "
                    "ProcessJinterFile %.1f ms, evaluations / pipeline = %.3f\n",
                    static_cast<unsigned>(count), runs, evaluations * 1e3, pipeline * 1e3,
                    pipeline > 0 ? evaluations / pipeline : 0);
        return 0;
    }

    CWnd host;
    CJinterViewType* tab = MakeTabWindow<CJinterViewType>(host, "bench_jinter_tab");
    tab->Pane()->GetHostedView()->SendMessage(WM_INITIALUPDATE);
    Pump();

    double load = 0;
    double inPlace = 0;
    double pipeline = 0;
    for (int run = 0; run < runs; ++run) {
        double start = PerformanceSeconds();
        tab->SetText(text.c_str());
        tab->UpdateWindow();
        Pump();
        double seconds = PerformanceSeconds() - start;
        if (run == 0 || seconds < load)
            load = seconds;

        start = PerformanceSeconds();
        tab->Evaluate();
        tab->UpdateWindow();
        Pump();
        seconds = PerformanceSeconds() - start;
        if (run == 0 || seconds < inPlace)
            inPlace = seconds;

        start = PerformanceSeconds();
        if (!ProcessJinterFile(source.CStr(), destination.CStr(), true, false, true, false))
            throw AnswersDiffer();
        seconds = PerformanceSeconds() - start;
        if (run == 0 || seconds < pipeline)
            pipeline = seconds;
    }
    // The evaluations alone, without the editor.
    AnswerPass pass;
    pass.text = tab->Editor()->GetText(true).GetString();
    tab->Editor()->GetQuestions(pass.questions);
    tab->Editor()->GetItems(pass.answers);
    EvaluationResult result;
    double start = PerformanceSeconds();
    AnswerQuestions(pass, result, AnswerOptions(), EvaluateWithFreshContext);
    const double evaluations = PerformanceSeconds() - start;
    std::vector<ItemRange> answers;
    tab->Editor()->GetItems(answers);
    if (answers.size() != count)
        throw AnswersDiffer();
    // The floor: a bare control over the same area taking the same answered
    // text (in pieces of 500 lines, as the editor puts a long text in) and
    // laying it out.
    const std::string answered = tab->Editor()->GetTextBytes();
    CRect area;
    tab->Editor()->GetClientRect(&area);
    double floor = 0;
    for (int run = 0; run < runs; ++run) {
        CRichEditCtrl bare;
        if (!bare.Create(WS_VISIBLE | WS_VSCROLL | ES_MULTILINE | ES_AUTOVSCROLL, area, &host, 99))
            throw BenchWindowNotMade();
        bare.LimitText(0x7FFFFFFF);
        Pump();
        start = PerformanceSeconds();
        size_t put = 0;
        while (put < answered.size()) {
            size_t end = put;
            for (int lines = 0; end < answered.size() && lines < 500; ++end)
                lines += answered[end] == '\r';
            const std::string piece = answered.substr(put, end - put);
            if (put == 0) {
                bare.SetWindowText(piece.c_str());
            } else {
                const long length = bare.GetTextLength();
                bare.SetSel(length, length);
                bare.ReplaceSel(piece.c_str());
            }
            put = end;
        }
        bare.UpdateWindow();
        Pump();
        const double seconds = PerformanceSeconds() - start;
        if (run == 0 || seconds < floor)
            floor = seconds;
        bare.DestroyWindow();
    }
    tab->DestroyWindow();
    host.DestroyWindow();
    RemoveFolderTreeIfExists(folder);

    std::printf("bench_jinter_tab: %u questions (%u characters), best of %d: tab in place %.1f ms, "
                "ProcessJinterFile %.1f ms, of which the evaluations %.1f ms; a bare control taking the %u answered "
                "characters %.1f ms, tab / bare control = %.3f (goal within 1.2); text loaded and coloured %.1f ms "
                "(goal under 1000)\n",
                static_cast<unsigned>(count), static_cast<unsigned>(text.size()), runs, inPlace * 1e3, pipeline * 1e3,
                evaluations * 1e3, static_cast<unsigned>(answered.size()), floor * 1e3, floor > 0 ? inPlace / floor : 0,
                load * 1e3);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    return RunBenchmark("bench_jinter_tab", Run, argc, argv);
}
