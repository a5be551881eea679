#pragma once
// Locations that the system takes from the platform: the program's own file
// and folder, the temporary folder and new temporary files.
#include "foundation/FileLocation.h"
#include "foundation/WindowsError.h"

#include <cstdint>

// The full path of a module's file (null: the program's own), read into a
// buffer of firstCapacity bytes that grows until the path fits. A failure
// throws Windows::Error with the last error; a path that does not fit in
// 32768 bytes throws Windows::Error(ERROR_INSUFFICIENT_BUFFER).
FileLocation ModuleFileLocation(Windows::ModuleHandle module, uint32_t firstCapacity = 260);
// The full path of the running program's own file.
FileLocation ExecutablePath();
// The folder of ExecutablePath.
FileLocation ExecutableFolder();
// The platform's temporary folder, without its trailing backslash, read into
// a buffer of firstCapacity bytes that grows until the path fits. A failure
// throws Windows::Error.
FileLocation TempFolder(uint32_t firstCapacity = 260);
// Creates a new empty file in the folder under a name not taken before (the
// first three characters of the prefix, up to four hexadecimal digits, ".TMP")
// and returns its path. EmptyFileLocationError for an empty folder; a failure
// of the platform throws Windows::Error.
FileLocation NewTempFileIn(const FileLocation& folder, const char* prefix);
// NewTempFileIn of the location when it exists as a folder, else of the folder
// it lies in (ContainingFolder), so a bare name makes its file in the current
// folder.
FileLocation NewTempFileNextTo(const FileLocation& location, const char* prefix);

// The prefix of every temporary file that the system makes.
constexpr const char* temporaryFilePrefix = "korvane";
