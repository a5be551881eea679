#include "enginehost/InspectorExpression.h"

InspectorExpression::InspectorExpression(InspectorContext* context)
    : handle(EngineApi.Create_New_Inspector_Expression(context)), context(context) {}

InspectorExpression::~InspectorExpression() {
    try {
        EngineApi.Delete_Inspector_Expression(handle);
    } catch (...) {
    }
}

void InspectorExpression::AddText(const char* text, int32_t length) {
    EngineApi.Add_Text_To_Inspector_Expression(handle, text, length);
}

void InspectorExpression::EndText() {
    EngineApi.End_Text_Of_Inspector_Expression(handle);
}

void InspectorExpression::Reset() {
    EngineApi.Reset_Inspector_Expression(handle);
}

void InspectorExpression::ClearCaches() {
    EngineApi.Clear_Inspector_Caches(context);
}

bool InspectorExpression::IsSingular() {
    return EngineApi.Is_Inspector_Expression_Singular(handle);
}

bool InspectorExpression::SeemsUnchanged(InspectorFingerprint* fingerprint) {
    return EngineApi.Inspector_Expression_Seems_Unchanged(handle, fingerprint);
}

void InspectorExpression::CoerceTo(const char* typeName) {
    EngineApi.Coerce_Inspector_Expression(handle, typeName, typeName);
}

const InspectorValue* InspectorExpression::FirstValue() {
    return EngineApi.First_Value_Of_Inspector_Expression(handle);
}

const InspectorValue* InspectorExpression::NextValue() {
    return EngineApi.Next_Value_Of_Inspector_Expression(handle);
}

const InspectorValue* InspectorExpression::FirstValueWithFingerprint(InspectorFingerprint* fingerprint) {
    return EngineApi.First_Value_Of_Inspector_Expression_With_Fingerprint(handle, fingerprint);
}

const InspectorValue* InspectorExpression::NextValueWithFingerprint(InspectorFingerprint* fingerprint) {
    return EngineApi.Next_Value_Of_Inspector_Expression_With_Fingerprint(handle, fingerprint);
}

ConstData InspectorExpression::PrecoercionTypeName() {
    ConstData name;
    EngineApi.Precoercion_Type_Name_Of_Inspector_Expression(handle, &name);
    return name;
}

void GuardReceiver::Start() {
    if (begun) {
        static const char andOpen[] = "and(";
        Receive(andOpen, andOpen + 4);
    } else {
        begun = true;
        static const char open[] = "(";
        Receive(open, open + 1);
    }
}

void GuardReceiver::Receive(const char* begin, const char* end) {
    if (!ok)
        return;
    try {
        expression.AddText(begin, static_cast<int32_t>(end - begin));
    } catch (...) {
        ok = false;
        throw;
    }
}

void GuardReceiver::Finish() {
    static const char close[] = ")";
    Receive(close, close + 1);
}

void GuardReceiver::EndText() {
    if (ended || !begun || !ok)
        return;
    try {
        expression.EndText();
    } catch (...) {
        ok = false;
        throw;
    }
    ended = true;
}

void GuardReceiver::Reset() {
    try {
        expression.Reset();
    } catch (...) {
    }
    ok = true;
    begun = false;
    ended = false;
}

StringGuardReceiver::StringGuardReceiver(InspectorContext* context) : GuardReceiver(context) {
    Expression().ClearCaches();
}

jinterGuardReceiver::jinterGuardReceiver(InspectorContext* context, bool clearCaches) : GuardReceiver(context) {
    if (clearCaches)
        Expression().ClearCaches();
}
