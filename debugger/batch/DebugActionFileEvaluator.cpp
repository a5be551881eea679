#include "debugger/batch/DebugActionFileEvaluator.h"

#include "action/DebugActionEvaluator.h"
#include "debugger/batch/ActionScriptText.h"
#include "enginehost/ClientStorage.h"
#include "foundation/FileDataSink.h"
#include "foundation/FileIOError.h"
#include "foundation/FileLocation.h"
#include "foundation/FileReader.h"
#include "foundation/FileReadingPath.h"
#include "foundation/Mutex.h"
#include "foundation/OneLine.h"
#include "foundation/Windows.h"
#include "foundation/WindowsError.h"

#include <process.h>

#include <memory>
#include <string>

namespace DebugActionFileEvaluator {

namespace {

const unsigned runThreadStackSize = 1024 * 1024;
// After the limit has passed and the run was told to stop, how long it may
// take to end before the log is closed without it.
const DWORD stopGraceMilliseconds = 10000;

ActionScriptText ReadScript(const char* inputPath) {
    WindowsPlatform::FileReadingPath file;
    file.Open(FileLocation(inputPath));
    std::string script;
    char buffer[1024];
    for (FileReadingLoop loop(WritableRange(buffer, buffer + sizeof buffer), file, 0); !loop.IsDone(); loop.NextChunk())
        script.append(loop.Chunk().begin, loop.Chunk().end);
    // A byte-order mark is no part of the first command: the text after it
    // is converted to the code page the parser reads.
    return DecodeActionScript(script);
}

// "<what> \"<path>\": <why>", on one line: the system's code and its text
// for a file error that has one, else the error's own text.
std::string FileReason(const char* what, const char* path, const std::exception& error) {
    const FileIOError* fileError = dynamic_cast<const FileIOError*>(&error);
    const std::string why =
        fileError && fileError->Code() != 0 ? WindowsErrorMessage(fileError->Code()) : std::string(error.what());
    return OneLine(std::string(what) + " \"" + path + "\": " + why);
}

// Runs work; false when it throws, with why saying what failed on which file.
template <typename Work> bool AttemptOnFile(const char* what, const char* path, std::string& why, Work work) {
    try {
        work();
        return true;
    } catch (const std::exception& error) {
        why = FileReason(what, path, error);
    } catch (...) {
        why = std::string(what) + " \"" + path + "\"";
    }
    return false;
}

// Whether both paths name one existing file, under whatever names.
bool IsSameFile(const char* first, const char* second) {
    auto identify = [](const char* path, BY_HANDLE_FILE_INFORMATION& information) {
        HANDLE file = CreateFileA(path, 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                  OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
        if (file == INVALID_HANDLE_VALUE)
            return false;
        const bool known = GetFileInformationByHandle(file, &information) != 0;
        CloseHandle(file);
        return known;
    };
    BY_HANDLE_FILE_INFORMATION a = {};
    BY_HANDLE_FILE_INFORMATION b = {};
    return identify(first, a) && identify(second, b) && a.dwVolumeSerialNumber == b.dwVolumeSerialNumber &&
           a.nFileIndexHigh == b.nFileIndexHigh && a.nFileIndexLow == b.nFileIndexLow;
}

// "30 minutes", or "3000 milliseconds" for a limit of no whole minutes.
std::string LimitText(uint32_t milliseconds) {
    if (milliseconds % 60000 == 0)
        return std::to_string(milliseconds / 60000) + (milliseconds == 60000 ? " minute" : " minutes");
    return std::to_string(milliseconds) + " milliseconds";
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
    Evaluator(const ActionScriptText& script, DataReceiver* log)
        : log(log), script(script.text), refusedLine(script.refusedLine), refusal(script.refusal),
          evaluator(new DebugActionEvaluator(this)) {}

    int32_t Run() {
        if (refusedLine != 0)
            return Refuse();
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
            Write(OneLine(text) + "\r\n");
    }
    void Finished(const ActionRunResult& result) override {
        std::string block = "--- Result ---\r\n";
        block += result.success ? "Success\r\n" : "Failure\r\n";
        block += "Total time: " + std::to_string(result.elapsed / 1000) + " ms\r\n";
        for (const ActionResultItem& item : result.results) {
            if (item.kind == 6)
                continue;
            block += ResultKindLetter(item.kind);
            block += std::to_string(item.line) + ":" + OneLine(item.text) + "\r\n";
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
    // A script whose text cannot be read in the code page runs nothing: its
    // log ends as a run ends on a syntax error, at the line at fault.
    int32_t Refuse() {
        Write("--- Action ---\r\n");
        Write(script);
        Write("\r\n--- Output ---\r\n");
        ActionRunResult result;
        ActionResultItem item;
        item.kind = 0;
        item.text = refusal;
        item.line = static_cast<uint16_t>(refusedLine > 65535 ? 65535 : refusedLine);
        result.results.push_back(item);
        Finished(result);
        started = true;
        return 2;
    }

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
    uint32_t refusedLine;
    std::string refusal;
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

bool Evaluate(const char* inputPath, const char* outputPath, uint16_t limitMinutes, std::string* reason) {
    return EvaluateWithLimit(inputPath, outputPath, static_cast<uint32_t>(limitMinutes) * 60 * 1000, reason);
}

bool EvaluateWithLimit(const char* inputPath, const char* outputPath, uint32_t limitMilliseconds, std::string* reason) {
    std::string ignored;
    std::string& why = reason ? *reason : ignored;
    why.clear();
    ActionScriptText script;
    if (!AttemptOnFile("Cannot read the script", inputPath, why, [&] { script = ReadScript(inputPath); }))
        return false;
    // Writing the log would replace the script.
    if (IsSameFile(inputPath, outputPath)) {
        why = std::string("The log \"") + outputPath + "\" is the script itself; the script is kept";
        return false;
    }
    std::unique_ptr<WindowsPlatform::FileWritingPath> file;
    if (!AttemptOnFile("Cannot write the log", outputPath, why,
                       [&] { file = std::make_unique<WindowsPlatform::FileWritingPath>(FileLocation(outputPath)); }))
        return false;
    try {
        FileDataSink sink;
        sink.SetTarget(file.get(), 0);
        sink.Start();
        auto evaluator = std::make_unique<Evaluator>(script, &sink);

        HANDLE thread = reinterpret_cast<HANDLE>(
            _beginthreadex(nullptr, runThreadStackSize, RunEvaluator, evaluator.get(), 0, nullptr));
        if (!thread) {
            why = std::string("The run of the script \"") + inputPath + "\" could not be started";
            return false;
        }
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
        if (!endedInTime)
            why = std::string("The script \"") + inputPath + "\" did not end within its time limit of " +
                  LimitText(limitMilliseconds);
        else if (!inTime)
            why = std::string("The run of the script \"") + inputPath + "\" ended without its result";
        return inTime;
    } catch (...) {
        // A failure writing the log or running the script: said as for the log.
        AttemptOnFile("Cannot write the log", outputPath, why, [] { throw; });
        return false;
    }
}

} // namespace DebugActionFileEvaluator
