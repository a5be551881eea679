#pragma once
// The start-up driver of the programs that evaluate: the engine of the
// program folder's "KVELib" bound, then its inspector libraries loaded.
#include "enginehost/EngineLoader.h"
#include "foundation/FileLocation.h"

// Binds programFolder\KVELib\Engine.dll and, once it is bound, loads the
// inspector libraries of programFolder\KVELib\Inspectors, every loader
// message going to the reporter. False when the engine was not found, failed
// its version test or failed to bind; an inspector library that fails is
// reported and skipped and never makes the driver fail. Exceptions of the
// folder walk pass on.
bool LoadEngineAndInspectors(const FileLocation& programFolder, LoadingMessageSink reporter);
// The same over the running program's own folder.
bool LoadEngineAndInspectors(LoadingMessageSink reporter);
