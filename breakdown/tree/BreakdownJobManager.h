#pragma once
// The queue of node evaluations of one breakdown view, the results delivered
// back and the state of every node number, under the owner's critical
// section; and the background worker that takes the queue, evaluates each
// request that is still wanted and delivers its results.
//
// Work is grouped into jobs (one per expression) and batches: a new job voids
// everything of the old one, and a new batch voids every queued request that
// has not started yet.
#include "breakdown/tree/BreakdownEvaluation.h"
#include "foundation/Callable.h"
#include "foundation/DebuggableException.h"
#include "foundation/Event.h"
#include "foundation/ThreadHandle.h"

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

struct _RTL_CRITICAL_SECTION;

class CoInitializeExFailedOnBackgroundThread : public DebuggableException {};

// One evaluated request.
struct BreakdownDelivery {
    std::shared_ptr<std::vector<BreakdownSingleResult>> lines;
    std::shared_ptr<std::vector<std::uint32_t>> counts;
    std::uint32_t expression = 0;
    std::uint32_t batch = 0;
    std::uint32_t job = 0;
};

namespace BreakdownExpressionState {
enum : std::int32_t { Queued = 0, Delivered = 1, ToBeRequested = 2 };
}

// Told, on the worker thread, what becomes of each taken request; for
// diagnostics and tests. Must not call back into the job manager's owner.
class BreakdownWorkerObserver {
public:
    virtual ~BreakdownWorkerObserver() {}
    virtual void Evaluating(const BreakdownJobRequest&) {}
    virtual void Delivered(const BreakdownJobRequest&, const BreakdownDelivery&) {}
    // interrupted: the evaluation began and was interrupted; otherwise the
    // request was no longer wanted and was not evaluated.
    virtual void Discarded(const BreakdownJobRequest&, bool) {}
};

class BreakdownJobManager;

class BreakdownBackgroundWorker : public ThreadBody {
public:
    BreakdownBackgroundWorker(BreakdownJobManager& manager, BreakdownWorkerObserver* observer);
    // Stop.
    ~BreakdownBackgroundWorker() override;

    // Starts the thread unless it runs already.
    void Start();
    // Running becomes false, a running evaluation is interrupted, and the
    // thread is woken and joined. Does nothing when not running.
    void Stop();
    // Ends the thread's wait for work: a request was queued.
    void Wake();
    // The thread body: COM for the thread, then one batch after another,
    // waiting, when there was nothing to do, until a request is queued or
    // the worker stops (at most 250 ms).
    // Catches everything; a failure ends the thread with a "debug" log line.
    void operator()() override;

private:
    // False when the queue was empty.
    bool ProcessBatch();
    void Process(const BreakdownJobRequest& request);

    ThreadHandle thread;
    std::atomic<bool> running{false};
    // Set by Stop and by every queued request.
    Event wakeEvent;
    BreakdownJobManager& manager;
    BreakdownWorkerObserver* observer;
    std::vector<BreakdownJobRequest> taken;
};

class BreakdownJobManager {
public:
    // Every operation holds the section for its whole duration. Starts the
    // worker.
    explicit BreakdownJobManager(_RTL_CRITICAL_SECTION* section, BreakdownWorkerObserver* observer = nullptr);
    // Stops and joins the worker first.
    ~BreakdownJobManager();

    void TakeQueue(std::vector<BreakdownJobRequest>& out);
    void TakeDelivered(std::vector<BreakdownDelivery>& out);
    // Queues the template with the current batch and job and wakes the
    // worker; the state becomes Queued.
    void Enqueue(const BreakdownJobRequest& request, std::uint32_t expression);
    // Kept (state Delivered) when of the current job, else dropped.
    void Deliver(const BreakdownDelivery& delivery);
    // ToBeRequested (and recorded so) for a number without a state.
    std::int32_t StateOf(std::uint32_t expression);
    // ToBeRequested again, when the job is the current one.
    void MarkToRequest(std::uint32_t expression, std::uint32_t job);
    // Next job, batch 0, states and delivered list cleared; queued requests
    // are stale from now on.
    void NewJob();
    void NewBatch();
    bool IsCurrent(std::uint32_t batch, std::uint32_t job);
    std::uint32_t CurrentJob();

private:
    std::vector<BreakdownJobRequest> queue;
    std::vector<BreakdownDelivery> delivered;
    std::map<std::uint32_t, std::int32_t> states;
    std::uint32_t batch = 0;
    std::uint32_t job = 0;
    _RTL_CRITICAL_SECTION* section;
    // Last, so that it is constructed after every table it uses.
    BreakdownBackgroundWorker worker;
};
