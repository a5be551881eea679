#pragma once
// Services of the engine host that the debugger calls under names of its own.
#include "foundation/FileLocation.h"

struct _OSVERSIONINFOA;

// The operating system's version record (GetVersionExA, 148 bytes);
// Windows::Error when the call fails.
_OSVERSIONINFOA GetOsVersionInfo();

// RemoveDataSubfolder: removes the location with all it holds when it is the
// data folder or lies inside it, and exists; otherwise nothing.
void RemoveDataSubfolderTree(const FileLocation& location);
