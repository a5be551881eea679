// bench_pipeline: ProcessJinterFile on a generated question file against the
// same questions sent straight to the bound engine, in the same run and
// against the same stand-in engine (the program folder's KVELib); and eval's
// compliance mode (EvaluateComplianceDocument) on a document of the same
// expressions against the question file (goal: within 1.5 times).
//
// Usage: bench_pipeline [questions [runs]]. Prints one line; each figure is
// the best of the runs. The pipeline's time is the whole call, its start-up
// (context, usage data, process walk, site list) included; the start-up alone
// is measured on an empty file and printed too.
#include "bench/BenchClock.h"
#include "bench/BenchFile.h"
#include "bench/BenchMain.h"
#include "enginehost/ClientStorage.h"
#include "enginehost/EngineLoader.h"
#include "enginehost/EvalContext.h"
#include "enginehost/JinterFile.h"
#include "enginehost/ProcessTable.h"
#include "eval/ComplianceDocument.h"
#include "foundation/FileLocation.h"
#include "foundation/FileOperations.h"
#include "foundation/WellKnownLocations.h"
#include "foundation/Windows.h"
#include "foundation/WindowsError.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

class EngineNotBound : public DebuggableException {};
class PipelineFailed : public DebuggableException {};
class AnswersDiffer : public DebuggableException {};
class FileReadFailed : public DebuggableException {};

void PrintLoadingMessage(const char* text) {
    std::fprintf(stderr, "bench_pipeline: %s\n", text);
}

// The n-th question's expression: sums, string concatenations and relations
// in turn, every one with a single value.
std::string Question(size_t n) {
    std::string number = std::to_string(n);
    switch (n % 5) {
    case 0:
        return "1 + " + number;
    case 1:
        return "\"item \" & \"" + number + "\"";
    case 2:
        return number + " < 5000";
    case 3:
        return "\"abc" + number + "\" contains \"c" + number.substr(0, 1) + "\"";
    default:
        return "(" + number + " * 3) mod 7 = 2";
    }
}

// An owned folder under the temporary folder, removed with its contents.
class BenchFolder {
public:
    BenchFolder() {
        path = TempFolder().Child(("kve_bench_pipeline_" + std::to_string(GetCurrentProcessId())).c_str());
        RemoveFolderTreeIfExists(path);
        CreateFolder(path);
    }
    BenchFolder(const BenchFolder&) = delete;
    BenchFolder& operator=(const BenchFolder&) = delete;
    ~BenchFolder() {
        try {
            RemoveFolderTreeIfExists(path);
        } catch (...) {
            std::fprintf(stderr, "bench_pipeline: could not remove %s\n", path.CStr());
        }
    }
    FileLocation Child(const char* name) const { return path.Child(name); }
    const FileLocation& Path() const { return path; }

private:
    FileLocation path;
};

std::string ReadWholeFile(const FileLocation& location) {
    std::FILE* file = std::fopen(location.CStr(), "rb");
    if (!file)
        throw FileReadFailed();
    std::string content;
    char buffer[65536];
    for (size_t count; (count = std::fread(buffer, 1, sizeof buffer, file)) > 0;)
        content.append(buffer, count);
    std::fclose(file);
    return content;
}

// The answered file that the pipeline must write for the questions and their
// values (none of which needs escaping).
std::string ExpectedAnswers(const std::vector<std::string>& questions, const std::vector<std::string>& values) {
    std::string text;
    for (size_t i = 0; i < questions.size(); ++i)
        text += "Q: " + questions[i] + "\r\nA: " + values[i] + "\r\n\r\n";
    return text;
}

// Every question through one expression with the engine's own calls, in the
// order the pipeline makes them: reset, "(", the text, ")", end, coerce to
// "string", first and next value. Returns the seconds; values receives the
// single value of each question when it is not null.
double MeasureDirect(EvalContext& context, const std::vector<std::string>& questions,
                     std::vector<std::string>* values) {
    double start = PerformanceSeconds();
    InspectorExpressionHandle expression = EngineApi.Create_New_Inspector_Expression(&context);
    EngineApi.Clear_Inspector_Caches(&context);
    size_t valueCount = 0;
    for (const std::string& question : questions) {
        EngineApi.Reset_Inspector_Expression(expression);
        EngineApi.Add_Text_To_Inspector_Expression(expression, "(", 1);
        EngineApi.Add_Text_To_Inspector_Expression(expression, question.data(), static_cast<int32_t>(question.size()));
        EngineApi.Add_Text_To_Inspector_Expression(expression, ")", 1);
        EngineApi.End_Text_Of_Inspector_Expression(expression);
        EngineApi.Coerce_Inspector_Expression(expression, "string", "string");
        for (const InspectorValue* value = EngineApi.First_Value_Of_Inspector_Expression(expression); value;
             value = EngineApi.Next_Value_Of_Inspector_Expression(expression)) {
            ++valueCount;
            if (values)
                values->emplace_back(value->text, value->End());
        }
    }
    EngineApi.Delete_Inspector_Expression(expression);
    double seconds = PerformanceSeconds() - start;
    if (valueCount != questions.size())
        throw AnswersDiffer();
    return seconds;
}

double MeasurePipeline(const FileLocation& source, const FileLocation& destination) {
    double start = PerformanceSeconds();
    bool processed = ProcessJinterFile(source.CStr(), destination.CStr(), true, false, true, false);
    double seconds = PerformanceSeconds() - start;
    if (!processed)
        throw PipelineFailed();
    return seconds;
}

// The expression as the text of an XML element.
std::string Escaped(const std::string& text) {
    std::string escaped;
    for (char c : text) {
        if (c == '<')
            escaped += "&lt;";
        else if (c == '&')
            escaped += "&amp;";
        else
            escaped += c;
    }
    return escaped;
}

std::string ComplianceDocumentOf(const std::vector<std::string>& questions) {
    std::string text = "<?xml version=\"1.0\"?>\r\n<KVEClientComplianceDocument Version=\"1.0\">\r\n";
    for (size_t i = 0; i < questions.size(); ++i)
        text += "<ComplianceItem><Designator>" + std::to_string(i) + "</Designator><Expression>" +
                Escaped(questions[i]) + "</Expression></ComplianceItem>\r\n";
    return text + "</KVEClientComplianceDocument>\r\n";
}

// The compliance mode's work as eval does it, its own context included.
double MeasureCompliance(const FileLocation& source, const FileLocation& destination) {
    double start = PerformanceSeconds();
    ProcessTable::Instance().Refresh();
    EvalContext context(nullptr);
    InitInspectorCallbacks(context, true);
    EvaluateComplianceDocument(source, destination, context);
    return PerformanceSeconds() - start;
}

int Run(int argc, char** argv) {
    size_t count = argc > 1 ? std::strtoul(argv[1], nullptr, 10) : 10000;
    int runs = argc > 2 ? std::atoi(argv[2]) : 7;
    if (count == 0 || runs <= 0) {
        std::fprintf(stderr, "usage: bench_pipeline [questions [runs]]\n");
        return 2;
    }
    if (!CheckAndBindEngine(DefaultEnginePath(), PrintLoadingMessage))
        throw EngineNotBound();
    LoadInspectorLibraries(DefaultInspectorFolder(), PrintLoadingMessage);

    BenchFolder folder;
    SetStorageFolder(folder.Path());
    std::vector<std::string> questions;
    std::string file;
    for (size_t n = 0; n < count; ++n) {
        questions.push_back(Question(n));
        file += "Q: " + questions.back() + "\r\n";
    }
    FileLocation source = folder.Child("questions.jinter");
    FileLocation empty = folder.Child("empty.jinter");
    FileLocation destination = folder.Child("answers.jinter");
    WriteBenchFile(source, file);
    WriteBenchFile(empty, "");
    FileLocation document = folder.Child("compliance.xml");
    FileLocation response = folder.Child("response.xml");
    WriteBenchFile(document, ComplianceDocumentOf(questions));

    // The direct calls run against a context filled as the pipeline fills its
    // own; making it stays outside the direct time.
    EvalContext context(nullptr);
    InitInspectorCallbacks(context, true);

    // A first round checks that both give the same answers and warms both.
    std::vector<std::string> values;
    MeasureDirect(context, questions, &values);
    MeasurePipeline(source, destination);
    MeasureCompliance(document, response);
    if (ReadWholeFile(destination) != ExpectedAnswers(questions, values)) {
        std::fprintf(stderr, "bench_pipeline: the pipeline's answers differ from the engine's\n");
        throw AnswersDiffer();
    }

    // Alternating runs, so that both meet the same state of the machine.
    double direct = 0;
    double pipeline = 0;
    double startup = 0;
    double compliance = 0;
    for (int run = 0; run < runs; ++run) {
        double seconds = MeasureDirect(context, questions, nullptr);
        if (run == 0 || seconds < direct)
            direct = seconds;
        seconds = MeasurePipeline(source, destination);
        if (run == 0 || seconds < pipeline)
            pipeline = seconds;
        seconds = MeasurePipeline(empty, destination);
        if (run == 0 || seconds < startup)
            startup = seconds;
        seconds = MeasureCompliance(document, response);
        if (run == 0 || seconds < compliance)
            compliance = seconds;
    }

    double added = direct > 0 ? (pipeline - direct) / direct : 0;
    std::printf("bench_pipeline: %u questions, best of %d: engine calls %.1f ms, ProcessJinterFile %.1f ms "
                "(start-up on an empty file %.1f ms); pipeline / engine = %.3f, added %.1f%% (goal under 10%%); "
                "compliance mode %.1f ms, compliance / question file = %.3f (goal within 1.5)\n",
                static_cast<unsigned>(count), runs, direct * 1e3, pipeline * 1e3, startup * 1e3,
                direct > 0 ? pipeline / direct : 0, added * 100, compliance * 1e3,
                pipeline > 0 ? compliance / pipeline : 0);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    return RunBenchmark("bench_pipeline", Run, argc, argv);
}
