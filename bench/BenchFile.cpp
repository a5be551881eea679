#include "bench/BenchFile.h"

#include <cstdio>

void WriteBenchFile(const FileLocation& location, const std::string& content) {
    std::FILE* file = std::fopen(location.CStr(), "wb");
    if (!file)
        throw BenchFileWriteFailed();
    bool written = std::fwrite(content.data(), 1, content.size(), file) == content.size();
    if (std::fclose(file) != 0 || !written)
        throw BenchFileWriteFailed();
}
