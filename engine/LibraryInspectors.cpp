// Register_Inspectors: the export through which inspector libraries add their
// types, properties and casts. Libraries register while they are loaded, before
// any evaluation starts.
#include "engine/EvaluationNode.h"
#include "engine/TypeRegistry.h"
#include "engine/abi/InspectorLibraryApi.h"

namespace {
class ResultsAdapter : public InspectorResults {
public:
    ResultsAdapter(EvaluationState& state, EngineValues& out) : state(state), out(out) {}
    void AddInteger(int64_t value) override { out.push_back(MakeInteger(value)); }
    void AddBoolean(bool value) override { out.push_back(MakeBoolean(value)); }
    void AddString(const char* text, uint32_t length) override { out.push_back(MakeString(std::string(text, length))); }
    void AddTime(int64_t microseconds) override { out.push_back(MakeTime(microseconds)); }
    void AddObject(const char* typeName, const char* text, uint32_t length, int64_t number, const void* pointer,
                   const char* detail, uint32_t detailLength) override {
        const InspectorTypeRecord* type = TypeRegistry::Instance().Find(ConstData(typeName));
        if (!type)
            throw NoSuchObject();
        EngineValue value = MakeTyped(type, std::string(text, length));
        value.number = number;
        value.pointer = pointer;
        if (detail)
            value.detail.assign(detail, detailLength);
        out.push_back(std::move(value));
    }
    void Poll() override { state.Poll(); }

private:
    EvaluationState& state;
    EngineValues& out;
};

InspectorArgument ArgumentOf(const EngineValue& value) {
    return InspectorArgument{TypeRegistry::Name(value.type).begin,      value.number,  value.text.c_str(),
                             static_cast<uint32_t>(value.text.size()),  value.pointer, value.detail.c_str(),
                             static_cast<uint32_t>(value.detail.size())};
}

const InspectorTypeRecord* TypeNamed(const char* name) {
    const InspectorTypeRecord* type = TypeRegistry::Instance().Find(ConstData(name));
    if (!type)
        throw NoSuchObject();
    return type;
}
} // namespace

extern "C" void Register_Inspectors(const char*, const InspectorTypeDefinition* types, int32_t typeCount,
                                    const InspectorPropertyDefinition* properties, int32_t propertyCount,
                                    const InspectorCastDefinition* casts, int32_t castCount) {
    TypeRegistry& registry = TypeRegistry::Instance();
    for (int32_t i = 0; i < typeCount; ++i)
        if (!registry.Find(ConstData(types[i].name)))
            registry.AddType(types[i].name, types[i].parentName ? TypeNamed(types[i].parentName) : nullptr);
    for (int32_t i = 0; i < propertyCount; ++i) {
        const InspectorPropertyDefinition& definition = properties[i];
        InspectorFunction function = definition.function;
        registry.AddProperty(PropertyDefinition{
            definition.singularName ? definition.singularName : "", definition.pluralName ? definition.pluralName : "",
            TypeNamed(definition.indexType), TypeNamed(definition.directObjectType), TypeNamed(definition.resultType),
            definition.fingerprintBits,
            [function](EvaluationState& state, const EngineValue* index, const EngineValue& object, EngineValues& out) {
                ResultsAdapter results(state, out);
                InspectorArgument indexArgument{};
                if (index)
                    indexArgument = ArgumentOf(*index);
                function(state.Context(), index ? &indexArgument : nullptr, ArgumentOf(object), results);
            }});
    }
    for (int32_t i = 0; i < castCount; ++i) {
        const InspectorCastDefinition& definition = casts[i];
        InspectorFunction function = definition.function;
        registry.AddCast(CastDefinition{TypeNamed(definition.sourceType), definition.targetName,
                                        TypeNamed(definition.resultType),
                                        [function](EvaluationState& state, const EngineValue& value) {
                                            EngineValues out;
                                            ResultsAdapter results(state, out);
                                            function(state.Context(), nullptr, ArgumentOf(value), results);
                                            if (out.size() != 1)
                                                throw ValueNotConverted();
                                            return out.front();
                                        }});
    }
}
