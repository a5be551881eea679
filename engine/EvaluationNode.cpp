#include "engine/EvaluationNode.h"

#include <new>

namespace {
TypeRegistry& Registry() {
    return TypeRegistry::Instance();
}

InspectorTypeID Singular(const InspectorTypeRecord* record) {
    return InspectorTypeID{record, false};
}

void RequireSingular(const EvaluationNode& node) {
    if (node.IsPlural())
        throw SingularExpressionRequired();
}

// Failures that no filter or "|" may absorb.
bool MustPropagate(std::exception_ptr failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const InspectorInterruption&) {
        return true;
    } catch (const std::bad_alloc&) {
        return true;
    } catch (...) {
        return false;
    }
}

int Compare(const EngineValue& a, const EngineValue& b) {
    TypeRegistry& registry = Registry();
    if (a.type == registry.Integer() || a.type == registry.Boolean() || a.type == registry.TimeType())
        return a.number < b.number ? -1 : (a.number > b.number ? 1 : 0);
    int order = a.text.compare(b.text);
    return order < 0 ? -1 : (order > 0 ? 1 : 0);
}

bool EndsWith(const std::string& text, const std::string& suffix) {
    return text.size() >= suffix.size() && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

int64_t Wrap(uint64_t value) {
    return static_cast<int64_t>(value);
}
} // namespace

void EvaluationNode::Values(EvaluationState& state, EngineValues& out, bool checked) const {
    state.Poll();
    size_t before = out.size();
    Produce(state, out, checked);
    if (checked && !type.plural) {
        size_t produced = out.size() - before;
        if (produced == 0)
            throw ArgumentDoesNotExist();
        if (produced > 1)
            throw ArgumentNotUnique();
    }
}

void EvaluationNode::RequireSingularBoolean(const EvaluationNode& node) {
    if (!TypeRegistry::Inherits(node.type.type, Registry().Boolean()))
        throw BooleanExpressionRequired();
    RequireSingular(node);
}

bool EvaluationNode::BooleanOf(EvaluationState& state, const EvaluationNode& node) {
    EngineValues values;
    node.Values(state, values);
    return values.front().number != 0;
}

void IntegerNode::TypeCheck(const TypeContext&) {
    type = Singular(Registry().Integer());
}
void IntegerNode::Produce(EvaluationState&, EngineValues& out, bool) const {
    out.push_back(MakeInteger(value));
}

void StringNode::TypeCheck(const TypeContext&) {
    type = Singular(Registry().String());
}
void StringNode::Produce(EvaluationState&, EngineValues& out, bool) const {
    out.push_back(MakeString(bytes));
}

void ItNode::TypeCheck(const TypeContext& context) {
    if (!context.itType)
        throw ItUsedWithoutWhose();
    type = Singular(context.itType);
}
void ItNode::Produce(EvaluationState& state, EngineValues& out, bool) const {
    out.push_back(state.It());
}

void PropertyNode::TypeCheck(const TypeContext& context) {
    InspectorTypeID indexType = Singular(Registry().World());
    InspectorTypeID objectType = Singular(Registry().World());
    if (object) {
        object->TypeCheck(context);
        objectType = object->Type();
        fingerprintBits |= object->FingerprintBits();
    }
    if (index) {
        index->TypeCheck(context);
        indexType = index->Type();
        fingerprintBits |= index->FingerprintBits();
    }
    ConstData name(phrase.data(), phrase.size());
    if (IsInspectorBlacklisted(phrase))
        throw InspectorBlacklisted(name);
    definition = Registry().FindProperty(name, indexType.type, objectType.type, pluralName);
    if (!definition)
        throw OperationNotDefined(name);
    fingerprintBits |= definition->fingerprintBits;
    type = InspectorTypeID{definition->resultType, pluralName || indexType.plural || objectType.plural};
}

void PropertyNode::Produce(EvaluationState& state, EngineValues& out, bool checked) const {
    EngineValues objects;
    if (object)
        object->Values(state, objects);
    else
        objects.push_back(MakeTyped(Registry().World(), std::string()));
    EngineValues indexes;
    if (index)
        index->Values(state, indexes);
    for (const EngineValue& value : objects) {
        size_t pairs = index ? indexes.size() : 1;
        for (size_t i = 0; i < pairs; ++i) {
            state.Poll();
            size_t before = out.size();
            definition->evaluate(state, index ? &indexes[i] : nullptr, value, out);
            if (!pluralName && checked) {
                if (out.size() == before)
                    throw ArgumentDoesNotExist();
                if (out.size() > before + 1)
                    throw ArgumentNotUnique();
            }
        }
    }
}

void ComputedPropertyNode::TypeCheck(const TypeContext& context) {
    object->TypeCheck(context);
    TypeContext inner;
    inner.itType = object->Type().type;
    primary->TypeCheck(inner);
    fingerprintBits = object->FingerprintBits() | primary->FingerprintBits();
    type = InspectorTypeID{primary->Type().type, primary->IsPlural() || object->IsPlural()};
}

void ComputedPropertyNode::Produce(EvaluationState& state, EngineValues& out, bool) const {
    EngineValues objects;
    object->Values(state, objects);
    for (const EngineValue& value : objects) {
        ItScope scope(state, value);
        primary->Values(state, out);
    }
}

void WhoseNode::TypeCheck(const TypeContext& context) {
    operand->TypeCheck(context);
    TypeContext inner;
    inner.itType = operand->Type().type;
    filter->TypeCheck(inner);
    if (!TypeRegistry::Inherits(filter->Type().type, Registry().Boolean()))
        throw BooleanExpressionRequired();
    fingerprintBits = operand->FingerprintBits() | filter->FingerprintBits();
    type = operand->Type();
}

// The operand yields every value it has, even a singular one ("property whose
// (...)" is the one property that passes); the node's own plurality then
// applies to what the filter keeps.
void WhoseNode::Produce(EvaluationState& state, EngineValues& out, bool) const {
    EngineValues values;
    operand->Values(state, values, false);
    for (const EngineValue& value : values) {
        bool keep = true;
        try {
            ItScope scope(state, value);
            EngineValues results;
            filter->Values(state, results);
            for (const EngineValue& result : results)
                keep = keep && result.number != 0;
        } catch (...) {
            if (MustPropagate(std::current_exception()))
                throw;
            keep = false;
        }
        if (keep)
            out.push_back(value);
    }
}

void ItemOfNode::TypeCheck(const TypeContext& context) {
    const IntegerNode* literal = dynamic_cast<const IntegerNode*>(index.get());
    if (!literal)
        throw TupleIndexNotAnIntegerLiteral();
    index->TypeCheck(context);
    operand->TypeCheck(context);
    fingerprintBits = operand->FingerprintBits();
    const InspectorTypeRecord* tuple = operand->Type().type;
    if (!tuple || tuple->kind != EngineTypeKind::Tuple)
        throw TupleIndexOutOfRange(literal->Value());
    int64_t n = literal->Value();
    // The chain ends in the world's record, which is no tuple.
    for (int64_t i = 0; i < n && tuple->kind == EngineTypeKind::Tuple; ++i)
        tuple = tuple->remainder;
    if (tuple->kind != EngineTypeKind::Tuple)
        throw TupleIndexOutOfRange(n);
    position = static_cast<uint32_t>(n);
    type = InspectorTypeID{tuple->firstComponent, plural || operand->IsPlural()};
}

void ItemOfNode::Produce(EvaluationState& state, EngineValues& out, bool) const {
    EngineValues tuples;
    operand->Values(state, tuples);
    for (const EngineValue& tuple : tuples) {
        const EngineValue* part = &tuple;
        for (uint32_t i = 0; i < position; ++i)
            part = part->rest.get();
        out.push_back(*part->first);
    }
}

void NumberOfNode::TypeCheck(const TypeContext& context) {
    operand->TypeCheck(context);
    fingerprintBits = operand->FingerprintBits();
    type = Singular(Registry().Integer());
}

void NumberOfNode::Produce(EvaluationState& state, EngineValues& out, bool) const {
    EngineValues values;
    operand->Values(state, values, false);
    out.push_back(MakeInteger(static_cast<int64_t>(values.size())));
}

void ExistsNode::TypeCheck(const TypeContext& context) {
    operand->TypeCheck(context);
    fingerprintBits = operand->FingerprintBits();
    type = Singular(Registry().Boolean());
}

void ExistsNode::Produce(EvaluationState& state, EngineValues& out, bool) const {
    bool exists = false;
    try {
        EngineValues values;
        operand->Values(state, values, false);
        exists = !values.empty();
    } catch (const ArgumentDoesNotExist&) {
        exists = false;
    }
    out.push_back(MakeBoolean(exists != negated));
}

void CastNode::TypeCheck(const TypeContext& context) {
    operand->TypeCheck(context);
    fingerprintBits = operand->FingerprintBits();
    ConstData name(typeName.data(), typeName.size());
    definition = Registry().FindCast(operand->Type().type, name);
    if (!definition) {
        std::string text = "as " + typeName;
        throw OperationNotDefined(ConstData(text.data(), text.size()));
    }
    type = InspectorTypeID{definition->result, operand->IsPlural()};
}

void CastNode::Produce(EvaluationState& state, EngineValues& out, bool) const {
    EngineValues values;
    operand->Values(state, values);
    for (const EngineValue& value : values)
        out.push_back(definition->convert(state, value));
}

std::string BinaryNode::OperatorText() const {
    static const char* const plain[12] = {"+", "-", "*",  "/",           "mod",       "&",
                                          "=", "<", "<=", "starts with", "ends with", "contains"};
    switch (code) {
    case EngineOperator::Equal:
        return negated ? "!=" : "=";
    case EngineOperator::Less:
        return swapped ? (negated ? "<=" : ">") : (negated ? ">=" : "<");
    case EngineOperator::LessOrEqual:
        return swapped ? (negated ? "<" : ">=") : (negated ? ">" : "<=");
    case EngineOperator::StartsWith:
        return negated ? "does not start with" : "starts with";
    case EngineOperator::EndsWith:
        return negated ? "does not end with" : "ends with";
    case EngineOperator::Contains:
        return swapped ? (negated ? "is not contained by" : "is contained by")
                       : (negated ? "does not contain" : "contains");
    }
    return code < 12 ? plain[code] : "?";
}

void BinaryNode::TypeCheck(const TypeContext& context) {
    left->TypeCheck(context);
    right->TypeCheck(context);
    fingerprintBits = left->FingerprintBits() | right->FingerprintBits();
    RequireSingular(*left);
    RequireSingular(*right);
    const EvaluationNode& first = swapped ? *right : *left;
    const EvaluationNode& second = swapped ? *left : *right;
    const InspectorTypeRecord* result = Registry().BinaryResult(first.Type().type, code, second.Type().type);
    if (!result) {
        std::string text = OperatorText();
        throw OperationNotDefined(ConstData(text.data(), text.size()));
    }
    type = Singular(result);
}

void BinaryNode::Produce(EvaluationState& state, EngineValues& out, bool) const {
    EngineValues values;
    (swapped ? right : left)->Values(state, values);
    (swapped ? left : right)->Values(state, values);
    const EngineValue& a = values[0];
    const EngineValue& b = values[1];
    uint64_t x = static_cast<uint64_t>(a.number), y = static_cast<uint64_t>(b.number);
    switch (code) {
    case EngineOperator::Plus:
        out.push_back(MakeInteger(Wrap(x + y)));
        return;
    case EngineOperator::Minus:
        out.push_back(MakeInteger(Wrap(x - y)));
        return;
    case EngineOperator::Times:
        out.push_back(MakeInteger(Wrap(x * y)));
        return;
    case EngineOperator::Divide:
    case EngineOperator::Mod:
        if (b.number == 0)
            throw DivisionByZeroError();
        if (b.number == -1) // the one quotient that overflows wraps, the remainder is 0
            out.push_back(MakeInteger(code == EngineOperator::Divide ? Wrap(0 - x) : 0));
        else
            out.push_back(MakeInteger(code == EngineOperator::Divide ? a.number / b.number : a.number % b.number));
        return;
    case EngineOperator::Concatenate:
        out.push_back(MakeString(a.text + b.text));
        return;
    }
    bool result = false;
    switch (code) {
    case EngineOperator::Equal:
        result = Compare(a, b) == 0;
        break;
    case EngineOperator::Less:
        result = Compare(a, b) < 0;
        break;
    case EngineOperator::LessOrEqual:
        result = Compare(a, b) <= 0;
        break;
    case EngineOperator::StartsWith:
        result = a.text.compare(0, b.text.size(), b.text) == 0 && a.text.size() >= b.text.size();
        break;
    case EngineOperator::EndsWith:
        result = EndsWith(a.text, b.text);
        break;
    case EngineOperator::Contains:
        result = a.text.find(b.text) != std::string::npos;
        break;
    }
    out.push_back(MakeBoolean(result != negated));
}

void NotNode::TypeCheck(const TypeContext& context) {
    operand->TypeCheck(context);
    fingerprintBits = operand->FingerprintBits();
    RequireSingularBoolean(*operand);
    type = Singular(Registry().Boolean());
}

void NotNode::Produce(EvaluationState& state, EngineValues& out, bool) const {
    out.push_back(MakeBoolean(!BooleanOf(state, *operand)));
}

void UnaryMinusNode::TypeCheck(const TypeContext& context) {
    operand->TypeCheck(context);
    fingerprintBits = operand->FingerprintBits();
    RequireSingular(*operand);
    if (operand->Type().type != Registry().Integer())
        throw OperationNotDefined("-");
    type = Singular(Registry().Integer());
}

void UnaryMinusNode::Produce(EvaluationState& state, EngineValues& out, bool) const {
    EngineValues values;
    operand->Values(state, values);
    out.push_back(MakeInteger(Wrap(0 - static_cast<uint64_t>(values[0].number))));
}

void BarNode::TypeCheck(const TypeContext& context) {
    left->TypeCheck(context);
    right->TypeCheck(context);
    fingerprintBits = left->FingerprintBits() | right->FingerprintBits();
    RequireSingular(*left);
    RequireSingular(*right);
    const InspectorTypeRecord* common = Registry().CommonAncestor(left->Type().type, right->Type().type);
    if (!common)
        throw IncompatibleTypes();
    type = Singular(common);
}

void BarNode::Produce(EvaluationState& state, EngineValues& out, bool) const {
    size_t before = out.size();
    try {
        left->Values(state, out);
        return;
    } catch (...) {
        if (MustPropagate(std::current_exception()))
            throw;
        out.resize(before);
    }
    right->Values(state, out);
}

void LogicalNode::TypeCheck(const TypeContext& context) {
    left->TypeCheck(context);
    right->TypeCheck(context);
    fingerprintBits = left->FingerprintBits() | right->FingerprintBits();
    RequireSingularBoolean(*left);
    RequireSingularBoolean(*right);
    type = Singular(Registry().Boolean());
}

void LogicalNode::Produce(EvaluationState& state, EngineValues& out, bool) const {
    bool result = BooleanOf(state, *left);
    if (result != isOr)
        result = BooleanOf(state, *right);
    out.push_back(MakeBoolean(result));
}

void TupleNode::TypeCheck(const TypeContext& context) {
    first->TypeCheck(context);
    fingerprintBits = first->FingerprintBits();
    const InspectorTypeRecord* restType = Registry().World();
    bool plural = first->IsPlural();
    if (rest) {
        rest->TypeCheck(context);
        fingerprintBits |= rest->FingerprintBits();
        restType = rest->Type().type;
        plural = plural || rest->IsPlural();
    }
    type = InspectorTypeID{Registry().TupleType(first->Type().type, restType), plural};
}

void TupleNode::Produce(EvaluationState& state, EngineValues& out, bool) const {
    EngineValues firsts;
    first->Values(state, firsts);
    EngineValues rests;
    if (rest)
        rest->Values(state, rests);
    for (const EngineValue& a : firsts) {
        size_t count = rest ? rests.size() : 1;
        for (size_t i = 0; i < count; ++i) {
            state.Poll();
            EngineValue tuple;
            tuple.type = type.type;
            tuple.first = std::make_shared<EngineValue>(a);
            if (rest)
                tuple.rest = std::make_shared<EngineValue>(rests[i]);
            out.push_back(std::move(tuple));
        }
    }
}

void CollectionNode::TypeCheck(const TypeContext& context) {
    left->TypeCheck(context);
    right->TypeCheck(context);
    fingerprintBits = left->FingerprintBits() | right->FingerprintBits();
    const InspectorTypeRecord* common = Registry().CommonAncestor(left->Type().type, right->Type().type);
    if (!common)
        throw IncompatibleTypes();
    type = InspectorTypeID{common, true};
}

void CollectionNode::Produce(EvaluationState& state, EngineValues& out, bool) const {
    left->Values(state, out);
    right->Values(state, out);
}

void IfNode::TypeCheck(const TypeContext& context) {
    condition->TypeCheck(context);
    thenPart->TypeCheck(context);
    elsePart->TypeCheck(context);
    fingerprintBits = condition->FingerprintBits() | thenPart->FingerprintBits() | elsePart->FingerprintBits();
    RequireSingularBoolean(*condition);
    const InspectorTypeRecord* common = Registry().CommonAncestor(thenPart->Type().type, elsePart->Type().type);
    if (!common)
        throw IncompatibleTypes();
    type = InspectorTypeID{common, thenPart->IsPlural() || elsePart->IsPlural()};
}

void IfNode::Produce(EvaluationState& state, EngineValues& out, bool) const {
    (BooleanOf(state, *condition) ? thenPart : elsePart)->Values(state, out);
}

EngineValue MakeInteger(int64_t value) {
    EngineValue result;
    result.type = Registry().Integer();
    result.number = value;
    return result;
}

EngineValue MakeBoolean(bool value) {
    EngineValue result;
    result.type = Registry().Boolean();
    result.number = value ? 1 : 0;
    return result;
}

EngineValue MakeString(std::string text) {
    return MakeTyped(Registry().String(), std::move(text));
}

EngineValue MakeTime(int64_t microseconds) {
    EngineValue result;
    result.type = Registry().TimeType();
    result.number = microseconds;
    return result;
}

EngineValue MakeTyped(const InspectorTypeRecord* type, std::string text) {
    EngineValue result;
    result.type = type;
    result.text = std::move(text);
    return result;
}

void RequireStringCoercion(const InspectorTypeRecord* type) {
    if (type && type->kind == EngineTypeKind::Tuple) {
        RequireStringCoercion(type->firstComponent);
        if (type->remainder->kind == EngineTypeKind::Tuple)
            RequireStringCoercion(type->remainder);
        return;
    }
    if (!Registry().FindCast(type, "string"))
        throw OperationNotDefined("string");
}

std::string ValueText(EvaluationState& state, const EngineValue& value) {
    if (value.type && value.type->kind == EngineTypeKind::Tuple) {
        std::string text = ValueText(state, *value.first);
        for (const EngineValue* part = value.rest.get(); part; part = part->rest.get())
            text += ", " + ValueText(state, *part->first);
        return text;
    }
    const CastDefinition* cast = Registry().FindCast(value.type, "string");
    if (!cast)
        throw OperationNotDefined("string");
    EngineValue converted = cast->convert(state, value);
    if (converted.type != Registry().String())
        throw ConversionHasWrongType(TypeRegistry::Name(converted.type));
    return converted.text;
}

std::string UncoercedText(EvaluationState& state, const EngineValue& value) {
    if (value.type && value.type->kind == EngineTypeKind::Tuple) {
        std::string text = UncoercedText(state, *value.first);
        for (const EngineValue* part = value.rest.get(); part; part = part->rest.get())
            text += ", " + UncoercedText(state, *part->first);
        return text;
    }
    const CastDefinition* cast = Registry().FindCast(value.type, "string");
    if (!cast || cast->result != Registry().String())
        return value.text;
    return ValueText(state, value);
}
