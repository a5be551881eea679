#pragma once
// The view side of the background evaluation of a breakdown tree: numbers
// the nodes, decides which node needs a request (a node's context always
// first) and moves arrived results into the nodes. Every operation runs on
// the user-interface thread.
#include "breakdown/tree/BreakdownJobManager.h"
#include "breakdown/tree/BreakdownObject.h"
#include "foundation/Mutex.h"

#include <cstdint>
#include <map>
#include <vector>

class BreakdownEvaluationJobs {
public:
    // Starts the worker; observer (may be null) must outlive the jobs.
    explicit BreakdownEvaluationJobs(BreakdownWorkerObserver* observer = nullptr);
    // Stops the worker, interrupting a running evaluation, and joins it.
    ~BreakdownEvaluationJobs() = default;
    BreakdownEvaluationJobs(const BreakdownEvaluationJobs&) = delete;
    BreakdownEvaluationJobs& operator=(const BreakdownEvaluationJobs&) = delete;

    // Forgets every node of the old expression, starts a new job and
    // interrupts a running evaluation of the old one.
    void NewExpression();
    void NewBatch();
    // The node's number, given on first asking.
    std::uint32_t NumberOf(BreakdownObject* object);
    // Gives a node with a syntax or type error its results at once (true;
    // false when it has them already); otherwise queues the node, or its
    // context when that is not evaluated yet, unless it is queued or
    // delivered already (false). Results are stored in a node only once.
    bool RequestNode(BreakdownObject* object);
    // Moves every delivery of a known node that has no results yet into its
    // results; true when any arrived. A delivery whose results cannot be
    // stored is left out and logged under "debug".
    bool CollectDelivered();

    BreakdownJobManager& Manager() { return manager; }

private:
    std::vector<BreakdownDelivery> arrived;
    Mutex section;
    BreakdownJobManager manager;
    std::map<BreakdownObject*, std::uint32_t> numbers;
    std::map<std::uint32_t, BreakdownObject*> objects;
    std::uint32_t nextNumber = 0;
};
