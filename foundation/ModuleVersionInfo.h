#pragma once
// The version resource of a module as the engine loader reads it.
#include "foundation/DottedVersion.h"
#include "foundation/Stringy.h"

// Reads block "040904b0" (U.S. English, Unicode) of the version resource of
// the file: "FileVersion" (which must parse to four parts), "ModuleName", and
// "ClientCompatibleInspector" (compatible exactly when it reads "Yes",
// case-sensitive; a missing one leaves compatible false). The compatible flag
// is cleared first. False on every failure; never throws.
bool ReadModuleVersionInfo(const char* filePath, DottedVersion& fileVersion, Stringy& moduleName, bool& compatible);
