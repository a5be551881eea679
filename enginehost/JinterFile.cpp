#include "enginehost/JinterFile.h"

#include "enginehost/ApplicationUsage.h"
#include "enginehost/ClientFolderName.h"
#include "enginehost/ClientStorage.h"
#include "enginehost/EvalContext.h"
#include "enginehost/ExpressionMessageMaker.h"
#include "enginehost/InspectorExpression.h"
#include "enginehost/ProcessTable.h"
#include "enginehost/QuestionAsker.h"
#include "enginehost/Questioner.h"
#include "foundation/BufferingReceiver.h"
#include "foundation/FileDataSink.h"
#include "foundation/FileReader.h"
#include "foundation/FileReadingPath.h"
#include "foundation/LineMaker.h"

namespace {

// Passes the bytes on but keeps Start and Finish from the line stages, so
// that the driver alone starts and completes the destination.
class StreamBody : public DataReceiver {
public:
    explicit StreamBody(DataReceiver* next) : next(next) {}
    void Start() override {}
    void Receive(const char* begin, const char* end) override { next->Receive(begin, end); }
    void Finish() override {}

private:
    DataReceiver* next;
};

void EvaluateFile(EvalContext& context, const FileLocation& source, const FileLocation& destination,
                  const QuestionAsker::Options& options) {
    InitInspectorCallbacks(context, true);

    WindowsPlatform::FileReadingPath sourceFile(source);

    FileReplacingDataSink sink;
    sink.SetTarget(destination, destination);
    // The line stages pass on many small pieces; the file gets them gathered.
    BufferingReceiver gathered(sink);
    StreamBody body(&gathered);
    LineFlattener flattener;
    flattener.WithCRLF(&body);
    ExpressionMessageMaker messages;
    jinterGuardReceiver guard(&context, true);
    QuestionAsker asker(&guard, &messages, &flattener, options);
    Questioner questioner(&flattener, &asker);
    LineMaker lineMaker(&questioner);

    gathered.Start();
    lineMaker.Start();
    char buffer[1024];
    for (FileReadingLoop loop(WritableRange(buffer, buffer + sizeof buffer), sourceFile, 0); !loop.IsDone();
         loop.NextChunk()) {
        ConstData chunk = loop.Chunk();
        lineMaker.Receive(chunk.begin, chunk.end);
    }
    lineMaker.Finish();
    sourceFile.Close();
    gathered.Finish();
}

} // namespace

bool ProcessJinterFile(const char* sourcePath, const char* destinationPath, bool showErrors, bool showTimes,
                       bool evaluate, bool showTypes) {
    std::string reason;
    return ProcessJinterFile(sourcePath, destinationPath, showErrors, showTimes, evaluate, showTypes, reason);
}

bool ProcessJinterFile(const char* sourcePath, const char* destinationPath, bool showErrors, bool showTimes,
                       bool evaluate, bool showTypes, std::string& reason) {
    reason.clear();
    EvalContext context(nullptr);
    StartUsage(GetGlobalDataFolder().Child(ClientFolderName::usageData));
    // Walked when a question first reads the table.
    ProcessTable::Instance().MarkDirty();

    QuestionAsker::Options options;
    options.showErrors = showErrors;
    options.showTimes = showTimes;
    options.evaluate = evaluate;
    options.showTypes = showTypes;
    try {
        EvaluateFile(context, FileLocation(sourcePath), FileLocation(destinationPath), options);
        return true;
    } catch (const std::exception& error) {
        reason = error.what();
        return false;
    } catch (...) {
        reason = "The question file could not be processed";
        return false;
    }
}
