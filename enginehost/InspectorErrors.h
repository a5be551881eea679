#pragma once
// The inspector failures that the host's call-backs throw to the engine.
//
// They cross the engine boundary, so they are the shared ABI's own classes
// (InspectorDefinedError, NoInspectorContext and the usage inspectors'
// errors); the host declares none of them again.
#include "engine/abi/InspectorContext.h"
#include "engine/abi/InspectorErrors.h"
