#pragma once
// What the engine's inspector libraries share: argument access, facet look-up
// and the registration with the engine at load time.
#include "engine/abi/InspectorLibraryApi.h"

#include <string>

namespace InspectorLibrary {
inline std::string Text(const InspectorArgument& argument) {
    return std::string(argument.text, argument.length);
}
inline std::string Detail(const InspectorArgument& argument) {
    return argument.detail ? std::string(argument.detail, argument.detailLength) : std::string();
}

// The context's facet of that class; NoInspectorContext when it has none.
template <class Facet> Facet& FacetOf(InspectorContext* context) {
    Facet* facet = context ? dynamic_cast<Facet*>(context) : nullptr;
    if (!facet)
        throw NoInspectorContext();
    return *facet;
}

// A table entry; NoInspectorContext while it is null.
template <class Entry> Entry Require(Entry entry) {
    if (!entry)
        throw NoInspectorContext();
    return entry;
}

// Registers the tables with the engine already loaded in the process
// ("Engine.dll", found by its export Register_Inspectors); false when there is
// none or the registration failed. Never throws: it runs at library start-up.
bool RegisterWithEngine(const char* libraryName, const InspectorTypeDefinition* types, int32_t typeCount,
                        const InspectorPropertyDefinition* properties, int32_t propertyCount,
                        const InspectorCastDefinition* casts, int32_t castCount) noexcept;
} // namespace InspectorLibrary
