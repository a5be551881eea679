// The twenty expression functions, exported by plain names (Engine.def). They
// report failures by throwing; the host catches by class.
#include "engine/EngineExpression.h"

namespace {
EngineExpression& Of(InspectorExpressionHandle handle) {
    if (!handle)
        throw ParsingFailure();
    return *static_cast<EngineExpression*>(handle);
}
} // namespace

extern "C" {
InspectorExpressionHandle Create_New_Inspector_Expression(InspectorContext* context) {
    TypeRegistry::Instance();
    return new EngineExpression(context);
}

void Delete_Inspector_Expression(InspectorExpressionHandle handle) {
    delete static_cast<EngineExpression*>(handle);
}

void Add_Text_To_Inspector_Expression(InspectorExpressionHandle handle, const char* text, int32_t length) {
    Of(handle).AddText(text, length);
}

void End_Text_Of_Inspector_Expression(InspectorExpressionHandle handle) {
    Of(handle).EndText();
}

void Coerce_Inspector_Expression(InspectorExpressionHandle handle, const char* typeName, const char* requiredTypeName) {
    Of(handle).Coerce(typeName, requiredTypeName);
}

// Only a coercion of the whole tuple to "string" is offered.
void Coerce_Inspector_Tuple_Expression(InspectorExpressionHandle handle, const char* const* typeNames, int32_t count) {
    Of(handle).CoerceTuple(typeNames, count);
}

const InspectorValue* First_Value_Of_Inspector_Expression(InspectorExpressionHandle handle) {
    return Of(handle).First(nullptr);
}

const InspectorValue* Next_Value_Of_Inspector_Expression(InspectorExpressionHandle handle) {
    return Of(handle).Next(nullptr);
}

const InspectorValue* First_Value_Of_Inspector_Expression_With_Fingerprint(InspectorExpressionHandle handle,
                                                                           InspectorFingerprint* fingerprint) {
    return Of(handle).First(fingerprint);
}

const InspectorValue* Next_Value_Of_Inspector_Expression_With_Fingerprint(InspectorExpressionHandle handle,
                                                                          InspectorFingerprint* fingerprint) {
    return Of(handle).Next(fingerprint);
}

bool Inspector_Expression_Seems_Unchanged(InspectorExpressionHandle handle, InspectorFingerprint* fingerprint) {
    return fingerprint && Of(handle).SeemsUnchanged(*fingerprint);
}

void Reset_Inspector_Expression(InspectorExpressionHandle handle) {
    Of(handle).Reset();
}

// The engine keeps no caches between evaluations.
void Clear_Inspector_Caches(InspectorContext*) {}

bool Is_Inspector_Expression_Plural(InspectorExpressionHandle handle) {
    return Of(handle).IsPlural();
}

bool Is_Inspector_Expression_Singular(InspectorExpressionHandle handle) {
    return !Of(handle).IsPlural();
}

bool Does_Inspector_Expression_Inherit(InspectorExpressionHandle handle, const char* ancestorTypeName) {
    return Of(handle).Inherits(ancestorTypeName);
}

void Precoercion_Type_Name_Of_Inspector_Expression(InspectorExpressionHandle handle, ConstData* name) {
    ConstData found = Of(handle).PrecoercionTypeName();
    if (name)
        *name = found;
}

void Type_Name_Of_Inspector_Expression(InspectorExpressionHandle handle, ConstData* name) {
    ConstData found = Of(handle).TypeName();
    if (name)
        *name = found;
}

bool Fingerprint_Seems_Unchanged(InspectorContext*, const InspectorFingerprint* fingerprint) {
    return fingerprint && fingerprint->path != 0 && fingerprint->IsFingerprintable();
}

void Set_Inspector_Blacklist(const char* names, int32_t length) {
    EngineExpression::SetBlacklist(names, length);
}
}
