#pragma once
// The real engine stand-in for the host's tests: bin\KVELib\Engine.dll beside
// the test program and the inspector libraries of bin\KVELib\Inspectors.
#include "foundation/FileLocation.h"

FileLocation TestEnginePath();
FileLocation TestInspectorFolder();

// Binds the engine when EngineApi is not bound (a test of a failing bind may
// have cleared it) and loads the inspector libraries once per program.
void RequireEngine();
