#pragma once
// Loads the built Engine.dll (bin/KVELib beside the test program) and its two
// inspector libraries once and binds the engine's exports; drives one expression through the twenty functions.
#include "engine/abi/EngineApi.h"
#include "engine/abi/EngineTypeApi.h"

#include <string>
#include <vector>

struct EngineModule {
    void* module = nullptr;
    EngineFunctions functions{};
    EngineTypeFunctions types{};
    std::vector<std::string> missing; // names that were not found

    static EngineModule& Instance();
};

inline const EngineFunctions& Engine() {
    return EngineModule::Instance().functions;
}

// One engine expression on a context.
class TestExpression {
public:
    explicit TestExpression(InspectorContext* context);
    ~TestExpression();
    TestExpression(const TestExpression&) = delete;
    TestExpression& operator=(const TestExpression&) = delete;

    // Reset, add the text, end it.
    void Parse(const std::string& text);
    void Coerce(const char* name = "string");
    // Every value as text.
    std::vector<std::string> Values();
    std::string TypeName();
    bool IsSingular();
    InspectorExpressionHandle Handle() const { return handle; }

private:
    InspectorExpressionHandle handle;
};

// Parses, coerces to string and evaluates; the values joined with "|".
std::string Evaluate(const std::string& text, InspectorContext* context = nullptr);
