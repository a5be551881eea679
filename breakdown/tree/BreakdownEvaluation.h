#pragma once
// Evaluating breakdown nodes: the foreground evaluation the tree uses for its
// plural-name query, and the evaluation of one node in every context its
// context node produced, with the result lines placed per context. Every
// routine takes the engine lock for the evaluation and returns the elapsed
// time of the evaluation in microseconds. InspectorInterruption passes on,
// with the lock released; so does every failure to add, end or coerce a
// text, and any failure of the count query.
#include "breakdown/tree/BreakdownResults.h"
#include "engine/abi/InspectorContext.h"
#include "enginehost/EvalContext.h"
#include "foundation/StringPL.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

// The context of one evaluation: the host's services, and an interrupter that
// gives up while the process-wide InspectorInterruptFlag is requested.
class BreakdownEvalContext : public EvalContext, public InspectorInterrupter {
public:
    // keepRunning, when given, is the running flag of the worker that
    // evaluates: the evaluation also gives up once it is false.
    explicit BreakdownEvalContext(const std::atomic<bool>* keepRunning = nullptr)
        : EvalContext(nullptr), keepRunning(keepRunning) {}
    bool ShouldContinue() override;
    // Throws InspectorInterruption.
    void Interrupt() override;

private:
    const std::atomic<bool>* keepRunning;
};

// One queued evaluation of a node.
struct BreakdownJobRequest {
    bool singular = false; // the node's type is not plural
    std::shared_ptr<const StringPL> clause;
    std::shared_ptr<const StringPL> contextualClause;
    // Null without a context node.
    std::shared_ptr<const StringPL> contextClause;
    std::shared_ptr<const BreakdownResults> contextResults;
    std::uint32_t expression = 0;
    std::uint32_t batch = 0;
    std::uint32_t job = 0;
    // Set by the worker on its copy: its running flag (see
    // BreakdownEvalContext).
    const std::atomic<bool>* keepRunning = nullptr;
};

// The error texts placed for a context.
namespace BreakdownContextError {
constexpr const char EvalError[] = "eval error";
constexpr const char DoesNotExist[] = "does not exist";
constexpr const char NotUnique[] = "not unique";
constexpr const char InputError[] = "input error";
constexpr const char Undisplayable[] = "undisplayable result";
} // namespace BreakdownContextError

// Raises the interruption flag first, so that a running background
// evaluation gives the lock up; the text coerced to "string", its first
// value (empty when it has none) into out.
std::uint64_t EvaluateToString(const char* text, StringPL& out);
// The text coerced to "integer"; every value appended (-1 as 4294967295).
std::uint64_t EvaluateIntegers(const char* text, std::vector<std::uint32_t>& out,
                               const std::atomic<bool>* keepRunning = nullptr);
// The text's values as lines, each error entry placed as an error line at its
// position among them; a failure while values are read ends the lines with
// its message.
std::uint64_t EvaluateLines(const char* text, std::vector<BreakdownSingleResult>& lines,
                            const std::vector<BreakdownErrorEntry>& entries,
                            const std::atomic<bool>* keepRunning = nullptr);
// The number of values of the node's clause in each context, -1 where the
// clause fails there.
std::uint64_t CountQuery(const BreakdownJobRequest& request, std::vector<std::uint32_t>& counts);
// The line count of each context and the error entries to place among the
// node's values.
void ClassifyContexts(const BreakdownJobRequest& request, const std::vector<std::uint32_t>& counts,
                      std::vector<std::uint32_t>& lineCounts, std::vector<BreakdownErrorEntry>& entries);
// The node's lines and per-context line counts, swapped into the caller's
// vectors; IllegalCountException when they do not agree.
std::uint64_t EvaluateRequest(const BreakdownJobRequest& request, std::vector<BreakdownSingleResult>& lines,
                              std::vector<std::uint32_t>& lineCounts);

// The text of the count query of a request.
StringPL CountQueryText(const BreakdownJobRequest& request);
