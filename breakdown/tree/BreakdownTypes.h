#pragma once
// The breakdown's access to the engine's type registry: the host's bound
// table, checked once per call.
#include "engine/abi/EngineTypeApi.h"
#include "enginehost/EngineLoader.h"

// The bound table; throws BreakdownTypeRegistryNotBound when a bind has not
// succeeded.
const EngineTypeFunctions& BreakdownTypeApi();
// The registry, as LoadedInspectorDictionary answers it.
TypeRegistry* BreakdownRegistry();
