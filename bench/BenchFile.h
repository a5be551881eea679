#pragma once
// Files the benchmarks write for the code they time.
#include "foundation/DebuggableException.h"
#include "foundation/FileLocation.h"

#include <string>

class BenchFileWriteFailed : public DebuggableException {};

// Writes the bytes as the whole file; BenchFileWriteFailed when they could
// not all be written.
void WriteBenchFile(const FileLocation& location, const std::string& content);
