#pragma once
// The engine's types, properties, casts and operators. One registry for the
// process: its types are built at first use and never freed, so that type
// records may be handed to the host and compared by address.
#include "engine/EngineValue.h"
#include "engine/abi/EngineTypeApi.h"

#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

class EvaluationState;

namespace EngineTypeKind {
enum : uint32_t { Plain = 0, Tuple = 1 };
}

// What a property does for one (index, object) pair: appends its values.
typedef std::function<void(EvaluationState& state, const EngineValue* index, const EngineValue& object,
                           EngineValues& out)>
    PropertyEvaluator;

// A property of a direct object type, with an optional index. Looked up by its
// singular name (singular result: exactly one value per pair) or its plural
// name (any number of values).
struct PropertyDefinition {
    std::string singularName;
    std::string pluralName;
    const InspectorTypeRecord* indexType;        // the world type: no index
    const InspectorTypeRecord* directObjectType; // the world type: no "of"
    const InspectorTypeRecord* resultType;
    uint32_t fingerprintBits; // EngineFingerprintBits of what the property reads
    PropertyEvaluator evaluate;
};

// A cast of a source type to a named type.
struct CastDefinition {
    const InspectorTypeRecord* source;
    std::string targetName;
    const InspectorTypeRecord* result;
    std::function<EngineValue(EvaluationState& state, const EngineValue& value)> convert;
};

// The binary operations: one code per operator, relations by their codes 6 to
// 11 (swapped and negated are applied by the caller).
namespace EngineOperator {
enum : uint8_t {
    Plus = 0,
    Minus = 1,
    Times = 2,
    Divide = 3,
    Mod = 4,
    Concatenate = 5,
    Equal = 6,
    Less = 7,
    LessOrEqual = 8,
    StartsWith = 9,
    EndsWith = 10,
    Contains = 11
};
}

class TypeRegistry {
public:
    static TypeRegistry& Instance();

    const InspectorTypeRecord* World() const { return world; }
    const InspectorTypeRecord* Undefined() const { return undefined; }
    const InspectorTypeRecord* Boolean() const { return boolean; }
    const InspectorTypeRecord* Integer() const { return integer; }
    const InspectorTypeRecord* String() const { return string; }
    const InspectorTypeRecord* TimeType() const { return time; }
    const InspectorTypeRecord* Type() const { return type; }
    const InspectorTypeRecord* Property() const { return property; }

    // A new plain type; parent null for a root type.
    const InspectorTypeRecord* AddType(const char* name, const InspectorTypeRecord* parent);
    // The tuple of first and rest (the world's record for the last component);
    // one record per pair of components.
    const InspectorTypeRecord* TupleType(const InspectorTypeRecord* first, const InspectorTypeRecord* rest);
    const InspectorTypeRecord* Find(ConstData name) const;

    void AddProperty(PropertyDefinition definition);
    void AddCast(CastDefinition definition);

    // The property of that name whose index and direct object types the given
    // ones inherit from; plural is set when the plural name matched. Null when
    // there is none.
    const PropertyDefinition* FindProperty(ConstData name, const InspectorTypeRecord* index,
                                           const InspectorTypeRecord* object, bool& plural) const;
    const CastDefinition* FindCast(const InspectorTypeRecord* source, ConstData name) const;
    // Every property, in the order of registration.
    const std::deque<PropertyDefinition>& Properties() const { return properties; }

    static bool Inherits(const InspectorTypeRecord* type, const InspectorTypeRecord* ancestor);
    // Null when there is none; the undefined type (of "nothing") is compatible
    // with every type.
    const InspectorTypeRecord* CommonAncestor(const InspectorTypeRecord* a, const InspectorTypeRecord* b) const;
    // The result type of a binary operation; null when it is not defined.
    const InspectorTypeRecord* BinaryResult(const InspectorTypeRecord* left, uint8_t code,
                                            const InspectorTypeRecord* right) const;
    static ConstData Name(const InspectorTypeRecord* type) {
        return type ? ConstData(type->name, type->nameLength) : ConstData();
    }

private:
    TypeRegistry();
    struct OwnedType {
        InspectorTypeRecord record;
        std::string name;
    };
    const InspectorTypeRecord* Add(const std::string& name, const InspectorTypeRecord* parent, uint32_t kind,
                                   const InspectorTypeRecord* first, const InspectorTypeRecord* rest);

    mutable std::mutex lock; // guards the tuple types made during type checks
    std::deque<OwnedType> types;
    std::deque<PropertyDefinition> properties;
    std::deque<CastDefinition> casts;
    const InspectorTypeRecord* world;
    const InspectorTypeRecord* undefined;
    const InspectorTypeRecord* boolean;
    const InspectorTypeRecord* integer;
    const InspectorTypeRecord* string;
    const InspectorTypeRecord* time;
    const InspectorTypeRecord* type;
    const InspectorTypeRecord* property;
};

// Registers the engine's own inspectors (EngineInspectors.cpp).
void RegisterEngineInspectors(TypeRegistry& registry);

// Whether Set_Inspector_Blacklist named the property.
bool IsInspectorBlacklisted(const std::string& name);
