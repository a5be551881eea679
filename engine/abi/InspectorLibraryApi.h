#pragma once
// How an inspector library adds its types, properties and casts to the
// engine: it calls the engine's export Register_Inspectors (by that plain name)
// once, from its start-up, with tables of plain records. Everything is plain
// data and plain functions, so a library needs nothing of the engine but this
// header and the export.
#include "engine/abi/InspectorContext.h"

#include <cstdint>

// A value handed to an inspector: its type's name, a number (integers,
// booleans as 0 or 1, times in microseconds since 1970 UTC, or the object's
// own number), a text (strings; the object's text), a pointer and a second
// text that the inspector that made the value chose to keep.
struct InspectorArgument {
    const char* typeName;
    int64_t number;
    const char* text;
    uint32_t length;
    const void* pointer;
    const char* detail;
    uint32_t detailLength;
};

// Receives the values an inspector produces, in order.
class InspectorResults {
public:
    virtual void AddInteger(int64_t value) = 0;
    virtual void AddBoolean(bool value) = 0;
    virtual void AddString(const char* text, uint32_t length) = 0;
    virtual void AddTime(int64_t microseconds) = 0;
    // A value of a type the library registered.
    virtual void AddObject(const char* typeName, const char* text, uint32_t length, int64_t number, const void* pointer,
                           const char* detail, uint32_t detailLength) = 0;
    // Throws InspectorInterruption when the evaluation is to stop; long
    // inspectors call it between steps.
    virtual void Poll() = 0;

protected:
    ~InspectorResults() {}
};

// One property. index is null for a property without index. A singular
// property (looked up by its singular name) must add exactly one value per
// call, or none for a nonexistent object.
typedef void (*InspectorFunction)(InspectorContext* context, const InspectorArgument* index,
                                  const InspectorArgument& object, InspectorResults& results);

struct InspectorTypeDefinition {
    const char* name;
    const char* parentName; // null for a root type
};

// Type names are those of the engine ("world", "integer", "string", "boolean",
// "time", "file", "folder", "type", ...) or of the library's own types. An
// empty singular or plural name leaves that form out.
struct InspectorPropertyDefinition {
    const char* singularName;
    const char* pluralName;
    const char* indexType;        // "world": no index
    const char* directObjectType; // "world": no "of"
    const char* resultType;
    uint32_t fingerprintBits; // EngineFingerprintBits of what it reads
    InspectorFunction function;
};

// A cast "as <target>" of a source type; the function adds exactly one value.
struct InspectorCastDefinition {
    const char* sourceType;
    const char* targetName;
    const char* resultType;
    InspectorFunction function; // index is null; object is the value cast
};

extern "C" {
// Adds the library's types (in order; a parent must come first), properties
// and casts. libraryName names the library in the engine's messages. Throws
// NoSuchObject when a type name is unknown.
typedef void (*Register_Inspectors_Function)(const char* libraryName, const InspectorTypeDefinition* types,
                                             int32_t typeCount, const InspectorPropertyDefinition* properties,
                                             int32_t propertyCount, const InspectorCastDefinition* casts,
                                             int32_t castCount);
}

constexpr const char* RegisterInspectorsName = "Register_Inspectors";
