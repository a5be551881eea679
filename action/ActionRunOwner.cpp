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
