#pragma once
// EngineValue: one value of an evaluation, tagged with its singular type.
#include "engine/abi/EngineTypeApi.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct EngineValue {
    const InspectorTypeRecord* type = nullptr;
    // integer, boolean (0 or 1) and time (microseconds since 1970, UTC).
    int64_t number = 0;
    // string: the bytes; file and folder: the path; type and property: the name.
    std::string text;
    // Tuple: the first component and the remainder (null for the world that
    // ends the chain).
    std::shared_ptr<const EngineValue> first;
    std::shared_ptr<const EngineValue> rest;
    // Property values: the property's definition.
    const struct PropertyDefinition* property = nullptr;
    // Objects of inspector libraries: what the library chose to keep.
    const void* pointer = nullptr;
    std::string detail;
};

typedef std::vector<EngineValue> EngineValues;
