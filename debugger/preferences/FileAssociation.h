#pragma once
// The registration that makes the shell open ".jinter" files with this
// program.
#include "debugger/documents/DocumentFiles.h"
#include "foundation/RegistryKey.h"

// The document type that ".jinter" names.
extern const char* const DocumentTypeName;

// Writes, under root (HKEY_CLASSES_ROOT; tests give a key of their own), the
// extension ".jinter" naming the document type, the type's description, open
// command (this program in quotes, then "%1" in quotes) and content type, and
// the open verb's name. A registry failure is shown in a message box owned by
// owner; a failure on the extension's key stops before the rest. The same
// values each time it runs.
void RegisterFileAssociation(HWND owner, DocumentPrompter& prompter = SystemDocumentPrompter(),
                             RegistryHandle root = HKEY_CLASSES_ROOT);

// True when the key ".jinter" under root cannot be opened for reading: the
// main window then registers the association at start-up.
bool FileAssociationMissing(RegistryHandle root = HKEY_CLASSES_ROOT);
