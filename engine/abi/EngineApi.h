#pragma once
// The engine's twenty expression functions, exported by plain C names and
// bound by the host at run time in the order of EngineFunctionNames. Every
// function reports failure by throwing (InspectorErrors.h), never by codes.
#include "engine/abi/InspectorContext.h"
#include "foundation/ConstData.h"

#include <cstdint>

// Opaque 32-bit handle of one expression; the host never tests it.
typedef void* InspectorExpressionHandle;

// One value of an expression: text[0, length), not NUL-terminated, valid until
// the next call on the expression.
struct InspectorValue {
    const char* text;
    int32_t length;
    const char* End() const { return text + length; }
};

// Zeroed by the caller and filled by the engine. Fingerprintable when path is
// not 0 or the other three are 0. The engine fills: path, a non-zero digest of
// the expression text when the expression reads nothing that changes (else 0);
// bits, one bit per kind of changing source read (EngineFingerprintBits);
// pathSum, the number of changing sources read; globalSum, the sum of the host's
// site-list generation and process-table change count when the expression
// reads them (else 0).
struct InspectorFingerprint {
    uint32_t path;
    uint32_t pathSum;
    uint32_t bits;
    uint32_t globalSum;
    bool IsFingerprintable() const { return path != 0 || (pathSum == 0 && bits == 0 && globalSum == 0); }
};

namespace EngineFingerprintBits {
enum : uint32_t { Clock = 1, FileSystem = 2, Host = 4, Test = 8 };
}

extern "C" {
// 1. A new, empty expression evaluated against context (which must outlive it).
typedef InspectorExpressionHandle (*Create_New_Inspector_Expression_Function)(InspectorContext* context);
// 2.
typedef void (*Delete_Inspector_Expression_Function)(InspectorExpressionHandle expression);
// 3. Appends text; the text may arrive in any number of pieces.
typedef void (*Add_Text_To_Inspector_Expression_Function)(InspectorExpressionHandle expression, const char* text,
                                                          int32_t length);
// 4. Parses and type-checks the text: lexical, syntax and type errors throw.
typedef void (*End_Text_Of_Inspector_Expression_Function)(InspectorExpressionHandle expression);
// 5. Coerces the values to typeName ("string" or "integer"); the coerced type
// must be requiredTypeName (the host passes the same name twice), else
// ConversionHasWrongType. OperationNotDefined when no such coercion exists.
typedef void (*Coerce_Inspector_Expression_Function)(InspectorExpressionHandle expression, const char* typeName,
                                                     const char* requiredTypeName);
// 6. Coerces the components of a tuple expression, count names in order.
typedef void (*Coerce_Inspector_Tuple_Expression_Function)(InspectorExpressionHandle expression,
                                                           const char* const* typeNames, int32_t count);
// 7, 8. The first and the next value; null after the last. Evaluation errors
// come from here.
typedef const InspectorValue* (*First_Value_Of_Inspector_Expression_Function)(InspectorExpressionHandle expression);
typedef const InspectorValue* (*Next_Value_Of_Inspector_Expression_Function)(InspectorExpressionHandle expression);
// 9, 10. The same, filling the fingerprint of the evaluation.
typedef const InspectorValue* (*First_Value_Of_Inspector_Expression_With_Fingerprint_Function)(
    InspectorExpressionHandle expression, InspectorFingerprint* fingerprint);
typedef const InspectorValue* (*Next_Value_Of_Inspector_Expression_With_Fingerprint_Function)(
    InspectorExpressionHandle expression, InspectorFingerprint* fingerprint);
// 11. True when the fingerprint is fingerprintable and equals the one the
// expression would produce now.
typedef bool (*Inspector_Expression_Seems_Unchanged_Function)(InspectorExpressionHandle expression,
                                                              InspectorFingerprint* fingerprint);
// 12. Empties the expression for a new text.
typedef void (*Reset_Inspector_Expression_Function)(InspectorExpressionHandle expression);
// 13. Forgets what the engine cached for the context.
typedef void (*Clear_Inspector_Caches_Function)(InspectorContext* context);
// 14, 15. The plurality of the parsed expression.
typedef bool (*Is_Inspector_Expression_Plural_Function)(InspectorExpressionHandle expression);
typedef bool (*Is_Inspector_Expression_Singular_Function)(InspectorExpressionHandle expression);
// 16. Whether the expression's type is the named type or inherits from it.
typedef bool (*Does_Inspector_Expression_Inherit_Function)(InspectorExpressionHandle expression,
                                                           const char* ancestorTypeName);
// 17. The type name before coercion, written into *name (engine-owned bytes).
typedef void (*Precoercion_Type_Name_Of_Inspector_Expression_Function)(InspectorExpressionHandle expression,
                                                                       ConstData* name);
// 18. The type name after coercion (the precoercion name before one).
typedef void (*Type_Name_Of_Inspector_Expression_Function)(InspectorExpressionHandle expression, ConstData* name);
// 19. Whether a fingerprint made against context still seems to hold: the same
// test as 11 without an expression (only fingerprints with a non-zero path can
// hold).
typedef bool (*Fingerprint_Seems_Unchanged_Function)(InspectorContext* context,
                                                     const InspectorFingerprint* fingerprint);
// 20. Replaces the blacklist: property names separated by NUL bytes within
// names[0, length). A blacklisted property makes End_Text throw
// InspectorBlacklisted.
typedef void (*Set_Inspector_Blacklist_Function)(const char* names, int32_t length);
}

// The export names, in the order the host binds them.
constexpr const char* EngineFunctionNames[20] = {
    "Create_New_Inspector_Expression",
    "Delete_Inspector_Expression",
    "Add_Text_To_Inspector_Expression",
    "End_Text_Of_Inspector_Expression",
    "Coerce_Inspector_Expression",
    "Coerce_Inspector_Tuple_Expression",
    "First_Value_Of_Inspector_Expression",
    "Next_Value_Of_Inspector_Expression",
    "First_Value_Of_Inspector_Expression_With_Fingerprint",
    "Next_Value_Of_Inspector_Expression_With_Fingerprint",
    "Inspector_Expression_Seems_Unchanged",
    "Reset_Inspector_Expression",
    "Clear_Inspector_Caches",
    "Is_Inspector_Expression_Plural",
    "Is_Inspector_Expression_Singular",
    "Does_Inspector_Expression_Inherit",
    "Precoercion_Type_Name_Of_Inspector_Expression",
    "Type_Name_Of_Inspector_Expression",
    "Fingerprint_Seems_Unchanged",
    "Set_Inspector_Blacklist",
};

// The twenty entry points, in the order of EngineFunctionNames.
struct EngineFunctions {
    Create_New_Inspector_Expression_Function Create_New_Inspector_Expression;
    Delete_Inspector_Expression_Function Delete_Inspector_Expression;
    Add_Text_To_Inspector_Expression_Function Add_Text_To_Inspector_Expression;
    End_Text_Of_Inspector_Expression_Function End_Text_Of_Inspector_Expression;
    Coerce_Inspector_Expression_Function Coerce_Inspector_Expression;
    Coerce_Inspector_Tuple_Expression_Function Coerce_Inspector_Tuple_Expression;
    First_Value_Of_Inspector_Expression_Function First_Value_Of_Inspector_Expression;
    Next_Value_Of_Inspector_Expression_Function Next_Value_Of_Inspector_Expression;
    First_Value_Of_Inspector_Expression_With_Fingerprint_Function First_Value_Of_Inspector_Expression_With_Fingerprint;
    Next_Value_Of_Inspector_Expression_With_Fingerprint_Function Next_Value_Of_Inspector_Expression_With_Fingerprint;
    Inspector_Expression_Seems_Unchanged_Function Inspector_Expression_Seems_Unchanged;
    Reset_Inspector_Expression_Function Reset_Inspector_Expression;
    Clear_Inspector_Caches_Function Clear_Inspector_Caches;
    Is_Inspector_Expression_Plural_Function Is_Inspector_Expression_Plural;
    Is_Inspector_Expression_Singular_Function Is_Inspector_Expression_Singular;
    Does_Inspector_Expression_Inherit_Function Does_Inspector_Expression_Inherit;
    Precoercion_Type_Name_Of_Inspector_Expression_Function Precoercion_Type_Name_Of_Inspector_Expression;
    Type_Name_Of_Inspector_Expression_Function Type_Name_Of_Inspector_Expression;
    Fingerprint_Seems_Unchanged_Function Fingerprint_Seems_Unchanged;
    Set_Inspector_Blacklist_Function Set_Inspector_Blacklist;
};
static_assert(sizeof(EngineFunctions) == 20 * sizeof(void*), "one pointer per function");
