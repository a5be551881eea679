// Inspectors that answer through the host's call-backs.
#include "engine/EvaluationNode.h"
#include "engine/TypeRegistry.h"
#include "engine/abi/EngineApi.h"

void RegisterHostInspectors(TypeRegistry&) {}
