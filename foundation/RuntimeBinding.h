#pragma once
// Run-time binding of optional system functions, with their fallbacks.
#include "foundation/HandleHolder.h"

#include <string>

// A system function or its library is missing.
class NoSuchProcAddress : public DebuggableException {};

// GetProcAddress, or null when it fails (the failure is not reported).
void* GetProcAddressOrNull(Windows::ModuleHandle module, const char* name);
// LoadLibraryA; failure throws Windows::Error.
LibraryHolder LoadLibraryChecked(const char* fileName);
// True when the process runs under WOW64; false whenever that cannot be told.
// Decided on first use and kept.
bool IsWow64();
// ConvertSidToStringSidA of "Advapi32.dll" (bound on first use and kept); a
// missing library or function throws NoSuchProcAddress, a failed call
// Windows::Error.
std::string SidToString(void* sid);
// "wmiutils.dll", loaded on first use and never freed; null when it cannot be
// loaded.
Windows::ModuleHandle WmiUtilsModule();
