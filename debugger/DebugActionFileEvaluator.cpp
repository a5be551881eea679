#include "debugger/DebugActionFileEvaluator.h"

#include "action/DebugActionEvaluator.h"
#include "enginehost/ClientStorage.h"
#include "foundation/FileDataSink.h"
#include "foundation/FileLocation.h"
#include "foundation/FileReader.h"
#include "foundation/FileReadingPath.h"
#include "foundation/Mutex.h"
#include "foundation/Windows.h"

#include <process.h>

#include <memory>
#include <string>

namespace DebugActionFileEvaluator {

namespace {

const unsigned runThreadStackSize = 1024 * 1024;
// After the limit has passed and the run was told to stop, how long it may
// take to end before the log is closed without it.
const DWORD stopGraceMilliseconds = 10000;

std::string ReadScript(const char* inputPath) {
    WindowsPlatform::FileReadingPath file;
    file.Open(FileLocation(inputPath));
    std::string script;
    char buffer[1024];
    for (FileReadingLoop loop(WritableRange(buffer, buffer + sizeof buffer), file, 0); !loop.IsDone(); loop.NextChunk())
        script.append(loop.Chunk().begin, loop.Chunk().end);
    // A script saved with a UTF-8 byte-order mark is the text after it: the
    // mark is no part of the first command.
    if (script.compare(0, 3, "\xEF\xBB\xBF") == 0)
        script.erase(0, 3);
    return script;
}

char ResultKindLetter(int32_t kind) {
    static const char letters[] = "sredtw";
    return kind >= 0 && kind < 6 ? letters[kind] : '?';
}

} // namespace

// Writes the run's log lines and its end to the log. The call-backs arrive on
// the run's thread; once the log is closed (the run overran its limit) they
// write nothing.
class Evaluator : public DebugActionEvaluator::DebugActionCallback {
public:
    Evaluator(const std::string& script, DataReceiver* log)
        : log(log), script(script), evaluator(new DebugActionEvaluator(this)) {}

    int32_t Run() {
        evaluator->SetDataFolder(GetStorageFolder());
        evaluator->SetScript(script, false);
        Write("--- Action ---\r\n");
        Write(script);
        Write("\r\n--- Output ---\r\n");
        const int32_t state = static_cast<int32_t>(evaluator->Run());
        started = true;
        return state;
    }
    void Stop() { evaluator->Stop(); }
    void CloseLog() {
        ScopedLock hold = AcquireLock(logLock);
        log = nullptr;
    }
    bool HasFinished() {
        ScopedLock hold = AcquireLock(logLock);
        return finished;
    }

    bool Paused(uint16_t, uint64_t) override { return false; }
    void Notify(const std::string&, uint16_t, bool, const std::vector<ActionNotification>&, uint64_t) override {}
    void Output(const std::string& text, int32_t kind) override {
        if (kind == 0)
            Write(text + "\r\n");
    }
    void Finished(const ActionRunResult& result) override {
        std::string block = "--- Result ---\r\n";
        block += result.success ? "Success\r\n" : "Failure\r\n";
        block += "Total time: " + std::to_string(result.elapsed / 1000) + " ms\r\n";
        for (const ActionResultItem& item : result.results) {
            if (item.kind == 6)
                continue;
            block += ResultKindLetter(item.kind);
            block += std::to_string(item.line) + ":" + item.text + "\r\n";
        }
        Write(block);
        ScopedLock hold = AcquireLock(logLock);
        finished = true;
    }
    // Nobody sees a box in a batch run: the pending restart is logged, and a
    // restart or shut-down question is answered No, which is logged too.
    void ShowPendingRestart() override { Write("The action completed successfully, pending a restart.\r\n"); }
    bool ConfirmRestart(bool shutdown) override {
        Write(shutdown ? "Batch mode: the question to shut down the computer was answered No.\r\n"
                       : "Batch mode: the question to restart the computer was answered No.\r\n");
        return false;
    }

private:
    void Write(const std::string& text) {
        ScopedLock hold = AcquireLock(logLock);
        if (log)
            log->Receive(text.data(), text.data() + text.size());
    }

    Mutex logLock;
    bool finished = false;
    bool started = false;
    DataReceiver* log;
    std::string script;
    std::unique_ptr<DebugActionEvaluator> evaluator;
};

namespace {

unsigned __stdcall RunEvaluator(void* argument) {
    try {
        static_cast<Evaluator*>(argument)->Run();
    } catch (...) {
        // The log then lacks its end, and Evaluate answers false.
    }
    return 0;
}

} // namespace

bool Evaluate(const char* inputPath, const char* outputPath, uint16_t limitMinutes) {
    return EvaluateWithLimit(inputPath, outputPath, static_cast<uint32_t>(limitMinutes) * 60 * 1000);
}

bool EvaluateWithLimit(const char* inputPath, const char* outputPath, uint32_t limitMilliseconds) {
    try {
        const std::string script = ReadScript(inputPath);
        WindowsPlatform::FileWritingPath file{FileLocation(outputPath)};
        FileDataSink sink;
        sink.SetTarget(&file, 0);
        sink.Start();
        auto evaluator = std::make_unique<Evaluator>(script, &sink);

        HANDLE thread = reinterpret_cast<HANDLE>(
            _beginthreadex(nullptr, runThreadStackSize, RunEvaluator, evaluator.get(), 0, nullptr));
        if (!thread)
            return false;
        const bool endedInTime = WaitForSingleObject(thread, limitMilliseconds) == WAIT_OBJECT_0;
        bool ended = endedInTime;
        if (!ended) {
            // The log holds what the run wrote within its limit; the stopped
            // run's end is not written.
            evaluator->CloseLog();
            evaluator->Stop();
            ended = WaitForSingleObject(thread, stopGraceMilliseconds) == WAIT_OBJECT_0;
        }
        const bool inTime = endedInTime && evaluator->HasFinished();
        evaluator->CloseLog();
        if (ended) {
            CloseHandle(thread);
        } else {
            // The run's thread is still inside a command: it keeps its
            // evaluator, and the process ends after the fatal error.
            evaluator.release();
        }
        sink.Finish();
        return inTime;
    } catch (...) {
        return false;
    }
}

} // namespace DebugActionFileEvaluator
