// bench_inflate: CompressedFileReader against zlib's inflate called directly,
// both on the same zlib stream in memory.
//
// Usage: bench_inflate [megabytes [runs]]. Prints one line; each figure is the
// best of the runs.
#include "bench/BenchClock.h"
#include "bench/BenchDocument.h"
#include "bench/BenchMain.h"
#include "foundation/CompressedFileReader.h"
#include "foundation/ConstData.h"
#include "foundation/DataReader.h"
#include "foundation/WindowsError.h"

#include <zlib.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

namespace {

// The range that each read fills, for both readers.
const size_t OutputSize = 65536;

class CompressionFailed : public DebuggableException {};
class DecodedSizeMismatch : public DebuggableException {};

// A DataReader over bytes in memory (not owned), handing out as many as each
// read asks for.
class MemoryReader : public DataReader {
public:
    explicit MemoryReader(ConstData bytes) : rest(bytes) {}
    bool AtEnd() override { return rest.IsEmpty(); }
    void ReadSome(WritableRange& output) override {
        size_t count = output.Size() < rest.Size() ? output.Size() : rest.Size();
        std::memcpy(output.next, rest.begin, count);
        output.next += count;
        rest.AdvanceTo(count);
    }

private:
    ConstData rest;
};

// The compressed file of content: the magic, four ignored bytes and the zlib
// stream at zlib's default level.
std::string CompressedFile(const std::string& content) {
    uLongf bound = compressBound(static_cast<uLong>(content.size()));
    std::string file(CompressedFileReader::HeaderSize + bound, '\0');
    ConstData magic = CompressedFileMagic();
    std::memcpy(&file[0], magic.begin, magic.Size());
    int result = compress2(reinterpret_cast<Bytef*>(&file[CompressedFileReader::HeaderSize]), &bound,
                           reinterpret_cast<const Bytef*>(content.data()), static_cast<uLong>(content.size()),
                           Z_DEFAULT_COMPRESSION);
    if (result != Z_OK)
        throw CompressionFailed();
    file.resize(CompressedFileReader::HeaderSize + bound);
    return file;
}

// Inflates the zlib stream into one output range over and over; returns the
// seconds, init and end of the stream included. decoded receives the count.
double MeasureZlib(ConstData stream, char* output, size_t& decoded) {
    double start = PerformanceSeconds();
    z_stream z;
    std::memset(&z, 0, sizeof z);
    if (inflateInit(&z) != Z_OK)
        throw CompressionFailed();
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(stream.begin));
    z.avail_in = static_cast<uInt>(stream.Size());
    int result = Z_OK;
    while (result == Z_OK) {
        z.next_out = reinterpret_cast<Bytef*>(output);
        z.avail_out = static_cast<uInt>(OutputSize);
        result = inflate(&z, Z_NO_FLUSH);
    }
    decoded = z.total_out;
    inflateEnd(&z);
    double seconds = PerformanceSeconds() - start;
    if (result != Z_STREAM_END)
        throw CompressionFailed();
    return seconds;
}

// Reads a CompressedFileReader over the file in memory to its end into one
// output range over and over; returns the seconds, the reader's making and
// ending included as zlib's init and end are above. decoded receives the
// count.
double MeasureCompressedFileReader(ConstData file, char* output, size_t& decoded) {
    MemoryReader source(file);
    double start = PerformanceSeconds();
    std::unique_ptr<CompressedFileReader> reader(new CompressedFileReader);
    reader->Open(&source);
    size_t count = 0;
    while (!reader->AtEnd()) {
        WritableRange range(output, output + OutputSize);
        reader->ReadSome(range);
        count += static_cast<size_t>(range.next - output);
    }
    reader.reset();
    double seconds = PerformanceSeconds() - start;
    decoded = count;
    return seconds;
}

void CheckDecodedSize(const char* reader, size_t decoded, size_t expected) {
    if (decoded == expected)
        return;
    std::fprintf(stderr, "bench_inflate: %s decoded %u bytes, the content has %u\n", reader,
                 static_cast<unsigned>(decoded), static_cast<unsigned>(expected));
    throw DecodedSizeMismatch();
}

int Run(int argc, char** argv) {
    size_t megabytes = argc > 1 ? std::strtoul(argv[1], nullptr, 10) : 50;
    int runs = argc > 2 ? std::atoi(argv[2]) : 9;
    if (megabytes == 0 || runs <= 0) {
        std::fprintf(stderr, "usage: bench_inflate [megabytes [runs]]\n");
        return 2;
    }
    std::string content = GenerateDocument(megabytes * 1000000).text;
    std::string file = CompressedFile(content);
    ConstData whole(file.data(), file.size());
    ConstData stream(file.data() + CompressedFileReader::HeaderSize, file.data() + file.size());
    std::unique_ptr<char[]> output(new char[OutputSize]);

    // Alternating runs, so that both meet the same state of the machine.
    double zlib = 0;
    double reader = 0;
    for (int run = 0; run < runs; ++run) {
        size_t decoded = 0;
        double seconds = MeasureZlib(stream, output.get(), decoded);
        CheckDecodedSize("zlib inflate", decoded, content.size());
        if (run == 0 || seconds < zlib)
            zlib = seconds;
        seconds = MeasureCompressedFileReader(whole, output.get(), decoded);
        CheckDecodedSize("CompressedFileReader", decoded, content.size());
        if (run == 0 || seconds < reader)
            reader = seconds;
    }

    double zlibRate = MegabytesPerSecond(content.size(), zlib);
    double readerRate = MegabytesPerSecond(content.size(), reader);
    std::printf("bench_inflate: %.1f MB from %.1f MB, best of %d: zlib inflate %.1f MB/s, CompressedFileReader "
                "%.1f MB/s; CompressedFileReader / zlib = %.3f\n",
                static_cast<double>(content.size()) / 1e6, static_cast<double>(stream.Size()) / 1e6, runs, zlibRate,
                readerRate, zlibRate > 0 ? readerRate / zlibRate : 0);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    return RunBenchmark("bench_inflate", Run, argc, argv);
}
