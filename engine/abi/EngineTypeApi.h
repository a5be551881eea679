#pragma once
// The engine's type registry: twenty-two C++ functions exported under their
// GCC-mangled names (EngineTypeFunctionNames, the only place those names are
// spelled) and bound by the breakdown's host at run time.
#include "engine/abi/InspectorErrors.h"
#include "foundation/ConstData.h"

#include <cstddef>
#include <cstdint>

// Opaque to the host.
class TypeRegistry;
class UnaryOperatorID;
class BinaryOperatorID;
struct InspectorTypeRecord;

// 8 bytes passed by value: the engine's type record and, in the next byte, the
// plural flag. A null record is no type.
struct InspectorTypeID {
    const InspectorTypeRecord* type;
    bool plural;
};
static_assert(sizeof(void*) != 4 || sizeof(InspectorTypeID) == 8, "InspectorTypeID is 8 bytes");

// A property's signature: its index type, its direct object type and its
// result type.
struct InspectorPropertyID {
    InspectorTypeID indexType;
    InspectorTypeID directObjectType;
    InspectorTypeID resultType;
};
static_assert(sizeof(void*) != 4 || sizeof(InspectorPropertyID) == 24, "InspectorPropertyID is 24 bytes");

// The engine's type record. For a tuple type, the 6th 32-bit word holds the
// type of the first component and the 7th the type of the remainder: a tuple
// (a, b, c) is the chain (a, (b, (c, world))), so the last remainder is the
// world's record. Both words are null in the record of a type that is no
// tuple. name[0, nameLength) is the type's name; parent is the type it
// inherits from (null at a root type).
struct InspectorTypeRecord {
    const char* name;
    uint32_t nameLength;
    const InspectorTypeRecord* parent;
    uint32_t kind;
    uint32_t reserved;
    const InspectorTypeRecord* firstComponent;
    const InspectorTypeRecord* remainder;
};
static_assert(sizeof(void*) != 4 || (offsetof(InspectorTypeRecord, firstComponent) == 20 &&
                                     offsetof(InspectorTypeRecord, remainder) == 24),
              "tuple components in the 6th and 7th words");

// Operators whose identity is a one-byte object holding a relation's operator
// code (6 to 11) are accepted by ResultTypeOfBinaryOperation alongside the
// engine's own identities.

TypeRegistry* LoadedInspectorDictionary();
InspectorTypeID UndefinedType(TypeRegistry* registry, bool plural);
InspectorTypeID WorldType(TypeRegistry* registry, bool plural);
InspectorTypeID BooleanType(TypeRegistry* registry, bool plural);
InspectorTypeID IntegerType(TypeRegistry* registry, bool plural);
InspectorTypeID StringType(TypeRegistry* registry, bool plural);
const UnaryOperatorID* UnaryMinusOperatorID();
const BinaryOperatorID* BinaryPlusOperatorID();
const BinaryOperatorID* BinaryMinusOperatorID();
const BinaryOperatorID* BinaryTimesOperatorID();
const BinaryOperatorID* BinaryDivideOperatorID();
const BinaryOperatorID* BinaryModOperatorID();
const BinaryOperatorID* BinaryConcatenateOperatorID();
// Engine-owned bytes; empty for no type.
ConstData TypeName(InspectorTypeID type);
// The singular type of that name; a null record when there is none.
InspectorTypeID LookupType(TypeRegistry* registry, ConstData name);
bool TypeInherits(InspectorTypeID type, InspectorTypeID ancestor);
// IncompatibleTypes when the two have no common ancestor.
InspectorTypeID CommonAncestorType(InspectorTypeID a, InspectorTypeID b);
// OperationNotDefined (the property name as operator text) when no property of
// that name takes that index and direct object type.
InspectorPropertyID ResultTypeOfProperty(ConstData name, InspectorTypeID indexType, InspectorTypeID directObjectType);
// OperationNotDefined ("as " and the name) when there is no such cast.
InspectorTypeID ResultTypeOfCast(InspectorTypeID type, ConstData typeName);
InspectorTypeID ResultTypeOfUnaryOperation(const UnaryOperatorID* op, InspectorTypeID operand);
InspectorTypeID ResultTypeOfBinaryOperation(InspectorTypeID left, const BinaryOperatorID* op, InspectorTypeID right);
InspectorTypeID ResultTypeOfTupling(TypeRegistry* registry, InspectorTypeID left, InspectorTypeID right);

// The decorated export names, in the order the host binds them.
constexpr const char* EngineTypeFunctionNames[22] = {
    "_Z25LoadedInspectorDictionaryv",
    "_Z13UndefinedTypeP12TypeRegistryb",
    "_Z9WorldTypeP12TypeRegistryb",
    "_Z11BooleanTypeP12TypeRegistryb",
    "_Z11IntegerTypeP12TypeRegistryb",
    "_Z10StringTypeP12TypeRegistryb",
    "_Z20UnaryMinusOperatorIDv",
    "_Z20BinaryPlusOperatorIDv",
    "_Z21BinaryMinusOperatorIDv",
    "_Z21BinaryTimesOperatorIDv",
    "_Z22BinaryDivideOperatorIDv",
    "_Z19BinaryModOperatorIDv",
    "_Z27BinaryConcatenateOperatorIDv",
    "_Z8TypeName15InspectorTypeID",
    "_Z10LookupTypeP12TypeRegistry9ConstData",
    "_Z12TypeInherits15InspectorTypeIDS_",
    "_Z18CommonAncestorType15InspectorTypeIDS_",
    "_Z20ResultTypeOfProperty9ConstData15InspectorTypeIDS0_",
    "_Z16ResultTypeOfCast15InspectorTypeID9ConstData",
    "_Z26ResultTypeOfUnaryOperationPK15UnaryOperatorID15InspectorTypeID",
    "_Z27ResultTypeOfBinaryOperation15InspectorTypeIDPK16BinaryOperatorIDS_",
    "_Z19ResultTypeOfTuplingP12TypeRegistry15InspectorTypeIDS1_",
};

// The entry points, in the order of EngineTypeFunctionNames.
struct EngineTypeFunctions {
    TypeRegistry* (*LoadedInspectorDictionary)();
    InspectorTypeID (*UndefinedType)(TypeRegistry*, bool);
    InspectorTypeID (*WorldType)(TypeRegistry*, bool);
    InspectorTypeID (*BooleanType)(TypeRegistry*, bool);
    InspectorTypeID (*IntegerType)(TypeRegistry*, bool);
    InspectorTypeID (*StringType)(TypeRegistry*, bool);
    const UnaryOperatorID* (*UnaryMinusOperatorID)();
    const BinaryOperatorID* (*BinaryPlusOperatorID)();
    const BinaryOperatorID* (*BinaryMinusOperatorID)();
    const BinaryOperatorID* (*BinaryTimesOperatorID)();
    const BinaryOperatorID* (*BinaryDivideOperatorID)();
    const BinaryOperatorID* (*BinaryModOperatorID)();
    const BinaryOperatorID* (*BinaryConcatenateOperatorID)();
    ConstData (*TypeName)(InspectorTypeID);
    InspectorTypeID (*LookupType)(TypeRegistry*, ConstData);
    bool (*TypeInherits)(InspectorTypeID, InspectorTypeID);
    InspectorTypeID (*CommonAncestorType)(InspectorTypeID, InspectorTypeID);
    InspectorPropertyID (*ResultTypeOfProperty)(ConstData, InspectorTypeID, InspectorTypeID);
    InspectorTypeID (*ResultTypeOfCast)(InspectorTypeID, ConstData);
    InspectorTypeID (*ResultTypeOfUnaryOperation)(const UnaryOperatorID*, InspectorTypeID);
    InspectorTypeID (*ResultTypeOfBinaryOperation)(InspectorTypeID, const BinaryOperatorID*, InspectorTypeID);
    InspectorTypeID (*ResultTypeOfTupling)(TypeRegistry*, InspectorTypeID, InspectorTypeID);
};
