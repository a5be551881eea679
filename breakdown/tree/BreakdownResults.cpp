#include "breakdown/tree/BreakdownResults.h"

#include "foundation/LogManager.h"

#include <algorithm>
#include <cstdio>
#include <string>

void BreakdownResults::RequireEvaluated() const {
    if (!evaluated)
        throw NotYetEvaluatedException();
}

void BreakdownResults::SetResults(std::vector<std::uint32_t>& newCounts, std::vector<BreakdownSingleResult>& newLines) {
    counts.swap(newCounts);
    lines.swap(newLines);
    evaluated = true;
    summaryValid = false;
    std::uint32_t contexts = ContextCount();
    if (selected.first <= selected.last && selected.last <= contexts) {
        if (selected.first == selected.last)
            SelectAll();
        return;
    }
    // A range chosen before the results came (from the contexts a parent
    // expected) that the delivered contexts cannot hold means nothing for
    // them: all of them are selected instead.
    try {
        if (IsLogCategoryEnabled("debug")) {
            char text[80];
            std::snprintf(text, sizeof text, "Result initialization -- illegal range (%u, %u)",
                          static_cast<unsigned>(selected.first), static_cast<unsigned>(selected.last));
            LogManager::Instance().Post("debug", text);
        }
    } catch (...) {
    }
    SelectAll();
}

std::uint32_t BreakdownResults::LineCount() const {
    RequireEvaluated();
    return static_cast<std::uint32_t>(lines.size());
}

const BreakdownSingleResult& BreakdownResults::Line(std::uint32_t index) const {
    RequireEvaluated();
    if (index >= lines.size())
        throw IllegalRangeException();
    return lines[index];
}

std::uint32_t BreakdownResults::ContextCount() const {
    RequireEvaluated();
    return static_cast<std::uint32_t>(counts.size());
}

const std::vector<std::uint32_t>& BreakdownResults::Counts() const {
    RequireEvaluated();
    return counts;
}

void BreakdownResults::SetSelectedRange(BreakdownContextRange range) {
    if (evaluated && (range.last < range.first || range.last > counts.size()))
        throw IllegalRangeException();
    selected = range;
    summaryValid = false;
}

void BreakdownResults::SelectAll() {
    SetSelectedRange(BreakdownContextRange{0, evaluated ? static_cast<std::uint32_t>(counts.size()) : 0});
}

bool BreakdownResults::IsPartialSelection() const {
    RequireEvaluated();
    return !(selected.first == 0 && selected.last >= counts.size());
}

std::uint32_t BreakdownResults::LinesBefore(std::uint32_t contexts) const {
    RequireEvaluated();
    std::uint32_t end = std::min<std::uint32_t>(contexts, static_cast<std::uint32_t>(counts.size()));
    std::uint32_t sum = 0;
    for (std::uint32_t i = 0; i < end; ++i)
        sum += counts[i];
    return sum;
}

BreakdownContextRange BreakdownResults::LineRangeOfContexts(BreakdownContextRange range) const {
    std::uint32_t contexts = ContextCount();
    return BreakdownContextRange{LinesBefore(std::min(range.first, contexts)),
                                 LinesBefore(std::min(std::max(range.first, range.last), contexts))};
}

BreakdownContextRange BreakdownResults::ContextRangeOfLines(BreakdownContextRange range) const {
    std::uint32_t lineCount = LineCount();
    std::uint32_t remaining = std::min(range.first, lineCount);
    std::uint32_t first = 0;
    while (first < counts.size() && remaining > 0 && remaining >= counts[first])
        remaining -= counts[first++];
    remaining = std::min(std::max(range.first, range.last), lineCount);
    std::uint32_t last = 0;
    while (last < counts.size() && remaining > 0)
        remaining -= std::min(remaining, counts[last++]);
    return BreakdownContextRange{first, last};
}

const BreakdownResultSummary& BreakdownResults::Summary() {
    RequireEvaluated();
    if (summaryValid)
        return summary;
    summary = BreakdownResultSummary();
    // The selection always lies inside the contexts; the bounds are checked
    // again so that a summary never reads past the results.
    const std::uint32_t contexts = static_cast<std::uint32_t>(counts.size());
    const std::uint32_t first = std::min(selected.first, contexts);
    const std::uint32_t last = std::min(std::max(selected.first, selected.last), contexts);
    const std::uint32_t size = last - first;
    const std::uint32_t line = size == 1 ? LinesBefore(first) : 0;
    if (size == 0) {
        summary.muted = true;
        summary.text = "no input";
    } else if (size == 1 && counts[first] == 1 && line < lines.size()) {
        summary.error = lines[line].error != 0;
        summary.text = lines[line].text;
    } else if (size == 1) {
        summary.muted = true;
        summary.text = (std::to_string(counts[first]) + " results").c_str();
    } else {
        summary.muted = true;
        summary.text = (std::to_string(size) + " contexts").c_str();
    }
    summaryValid = true;
    return summary;
}

void BreakdownResults::ErrorEntries(std::vector<BreakdownErrorEntry>& out) const {
    RequireEvaluated();
    std::size_t line = 0;
    for (std::size_t context = 0; context < counts.size() && line < lines.size(); ++context) {
        if (counts[context] > 0 && lines[line].error)
            out.push_back(BreakdownErrorEntry{static_cast<std::uint32_t>(line), lines[line].text});
        line += counts[context];
    }
}
