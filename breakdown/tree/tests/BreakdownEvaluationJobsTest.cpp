// The evaluation jobs and the background worker against the stand-in engine:
// results at once for nodes with errors, contexts first, discarding stale
// batches, interrupting a slow inspector for a new expression or at
// shutdown, and one error line for a request that fails.
#include "BreakdownTreeTesting.h"

#include "breakdown/tree/BreakdownEvaluationJobs.h"
#include "enginehost/EngineLock.h"
#include "foundation/Event.h"
#include "foundation/LogManager.h"
#include "foundation/Mutex.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {
const std::int64_t waitLimit = 20 * 1000 * 1000; // microseconds

// Records, on the worker thread, what became of each request.
class RecordingObserver : public BreakdownWorkerObserver {
public:
    void Evaluating(const BreakdownJobRequest& request) override { Add("evaluating " + Clause(request)); }
    void Delivered(const BreakdownJobRequest& request, const BreakdownDelivery& delivery) override {
        std::string lines;
        for (const BreakdownSingleResult& line : *delivery.lines)
            lines += std::string(line.error ? "!" : "") + line.text.CStr() + "|";
        Add("delivered " + Clause(request) + " " + lines);
    }
    void Discarded(const BreakdownJobRequest& request, bool interrupted) override {
        Add(std::string(interrupted ? "interrupted " : "discarded ") + Clause(request));
    }

    // Waits, without a fixed sleep, until an event starting with prefix was
    // recorded; false after the time limit.
    bool WaitFor(const std::string& prefix, std::int64_t limit = waitLimit) {
        return WaitUntil([&] { return !Find(prefix).empty(); }, limit);
    }
    std::string Find(const std::string& prefix) {
        ScopedLock held = AcquireLock(lock);
        for (const std::string& event : events)
            if (event.compare(0, prefix.size(), prefix) == 0)
                return event;
        return std::string();
    }
    bool WaitUntil(const std::function<bool()>& condition, std::int64_t limit) {
        for (;;) {
            changed.Reset();
            if (condition())
                return true;
            if (!changed.Wait(limit))
                return condition();
        }
    }

private:
    static std::string Clause(const BreakdownJobRequest& request) { return request.clause->CStr(); }
    void Add(const std::string& event) {
        {
            ScopedLock held = AcquireLock(lock);
            events.push_back(event);
        }
        changed.Set();
    }

    Mutex lock;
    std::vector<std::string> events;
    Event changed;
};

BreakdownJobRequest RequestOf(const char* clause) {
    BreakdownJobRequest request;
    request.singular = false;
    request.clause = std::make_shared<const StringPL>(clause);
    request.contextualClause = std::make_shared<const StringPL>(clause);
    return request;
}

std::string LinesOf(const BreakdownObject* node) {
    const BreakdownResults& results = *node->Results();
    std::string text;
    for (std::uint32_t i = 0; i < results.LineCount(); ++i)
        text += std::string(results.Line(i).error ? "!" : "") + results.Line(i).text.CStr() + "|";
    return text;
}

using BreakdownJobsTest = BreakdownEvaluationTest;

TEST_F(BreakdownJobsTest, NodesWithErrorsGetTheirResultsAtOnce) {
    BreakdownEvaluationJobs jobs;
    struct ImmediateCase {
        const char* text;
        const char* lines;
    } cases[] = {{"x = y = z", "!syntax error|"}, {"1 + \"a\"", "!type error|"}};
    for (const ImmediateCase& c : cases) {
        ParsedExpression parsed(c.text);
        EXPECT_TRUE(jobs.RequestNode(parsed.Root())) << c.text;
        EXPECT_EQ(c.lines, LinesOf(parsed.Root())) << c.text;
    }
    EXPECT_FALSE(jobs.RequestNode(nullptr));
}

TEST_F(BreakdownJobsTest, EvaluatesTheContextFirstThenTheNodeInEachContext) {
    RecordingObserver observer;
    BreakdownEvaluationJobs jobs(&observer);
    ParsedExpression parsed("(it * 2) of (1; 2)");
    BreakdownObject* node = parsed.Find("it * 2");
    BreakdownObject* context = parsed.Find("1; 2");
    jobs.NewExpression();

    EXPECT_FALSE(jobs.RequestNode(node));
    ASSERT_TRUE(observer.WaitFor("delivered 1; 2"));
    EXPECT_EQ("", observer.Find("evaluating it * 2"));
    EXPECT_FALSE(node->Results()->IsEvaluated());
    EXPECT_TRUE(jobs.CollectDelivered());
    EXPECT_EQ("1|2|", LinesOf(context));

    EXPECT_FALSE(jobs.RequestNode(node));
    EXPECT_FALSE(jobs.RequestNode(node)); // queued already: not twice
    ASSERT_TRUE(observer.WaitFor("delivered it * 2"));
    EXPECT_TRUE(jobs.CollectDelivered());
    EXPECT_EQ("2|4|", LinesOf(node));
    EXPECT_STREQ("2 contexts", node->Results()->Summary().text.CStr());
    EXPECT_FALSE(jobs.CollectDelivered());
}

// A request queued before a new batch started is not evaluated and may be
// requested again.
TEST_F(BreakdownJobsTest, DiscardsRequestsOfAnOlderBatch) {
    RecordingObserver observer;
    Mutex section;
    BreakdownJobManager manager(section.Section(), &observer);
    {
        // The worker cannot take the queue between the two.
        ScopedLock held = AcquireLock(section);
        manager.Enqueue(RequestOf("1"), 7);
        manager.NewBatch();
    }
    ASSERT_TRUE(observer.WaitFor("discarded 1"));
    EXPECT_EQ(BreakdownExpressionState::ToBeRequested, manager.StateOf(7));
    EXPECT_EQ("", observer.Find("evaluating"));

    manager.Enqueue(RequestOf("1"), 7);
    ASSERT_TRUE(observer.WaitFor("delivered 1 1|"));
    EXPECT_EQ(BreakdownExpressionState::Delivered, manager.StateOf(7));
    std::vector<BreakdownDelivery> delivered;
    manager.TakeDelivered(delivered);
    ASSERT_EQ(1u, delivered.size());
    EXPECT_EQ(7u, delivered[0].expression);
}

// A new expression interrupts a slow evaluation of the old one, whose results
// never arrive.
TEST_F(BreakdownJobsTest, ANewExpressionInterruptsTheRunningEvaluation) {
    RecordingObserver observer;
    BreakdownEvaluationJobs jobs(&observer);
    jobs.Manager().Enqueue(RequestOf("delay 60000"), 0);
    ASSERT_TRUE(observer.WaitFor("evaluating delay"));
    jobs.NewExpression();
    // The worker clears the flag when it takes the engine lock: raise it
    // until the evaluation has given up.
    bool interrupted = false;
    for (int attempt = 0; attempt < 200 && !interrupted; ++attempt) {
        InspectorInterruptFlag::Instance().Request();
        interrupted = observer.WaitFor("interrupted delay", 100 * 1000);
    }
    EXPECT_TRUE(interrupted);
    EXPECT_EQ("", observer.Find("delivered"));
    EXPECT_FALSE(jobs.CollectDelivered());
}

// Destroying the jobs stops the worker in the middle of a slow evaluation.
TEST_F(BreakdownJobsTest, ShutdownInterruptsASlowEvaluationAndJoinsTheWorker) {
    RecordingObserver observer;
    auto jobs = std::make_unique<BreakdownEvaluationJobs>(&observer);
    jobs->Manager().Enqueue(RequestOf("delay 60000"), 0);
    ASSERT_TRUE(observer.WaitFor("evaluating delay"));
    jobs.reset();
    EXPECT_NE("", observer.Find("interrupted delay"));
    EXPECT_EQ("", observer.Find("delivered"));
}

// A request that fails in its count query or while its values are read is
// delivered as one error line, and the worker goes on.
TEST_F(BreakdownJobsTest, AFailingRequestIsDeliveredAsOneErrorLine) {
    RecordingObserver observer;
    Mutex section;
    BreakdownJobManager manager(section.Section(), &observer);
    const char* failing[] = {"1 +", "throw \"int\"", "throw \"std::bad_alloc\"", "(1; 1 / 0)"};
    std::uint32_t number = 0;
    for (const char* clause : failing)
        manager.Enqueue(RequestOf(clause), number++);
    manager.Enqueue(RequestOf("2"), number);
    ASSERT_TRUE(observer.WaitFor("delivered 2 2|"));
    std::vector<BreakdownDelivery> delivered;
    manager.TakeDelivered(delivered);
    ASSERT_EQ(5u, delivered.size());
    for (std::size_t i = 0; i < 4; ++i) {
        ASSERT_EQ(1u, delivered[i].lines->size()) << failing[i];
        EXPECT_EQ(1u, (*delivered[i].lines)[0].error) << failing[i];
        EXPECT_FALSE((*delivered[i].lines)[0].text.IsEmpty()) << failing[i];
        EXPECT_EQ(std::vector<std::uint32_t>{1}, *delivered[i].counts) << failing[i];
    }
}

// Results that arrive for a selection outside their contexts are stored with
// every context selected, and the other deliveries reach their nodes.
TEST_F(BreakdownJobsTest, ResultsForASelectionOutsideThemAreStoredWithAllSelected) {
    RecordingObserver observer;
    BreakdownEvaluationJobs jobs(&observer);
    ParsedExpression parsed("1 + 2, 3 * 4");
    BreakdownObject* sum = parsed.Find("1 + 2");
    BreakdownObject* product = parsed.Find("3 * 4");
    sum->Results()->SetSelectedRange({4, 9});
    jobs.NewExpression();
    EXPECT_FALSE(jobs.RequestNode(sum));
    EXPECT_FALSE(jobs.RequestNode(product));
    ASSERT_TRUE(observer.WaitFor("delivered 3 * 4"));
    ASSERT_TRUE(observer.WaitFor("delivered 1 + 2"));
    EXPECT_TRUE(jobs.CollectDelivered());
    EXPECT_EQ("3|", LinesOf(sum));
    EXPECT_EQ((BreakdownContextRange{0, 1}), sum->Results()->SelectedRange());
    EXPECT_STREQ("3", sum->Results()->Summary().text.CStr());
    EXPECT_EQ("12|", LinesOf(product));
}

// An error node narrowed before its results gets them with its one context
// selected, once: asking again leaves them (and any reader) alone.
TEST_F(BreakdownJobsTest, AnErrorNodeNarrowedBeforeItsResultsKeepsItsSelectionInside) {
    BreakdownEvaluationJobs jobs;
    ParsedExpression parsed("1 + \"a\"");
    BreakdownObject* root = parsed.Root();
    ASSERT_TRUE(root->HasTypeError());
    root->Results()->SetSelectedRange({3, 7});
    EXPECT_TRUE(jobs.RequestNode(root));
    EXPECT_EQ((BreakdownContextRange{0, 1}), root->Results()->SelectedRange());
    EXPECT_STREQ("type error", root->Results()->Summary().text.CStr());
    const BreakdownSingleResult* line = &root->Results()->Line(0);
    EXPECT_FALSE(jobs.RequestNode(root));
    EXPECT_EQ(line, &root->Results()->Line(0));
}

// Accepts "debug" only and keeps the texts it is given.
class DebugWriter : public LogWriter {
public:
    bool IsEnabled(const std::string& category) override { return category == "debug"; }
    std::string FormatLine(const std::string&, const std::string& text) override { return text; }
    void Write(const std::vector<std::string>& written) override {
        lines.insert(lines.end(), written.begin(), written.end());
    }
    std::vector<std::string> lines;
};

TEST_F(BreakdownJobsTest, LogsDiscardedRequestsAndRefusedRangesUnderDebug) {
    DebugWriter writer;
    LogManager::Instance().AddWriter(writer);
    StartLogging();
    {
        RecordingObserver observer;
        Mutex section;
        BreakdownJobManager manager(section.Section(), &observer);
        {
            ScopedLock held = AcquireLock(section);
            manager.Enqueue(RequestOf("1"), 7);
            manager.NewBatch();
        }
        EXPECT_TRUE(observer.WaitFor("discarded 1"));
    }
    BreakdownResults results;
    results.SetSelectedRange({4, 9});
    std::vector<std::uint32_t> counts{1};
    std::vector<BreakdownSingleResult> lines{BreakdownSingleResult{0, 0, "x"}};
    EXPECT_NO_THROW(results.SetResults(counts, lines));
    EXPECT_EQ((BreakdownContextRange{0, 1}), results.SelectedRange());
    StopLogging();
    LogManager::Instance().RemoveWriter(writer);
    EXPECT_EQ((std::vector<std::string>{"Discarding job 0 batch 0 expression 7",
                                        "Result initialization -- illegal range (4, 9)"}),
              writer.lines);
}

TEST_F(BreakdownJobsTest, DeliveriesOfAnOldJobOrOfForgottenNodesAreDropped) {
    Mutex section;
    BreakdownJobManager manager(section.Section());
    BreakdownDelivery old;
    old.job = manager.CurrentJob();
    manager.NewJob();
    manager.Deliver(old);
    std::vector<BreakdownDelivery> delivered;
    manager.TakeDelivered(delivered);
    EXPECT_TRUE(delivered.empty());
    manager.MarkToRequest(3, old.job);
    EXPECT_EQ(BreakdownExpressionState::ToBeRequested, manager.StateOf(3));
}
} // namespace
