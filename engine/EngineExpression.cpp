#include "engine/EngineExpression.h"

#include "engine/TreeBuilder.h"
#include "foundation/FixedText.h"

#include <cstring>
#include <mutex>
#include <set>

namespace {
std::mutex blacklistLock;
std::set<std::string>& Blacklist() {
    static std::set<std::string>* names = new std::set<std::string>;
    return *names;
}

uint32_t Digest(const std::string& text) {
    uint32_t hash = 2166136261u;
    for (unsigned char c : text)
        hash = (hash ^ c) * 16777619u;
    return hash ? hash : 1;
}

uint32_t BitCount(uint32_t bits) {
    uint32_t count = 0;
    for (; bits; bits &= bits - 1)
        ++count;
    return count;
}
} // namespace

void EngineExpression::SetBlacklist(const char* names, int32_t length) {
    std::set<std::string> fresh;
    const char* end = names ? names + (length > 0 ? length : 0) : names;
    for (const char* p = names; p && p < end;) {
        const char* stop = static_cast<const char*>(std::memchr(p, 0, static_cast<size_t>(end - p)));
        if (!stop)
            stop = end;
        if (stop > p)
            fresh.emplace(p, stop);
        p = stop + 1;
    }
    std::lock_guard<std::mutex> guard(blacklistLock);
    Blacklist().swap(fresh);
}

bool EngineExpression::IsBlacklisted(const std::string& name) {
    std::lock_guard<std::mutex> guard(blacklistLock);
    return Blacklist().count(name) != 0;
}

bool IsInspectorBlacklisted(const std::string& name) {
    return EngineExpression::IsBlacklisted(name);
}

void EngineExpression::AddText(const char* piece, int32_t length) {
    if (ended)
        throw ParsingFailure(); // text after the end
    if (length > 0 && !piece)
        throw ParsingFailure();
    if (length > 0)
        text.append(piece, static_cast<size_t>(length));
}

void EngineExpression::EndText() {
    if (ended)
        throw ParsingFailure();
    ended = true;
    NodePointer parsed = TreeBuilder::Parse(text);
    parsed->TypeCheck(TypeContext());
    root = std::move(parsed);
}

const EvaluationNode& EngineExpression::Parsed() const {
    if (!root)
        throw ParsingFailure();
    return *root;
}

void EngineExpression::Coerce(const char* typeName, const char* requiredTypeName) {
    const InspectorTypeRecord* type = Parsed().Type().type;
    // Until this coercion succeeds the expression is uncoerced, so a failed
    // one leaves values that can still be fetched in their own type's text.
    coercion = nullptr;
    coerced = false;
    ConstData name(typeName);
    const CastDefinition* found = nullptr;
    const InspectorTypeRecord* result = nullptr;
    if (type->kind == EngineTypeKind::Tuple && ToStdString(name) == "string") {
        RequireStringCoercion(type);
        result = TypeRegistry::Instance().String();
    } else {
        found = TypeRegistry::Instance().FindCast(type, name);
        if (!found)
            throw OperationNotDefined(name);
        result = found->result;
    }
    ConstData required(requiredTypeName);
    ConstData resultName = TypeRegistry::Name(result);
    if (resultName.Size() != required.Size() || std::memcmp(resultName.begin, required.begin, required.Size()) != 0)
        throw ConversionHasWrongType(resultName);
    coercion = found;
    coerced = true;
}

void EngineExpression::CoerceTuple(const char* const* typeNames, int32_t count) {
    for (int32_t i = 0; i < count; ++i) {
        ConstData name(typeNames[i]);
        if (ToStdString(name) != "string") {
            coercion = nullptr;
            coerced = false;
            throw OperationNotDefined(name);
        }
    }
    Coerce("string", "string");
}

InspectorFingerprint EngineExpression::CurrentFingerprint() const {
    InspectorFingerprint fingerprint{0, 0, 0, 0};
    uint32_t bits = Parsed().FingerprintBits();
    if (bits == 0) {
        fingerprint.path = Digest(text);
        return fingerprint;
    }
    fingerprint.bits = bits;
    fingerprint.pathSum = BitCount(bits);
    if (bits & EngineFingerprintBits::Host) {
        EvaluationState state(context);
        uint32_t sum = 0;
        if (InspectorSiteContext* sites = state.Find<InspectorSiteContext>())
            if (sites->GetSiteListGeneration)
                sum += sites->GetSiteListGeneration();
        if (InspectorProcessTableContext* table = state.Find<InspectorProcessTableContext>())
            if (table->GetProcessTableChangeCount)
                sum += table->GetProcessTableChangeCount();
        fingerprint.globalSum = sum;
    }
    return fingerprint;
}

const InspectorValue* EngineExpression::First(InspectorFingerprint* fingerprint) {
    const EvaluationNode& node = Parsed();
    texts.clear();
    next = 0;
    EvaluationState state(context);
    EngineValues values;
    node.Values(state, values);
    std::vector<std::string> made;
    made.reserve(values.size());
    for (const EngineValue& value : values) {
        state.Poll();
        if (coerced && coercion) {
            EngineValue converted = coercion->convert(state, value);
            if (converted.type != coercion->result)
                throw ConversionHasWrongType(TypeRegistry::Name(converted.type));
            if (converted.type == TypeRegistry::Instance().Integer())
                made.push_back(ToStdString(SignedDecimalText64(converted.number, 1).Range()));
            else
                made.push_back(ValueText(state, converted));
        } else if (coerced) {
            made.push_back(ValueText(state, value));
        } else {
            made.push_back(UncoercedText(state, value));
        }
    }
    texts.swap(made);
    return At(0, fingerprint);
}

const InspectorValue* EngineExpression::Next(InspectorFingerprint* fingerprint) {
    return At(next, fingerprint);
}

const InspectorValue* EngineExpression::At(size_t index, InspectorFingerprint* fingerprint) {
    if (fingerprint)
        *fingerprint = CurrentFingerprint();
    if (index >= texts.size())
        return nullptr;
    next = index + 1;
    current.text = texts[index].data();
    current.length = static_cast<int32_t>(texts[index].size());
    return &current;
}

bool EngineExpression::SeemsUnchanged(const InspectorFingerprint& fingerprint) const {
    if (!root || fingerprint.path == 0 || !fingerprint.IsFingerprintable())
        return false;
    InspectorFingerprint now = CurrentFingerprint();
    return now.path == fingerprint.path && now.pathSum == fingerprint.pathSum && now.bits == fingerprint.bits &&
           now.globalSum == fingerprint.globalSum;
}

void EngineExpression::Reset() {
    text.clear();
    root.reset();
    ended = false;
    coercion = nullptr;
    coerced = false;
    texts.clear();
    next = 0;
}

bool EngineExpression::IsPlural() const {
    return Parsed().IsPlural();
}

bool EngineExpression::Inherits(const char* ancestorName) const {
    const InspectorTypeRecord* ancestor = TypeRegistry::Instance().Find(ConstData(ancestorName));
    return ancestor && TypeRegistry::Inherits(Parsed().Type().type, ancestor);
}

ConstData EngineExpression::PrecoercionTypeName() const {
    return TypeRegistry::Name(Parsed().Type().type);
}

ConstData EngineExpression::TypeName() const {
    if (coerced)
        return coercion ? TypeRegistry::Name(coercion->result) : ConstData("string");
    return PrecoercionTypeName();
}
