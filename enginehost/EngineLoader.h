#pragma once
// Finding, version-testing and binding the evaluation engine and its
// inspector libraries. Everything here runs on the main thread at start-up,
// before any evaluation; nothing loaded is ever unloaded.
#include "engine/abi/EngineApi.h"
#include "engine/abi/EngineTypeApi.h"
#include "foundation/FileLocation.h"

#include <cstdint>

// Receives one NUL-terminated message of the loaders; may be null, and then
// nothing is reported.
using LoadingMessageSink = void (*)(const char* text);

// The twenty expression entry points. Usable only while EngineApiIsBound();
// every entry is null after a bind that failed.
extern EngineFunctions EngineApi;
bool EngineApiIsBound();

// The twenty-two type-registry entry points (the debugger's breakdown only).
// Every entry is null after a bind that failed.
extern EngineTypeFunctions EngineTypeApi;

// The engine version that the host was built for: "8.0.584.0".
extern const char* const requiredEngineVersion;

// Looks the engine file up, tests its version resource and binds it, telling
// the sink why when it fails. Never throws for these conditions.
bool CheckAndBindEngine(const FileLocation& enginePath, LoadingMessageSink sink);

// Loads the library and binds the twenty functions. On success the module is
// entered in the library registry under moduleName; on failure the library
// is freed and EngineApi cleared.
bool BindEngineApi(const FileLocation& enginePath, const char* moduleName);

// Loads and registers every inspector library of the folder: entries "*.dll"
// that are files, other than "KVESessionInspect.dll" (exact case), and that
// carry the required version with a module name. Every other file is reported
// and skipped. Exceptions of the folder walk pass on.
void LoadInspectorLibraries(const FileLocation& inspectorFolder, LoadingMessageSink sink);

// Binds the type-registry functions of the engine at enginePath (the
// program folder's "KVELib\Engine.dll" by default) into EngineTypeApi. The
// engine is loaded once more; false, with the module freed, when a name is
// missing.
bool BindEngineTypeApi(const FileLocation& enginePath);
bool BindEngineTypeApi();

// The program folder's "KVELib\Engine.dll" and "KVELib\Inspectors".
FileLocation DefaultEnginePath();
FileLocation DefaultInspectorFolder();

// The extension of the first row of the file-type table with that type; ""
// for a type the table does not hold.
const char* FileExtensionOfType(int type);
int DllFileType();
