#pragma once
// Whole-file operations by path: attributes, delete, remove, move, copy and
// folder creation. Every failure is a FileIOError subclass.
#include "foundation/FileIOError.h"
#include "foundation/FileLocation.h"

#include <cstdint>

struct _SECURITY_ATTRIBUTES;

namespace FileAttributes {

// The attribute word of a failed query (all bits set).
constexpr uint32_t invalid = 0xFFFFFFFF;
constexpr uint32_t readOnly = 0x01;
constexpr uint32_t directory = 0x10;
constexpr uint32_t reparsePoint = 0x400;

// The attribute word of a location, or invalid when the location is empty or
// the query fails.
uint32_t Read(const FileLocation& location);

inline bool Exist(uint32_t word) {
    return word != invalid;
}
inline bool IsFolder(uint32_t word) {
    return Exist(word) && (word & directory) != 0;
}
inline bool IsReadOnly(uint32_t word) {
    return Exist(word) && (word & readOnly) != 0;
}
// A junction or symbolic link: it is removed itself, never descended into.
inline bool IsReparsePoint(uint32_t word) {
    return Exist(word) && (word & reparsePoint) != 0;
}

} // namespace FileAttributes

// Deletes a file, clearing its read-only bit first (and setting it again when
// the deletion fails). FileNotFoundError for an empty or missing location or a
// folder; other failures through table G.
void DeleteFileLocation(const FileLocation& location);
// Removes an empty folder, clearing its read-only bit first (and setting it
// again when the removal fails). DirectoryNotFoundError(path, 0) for an empty
// or missing location or one that is not a folder; a failed removal throws a
// plain FileIOError(path, code) with the system's code (145 for a folder
// that is not empty).
void RemoveDirectoryLocation(const FileLocation& location);
// Nothing for a missing location, DeleteFileLocation for a file,
// RemoveDirectoryLocation for a folder.
void RemoveLocation(const FileLocation& location);
// EmptyFileLocationError for the empty location, else RemoveLocation.
void RemoveNonEmptyLocation(const FileLocation& location);
// Removes everything inside a folder. Junctions and symbolic links inside it
// are removed themselves; what they point to is left alone. The first failure
// ends the operation; what was removed stays removed. DirectoryNotFoundError
// when the folder is missing or not a folder.
void RemoveFolderContents(const FileLocation& folder);
// RemoveFolderContents, then the folder itself; a folder that is itself a
// junction or symbolic link is only unlinked.
void RemoveFolderTree(const FileLocation& folder);
// EmptyFileLocationError for the empty location. When something exists at the
// location, RemoveFolderTree and true; otherwise false.
bool RemoveFolderTreeIfExists(const FileLocation& location);

// Moves a file or folder to a target that must not exist. FileMoveError
// without paths when either is empty; FileNotFoundError(source, last error)
// for a missing source; FileFoundError(target, 183) for an existing target
// (the source itself, or its name in another case, included); a
// failed move throws FileMoveError(source, target, code). A read-only source
// keeps its attributes at the target, and keeps them in place when the move
// fails.
void MoveFileLocation(const FileLocation& source, const FileLocation& target);
// Moves a file over a target file in one step, so a failed move leaves the
// target as it was. FileNotFoundError(source, 0) for a missing source,
// DirectoryFoundError(target, 0) when the target is a folder, FileMoveError
// when the move fails (read-only bits cleared for the move are set again).
void MoveFileReplacing(const FileLocation& source, const FileLocation& target);
// Copies a file to a target that must not exist. FileCopyError without paths
// for an empty path; FileNotFoundError(source, 2); FileFoundError(target, 80);
// any other failure FileCopyError(source, target, code).
void CopyFileNoReplace(const FileLocation& source, const FileLocation& target);
// Copies a file over any target, a read-only one included. FileCopyError
// without paths for an empty path; FileCopyError(source, target, code) on
// failure (a target's read-only bit cleared for the copy is set again).
void CopyFileReplacing(const FileLocation& source, const FileLocation& target);

// Creates the last component of a location. Nothing when it exists as a
// folder; DirectoryNotFoundError with the empty path and code 0 for the empty
// location, with the path and 183 ("already exists") for an existing file or
// device; a failed creation through table G.
void CreateFolder(const FileLocation& location, _SECURITY_ATTRIBUTES* security = nullptr);
// EmptyFileLocationError for the empty location, else CreateFolder.
void CreateFolderOf(const FileLocation& location, _SECURITY_ATTRIBUTES* security = nullptr);
// Creates a folder and every missing folder above it, from the top down.
// FileFoundError(location, 183) when the location exists as a file;
// EmptyFileLocationError for the empty location.
void CreateFolderWithParents(const FileLocation& location);
