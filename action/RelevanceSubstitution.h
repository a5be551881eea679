#pragma once
// Relevance substitution: every expression in braces of an action argument
// is evaluated by the engine and replaced by its values as text. "{{" stands
// for one "{" in plain text; inside braces "}}" stands for one "}"; a "{" that
// is the last byte is plain text.
#include "action/EvaluationContext.h"
#include "foundation/Stringy.h"

#include <cstddef>
#include <cstdint>

// Appends the substituted text to output. False when an expression fails to
// evaluate or a brace is never closed; output then holds a partial result
// that callers discard. An output too large for memory throws std::bad_alloc
// or StringyLengthTooLong.
bool SubstituteRelevance(const char* text, uint32_t length, Stringy& output, EvalContext* inspectorContext,
                         TimerFactory timerFactory, EvaluationHook evaluationHook);
// SubstituteRelevance of the whole argument with the context's inspector
// context, timer factory and evaluation hook, into an empty output.
bool SubstituteArgument(EvaluationContext& context, const Stringy& argument, Stringy& output);
// The current command's argument substituted at most once per step: the
// first call evaluates it into the context's step substitution, later calls
// with the same argument answer what that evaluation gave (for Failed, the
// partial text). An output too large for memory is the outcome TooLarge, and
// nothing of it is kept.
const ArgumentSubstitution& SubstituteStepArgument(EvaluationContext& context, const Stringy& argument);
// The failure text of the outcome TooLarge.
extern const char* const SubstitutionTooLargeText;

// Evaluates one expression (without its braces) under the engine lock, held
// for this expression only, and appends every value's text with nothing in
// between. False for any parse, evaluation, coercion or interruption failure;
// values too large for memory throw std::bad_alloc or StringyLengthTooLong.
bool EvaluateBracedRelevance(const char* text, size_t length, Stringy& output, EvalContext* inspectorContext,
                             EvaluationHook evaluationHook);

// The truth of a substituted condition: its text without surrounding blanks,
// tabs and line ends, compared with "true" and "false" without case.
enum class ConditionText { True, False, Other };
ConditionText ClassifyConditionText(const Stringy& substituted);

// The failure text of a failed condition or of a command whose substitution
// failed: "Relevance clauses must be surrounded by { and } guards." unless
// the argument begins with "{" and ends with "}"; otherwise the engine's own
// error for the text between the first "{" and the last "}" evaluated on its
// own, or "Invalid Relevance Clause" when that evaluation succeeds. Recorded
// in the context, which is left without a pending failure.
std::string ConditionFailureText(EvaluationContext& context, const Stringy& argument, const CommandWords& words);
