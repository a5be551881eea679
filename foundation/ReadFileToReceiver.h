#pragma once
// Feeds a whole file to a data receiver.
#include "foundation/FileLocation.h"

#include <cstdint>

class DataReceiver;

// Opens the file for reading, calls Start, passes the file from offset to its
// end to Receive in chunks of up to 4096 bytes, calls Finish and closes the
// file. File errors are FileIOError subclasses, raised before Finish; an
// offset beyond the end of the file throws FileReadingLoopEndOfFileError after
// Start, and so does a file that ends before the size it had when opened.
void ReadFileToReceiver(const FileLocation& file, DataReceiver* receiver, uint64_t offset);
