#include "action/ActionRunOwner.h"

#include <atomic>

namespace {

std::atomic<ActionRunView*> owner{nullptr};

} // namespace

ActionRunView* EvaluatorLockOwner() {
    return owner.load();
}

void SetEvaluatorLockOwner(ActionRunView* view) {
    owner.store(view);
}

namespace {

std::atomic<bool> stepInProgress{false};

} // namespace

bool TryTakeEvaluatorLock(ActionRunView* run) {
    ActionRunView* expected = nullptr;
    return owner.compare_exchange_strong(expected, run) || expected == run;
}

void ReleaseEvaluatorLock(ActionRunView* run) {
    ActionRunView* expected = run;
    owner.compare_exchange_strong(expected, nullptr);
}

bool HoldsEvaluatorLock(const ActionRunView* run) {
    return owner.load() == run;
}

bool TryBeginStep(ActionRunView* run) {
    if (owner.load() != run)
        return false;
    bool expected = false;
    return stepInProgress.compare_exchange_strong(expected, true);
}

void EndStep() {
    stepInProgress.store(false);
}
