#pragma once
// The evaluation routine of the debugger's tabs: one relevance text evaluated
// under the engine lock into an EvaluationResult.
#include "enginehost/EvaluationResult.h"
#include "foundation/DebuggableException.h"

class EvalContext;

// The text was sent but no clause was begun.
class GuardNotFoundError : public DebuggableException {};

// Raises the interruption flag, takes the engine lock (held until return),
// clears the flag, refreshes the process table and evaluates the text into
// the result. True when the text was parsed, converted and evaluated without
// error. Engine failures end as texts in the result; only a failure to build
// the receiver or the message maker leaves.
bool EvaluateForView(EvaluationResult& result, const char* text, EvalContext& context);

// EvaluateForView with a context of its own (no interrupter, call-backs
// without the site list), destroyed on every path.
bool EvaluateWithFreshContext(EvaluationResult& result, const char* text);

// Evaluates into the result the property names of its type name and of that
// type's parents. The parent walk stops when a parent query fails or gives no
// value, when a type repeats, or after maxParentSteps parents. The result of
// the properties query is returned.
bool ListPropertiesOfCurrentType(EvaluationResult& result);

// The same with the evaluation of each query given (EvaluateWithFreshContext
// above).
using ResultEvaluator = bool (*)(EvaluationResult& result, const char* text);
bool ListPropertiesOfCurrentType(EvaluationResult& result, ResultEvaluator evaluate);

constexpr int maxParentSteps = 32;
