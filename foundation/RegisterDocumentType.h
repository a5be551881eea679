#pragma once
// Registration of a document type (its ProgID, open command, icon and content
// type) under HKEY_CLASSES_ROOT.
#include "foundation/RegistryKey.h"

// All texts NUL-terminated; contentType and iconIndex may be null. The open
// command is the quoted command path with " /dde" when useDde is set, else the
// quoted command path and the quoted "%1". The extension key's default value
// is not written. Failures are ignored, as the writers report them.
void RegisterDocumentType(const char* extension, const char* progId, const char* description, const char* commandPath,
                          const char* contentType, const char* iconIndex, bool useDde);
// The same under another root key, so that the layout can be written away from
// HKEY_CLASSES_ROOT.
void RegisterDocumentTypeUnder(RegistryHandle root, const char* extension, const char* progId, const char* description,
                               const char* commandPath, const char* contentType, const char* iconIndex, bool useDde);
