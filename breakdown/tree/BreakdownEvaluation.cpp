#include "breakdown/tree/BreakdownEvaluation.h"

#include "breakdown/tree/BreakdownTemplate.h"
#include "engine/abi/InspectorErrors.h"
#include "enginehost/EngineLock.h"
#include "enginehost/ExpressionMessageMaker.h"
#include "enginehost/InspectorExpression.h"
#include "enginehost/ProcessTable.h"
#include "foundation/Stopwatch.h"

#include <cstdlib>
#include <cstring>
#include <string>

bool BreakdownEvalContext::ShouldContinue() {
    return !InspectorInterruptFlag::Instance().IsRequested() && (!keepRunning || *keepRunning);
}

void BreakdownEvalContext::Interrupt() {
    throw InspectorInterruption();
}

namespace {
const char CountQueryTemplate[] =
    "(if exists $itOrTrue whose (exists number of ($clause)) then number of ($clause) else -1) $ofContext";

ConstData DataOf(const StringPL& text) {
    return ConstData(text.CStr(), text.Length());
}

// One evaluation under the engine lock: the lock, a fresh context with its
// call-backs, the process table marked for a walk at its first read, and an
// expression on the context.
// Members are released in reverse order.
class LockedEvaluation {
public:
    explicit LockedEvaluation(bool foreground, const std::atomic<bool>* keepRunning = nullptr)
        : lock(Lock(foreground)), context(keepRunning) {
        InitInspectorCallbacks(context, true);
        // Walked when the node first reads the table.
        ProcessTable::Instance().MarkDirty();
        expression.reset(new InspectorExpression(&context));
    }

    // Adds and ends the text, timing from here.
    void Parse(const char* text) {
        stopwatch.Start();
        expression->AddText(text, static_cast<int32_t>(std::strlen(text)));
        expression->EndText();
    }
    InspectorExpression& Expression() { return *expression; }
    std::uint64_t Stop() {
        stopwatch.Stop();
        return stopwatch.Elapsed();
    }

private:
    static ScopedLock Lock(bool foreground) {
        if (foreground)
            InspectorInterruptFlag::Instance().Request();
        ScopedLock held = AcquireLock(EngineLock());
        InspectorInterruptFlag::Instance().Clear();
        return held;
    }

    ScopedLock lock;
    BreakdownEvalContext context;
    std::unique_ptr<InspectorExpression> expression;
    Stopwatch stopwatch;
};

BreakdownSingleResult ErrorLine(const StringPL& text) {
    return BreakdownSingleResult{1, 0, text};
}
} // namespace

std::uint64_t EvaluateToString(const char* text, StringPL& out) {
    LockedEvaluation evaluation(true);
    evaluation.Parse(text);
    evaluation.Expression().CoerceToString();
    const InspectorValue* value = evaluation.Expression().FirstValue();
    out = value ? StringPLFromRange(ConstData(value->text, value->End())) : StringPL();
    return evaluation.Stop();
}

std::uint64_t EvaluateIntegers(const char* text, std::vector<std::uint32_t>& out,
                               const std::atomic<bool>* keepRunning) {
    LockedEvaluation evaluation(false, keepRunning);
    evaluation.Parse(text);
    evaluation.Expression().CoerceToInteger();
    for (const InspectorValue* value = evaluation.Expression().FirstValue(); value;
         value = evaluation.Expression().NextValue()) {
        std::string digits(value->text, value->End());
        out.push_back(static_cast<std::uint32_t>(std::strtoll(digits.c_str(), nullptr, 10)));
    }
    return evaluation.Stop();
}

std::uint64_t EvaluateLines(const char* text, std::vector<BreakdownSingleResult>& lines,
                            const std::vector<BreakdownErrorEntry>& entries, const std::atomic<bool>* keepRunning) {
    LockedEvaluation evaluation(false, keepRunning);
    ExpressionMessageMaker messages;
    evaluation.Parse(text);
    bool undisplayable = false;
    try {
        evaluation.Expression().CoerceToString();
    } catch (const OperationNotDefined&) {
        undisplayable = true;
    }
    std::uint32_t line = 0;
    std::size_t next = 0;
    auto placeEntriesAt = [&](std::uint32_t position) {
        while (next < entries.size() && entries[next].position == position) {
            lines.push_back(ErrorLine(entries[next++].text));
            position = ++line;
        }
    };
    try {
        for (const InspectorValue* value = evaluation.Expression().FirstValue(); value;
             value = evaluation.Expression().NextValue()) {
            placeEntriesAt(line);
            lines.push_back(BreakdownSingleResult{0, 0,
                                                  undisplayable
                                                      ? StringPL(BreakdownContextError::Undisplayable)
                                                      : StringPLFromRange(ConstData(value->text, value->End()))});
            ++line;
        }
    } catch (const InspectorInterruption&) {
        throw;
    } catch (...) {
        messages.HandleEvaluationException();
        lines.push_back(ErrorLine(StringPLFromRange(messages.Message())));
        return evaluation.Stop();
    }
    while (next < entries.size())
        lines.push_back(ErrorLine(entries[next++].text));
    return evaluation.Stop();
}

StringPL CountQueryText(const BreakdownJobRequest& request) {
    bool hasContext = request.contextClause && !request.contextClause->IsEmpty();
    StringPL ofContext;
    if (hasContext) {
        ofContext = "of ";
        ofContext.Append(request.contextClause->CStr());
    }
    return FillTemplate(CountQueryTemplate, {{"$itOrTrue", ConstData(hasContext ? "it" : "true")},
                                             {"$clause", DataOf(*request.clause)},
                                             {"$ofContext", DataOf(ofContext)}});
}

std::uint64_t CountQuery(const BreakdownJobRequest& request, std::vector<std::uint32_t>& counts) {
    return EvaluateIntegers(CountQueryText(request).CStr(), counts, request.keepRunning);
}

void ClassifyContexts(const BreakdownJobRequest& request, const std::vector<std::uint32_t>& counts,
                      std::vector<std::uint32_t>& lineCounts, std::vector<BreakdownErrorEntry>& entries) {
    std::vector<BreakdownErrorEntry> contextErrors;
    if (request.contextResults && request.contextResults->IsEvaluated())
        request.contextResults->ErrorEntries(contextErrors);
    // position walks this node's contexts (the context node's lines); the
    // entries are placed at line positions, where each context's lines begin.
    std::size_t next = 0;
    std::uint32_t position = 0;
    std::uint32_t line = 0;
    const std::uint32_t failed = 0xFFFFFFFFu;
    auto place = [&](std::uint32_t lineCount, const StringPL* text) {
        lineCounts.push_back(lineCount);
        if (text)
            entries.push_back(BreakdownErrorEntry{line, *text});
        line += lineCount;
        ++position;
    };
    const StringPL evalError(BreakdownContextError::EvalError), doesNotExist(BreakdownContextError::DoesNotExist),
        notUnique(BreakdownContextError::NotUnique), inputError(BreakdownContextError::InputError);
    for (std::uint32_t count : counts) {
        while (next < contextErrors.size() && contextErrors[next].position == position)
            place(1, &contextErrors[next++].text);
        if (count == failed)
            place(1, &evalError);
        else if (request.singular)
            place(1, count == 0 ? &doesNotExist : count != 1 ? &notUnique : nullptr);
        else
            place(count, nullptr);
    }
    for (; next < contextErrors.size(); ++next)
        place(1, &inputError);
}

std::uint64_t EvaluateRequest(const BreakdownJobRequest& request, std::vector<BreakdownSingleResult>& lines,
                              std::vector<std::uint32_t>& lineCounts) {
    std::vector<std::uint32_t> counts;
    CountQuery(request, counts);
    std::vector<std::uint32_t> perContext;
    std::vector<BreakdownErrorEntry> entries;
    ClassifyContexts(request, counts, perContext, entries);
    std::vector<BreakdownSingleResult> evaluated;
    std::uint64_t elapsed = EvaluateLines(request.contextualClause->CStr(), evaluated, entries, request.keepRunning);
    std::uint64_t total = 0;
    for (std::uint32_t count : perContext)
        total += count;
    if (total != evaluated.size())
        throw IllegalCountException();
    lines.swap(evaluated);
    lineCounts.swap(perContext);
    return elapsed;
}
