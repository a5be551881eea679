// A library's inspectors, registered through Register_Inspectors, are
// evaluated like the engine's own.
#include "EngineHarness.h"

#include "engine/abi/InspectorLibraryApi.h"
#include "foundation/Windows.h"

#include <gtest/gtest.h>

namespace {
Register_Inspectors_Function Registrar() {
    HMODULE engine = static_cast<HMODULE>(EngineModule::Instance().module);
    return reinterpret_cast<Register_Inspectors_Function>(
        reinterpret_cast<void*>(GetProcAddress(engine, RegisterInspectorsName)));
}

void Greeting(InspectorContext*, const InspectorArgument* index, const InspectorArgument&, InspectorResults& out) {
    std::string text = "hello " + std::string(index->text, index->length);
    out.AddObject("greeting", text.data(), static_cast<uint32_t>(text.size()), 7, nullptr, "kept", 4);
}

void Detail(InspectorContext*, const InspectorArgument*, const InspectorArgument& object, InspectorResults& out) {
    out.AddString(object.detail, object.detailLength);
}

void Number(InspectorContext*, const InspectorArgument*, const InspectorArgument& object, InspectorResults& out) {
    out.AddInteger(object.number);
}

void AsString(InspectorContext*, const InspectorArgument*, const InspectorArgument& object, InspectorResults& out) {
    out.AddString(object.text, object.length);
}

TEST(InspectorLibraryApiTest, RegisteredInspectorsEvaluate) {
    ASSERT_NE(nullptr, Registrar());
    static const InspectorTypeDefinition types[] = {{"message", nullptr}, {"greeting", "message"}};
    static const InspectorPropertyDefinition properties[] = {
        {"greeting", "greetings", "string", "world", "greeting", 0, Greeting},
        {"detail", "", "world", "message", "string", 0, Detail},
        {"greeting number", "", "world", "greeting", "integer", 0, Number},
    };
    static const InspectorCastDefinition casts[] = {{"message", "string", "string", AsString}};
    Registrar()("TestProgram", types, 2, properties, 3, casts, 1);
    EXPECT_EQ("hello you", Evaluate("greeting \"you\""));
    EXPECT_EQ("kept", Evaluate("detail of greeting \"you\""));
    EXPECT_EQ("7", Evaluate("greeting number of greeting \"you\""));
    EXPECT_EQ("message", Evaluate("parent of type \"greeting\""));
    EXPECT_EQ("hello a|hello b", Evaluate("greetings (\"a\"; \"b\")"));
}

TEST(InspectorLibraryApiTest, UnknownTypeNamesAreRefused) {
    static const InspectorTypeDefinition orphan[] = {{"orphan", "no such parent"}};
    EXPECT_THROW(Registrar()("TestProgram", orphan, 1, nullptr, 0, nullptr, 0), NoSuchObject);
    static const InspectorPropertyDefinition property[] = {{"stray", "", "world", "no such type", "string", 0, Detail}};
    EXPECT_THROW(Registrar()("TestProgram", nullptr, 0, property, 1, nullptr, 0), NoSuchObject);
}
} // namespace
