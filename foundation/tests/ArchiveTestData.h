#pragma once
// Builders of compressed files and archives for the tests, written by hand
// from the formats and compressed with zlib's own deflate.
#include <zlib.h>

#include <cstdint>
#include <stdexcept>
#include <string>

// A zlib stream (header, deflate data, Adler-32) holding the content.
inline std::string Deflate(const std::string& content) {
    uLongf size = compressBound(static_cast<uLong>(content.size()));
    std::string out(size, '\0');
    if (compress2(reinterpret_cast<Bytef*>(&out[0]), &size, reinterpret_cast<const Bytef*>(content.data()),
                  static_cast<uLong>(content.size()), Z_DEFAULT_COMPRESSION) != Z_OK)
        throw std::runtime_error("compress2 failed");
    out.resize(size);
    return out;
}

// The content inflated by zlib itself.
inline std::string Inflate(const std::string& stream, size_t size) {
    uLongf length = static_cast<uLongf>(size);
    std::string out(size ? size : 1, '\0');
    if (uncompress(reinterpret_cast<Bytef*>(&out[0]), &length, reinterpret_cast<const Bytef*>(stream.data()),
                   static_cast<uLong>(stream.size())) != Z_OK)
        throw std::runtime_error("uncompress failed");
    out.resize(length);
    return out;
}

// The compressed-file magic and the four ignored bytes.
inline std::string CompressedFileHeader() {
    return std::string("##SC001\0"
                       "\x01\x02\x03\x04",
                       12);
}

inline std::string CompressedFile(const std::string& content) {
    return CompressedFileHeader() + Deflate(content);
}

// Content that deflate cannot shrink much: bytes of a linear congruential
// sequence.
inline std::string NoisyBytes(size_t size, uint32_t seed = 1) {
    std::string out(size, '\0');
    for (char& byte : out) {
        seed = seed * 1103515245u + 12345u;
        byte = static_cast<char>(seed >> 16);
    }
    return out;
}

// Appends archive entries; sizes are written least significant byte first.
class ArchiveBuilder {
public:
    static constexpr const char* defaultDate = "Thu, 01 Jan 2009 10:20:31 +0100";

    // A file entry; declaredSize replaces the content's own size when given.
    ArchiveBuilder& File(const std::string& name, const std::string& content, char type = '_',
                         const std::string& date = defaultDate, int64_t declaredSize = -1) {
        Header(type, name, date, declaredSize < 0 ? content.size() : static_cast<uint64_t>(declaredSize));
        bytes += content;
        return *this;
    }
    ArchiveBuilder& Folder(const std::string& name, uint64_t size = 0) {
        Header('_', name, defaultDate, size);
        return *this;
    }
    // The type byte and the name length 0.
    ArchiveBuilder& End(char type = '_') {
        bytes += type;
        bytes += '\0';
        return *this;
    }
    ArchiveBuilder& Raw(const std::string& raw) {
        bytes += raw;
        return *this;
    }
    // Everything appended so far, or it as a compressed file.
    std::string Plain() const { return bytes; }
    std::string Compressed() const { return CompressedFile(bytes); }

private:
    void Header(char type, const std::string& name, const std::string& date, uint64_t size) {
        bytes += type;
        bytes += static_cast<char>(name.size());
        bytes += name;
        bytes += static_cast<char>(date.size());
        bytes += date;
        int sizeBytes = type == '1' ? 8 : 4;
        for (int i = 0; i < sizeBytes; ++i)
            bytes += static_cast<char>(size >> (8 * i));
    }
    std::string bytes;
};
