#include "EngineHarness.h"

#include "foundation/Windows.h"

#include <stdexcept>

EngineModule& EngineModule::Instance() {
    static EngineModule* engine = [] {
        EngineModule* loaded = new EngineModule;
        char path[MAX_PATH];
        DWORD length = GetModuleFileNameA(nullptr, path, MAX_PATH);
        std::string folder(path, length);
        folder.resize(folder.find_last_of('\\') + 1);
        HMODULE module = LoadLibraryA((folder + "KVELib\\Engine.dll").c_str());
        if (!module)
            throw std::runtime_error("Engine.dll did not load");
        loaded->module = module;
        void** functions = reinterpret_cast<void**>(&loaded->functions);
        for (int i = 0; i < 20; ++i) {
            functions[i] = reinterpret_cast<void*>(GetProcAddress(module, EngineFunctionNames[i]));
            if (!functions[i])
                loaded->missing.push_back(EngineFunctionNames[i]);
        }
        void** types = reinterpret_cast<void**>(&loaded->types);
        for (int i = 0; i < 22; ++i) {
            types[i] = reinterpret_cast<void*>(GetProcAddress(module, EngineTypeFunctionNames[i]));
            if (!types[i])
                loaded->missing.push_back(EngineTypeFunctionNames[i]);
        }
        for (const char* library : {"KVEStandInInspectors.dll", "KVETestInspectors.dll"})
            if (!LoadLibraryA((folder + "KVELib\\Inspectors\\" + library).c_str()))
                loaded->missing.push_back(library);
        return loaded;
    }();
    return *engine;
}

TestExpression::TestExpression(InspectorContext* context) : handle(Engine().Create_New_Inspector_Expression(context)) {}

TestExpression::~TestExpression() {
    Engine().Delete_Inspector_Expression(handle);
}

void TestExpression::Parse(const std::string& text) {
    Engine().Reset_Inspector_Expression(handle);
    Engine().Add_Text_To_Inspector_Expression(handle, text.data(), static_cast<int32_t>(text.size()));
    Engine().End_Text_Of_Inspector_Expression(handle);
}

void TestExpression::Coerce(const char* name) {
    Engine().Coerce_Inspector_Expression(handle, name, name);
}

std::vector<std::string> TestExpression::Values() {
    std::vector<std::string> values;
    for (const InspectorValue* value = Engine().First_Value_Of_Inspector_Expression(handle); value;
         value = Engine().Next_Value_Of_Inspector_Expression(handle))
        values.emplace_back(value->text, value->End());
    return values;
}

std::string TestExpression::TypeName() {
    ConstData name;
    Engine().Precoercion_Type_Name_Of_Inspector_Expression(handle, &name);
    return ToStdString(name);
}

bool TestExpression::IsSingular() {
    return Engine().Is_Inspector_Expression_Singular(handle);
}

std::string Evaluate(const std::string& text, InspectorContext* context) {
    TestExpression expression(context);
    expression.Parse(text);
    expression.Coerce();
    std::string joined;
    for (const std::string& value : expression.Values()) {
        if (!joined.empty())
            joined += "|";
        joined += value;
    }
    return joined;
}
