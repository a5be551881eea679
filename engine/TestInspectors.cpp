// Inspectors for the tests of the engine's users.
#include "engine/EvaluationNode.h"
#include "engine/TypeRegistry.h"
#include "engine/abi/EngineApi.h"

void RegisterTestInspectors(TypeRegistry&) {}
