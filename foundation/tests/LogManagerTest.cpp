#include "foundation/LogManager.h"

#include "ThreadTestSupport.h"

#include <gtest/gtest.h>

#include <cstdarg>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace {
const int64_t anHour = 3600ll * 1000 * 1000;

// A writer that accepts the categories it is told to, writes "category:text"
// lines into memory and signals each write.
class RecordingWriter : public LogWriter {
public:
    void Accept(const std::string& category) {
        std::lock_guard<std::mutex> guard(mutex);
        accepted.insert(category);
    }
    void FailWrites(bool fail) {
        std::lock_guard<std::mutex> guard(mutex);
        failing = fail;
    }
    std::vector<std::string> Lines() {
        std::lock_guard<std::mutex> guard(mutex);
        return lines;
    }
    std::vector<std::string> Asked() {
        std::lock_guard<std::mutex> guard(mutex);
        return asked;
    }

    bool IsEnabled(const std::string& category) override {
        std::lock_guard<std::mutex> guard(mutex);
        asked.push_back(category);
        bool accepts = accepted.count(category) != 0;
        if (accepts)
            accepting.Set();
        return accepts;
    }
    std::string FormatLine(const std::string& category, const std::string& text) override {
        return category + ":" + text;
    }
    void Write(const std::vector<std::string>& written) override {
        std::lock_guard<std::mutex> guard(mutex);
        ++writes;
        if (failing)
            throw DebuggableException();
        lines.insert(lines.end(), written.begin(), written.end());
        wrote.Set();
    }

    // Set once IsEnabled has answered true.
    Event accepting;
    // Set after each successful Write.
    Event wrote;
    int writes = 0;

private:
    std::mutex mutex;
    std::set<std::string> accepted;
    std::vector<std::string> asked;
    std::vector<std::string> lines;
    bool failing = false;
};

using Lines = std::vector<std::string>;
} // namespace

TEST(LogManager, StartsStoppedAndRecordsNoCategoryUntilStarted) {
    LogManager manager(anHour);
    RecordingWriter writer;
    writer.Accept("debug");
    manager.AddWriter(writer);

    EXPECT_FALSE(manager.IsEnabled("debug"));
    EXPECT_TRUE(writer.Asked().empty()) << "a stopped manager does not record the category";
    manager.StartThread();
    manager.Post("debug", "never asked while running");
    EXPECT_TRUE(manager.IsEnabled("debug"));
    EXPECT_FALSE(manager.IsEnabled("other"));
    manager.Post("debug", "one");
    manager.Post("other", "refused");
    manager.Post("unasked", "unknown");
    manager.Stop();

    EXPECT_FALSE(manager.IsEnabled("debug")) << "stopped again";
    EXPECT_EQ(Lines({"debug:one"}), writer.Lines()) << "only lines of asked and accepted categories are kept";
    manager.RemoveWriter(writer);
}

TEST(LogManager, StopWritesTheLinesPostedBeforeIt) {
    LogManager manager(anHour);
    RecordingWriter writer;
    writer.Accept("debug");
    manager.AddWriter(writer);
    manager.StartThread();
    ASSERT_TRUE(manager.IsEnabled("debug"));
    for (const char* text : {"a", "b", "c"})
        manager.Post("debug", text);
    EXPECT_TRUE(writer.Lines().empty()) << "nothing is written before the interval ends";
    manager.Stop();
    EXPECT_EQ(Lines({"debug:a", "debug:b", "debug:c"}), writer.Lines());
    EXPECT_EQ(1, writer.writes) << "one batch";
    manager.RemoveWriter(writer);
}

TEST(LogManager, TheWriterThreadFlushesOncePerInterval) {
    LogManager manager(1000);
    RecordingWriter writer;
    writer.Accept("debug");
    manager.AddWriter(writer);
    manager.StartThread();
    ASSERT_TRUE(manager.IsEnabled("debug"));
    manager.Post("debug", "soon");
    EXPECT_TRUE(writer.wrote.Wait(TestTimeout));
    EXPECT_EQ(Lines({"debug:soon"}), writer.Lines());
    manager.Stop();
    manager.RemoveWriter(writer);
}

TEST(LogManager, RoutingFollowsTheWritersWithinAnInterval) {
    LogManager manager(1000);
    RecordingWriter writer;
    manager.AddWriter(writer);
    manager.StartThread();
    EXPECT_FALSE(manager.IsEnabled("debug"));
    writer.Accept("debug");
    ASSERT_TRUE(writer.accepting.Wait(TestTimeout)) << "the writer thread asks again";
    // The thread holds the manager's lock while it recomputes, so this answer
    // comes from the new routing.
    EXPECT_TRUE(manager.IsEnabled("debug"));
    manager.Stop();
    manager.RemoveWriter(writer);
}

TEST(LogManager, AFailingWriterLosesItsLinesAndTheOthersAreServed) {
    LogManager manager(anHour);
    RecordingWriter failing;
    RecordingWriter working;
    failing.Accept("debug");
    working.Accept("debug");
    failing.FailWrites(true);
    manager.AddWriter(failing);
    manager.AddWriter(working);
    manager.StartThread();
    ASSERT_TRUE(manager.IsEnabled("debug"));
    manager.Post("debug", "x");
    manager.FlushPending();
    EXPECT_EQ(Lines({"debug:x"}), working.Lines());
    failing.FailWrites(false);
    manager.FlushPending();
    EXPECT_TRUE(failing.Lines().empty()) << "the lines of a failed write are not kept";
    manager.Stop();
    manager.RemoveWriter(failing);
    manager.RemoveWriter(working);
}

TEST(LogManager, TheWriterThreadSurvivesAFailingWriter) {
    LogManager manager(1000);
    RecordingWriter failing;
    RecordingWriter working;
    failing.Accept("debug");
    working.Accept("debug");
    failing.FailWrites(true);
    manager.AddWriter(failing);
    manager.AddWriter(working);
    manager.StartThread();
    ASSERT_TRUE(manager.IsEnabled("debug"));
    for (const char* text : {"first", "second"}) {
        working.wrote.Reset();
        manager.Post("debug", text);
        ASSERT_TRUE(working.wrote.Wait(TestTimeout)) << text;
    }
    manager.Stop();
    EXPECT_EQ(Lines({"debug:first", "debug:second"}), working.Lines());
    manager.RemoveWriter(failing);
    manager.RemoveWriter(working);
}

TEST(LogManager, RemoveWriterHandsOverItsPendingLines) {
    LogManager manager(anHour);
    RecordingWriter writer;
    writer.Accept("debug");
    manager.AddWriter(writer);
    manager.StartThread();
    ASSERT_TRUE(manager.IsEnabled("debug"));
    manager.Post("debug", "last");
    manager.RemoveWriter(writer);
    EXPECT_EQ(Lines({"debug:last"}), writer.Lines());
    EXPECT_FALSE(manager.IsEnabled("debug")) << "no writer is routed any more";
    manager.Post("debug", "after");
    manager.Stop();
    EXPECT_EQ(Lines({"debug:last"}), writer.Lines());
}

TEST(LogManager, StartingTwiceKeepsTheRunningThread) {
    LogManager manager(anHour);
    RecordingWriter writer;
    writer.Accept("debug");
    manager.AddWriter(writer);
    manager.StartThread();
    manager.StartThread();
    ASSERT_TRUE(manager.IsEnabled("debug"));
    manager.Post("debug", "once");
    manager.Stop();
    EXPECT_EQ(Lines({"debug:once"}), writer.Lines());
    manager.StartThread();
    EXPECT_TRUE(manager.IsEnabled("debug")) << "a stopped manager starts again";
    manager.Stop();
    manager.RemoveWriter(writer);
}

// Destroying a running manager must stop and join its thread before the stop
// event and the lock go, and write what is pending; otherwise the thread
// waits on a closed event and the destructor never returns.
TEST(LogManager, DestroyingARunningManagerJoinsItsThreadAndWritesThePendingLines) {
    RecordingWriter writer;
    writer.Accept("debug");
    LogManager* manager = new LogManager(anHour);
    manager->AddWriter(writer);
    manager->StartThread();
    ASSERT_TRUE(manager->IsEnabled("debug"));
    manager->Post("debug", "one");
    manager->Post("debug", "two");

    Event destroyed;
    std::thread destroyer([&] {
        delete manager;
        destroyed.Set();
    });
    bool done = destroyed.Wait(TestTimeout);
    if (done)
        destroyer.join();
    else
        destroyer.detach();
    ASSERT_TRUE(done) << "the destructor did not return";
    EXPECT_EQ(Lines({"debug:one", "debug:two"}), writer.Lines());
}

TEST(LogManager, DestroyingAStoppedManagerWritesLinesPostedAfterTheStop) {
    RecordingWriter writer;
    writer.Accept("debug");
    {
        LogManager manager(anHour);
        manager.AddWriter(writer);
        manager.StartThread();
        ASSERT_TRUE(manager.IsEnabled("debug"));
        manager.Stop();
        manager.Post("debug", "late");
    }
    EXPECT_EQ(Lines({"debug:late"}), writer.Lines());
}

TEST(LogStream, PostsItsTextThroughTheProcessWideManager) {
    RecordingWriter writer;
    writer.Accept("stream");
    EXPECT_FALSE(IsLogCategoryEnabled("stream")) << "the process-wide manager starts stopped";
    LogManager::Instance().AddWriter(writer);
    StartLogging();
    ASSERT_TRUE(IsLogCategoryEnabled("stream"));
    { LogStream("stream") << "count " << 42 << ' ' << 1.5; }
    StopLogging();
    EXPECT_FALSE(IsLogCategoryEnabled("stream"));
    LogManager::Instance().RemoveWriter(writer);
    EXPECT_EQ(Lines({"stream:count 42 1.5"}), writer.Lines());
}

namespace {
std::string Formatted(const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    std::string text = FormatV(format, arguments);
    va_end(arguments);
    return text;
}
} // namespace

TEST(FormatV, FormatsTextsOfAnyLength) {
    EXPECT_EQ("7 items, 0x1f", Formatted("%d %s, 0x%x", 7, "items", 31));
    EXPECT_EQ("", Formatted("%s", ""));
    for (size_t length : {125u, 126u, 127u, 128u, 255u, 256u, 257u, 5000u}) {
        std::string text(length, 'x');
        EXPECT_EQ(text, Formatted("%s", text.c_str())) << length;
        EXPECT_EQ(text + "|9", Formatted("%s|%d", text.c_str(), 9)) << "arguments are read again on each attempt";
    }
}
