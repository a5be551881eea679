#pragma once
// EngineExpression: the object behind one expression handle. Text arrives in
// pieces; End parses and type-checks it; a coercion chooses the values' text
// form; First evaluates and Next walks the values.
#include "engine/EvaluationNode.h"
#include "engine/abi/EngineApi.h"

#include <string>
#include <vector>

class EngineExpression {
public:
    explicit EngineExpression(InspectorContext* context) : context(context) {}

    void AddText(const char* text, int32_t length);
    // Lexical, syntax and type errors throw; the expression then stays broken
    // (every later call throws ParsingFailure) until Reset.
    void EndText();
    // A failed coercion throws and leaves the expression uncoerced: its values
    // are then fetched in their own type's text (UncoercedText).
    void Coerce(const char* typeName, const char* requiredTypeName);
    // Only every component to "string" (the whole tuple to string) is offered;
    // failures leave the expression uncoerced as with Coerce.
    void CoerceTuple(const char* const* typeNames, int32_t count);
    const InspectorValue* First(InspectorFingerprint* fingerprint);
    const InspectorValue* Next(InspectorFingerprint* fingerprint);
    bool SeemsUnchanged(const InspectorFingerprint& fingerprint) const;
    void Reset();

    bool IsPlural() const;
    bool Inherits(const char* ancestorName) const;
    ConstData PrecoercionTypeName() const;
    ConstData TypeName() const;

    // Process-wide: a property named in the blacklist is refused by EndText.
    static void SetBlacklist(const char* names, int32_t length);
    static bool IsBlacklisted(const std::string& name);

private:
    const EvaluationNode& Parsed() const;
    InspectorFingerprint CurrentFingerprint() const;
    const InspectorValue* At(size_t index, InspectorFingerprint* fingerprint);

    InspectorContext* context;
    std::string text;
    NodePointer root;
    bool ended = false;
    // The coercion: none, a cast by name, or a tuple's components to string
    // (coerced with no cast). Set only by a coercion that succeeded.
    const CastDefinition* coercion = nullptr;
    bool coerced = false;
    std::vector<std::string> texts;
    size_t next = 0;
    InspectorValue current{nullptr, 0};
};
