#pragma once
// Category-based logging: code asks whether a category is enabled and, if so,
// posts a finished text under it. The process-wide LogManager routes each
// text to the writers that accept the category, keeps the formatted lines per
// writer and hands them to their writers on its own writer thread once per
// flush interval.
#include "foundation/Callable.h"
#include "foundation/Event.h"
#include "foundation/Mutex.h"
#include "foundation/ThreadHandle.h"

#include <cstdarg>
#include <cstdint>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

// A destination of log lines. Its operations are called with the manager's
// lock held, so a writer must never log from inside them.
class LogWriter {
public:
    virtual ~LogWriter() {}
    virtual bool IsEnabled(const std::string& category) = 0;
    // The line written for a text posted under the category.
    virtual std::string FormatLine(const std::string& category, const std::string& text) = 0;
    // Writes the lines in order. A failure is thrown; the manager swallows it
    // and those lines are lost.
    virtual void Write(const std::vector<std::string>& lines) = 0;
};

// Routes posted texts to writers. A manager starts out stopped: until
// StartThread every IsEnabled answers false and records nothing, and after
// Stop it answers false again. Any thread may call IsEnabled, Post, AddWriter,
// RemoveWriter and FlushPending; StartThread and Stop are called by one
// controlling thread.
class LogManager : public ThreadBody {
public:
    static constexpr int64_t defaultFlushInterval = 1000000;

    // Empty tables, no thread, stopped. The interval is in microseconds.
    explicit LogManager(int64_t flushInterval = defaultFlushInterval);
    LogManager(const LogManager&) = delete;
    LogManager& operator=(const LogManager&) = delete;
    // Stops and joins a running writer thread, hands every pending line to
    // its writer, and only then releases the event and the lock.
    ~LogManager() override;

    // The process-wide manager, built on first use and destroyed at exit.
    static LogManager& Instance();

    // Starts the writer thread; the manager is running afterwards. Does
    // nothing while a writer thread is already running.
    void StartThread();
    // Signals the writer thread, waits without limit for it to end (it writes
    // the pending lines first) and closes its handle. Stopped afterwards.
    void Stop();

    // Registers a writer that the caller owns; it must be removed before it
    // is destroyed.
    void AddWriter(LogWriter& writer);
    // Unregisters the writer and hands it its pending lines once more (a
    // failure is swallowed). When this returns, the manager no longer calls it.
    void RemoveWriter(LogWriter& writer);

    // False while stopped. Otherwise records the category (computing its
    // routing when it is new) and answers whether a writer accepts it.
    bool IsEnabled(const std::string& category);
    // Formats the text for each writer routed for the category and keeps the
    // lines until the next flush. A category that never went through
    // IsEnabled has no routing, so nothing is kept for it. Exceptions of
    // FormatLine reach the caller.
    void Post(const std::string& category, const std::string& text);
    // Hands every writer its pending lines now; a writer's failure is
    // swallowed and the next writer served.
    void FlushPending();

    // The writer thread: flushes and recomputes the routing once per interval
    // until the stop event is set, then flushes a last time.
    void operator()() override;

private:
    void RecomputeRouting();
    void Run();

    Mutex lock;
    // Manual-reset; set while the manager is stopped.
    Event stopEvent;
    const int64_t flushInterval;
    // The tables below are guarded by lock.
    std::set<LogWriter*> writers;
    std::set<std::string> knownCategories;
    std::map<std::string, std::vector<LogWriter*>> routing;
    std::map<LogWriter*, std::vector<std::string>> pending;
    // The running writer thread; empty while stopped. Declared last, so that
    // it is joined before anything it uses is released.
    ThreadHandle thread;
};

// LogManager::Instance().IsEnabled.
bool IsLogCategoryEnabled(const std::string& category);

// One log statement: text is written into it with the stream operators, and
// its destruction posts the collected text under its category. A failure to
// post is swallowed, since it happens in a destructor.
class LogStream {
public:
    explicit LogStream(const std::string& category) : category(category) {}
    LogStream(const LogStream&) = delete;
    LogStream& operator=(const LogStream&) = delete;
    ~LogStream();

    template <typename T> LogStream& operator<<(const T& value) {
        text << value;
        return *this;
    }

private:
    std::string category;
    std::ostringstream text;
};

// printf-style formatting gave no result even in a very large buffer (an
// encoding error of the arguments).
class FormatVFailed : public DebuggableException {};

// The printf-style text of the format and arguments.
std::string FormatV(const char* format, va_list arguments);

// Starts the process-wide manager's writer thread.
void StartLogging();
// Stops it and waits for it; the lines posted before are written.
void StopLogging();
