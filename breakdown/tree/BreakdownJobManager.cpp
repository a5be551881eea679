#include "breakdown/tree/BreakdownJobManager.h"

#include "engine/abi/InspectorErrors.h"
#include "enginehost/EngineLock.h"
#include "enginehost/ExpressionMessageMaker.h"
#include "foundation/LogManager.h"
#include "foundation/ScopedLock.h"
#include "foundation/Windows.h"

#include <objbase.h>

#include <cstdio>
#include <utility>

namespace {
void LogDebug(const char* format, const BreakdownJobRequest& request) {
    if (!IsLogCategoryEnabled("debug"))
        return;
    char text[120];
    std::snprintf(text, sizeof text, format, static_cast<unsigned>(request.job), static_cast<unsigned>(request.batch),
                  static_cast<unsigned>(request.expression));
    LogManager::Instance().Post("debug", text);
}

// The one error line delivered for a request whose evaluation failed.
StringPL FailureText() {
    ExpressionMessageMaker messages;
    messages.HandleEvaluationException();
    ConstData message = messages.Message();
    if (message.IsEmpty())
        return StringPL("eval error");
    return StringPLFromRange(message);
}
} // namespace

// Worker.

BreakdownBackgroundWorker::BreakdownBackgroundWorker(BreakdownJobManager& manager, BreakdownWorkerObserver* observer)
    : manager(manager), observer(observer) {}

BreakdownBackgroundWorker::~BreakdownBackgroundWorker() {
    try {
        Stop();
    } catch (...) {
    }
}

void BreakdownBackgroundWorker::Start() {
    if (running)
        return;
    running = true;
    thread = StartThreadHolder(*this);
}

void BreakdownBackgroundWorker::Stop() {
    if (!running)
        return;
    running = false;
    InspectorInterruptFlag::Instance().Request();
    wakeEvent.Set();
    thread.Reset();
}

void BreakdownBackgroundWorker::Wake() {
    wakeEvent.Set();
}

void BreakdownBackgroundWorker::operator()() {
    try {
        HRESULT initialised = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
        if (initialised != S_OK) {
            if (SUCCEEDED(initialised))
                CoUninitialize();
            throw CoInitializeExFailedOnBackgroundThread();
        }
        try {
            while (running) {
                // Reset before the queue is taken: a request queued after
                // that sets it again, and the wait below ends at once.
                wakeEvent.Reset();
                if (!running)
                    break;
                if (!ProcessBatch())
                    wakeEvent.Wait(250 * 1000);
            }
        } catch (...) {
            CoUninitialize();
            throw;
        }
        CoUninitialize();
    } catch (const std::exception& failure) {
        try {
            if (IsLogCategoryEnabled("debug"))
                LogManager::Instance().Post("debug", std::string("Breakdown worker ended: ") + failure.what());
        } catch (...) {
        }
    } catch (...) {
    }
}

bool BreakdownBackgroundWorker::ProcessBatch() {
    taken.clear();
    manager.TakeQueue(taken);
    if (taken.empty())
        return false;
    for (const BreakdownJobRequest& request : taken) {
        try {
            Process(request);
        } catch (const std::exception& failure) {
            // Out of memory while delivering: this request is lost, the
            // worker goes on with the next.
            try {
                if (IsLogCategoryEnabled("debug"))
                    LogManager::Instance().Post("debug", std::string("Breakdown request lost: ") + failure.what());
            } catch (...) {
            }
        } catch (...) {
        }
    }
    taken.clear();
    return true;
}

void BreakdownBackgroundWorker::Process(const BreakdownJobRequest& request) {
    if (!running || !manager.IsCurrent(request.batch, request.job)) {
        LogDebug("Discarding job %u batch %u expression %u", request);
        manager.MarkToRequest(request.expression, request.job);
        if (observer)
            observer->Discarded(request, false);
        return;
    }
    if (observer)
        observer->Evaluating(request);
    BreakdownDelivery delivery;
    delivery.lines = std::make_shared<std::vector<BreakdownSingleResult>>();
    delivery.counts = std::make_shared<std::vector<std::uint32_t>>();
    delivery.expression = request.expression;
    delivery.batch = request.batch;
    delivery.job = request.job;
    try {
        BreakdownJobRequest evaluated = request;
        evaluated.keepRunning = &running;
        EvaluateRequest(evaluated, *delivery.lines, *delivery.counts);
    } catch (const InspectorInterruption&) {
        LogDebug("Inspector interruption -- forced to discard job %u batch %u expression %u", request);
        manager.MarkToRequest(request.expression, request.job);
        if (observer)
            observer->Discarded(request, true);
        return;
    } catch (...) {
        // A failed count query, value fetch or line count: the node shows
        // the failure as its one line.
        delivery.lines->assign(1, BreakdownSingleResult{1, 0, FailureText()});
        delivery.counts->assign(1, 1);
    }
    manager.Deliver(delivery);
    if (observer)
        observer->Delivered(request, delivery);
}

// Manager.

BreakdownJobManager::BreakdownJobManager(_RTL_CRITICAL_SECTION* section, BreakdownWorkerObserver* observer)
    : section(section), worker(*this, observer) {
    worker.Start();
}

BreakdownJobManager::~BreakdownJobManager() {
    try {
        worker.Stop();
    } catch (...) {
    }
}

void BreakdownJobManager::TakeQueue(std::vector<BreakdownJobRequest>& out) {
    ScopedLock lock = AcquireLock(section);
    out.swap(queue);
    queue.clear();
}

void BreakdownJobManager::TakeDelivered(std::vector<BreakdownDelivery>& out) {
    ScopedLock lock = AcquireLock(section);
    out.swap(delivered);
    delivered.clear();
}

void BreakdownJobManager::Enqueue(const BreakdownJobRequest& request, std::uint32_t expression) {
    ScopedLock lock = AcquireLock(section);
    BreakdownJobRequest queued = request;
    queued.expression = expression;
    queued.batch = batch;
    queued.job = job;
    queue.push_back(std::move(queued));
    states[expression] = BreakdownExpressionState::Queued;
    worker.Wake();
}

void BreakdownJobManager::Deliver(const BreakdownDelivery& delivery) {
    ScopedLock lock = AcquireLock(section);
    if (delivery.job != job)
        return;
    delivered.push_back(delivery);
    states[delivery.expression] = BreakdownExpressionState::Delivered;
}

std::int32_t BreakdownJobManager::StateOf(std::uint32_t expression) {
    ScopedLock lock = AcquireLock(section);
    auto found = states.emplace(expression, BreakdownExpressionState::ToBeRequested).first;
    return found->second;
}

void BreakdownJobManager::MarkToRequest(std::uint32_t expression, std::uint32_t requestJob) {
    ScopedLock lock = AcquireLock(section);
    if (requestJob == job)
        states[expression] = BreakdownExpressionState::ToBeRequested;
}

void BreakdownJobManager::NewJob() {
    ScopedLock lock = AcquireLock(section);
    ++job;
    batch = 0;
    states.clear();
    delivered.clear();
}

void BreakdownJobManager::NewBatch() {
    ScopedLock lock = AcquireLock(section);
    ++batch;
}

bool BreakdownJobManager::IsCurrent(std::uint32_t requestBatch, std::uint32_t requestJob) {
    ScopedLock lock = AcquireLock(section);
    return requestBatch == batch && requestJob == job;
}

std::uint32_t BreakdownJobManager::CurrentJob() {
    ScopedLock lock = AcquireLock(section);
    return job;
}
