#pragma once
// The evaluation tree: one node per construct of the relevance grammar. A tree
// is built bottom-up by TreeBuilder, type-checked once from the root (which
// throws the type errors), then evaluated any number of times.
#include "engine/EvaluationState.h"
#include "engine/TypeRegistry.h"

#include <memory>
#include <string>

// What the type check of a node knows about its surroundings.
struct TypeContext {
    // The type "it" stands for; null outside a whose filter or computed
    // property.
    const InspectorTypeRecord* itType = nullptr;
};

class EvaluationNode {
public:
    virtual ~EvaluationNode() {}

    // Computes the node's type from its children's; throws the type errors.
    virtual void TypeCheck(const TypeContext& context) = 0;

    // Appends the node's values. checked: a singular node must produce
    // exactly one value (ArgumentDoesNotExist, ArgumentNotUnique); unchecked
    // (under "exists" and "number of") it yields what exists.
    void Values(EvaluationState& state, EngineValues& out, bool checked = true) const;

    InspectorTypeID Type() const { return type; }
    bool IsPlural() const { return type.plural; }
    // EngineFingerprintBits of the inspectors the subtree reads.
    uint32_t FingerprintBits() const { return fingerprintBits; }

protected:
    virtual void Produce(EvaluationState& state, EngineValues& out, bool checked) const = 0;
    // Requires a singular boolean (type errors).
    static void RequireSingularBoolean(const EvaluationNode& node);
    static bool BooleanOf(EvaluationState& state, const EvaluationNode& node);

    InspectorTypeID type{nullptr, false};
    uint32_t fingerprintBits = 0;
};

typedef std::unique_ptr<EvaluationNode> NodePointer;

class IntegerNode : public EvaluationNode {
public:
    explicit IntegerNode(int64_t value) : value(value) {}
    void TypeCheck(const TypeContext& context) override;
    int64_t Value() const { return value; }

protected:
    void Produce(EvaluationState& state, EngineValues& out, bool checked) const override;

private:
    int64_t value;
};

class StringNode : public EvaluationNode {
public:
    explicit StringNode(std::string bytes) : bytes(std::move(bytes)) {}
    void TypeCheck(const TypeContext& context) override;

protected:
    void Produce(EvaluationState& state, EngineValues& out, bool checked) const override;

private:
    std::string bytes;
};

class ItNode : public EvaluationNode {
public:
    void TypeCheck(const TypeContext& context) override;

protected:
    void Produce(EvaluationState& state, EngineValues& out, bool checked) const override;
};

// phrase [index] [of object]; a missing index or object is the world.
class PropertyNode : public EvaluationNode {
public:
    PropertyNode(std::string phrase, NodePointer index, NodePointer object)
        : phrase(std::move(phrase)), index(std::move(index)), object(std::move(object)) {}
    void TypeCheck(const TypeContext& context) override;

protected:
    void Produce(EvaluationState& state, EngineValues& out, bool checked) const override;

private:
    std::string phrase;
    NodePointer index;
    NodePointer object;
    const PropertyDefinition* definition = nullptr;
    bool pluralName = false;
};

// (primary) of object: the primary once per value of the object, with "it"
// bound to it.
class ComputedPropertyNode : public EvaluationNode {
public:
    ComputedPropertyNode(NodePointer primary, NodePointer object)
        : primary(std::move(primary)), object(std::move(object)) {}
    void TypeCheck(const TypeContext& context) override;

protected:
    void Produce(EvaluationState& state, EngineValues& out, bool checked) const override;

private:
    NodePointer primary;
    NodePointer object;
};

// operand whose (filter): the operand's values for which every value of the
// filter is True. A filter that fails for a value drops that value.
class WhoseNode : public EvaluationNode {
public:
    WhoseNode(NodePointer operand, NodePointer filter) : operand(std::move(operand)), filter(std::move(filter)) {}
    void TypeCheck(const TypeContext& context) override;

protected:
    void Produce(EvaluationState& state, EngineValues& out, bool checked) const override;

private:
    NodePointer operand;
    NodePointer filter;
};

// item n of tuple, items n of tuples; n counts from 0.
class ItemOfNode : public EvaluationNode {
public:
    ItemOfNode(NodePointer index, NodePointer operand, bool plural)
        : index(std::move(index)), operand(std::move(operand)), plural(plural) {}
    void TypeCheck(const TypeContext& context) override;

protected:
    void Produce(EvaluationState& state, EngineValues& out, bool checked) const override;

private:
    NodePointer index;
    NodePointer operand;
    bool plural;
    uint32_t position = 0;
};

class NumberOfNode : public EvaluationNode {
public:
    explicit NumberOfNode(NodePointer operand) : operand(std::move(operand)) {}
    void TypeCheck(const TypeContext& context) override;

protected:
    void Produce(EvaluationState& state, EngineValues& out, bool checked) const override;

private:
    NodePointer operand;
};

class ExistsNode : public EvaluationNode {
public:
    ExistsNode(NodePointer operand, bool negated) : operand(std::move(operand)), negated(negated) {}
    void TypeCheck(const TypeContext& context) override;

protected:
    void Produce(EvaluationState& state, EngineValues& out, bool checked) const override;

private:
    NodePointer operand;
    bool negated;
};

class CastNode : public EvaluationNode {
public:
    CastNode(NodePointer operand, std::string typeName) : operand(std::move(operand)), typeName(std::move(typeName)) {}
    void TypeCheck(const TypeContext& context) override;

protected:
    void Produce(EvaluationState& state, EngineValues& out, bool checked) const override;

private:
    NodePointer operand;
    std::string typeName;
    const CastDefinition* definition = nullptr;
};

// The arithmetic, concatenation and relation operators (codes of
// EngineOperator); swapped exchanges the operands, negated the result.
class BinaryNode : public EvaluationNode {
public:
    BinaryNode(NodePointer left, NodePointer right, uint8_t code, bool swapped, bool negated)
        : left(std::move(left)), right(std::move(right)), code(code), swapped(swapped), negated(negated) {}
    void TypeCheck(const TypeContext& context) override;
    // The operator as written: "+", "!=", ">=", "does not contain", ...
    std::string OperatorText() const;

protected:
    void Produce(EvaluationState& state, EngineValues& out, bool checked) const override;

private:
    NodePointer left;
    NodePointer right;
    uint8_t code;
    bool swapped;
    bool negated;
};

class NotNode : public EvaluationNode {
public:
    explicit NotNode(NodePointer operand) : operand(std::move(operand)) {}
    void TypeCheck(const TypeContext& context) override;

protected:
    void Produce(EvaluationState& state, EngineValues& out, bool checked) const override;

private:
    NodePointer operand;
};

class UnaryMinusNode : public EvaluationNode {
public:
    explicit UnaryMinusNode(NodePointer operand) : operand(std::move(operand)) {}
    void TypeCheck(const TypeContext& context) override;

protected:
    void Produce(EvaluationState& state, EngineValues& out, bool checked) const override;

private:
    NodePointer operand;
};

// left | right: the left operand's value, or the right's when the left fails.
class BarNode : public EvaluationNode {
public:
    BarNode(NodePointer left, NodePointer right) : left(std::move(left)), right(std::move(right)) {}
    void TypeCheck(const TypeContext& context) override;

protected:
    void Produce(EvaluationState& state, EngineValues& out, bool checked) const override;

private:
    NodePointer left;
    NodePointer right;
};

// "and" and "or", short-circuiting.
class LogicalNode : public EvaluationNode {
public:
    LogicalNode(NodePointer left, NodePointer right, bool isOr)
        : left(std::move(left)), right(std::move(right)), isOr(isOr) {}
    void TypeCheck(const TypeContext& context) override;

protected:
    void Produce(EvaluationState& state, EngineValues& out, bool checked) const override;

private:
    NodePointer left;
    NodePointer right;
    bool isOr;
};

// (first, rest): rest null for the world that ends the chain. Plural operands
// give every combination.
class TupleNode : public EvaluationNode {
public:
    TupleNode(NodePointer first, NodePointer rest) : first(std::move(first)), rest(std::move(rest)) {}
    void TypeCheck(const TypeContext& context) override;

protected:
    void Produce(EvaluationState& state, EngineValues& out, bool checked) const override;

private:
    NodePointer first;
    NodePointer rest;
};

// left ; right: the values of both, in order.
class CollectionNode : public EvaluationNode {
public:
    CollectionNode(NodePointer left, NodePointer right) : left(std::move(left)), right(std::move(right)) {}
    void TypeCheck(const TypeContext& context) override;

protected:
    void Produce(EvaluationState& state, EngineValues& out, bool checked) const override;

private:
    NodePointer left;
    NodePointer right;
};

class IfNode : public EvaluationNode {
public:
    IfNode(NodePointer condition, NodePointer thenPart, NodePointer elsePart)
        : condition(std::move(condition)), thenPart(std::move(thenPart)), elsePart(std::move(elsePart)) {}
    void TypeCheck(const TypeContext& context) override;

protected:
    void Produce(EvaluationState& state, EngineValues& out, bool checked) const override;

private:
    NodePointer condition;
    NodePointer thenPart;
    NodePointer elsePart;
};

// Value helpers shared by the inspectors.
EngineValue MakeInteger(int64_t value);
EngineValue MakeBoolean(bool value);
EngineValue MakeString(std::string text);
EngineValue MakeTime(int64_t microseconds);
EngineValue MakeTyped(const InspectorTypeRecord* type, std::string text);
// The string coercion of a value whose type has one (ConversionHasWrongType
// when the coercion yields another type).
std::string ValueText(EvaluationState& state, const EngineValue& value);
// The text of a value in its own type, for values fetched without a coercion:
// its string coercion where its type declares one that yields a string, else
// the text the value carries (an inspector library's object: the text it was
// made with). Tuples join their components' texts with ", ".
std::string UncoercedText(EvaluationState& state, const EngineValue& value);
// OperationNotDefined naming "string" when the type has no string coercion.
void RequireStringCoercion(const InspectorTypeRecord* type);
