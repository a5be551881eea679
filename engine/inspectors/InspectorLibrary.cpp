#include "engine/inspectors/InspectorLibrary.h"

#include "foundation/Windows.h"

bool InspectorLibrary::RegisterWithEngine(const char* libraryName, const InspectorTypeDefinition* types,
                                          int32_t typeCount, const InspectorPropertyDefinition* properties,
                                          int32_t propertyCount, const InspectorCastDefinition* casts,
                                          int32_t castCount) noexcept {
    try {
        HMODULE engine = GetModuleHandleA("Engine.dll");
        if (!engine)
            return false;
        auto registerInspectors = reinterpret_cast<Register_Inspectors_Function>(
            reinterpret_cast<void*>(GetProcAddress(engine, RegisterInspectorsName)));
        if (!registerInspectors)
            return false;
        registerInspectors(libraryName, types, typeCount, properties, propertyCount, casts, castCount);
        return true;
    } catch (...) {
        return false;
    }
}
