#include "foundation/LogManager.h"

#include <cstdio>
#include <memory>
#include <utility>

namespace {
// FormatV gives up beyond this buffer size: a formatter that still reports
// failure there has met an encoding error, not a long text.
const size_t largestFormatBuffer = size_t(1) << 24;
} // namespace

LogManager::LogManager(int64_t flushInterval) : flushInterval(flushInterval) {
    stopEvent.Set();
}

LogManager::~LogManager() {
    try {
        Stop();
    } catch (...) {
    }
    try {
        FlushPending();
    } catch (...) {
    }
}

LogManager& LogManager::Instance() {
    static LogManager instance;
    return instance;
}

void LogManager::StartThread() {
    if (!thread.IsEmpty())
        return;
    stopEvent.Reset();
    try {
        thread.Assign(StartThreadHolder(*this));
    } catch (...) {
        stopEvent.Set();
        throw;
    }
}

void LogManager::Stop() {
    stopEvent.Set();
    ThreadHandle running(std::move(thread));
    running.Reset();
}

void LogManager::AddWriter(LogWriter& writer) {
    ScopedLock guard = AcquireLock(lock);
    writers.insert(&writer);
    RecomputeRouting();
}

void LogManager::RemoveWriter(LogWriter& writer) {
    ScopedLock guard = AcquireLock(lock);
    writers.erase(&writer);
    RecomputeRouting();
    auto found = pending.find(&writer);
    if (found == pending.end())
        return;
    std::vector<std::string> lines = std::move(found->second);
    pending.erase(found);
    if (lines.empty())
        return;
    try {
        writer.Write(lines);
    } catch (...) {
    }
}

bool LogManager::IsEnabled(const std::string& category) {
    if (stopEvent.Wait(0))
        return false;
    ScopedLock guard = AcquireLock(lock);
    if (knownCategories.insert(category).second)
        RecomputeRouting();
    auto found = routing.find(category);
    return found != routing.end() && !found->second.empty();
}

void LogManager::Post(const std::string& category, const std::string& text) {
    ScopedLock guard = AcquireLock(lock);
    auto found = routing.find(category);
    if (found == routing.end())
        return;
    for (LogWriter* writer : found->second) {
        std::string line = writer->FormatLine(category, text);
        pending[writer].push_back(std::move(line));
    }
}

void LogManager::RecomputeRouting() {
    ScopedLock guard = AcquireLock(lock);
    std::map<std::string, std::vector<LogWriter*>> fresh;
    for (const std::string& category : knownCategories) {
        std::vector<LogWriter*>& accepting = fresh[category];
        for (LogWriter* writer : writers)
            if (writer->IsEnabled(category))
                accepting.push_back(writer);
    }
    routing.swap(fresh);
}

void LogManager::FlushPending() {
    ScopedLock guard = AcquireLock(lock);
    std::map<LogWriter*, std::vector<std::string>> taken;
    taken.swap(pending);
    for (auto& entry : taken) {
        if (entry.second.empty())
            continue;
        try {
            entry.first->Write(entry.second);
        } catch (...) {
        }
    }
}

void LogManager::operator()() {
    Run();
}

void LogManager::Run() {
    // The thread's entry point: nothing may escape it.
    try {
        while (!stopEvent.Wait(flushInterval)) {
            try {
                FlushPending();
                RecomputeRouting();
            } catch (...) {
            }
        }
        FlushPending();
    } catch (...) {
    }
}

bool IsLogCategoryEnabled(const std::string& category) {
    return LogManager::Instance().IsEnabled(category);
}

LogStream::~LogStream() {
    try {
        LogManager::Instance().Post(category, text.str());
    } catch (...) {
    }
}

std::string FormatV(const char* format, va_list arguments) {
    for (size_t size = 128;; size = 2 * size + 1) {
        std::unique_ptr<char[]> buffer(new char[size]);
        va_list attempt;
        va_copy(attempt, arguments);
        int written = std::vsnprintf(buffer.get(), size - 1, format, attempt);
        va_end(attempt);
        if (written >= 0 && static_cast<size_t>(written) < size - 1)
            return std::string(buffer.get(), written);
        if (size > largestFormatBuffer)
            throw FormatVFailed();
    }
}

void StartLogging() {
    LogManager::Instance().StartThread();
}

void StopLogging() {
    LogManager::Instance().Stop();
}
