#pragma once
// The debugger's loading of the evaluation engine and its inspector
// libraries, where every failure is fatal.

// Registers the program as "HostApplication", binds KVELib\Engine.dll beside
// the program, loads every inspector library of KVELib\Inspectors and binds
// the engine's type functions. Any failure goes to ReportFatalError with the
// caption "Error Loading Inspectors", so the function returns only true.
bool LoadEngineAndInspectors();

// The loader's message call-back: keeps the most recent message.
void OnLoaderMessage(const char* message);
// "Error loading inspectors from folder "<folder>"", an empty line and the
// message, as a fatal error.
[[noreturn]] void ReportInspectorLoadFailure(const char* folder, const char* message);
