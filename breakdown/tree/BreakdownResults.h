#pragma once
// The result store of one breakdown node: per context of the node, how many
// result lines it has; the lines of all contexts in context order; the
// selected range of contexts and the one-line summary drawn under the node.
//
// Threads: the user-interface thread writes the results, once (SetResults),
// and owns the selection and the summary. The background worker reads the
// results of a node that is the context of a request: IsEvaluated and
// ErrorEntries, which read only the counts and lines. It may do so because
// a request names the context's results only after they were set (the job
// queue's lock orders the two), and nothing writes them again: the jobs
// store results only in a node that has none. The worker calls nothing else,
// since the selection and summary change under it.
#include "foundation/DebuggableException.h"
#include "foundation/StringPL.h"

#include <cstdint>
#include <vector>

class NotYetEvaluatedException : public ExceptionPL {
public:
    NotYetEvaluatedException() : ExceptionPL("Not yet evaluated") {}
};
class IllegalRangeException : public ExceptionPL {
public:
    IllegalRangeException() : ExceptionPL("Illegal range") {}
};
class IllegalCountException : public ExceptionPL {
public:
    IllegalCountException() : ExceptionPL("Result counts do not match result number") {}
};

// One result line: a value's text, or an error text with error set.
struct BreakdownSingleResult {
    std::uint32_t error;
    std::uint32_t extra; // always 0
    StringPL text;
};

// An error placed among result lines at a line position.
struct BreakdownErrorEntry {
    std::uint32_t position;
    StringPL text;
};

struct BreakdownResultSummary {
    bool error = false;
    bool muted = false; // the text describes rather than shows a value
    StringPL text;
};

// A range of contexts or of lines, last exclusive.
struct BreakdownContextRange {
    std::uint32_t first;
    std::uint32_t last;
};

inline bool operator==(BreakdownContextRange a, BreakdownContextRange b) {
    return a.first == b.first && a.last == b.last;
}

class BreakdownResults {
public:
    // Every operation but IsEvaluated, SetResults and SetSelectedRange throws
    // NotYetEvaluatedException before SetResults.
    bool IsEvaluated() const { return evaluated; }
    // Takes both vectors over (their contents are swapped in) and marks the
    // results evaluated. Then an empty selected range becomes the whole
    // range, and so does a range that the new contexts cannot hold (logged
    // under "debug"): the selection always lies inside the results.
    void SetResults(std::vector<std::uint32_t>& counts, std::vector<BreakdownSingleResult>& lines);

    std::uint32_t LineCount() const;
    const BreakdownSingleResult& Line(std::uint32_t index) const;
    std::uint32_t ContextCount() const;
    const std::vector<std::uint32_t>& Counts() const;

    // Once evaluated, last < first or last > the number of contexts throws
    // IllegalRangeException; before, any range is kept unchecked.
    void SetSelectedRange(BreakdownContextRange range);
    // The whole range of contexts ({0, 0} before evaluation).
    void SelectAll();
    BreakdownContextRange SelectedRange() const { return selected; }
    bool IsPartialSelection() const;

    // Lines of the first min(n, contexts) contexts.
    std::uint32_t LinesBefore(std::uint32_t contexts) const;
    BreakdownContextRange LineRangeOfContexts(BreakdownContextRange contexts) const;
    BreakdownContextRange ContextRangeOfLines(BreakdownContextRange lines) const;

    // Cached until the selected range changes.
    const BreakdownResultSummary& Summary();
    // For each context whose first line is an error line: {that line's index,
    // its text}.
    void ErrorEntries(std::vector<BreakdownErrorEntry>& out) const;

private:
    void RequireEvaluated() const;

    std::vector<std::uint32_t> counts;
    std::vector<BreakdownSingleResult> lines;
    bool evaluated = false;
    bool summaryValid = false;
    BreakdownResultSummary summary;
    BreakdownContextRange selected{0, 0};
};
