#include "engine/EvaluationState.h"

EvaluationState::EvaluationState(InspectorContext* context)
    : context(context), interrupter(context ? dynamic_cast<InspectorInterrupter*>(context) : nullptr) {}

void EvaluationState::Poll() {
    if (interrupter && !interrupter->ShouldContinue()) {
        interrupter->Interrupt();
        throw InspectorInterruption(); // an interrupter whose Interrupt returned
    }
}
