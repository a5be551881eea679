#include "enginehost/EvaluateForView.h"

#include "enginehost/EngineLock.h"
#include "enginehost/EvalContext.h"
#include "enginehost/ExpressionMessageMaker.h"
#include "enginehost/InspectorExpression.h"
#include "enginehost/ProcessTable.h"
#include "foundation/Stopwatch.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

CString TextOf(ConstData range) {
    return CString(range.begin, static_cast<int>(range.end - range.begin));
}

CString MessageText(const ExpressionMessageMaker& messages) {
    return TextOf(messages.Message());
}

bool IsFingerprintable(const InspectorFingerprint& fingerprint) {
    return fingerprint.path != 0 || (fingerprint.pathSum == 0 && fingerprint.bits == 0 && fingerprint.globalSum == 0);
}

CString FingerprintText(const InspectorFingerprint& fingerprint, bool seemsUnchanged) {
    char text[200];
    std::snprintf(text, sizeof text,
                  "Fingerprintable: %s, Path: 0x%08lx, Path Sum: 0x%08lx, Bits: 0x%08lx, Global Sum: 0x%08lx, "
                  "Seems Unchanged: %s",
                  IsFingerprintable(fingerprint) ? "true" : "false", static_cast<unsigned long>(fingerprint.path),
                  static_cast<unsigned long>(fingerprint.pathSum), static_cast<unsigned long>(fingerprint.bits),
                  static_cast<unsigned long>(fingerprint.globalSum), seemsUnchanged ? "true" : "false");
    return CString(text);
}

} // namespace

bool EvaluateForView(EvaluationResult& result, const char* text, EvalContext& context) {
    InspectorInterruptFlag::Instance().Request();
    ScopedLock lock = AcquireLock(EngineLock());
    InspectorInterruptFlag::Instance().Clear();

    Stopwatch stopwatch;
    ExpressionMessageMaker messages;
    // Walked when the expression first reads the table, so that an
    // expression that never does costs no walk.
    ProcessTable::Instance().MarkDirty();
    StringGuardReceiver receiver(&context);
    InspectorExpression& expression = receiver.Expression();

    result.values.clear();
    result.error = CString();
    result.timeText = CString();
    result.pluralityText = CString();
    result.typeName = CString();
    result.hasValues = false;
    result.unrepresentable = false;
    result.errorFlag = false;

    try {
        stopwatch.Start();
        receiver.Reset();
        receiver.BeginClause();
        receiver.Text(text, text + std::strlen(text));
        receiver.EndClause();
        receiver.EndText();
    } catch (...) {
        messages.HandleParseException();
        result.error = MessageText(messages);
        result.errorFlag = true;
        return false;
    }

    try {
        result.typeName = TextOf(expression.PrecoercionTypeName());
        expression.CoerceToString();
        if (!receiver.HasBegun())
            throw GuardNotFoundError();
    } catch (...) {
        messages.HandleCoercionException();
        result.error = MessageText(messages);
        result.unrepresentable = true;
    }

    try {
        InspectorFingerprint fingerprint = {};
        for (const InspectorValue* value = expression.FirstValueWithFingerprint(&fingerprint); value;
             value = expression.NextValueWithFingerprint(&fingerprint)) {
            result.hasValues = true;
            if (result.unrepresentable)
                continue;
            ConstData valueText(value->text, value->End());
            result.values.push_back(result.escapeValues ? PercentEscapeToCString(valueText) : TextOf(valueText));
        }
        stopwatch.Stop();
        uint64_t elapsed = stopwatch.Elapsed();
        result.elapsed += elapsed;
        result.timeText = FormatElapsedMilliseconds(elapsed);
        result.pluralityText = expression.IsSingular() ? "singular" : "plural";
        result.fingerprintText = FingerprintText(fingerprint, expression.SeemsUnchanged(&fingerprint));
    } catch (...) {
        messages.HandleEvaluationException();
        result.error = MessageText(messages);
        result.errorFlag = true;
        return false;
    }
    return !result.unrepresentable;
}

bool EvaluateWithFreshContext(EvaluationResult& result, const char* text) {
    EvalContext context(nullptr);
    InitInspectorCallbacks(context, false);
    return EvaluateForView(result, text, context);
}

bool ListPropertiesOfCurrentType(EvaluationResult& result) {
    return ListPropertiesOfCurrentType(result, EvaluateWithFreshContext);
}

bool ListPropertiesOfCurrentType(EvaluationResult& result, ResultEvaluator evaluate) {
    auto typeClause = [](const std::string& type) { return "direct object type of it is type \"" + type + "\""; };
    auto parentQuery = [](const std::string& type) { return "parent of type \"" + type + "\""; };

    std::string type = result.GetTypeName().GetString();
    std::string clause = typeClause(type);
    std::vector<std::string> seen{type};
    std::string query = parentQuery(type);
    for (int step = 0; step < maxParentSteps; ++step) {
        if (!evaluate(result, query.c_str()) || result.Values().empty())
            break;
        std::string parent = result.Values().front().GetString();
        bool repeated = false;
        for (const std::string& known : seen)
            repeated = repeated || known == parent;
        if (repeated)
            break;
        seen.push_back(parent);
        clause += " or " + typeClause(parent);
        query = parentQuery(parent);
    }
    return evaluate(result, ("properties whose (" + clause + ")").c_str());
}
