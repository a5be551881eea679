#include "breakdown/tree/BreakdownEvaluationJobs.h"

#include "enginehost/EngineLock.h"
#include "foundation/LogManager.h"

#include <memory>
#include <string>

BreakdownEvaluationJobs::BreakdownEvaluationJobs(BreakdownWorkerObserver* observer)
    : manager(section.Section(), observer) {}

void BreakdownEvaluationJobs::NewExpression() {
    nextNumber = 0;
    numbers.clear();
    objects.clear();
    manager.NewJob();
    InspectorInterruptFlag::Instance().Request();
}

void BreakdownEvaluationJobs::NewBatch() {
    manager.NewBatch();
}

std::uint32_t BreakdownEvaluationJobs::NumberOf(BreakdownObject* object) {
    auto found = numbers.find(object);
    if (found != numbers.end())
        return found->second;
    std::uint32_t number = nextNumber;
    numbers.emplace(object, number);
    objects.emplace(number, object);
    ++nextNumber;
    return number;
}

bool BreakdownEvaluationJobs::RequestNode(BreakdownObject* object) {
    if (!object || !object->IsEvaluable())
        return false;
    if (object->HasSyntaxError() || object->HasTypeError()) {
        // Set once: the worker may be reading them as a request's context.
        if (object->Results()->IsEvaluated())
            return false;
        std::vector<std::uint32_t> counts{1};
        std::vector<BreakdownSingleResult> lines{
            BreakdownSingleResult{1, 0, StringPL(object->HasSyntaxError() ? "syntax error" : "type error")}};
        object->Results()->SetResults(counts, lines);
        return true;
    }
    std::uint32_t number = NumberOf(object);
    std::int32_t state = manager.StateOf(number);
    if (state == BreakdownExpressionState::Queued || state == BreakdownExpressionState::Delivered)
        return false;
    BreakdownJobRequest request;
    request.singular = object->IsSingular();
    if (BreakdownObject* context = object->Context()) {
        if (!context->Results()->IsEvaluated()) {
            RequestNode(context);
            return false;
        }
        request.contextClause = std::make_shared<const StringPL>(context->ContextualClauseText());
        request.contextResults = context->Results();
    }
    request.clause = std::make_shared<const StringPL>(object->ClauseText());
    request.contextualClause = std::make_shared<const StringPL>(object->ContextualClauseText());
    manager.Enqueue(request, number);
    return false;
}

bool BreakdownEvaluationJobs::CollectDelivered() {
    arrived.clear();
    manager.TakeDelivered(arrived);
    bool any = false;
    for (BreakdownDelivery& delivery : arrived) {
        auto found = objects.find(delivery.expression);
        // Results are stored once: the worker may be reading a node's results
        // as the context of another request.
        if (found == objects.end() || found->second->Results()->IsEvaluated())
            continue;
        try {
            found->second->Results()->SetResults(*delivery.counts, *delivery.lines);
            any = true;
        } catch (const std::exception& failure) {
            any = true;
            try {
                if (IsLogCategoryEnabled("debug"))
                    LogManager::Instance().Post("debug",
                                                std::string("Breakdown results not stored: ") + failure.what());
            } catch (...) {
            }
        }
    }
    arrived.clear();
    return any;
}
