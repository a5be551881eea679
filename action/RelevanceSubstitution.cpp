#include "action/RelevanceSubstitution.h"

#include "enginehost/EngineLock.h"
#include "enginehost/EvaluateForView.h"
#include "enginehost/EvaluationResult.h"
#include "enginehost/InspectorExpression.h"
#include "foundation/Ascii.h"
#include "foundation/ScopedLock.h"

#include <new>
#include <string>

const char* const SubstitutionTooLargeText = "Relevance substitution result too large for memory";

bool SubstituteRelevance(const char* text, uint32_t length, Stringy& output, EvalContext* inspectorContext,
                         TimerFactory timerFactory, EvaluationHook evaluationHook) {
    SubstitutionTimer timer;
    if (timerFactory)
        timerFactory(timer);
    uint32_t i = 0;
    uint32_t copyFrom = 0;
    while (i + 1 < length) {
        if (text[i] != '{') {
            ++i;
            continue;
        }
        if (text[i + 1] == '{') {
            output.Append(ConstData(text + copyFrom, text + i + 1));
            i += 2;
            copyFrom = i;
            continue;
        }
        output.Append(ConstData(text + copyFrom, text + i));
        std::string expression;
        uint32_t j = i + 1;
        for (;;) {
            if (j >= length)
                return false;
            if (text[j] == '}') {
                if (j + 1 < length && text[j + 1] == '}') {
                    expression += '}';
                    j += 2;
                    continue;
                }
                break;
            }
            expression += text[j++];
        }
        if (!EvaluateBracedRelevance(expression.data(), expression.size(), output, inspectorContext, evaluationHook))
            return false;
        i = j + 1;
        copyFrom = i;
    }
    if (copyFrom < length)
        output.Append(ConstData(text + copyFrom, text + length));
    return true;
}

bool SubstituteArgument(EvaluationContext& context, const Stringy& argument, Stringy& output) {
    output = Stringy();
    return SubstituteRelevance(argument.CStr(), argument.Length(), output, context.GetInspectorContext(),
                               context.GetTimerFactory(), context.GetEvaluationHook());
}

const ArgumentSubstitution& SubstituteStepArgument(EvaluationContext& context, const Stringy& argument) {
    ArgumentSubstitution& memo = context.StepSubstitution();
    if (memo.outcome != ArgumentSubstitution::NotMade && memo.argument.AsConstData() == argument.AsConstData())
        return memo;
    memo = ArgumentSubstitution();
    memo.argument = argument;
    try {
        memo.outcome = SubstituteArgument(context, argument, memo.text) ? ArgumentSubstitution::Substituted
                                                                        : ArgumentSubstitution::Failed;
    } catch (const std::bad_alloc&) {
        memo.outcome = ArgumentSubstitution::TooLarge;
    } catch (const StringyLengthTooLong&) {
        memo.outcome = ArgumentSubstitution::TooLarge;
    }
    if (memo.outcome == ArgumentSubstitution::TooLarge)
        memo.text = Stringy();
    return memo;
}

bool EvaluateBracedRelevance(const char* text, size_t length, Stringy& output, EvalContext* inspectorContext,
                             EvaluationHook evaluationHook) {
    try {
        InspectorInterruptFlag::Instance().Request();
        ScopedLock lock = AcquireLock(EngineLock());
        InspectorInterruptFlag::Instance().Clear();
        if (evaluationHook)
            evaluationHook();
        StringGuardReceiver receiver(inspectorContext);
        receiver.Reset();
        receiver.BeginClause();
        receiver.Text(text, text + length);
        receiver.EndClause();
        if (!receiver.IsOk())
            return false;
        receiver.EndText();
        if (!receiver.IsOk())
            return false;
        InspectorExpression& expression = receiver.Expression();
        expression.CoerceToString();
        for (const InspectorValue* value = expression.FirstValue(); value; value = expression.NextValue())
            output.Append(ConstData(value->text, value->End()));
        return true;
    } catch (const std::bad_alloc&) {
        throw;
    } catch (const StringyLengthTooLong&) {
        throw;
    } catch (...) {
        return false;
    }
}

ConditionText ClassifyConditionText(const Stringy& substituted) {
    Stringy text = substituted;
    text.Trim();
    if (Ascii::EqualNoCase(text.AsConstData(), ConstData("true")))
        return ConditionText::True;
    if (Ascii::EqualNoCase(text.AsConstData(), ConstData("false")))
        return ConditionText::False;
    return ConditionText::Other;
}

std::string ConditionFailureText(EvaluationContext& context, const Stringy& argument, const CommandWords& words) {
    std::string text(argument.CStr(), argument.Length());
    size_t open = text.find('{');
    size_t close = text.rfind('}');
    if (text.empty() || open != 0 || close != text.size() - 1) {
        context.ReportCommandFailure("Relevance clauses must be surrounded by { and } guards.", text, words);
    } else {
        std::string inner = text.substr(1, close - 1);
        DebuggerInspectorContext inspectorContext;
        inspectorContext.InstallActionCallbacks();
        EvaluationResult result;
        EvaluateForView(result, inner.c_str(), inspectorContext);
        if (result.HasError())
            context.ReportCommandFailure(result.GetError().GetString(), text, words);
        else
            context.ReportSubstitutionFailure(text, words);
    }
    return context.TakeFailureText();
}
