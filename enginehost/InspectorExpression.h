#pragma once
// InspectorExpression: the owner of one engine expression; and the guard
// receivers, the DataReceiver stages that turn a stream of clause texts into
// one engine expression (clauses g1, g2 become "(g1)and(g2)").
//
// Every operation is one call of the bound engine (EngineApi); engine
// failures arrive as the engine's exceptions.
#include "engine/abi/EngineApi.h"
#include "enginehost/EngineLoader.h"
#include "foundation/ConstData.h"
#include "foundation/DataReceiver.h"

class InspectorExpression {
public:
    // Create_New_Inspector_Expression with the context, which must outlive
    // the expression.
    explicit InspectorExpression(InspectorContext* context);
    InspectorExpression(const InspectorExpression&) = delete;
    InspectorExpression& operator=(const InspectorExpression&) = delete;
    // Delete_Inspector_Expression.
    ~InspectorExpression();

    void AddText(const char* text, int32_t length);
    void EndText();
    // Reset_Inspector_Expression; may throw.
    void Reset();
    // Clear_Inspector_Caches with the kept context.
    void ClearCaches();
    bool IsSingular();
    bool SeemsUnchanged(InspectorFingerprint* fingerprint);
    // Coerce to the type named twice: "string" or "integer".
    void CoerceTo(const char* typeName);
    void CoerceToString() { CoerceTo("string"); }
    void CoerceToInteger() { CoerceTo("integer"); }
    // The next value, or null after the last; valid until the next call.
    const InspectorValue* FirstValue();
    const InspectorValue* NextValue();
    const InspectorValue* FirstValueWithFingerprint(InspectorFingerprint* fingerprint);
    const InspectorValue* NextValueWithFingerprint(InspectorFingerprint* fingerprint);
    // The type name before coercion, as the engine wrote it.
    ConstData PrecoercionTypeName();

    InspectorContext* Context() const { return context; }

private:
    InspectorExpressionHandle handle;
    InspectorContext* context;
};

// The stage shared by both guard receivers. Start begins a clause ("(" for
// the first, "and(" for later ones), Receive adds clause text, Finish ends the
// clause with ")". An engine failure in Receive, Finish or EndText clears ok
// and passes on unchanged; from then on those three make no engine calls
// until Reset.
class GuardReceiver : public DataReceiver {
public:
    void Start() override;
    void Receive(const char* begin, const char* end) override;
    void Finish() override;

    // End_Text_Of_Inspector_Expression once, when a clause was begun and
    // nothing failed.
    void EndText();
    // Reset_Inspector_Expression (every exception swallowed); then ok, no
    // clause begun, not ended.
    void Reset();

    bool IsOk() const { return ok; }
    bool HasBegun() const { return begun; }
    bool ParsedFlag() const { return ok; }
    InspectorExpression& Expression() { return expression; }

protected:
    explicit GuardReceiver(InspectorContext* context) : expression(context) {}

private:
    InspectorExpression expression;
    bool ok = true;
    bool begun = false;
    bool ended = false;
};

// For single evaluations: clears the engine's caches right after it creates
// its expression.
class StringGuardReceiver : public GuardReceiver {
public:
    explicit StringGuardReceiver(InspectorContext* context);

    void BeginClause() { Start(); }
    void Text(const char* begin, const char* end) { Receive(begin, end); }
    void EndClause() { Finish(); }
};

// For the question-file pipeline: clears the caches only when asked.
class jinterGuardReceiver : public GuardReceiver {
public:
    jinterGuardReceiver(InspectorContext* context, bool clearCaches);
};
