#pragma once
// Unpacking archives of files and folders, plain or inside a compressed file.
//
// An archive is a sequence of entries, each: a type byte ("_": a 4-byte size
// follows, "1": an 8-byte size), a name length N and N name bytes, a date
// length D (1 to 255) and D bytes of date text, the content size (least
// significant byte first) and that many content bytes. A name length of 0
// ends the archive. A name that ends with a slash (after backslashes became
// slashes) names a folder, which has no content; any other names a file.
#include "foundation/DataReader.h"
#include "foundation/FileLocation.h"
#include "foundation/Time.h"

#include <cstdint>

// Unpacks the archive that the source holds into the destination folder. A
// source that begins with the compressed-file magic is decompressed first,
// and then the byte limit (0: none) bounds the decompressed bytes.
//
// Entries are extracted in order; every failure ends the extraction with its
// exception, and the entries extracted before it stay. Errors: FormatError
// for a malformed entry, NoMoreData for a cut archive or a file content that
// ends before its size, UntrustedByteLimitExceeded, ZlibError, DataOverflow
// for an empty name, IllegalFileName and IllegalFileNameLength for a name
// segment that no file can have, and the file errors of creating folders and
// writing files (DirectoryNotFoundError when a folder entry's parent is
// missing, DirectoryFoundError when a file entry names a folder,
// FilePermissionError(path, 5) when an existing link or junction lies on the
// way below the destination or is the target). A file
// entry that fails leaves its target as it was and no temporary file behind.
// Setting a file's modification time from the entry's date is the one step
// whose errors are ignored.
void ExtractArchive(DataReader& source, const FileLocation& destination, uint64_t byteLimit);

// Opens the archive file for reading and extracts it with ExtractArchive.
void ExtractArchiveFile(const FileLocation& archive, const FileLocation& destination, uint64_t byteLimit);

// Where an entry name leads inside the destination: the name is split at
// every slash and backslash; empty segments and "." are dropped, ".." drops
// itself and the nearest segment kept before it (nothing when there is none),
// and every other segment is appended as a validated FileName (IllegalFileName,
// IllegalFileNameLength). No segment kept gives the destination itself, so no
// name can lead outside it.
FileLocation ArchiveEntryLocation(const FileLocation& destination, ConstData name);

// The time with its whole seconds since 1970 rounded down to an even number
// and the microseconds dropped. Times before 1970 are rounded down as well,
// toward the earlier even second.
Time RoundDownToEvenSeconds(Time time);
