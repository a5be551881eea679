#include "engine/TypeRegistry.h"

#include <cstring>

namespace {
bool SameName(ConstData a, const std::string& b) {
    return a.Size() == b.size() && (b.empty() || std::memcmp(a.begin, b.data(), b.size()) == 0);
}
} // namespace

TypeRegistry& TypeRegistry::Instance() {
    static TypeRegistry* registry = new TypeRegistry; // never destroyed: records are handed out
    return *registry;
}

TypeRegistry::TypeRegistry() {
    world = Add("world", nullptr, EngineTypeKind::Plain, nullptr, nullptr);
    undefined = Add("undefined", nullptr, EngineTypeKind::Plain, nullptr, nullptr);
    boolean = Add("boolean", nullptr, EngineTypeKind::Plain, nullptr, nullptr);
    integer = Add("integer", nullptr, EngineTypeKind::Plain, nullptr, nullptr);
    string = Add("string", nullptr, EngineTypeKind::Plain, nullptr, nullptr);
    time = Add("time", nullptr, EngineTypeKind::Plain, nullptr, nullptr);
    type = Add("type", nullptr, EngineTypeKind::Plain, nullptr, nullptr);
    property = Add("property", nullptr, EngineTypeKind::Plain, nullptr, nullptr);
    RegisterEngineInspectors(*this);
}

const InspectorTypeRecord* TypeRegistry::Add(const std::string& name, const InspectorTypeRecord* parent, uint32_t kind,
                                             const InspectorTypeRecord* first, const InspectorTypeRecord* rest) {
    types.emplace_back();
    OwnedType& owned = types.back();
    owned.name = name;
    owned.record =
        InspectorTypeRecord{owned.name.c_str(), static_cast<uint32_t>(owned.name.size()), parent, kind, 0, first, rest};
    return &owned.record;
}

const InspectorTypeRecord* TypeRegistry::AddType(const char* name, const InspectorTypeRecord* parent) {
    std::lock_guard<std::mutex> guard(lock);
    return Add(name, parent, EngineTypeKind::Plain, nullptr, nullptr);
}

const InspectorTypeRecord* TypeRegistry::TupleType(const InspectorTypeRecord* first, const InspectorTypeRecord* rest) {
    std::lock_guard<std::mutex> guard(lock);
    for (const OwnedType& owned : types)
        if (owned.record.kind == EngineTypeKind::Tuple && owned.record.firstComponent == first &&
            owned.record.remainder == rest)
            return &owned.record;
    std::string name = "( ";
    name.append(first->name, first->nameLength);
    for (const InspectorTypeRecord* part = rest; part->kind == EngineTypeKind::Tuple; part = part->remainder) {
        name += ", ";
        name.append(part->firstComponent->name, part->firstComponent->nameLength);
    }
    name += " )";
    return Add(name, nullptr, EngineTypeKind::Tuple, first, rest);
}

const InspectorTypeRecord* TypeRegistry::Find(ConstData name) const {
    std::lock_guard<std::mutex> guard(lock);
    for (const OwnedType& owned : types)
        if (SameName(name, owned.name))
            return &owned.record;
    return nullptr;
}

void TypeRegistry::AddProperty(PropertyDefinition definition) {
    properties.push_back(std::move(definition));
}

void TypeRegistry::AddCast(CastDefinition definition) {
    casts.push_back(std::move(definition));
}

bool TypeRegistry::Inherits(const InspectorTypeRecord* type, const InspectorTypeRecord* ancestor) {
    for (; type; type = type->parent)
        if (type == ancestor)
            return true;
    return false;
}

const PropertyDefinition* TypeRegistry::FindProperty(ConstData name, const InspectorTypeRecord* index,
                                                     const InspectorTypeRecord* object, bool& plural) const {
    // The nearest direct object type wins, so that a type can refine a
    // property of its parent.
    for (const InspectorTypeRecord* objectType = object; objectType; objectType = objectType->parent) {
        for (const PropertyDefinition& definition : properties) {
            if (definition.directObjectType != objectType)
                continue;
            if (!Inherits(index, definition.indexType))
                continue;
            if (SameName(name, definition.singularName)) {
                plural = false;
                return &definition;
            }
            if (SameName(name, definition.pluralName)) {
                plural = true;
                return &definition;
            }
        }
    }
    return nullptr;
}

const CastDefinition* TypeRegistry::FindCast(const InspectorTypeRecord* source, ConstData name) const {
    for (const InspectorTypeRecord* type = source; type; type = type->parent)
        for (const CastDefinition& definition : casts)
            if (definition.source == type && SameName(name, definition.targetName))
                return &definition;
    return nullptr;
}

const InspectorTypeRecord* TypeRegistry::CommonAncestor(const InspectorTypeRecord* a,
                                                        const InspectorTypeRecord* b) const {
    if (a == undefined)
        return b;
    if (b == undefined)
        return a;
    for (const InspectorTypeRecord* type = a; type; type = type->parent)
        if (Inherits(b, type))
            return type;
    return nullptr;
}

const InspectorTypeRecord* TypeRegistry::BinaryResult(const InspectorTypeRecord* left, uint8_t code,
                                                      const InspectorTypeRecord* right) const {
    switch (code) {
    case EngineOperator::Plus:
    case EngineOperator::Minus:
    case EngineOperator::Times:
    case EngineOperator::Divide:
    case EngineOperator::Mod:
        return left == integer && right == integer ? integer : nullptr;
    case EngineOperator::Concatenate:
        return left == string && right == string ? string : nullptr;
    case EngineOperator::Equal:
        if (left->kind == EngineTypeKind::Tuple || right->kind == EngineTypeKind::Tuple)
            return nullptr;
        return CommonAncestor(left, right) && left != undefined && right != undefined && left != world ? boolean
                                                                                                       : nullptr;
    case EngineOperator::Less:
    case EngineOperator::LessOrEqual:
        return (left == integer || left == string || left == time) && right == left ? boolean : nullptr;
    case EngineOperator::StartsWith:
    case EngineOperator::EndsWith:
    case EngineOperator::Contains:
        return left == string && right == string ? boolean : nullptr;
    }
    return nullptr;
}

// The type-registry exports. Operator identities: the engine's own are objects
// holding the same one-byte codes that the breakdown uses for its relations.
class UnaryOperatorID {
public:
    uint8_t code;
};
class BinaryOperatorID {
public:
    uint8_t code;
};

namespace {
const UnaryOperatorID unaryMinus{1};
const BinaryOperatorID binaryOperators[6] = {{0}, {1}, {2}, {3}, {4}, {5}};

InspectorTypeID TypeID(const InspectorTypeRecord* record, bool plural) {
    return InspectorTypeID{record, plural};
}

const char* const operatorTexts[12] = {"+", "-", "*",  "/",           "mod",       "&",
                                       "=", "<", "<=", "starts with", "ends with", "contains"};
} // namespace

__declspec(dllexport) TypeRegistry* LoadedInspectorDictionary() {
    return &TypeRegistry::Instance();
}
__declspec(dllexport) InspectorTypeID UndefinedType(TypeRegistry* registry, bool plural) {
    return TypeID(registry->Undefined(), plural);
}
__declspec(dllexport) InspectorTypeID WorldType(TypeRegistry* registry, bool plural) {
    return TypeID(registry->World(), plural);
}
__declspec(dllexport) InspectorTypeID BooleanType(TypeRegistry* registry, bool plural) {
    return TypeID(registry->Boolean(), plural);
}
__declspec(dllexport) InspectorTypeID IntegerType(TypeRegistry* registry, bool plural) {
    return TypeID(registry->Integer(), plural);
}
__declspec(dllexport) InspectorTypeID StringType(TypeRegistry* registry, bool plural) {
    return TypeID(registry->String(), plural);
}
__declspec(dllexport) const UnaryOperatorID* UnaryMinusOperatorID() {
    return &unaryMinus;
}
__declspec(dllexport) const BinaryOperatorID* BinaryPlusOperatorID() {
    return &binaryOperators[0];
}
__declspec(dllexport) const BinaryOperatorID* BinaryMinusOperatorID() {
    return &binaryOperators[1];
}
__declspec(dllexport) const BinaryOperatorID* BinaryTimesOperatorID() {
    return &binaryOperators[2];
}
__declspec(dllexport) const BinaryOperatorID* BinaryDivideOperatorID() {
    return &binaryOperators[3];
}
__declspec(dllexport) const BinaryOperatorID* BinaryModOperatorID() {
    return &binaryOperators[4];
}
__declspec(dllexport) const BinaryOperatorID* BinaryConcatenateOperatorID() {
    return &binaryOperators[5];
}

__declspec(dllexport) ConstData TypeName(InspectorTypeID type) {
    return TypeRegistry::Name(type.type);
}

__declspec(dllexport) InspectorTypeID LookupType(TypeRegistry* registry, ConstData name) {
    return TypeID(registry->Find(name), false);
}

__declspec(dllexport) bool TypeInherits(InspectorTypeID type, InspectorTypeID ancestor) {
    return TypeRegistry::Inherits(type.type, ancestor.type);
}

__declspec(dllexport) InspectorTypeID CommonAncestorType(InspectorTypeID a, InspectorTypeID b) {
    const InspectorTypeRecord* common = TypeRegistry::Instance().CommonAncestor(a.type, b.type);
    if (!common)
        throw IncompatibleTypes();
    return TypeID(common, a.plural || b.plural);
}

__declspec(dllexport) InspectorPropertyID
    ResultTypeOfProperty(ConstData name, InspectorTypeID indexType, InspectorTypeID directObjectType) {
    bool plural = false;
    const PropertyDefinition* definition =
        TypeRegistry::Instance().FindProperty(name, indexType.type, directObjectType.type, plural);
    if (!definition)
        throw OperationNotDefined(name);
    return InspectorPropertyID{TypeID(definition->indexType, false), TypeID(definition->directObjectType, false),
                               TypeID(definition->resultType, plural || indexType.plural || directObjectType.plural)};
}

__declspec(dllexport) InspectorTypeID ResultTypeOfCast(InspectorTypeID type, ConstData typeName) {
    const CastDefinition* definition = TypeRegistry::Instance().FindCast(type.type, typeName);
    if (!definition) {
        std::string text = "as " + ToStdString(typeName);
        throw OperationNotDefined(ConstData(text.data(), text.size()));
    }
    return TypeID(definition->result, type.plural);
}

__declspec(dllexport) InspectorTypeID ResultTypeOfUnaryOperation(const UnaryOperatorID* op, InspectorTypeID operand) {
    if (op != &unaryMinus || operand.type != TypeRegistry::Instance().Integer())
        throw OperationNotDefined("-");
    return operand;
}

__declspec(dllexport) InspectorTypeID
    ResultTypeOfBinaryOperation(InspectorTypeID left, const BinaryOperatorID* op, InspectorTypeID right) {
    uint8_t code = op ? op->code : 0xFF;
    const InspectorTypeRecord* result =
        code < 12 ? TypeRegistry::Instance().BinaryResult(left.type, code, right.type) : nullptr;
    if (!result)
        throw OperationNotDefined(code < 12 ? operatorTexts[code] : "?");
    return TypeID(result, left.plural || right.plural);
}

__declspec(dllexport) InspectorTypeID
    ResultTypeOfTupling(TypeRegistry* registry, InspectorTypeID left, InspectorTypeID right) {
    const InspectorTypeRecord* rest = right.type;
    if (!rest || (rest != registry->World() && rest->kind != EngineTypeKind::Tuple))
        rest = registry->TupleType(right.type, registry->World());
    return TypeID(registry->TupleType(left.type, rest), left.plural || right.plural);
}
