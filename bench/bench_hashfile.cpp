// bench_hashfile: the crypto context's HashFile on a generated file against
// the library's SHA-1 (EVP) called directly over the same file, read in the
// same 2048-byte chunks with plain ReadFile, in the same run.
//
// Usage: bench_hashfile [megabytes [runs]]. Prints one line; each figure is
// the best of the runs. The file is read once before the runs, so both read
// it from the system's cache.
#include "bench/BenchClock.h"
#include "bench/BenchMain.h"
#include "enginehost/OpenSSLCryptoInspectorContext.h"
#include "enginehost/OpenSSLHash.h"
#include "enginehost/OpenSSLStartup.h"
#include "foundation/FileLocation.h"
#include "foundation/FileOperations.h"
#include "foundation/WellKnownLocations.h"
#include "foundation/Windows.h"
#include "foundation/WindowsError.h"

#include <openssl/evp.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

namespace {

// HashFile's chunk size.
const DWORD ChunkSize = 2048;

class DigestFailed : public DebuggableException {};
class DigestsDiffer : public DebuggableException {};

// A generated file under the temporary folder, deleted with the object.
class GeneratedFile {
public:
    explicit GeneratedFile(size_t size) {
        path = TempFolder().Child(("kve_bench_hashfile_" + std::to_string(GetCurrentProcessId()) + ".bin").c_str());
        Write(size);
    }
    GeneratedFile(const GeneratedFile&) = delete;
    GeneratedFile& operator=(const GeneratedFile&) = delete;
    ~GeneratedFile() {
        if (!DeleteFileA(path.CStr()))
            std::fprintf(stderr, "bench_hashfile: could not delete %s\n", path.CStr());
    }
    const FileLocation& Path() const { return path; }

private:
    // size bytes of a fixed pseudo-random sequence (the same file every run).
    void Write(size_t size) {
        HANDLE file =
            CreateFileA(path.CStr(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file == INVALID_HANDLE_VALUE)
            ThrowLastError();
        std::unique_ptr<uint32_t[]> block(new uint32_t[65536 / 4]);
        uint32_t state = 0x2545F491u;
        try {
            for (size_t left = size; left > 0;) {
                for (size_t i = 0; i < 65536 / 4; ++i) {
                    state ^= state << 13;
                    state ^= state >> 17;
                    state ^= state << 5;
                    block[i] = state;
                }
                DWORD count = static_cast<DWORD>(left < 65536 ? left : 65536);
                DWORD written = 0;
                CheckWin32(WriteFile(file, block.get(), count, &written, nullptr));
                left -= written;
            }
        } catch (...) {
            CloseHandle(file);
            throw;
        }
        CloseHandle(file);
    }

    FileLocation path;
};

// Calls step(chunk, count) for every chunk of the file as ReadFile returns it.
template <typename Step> void ReadInChunks(const FileLocation& path, char* buffer, Step step) {
    HANDLE file =
        CreateFileA(path.CStr(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        ThrowLastError();
    try {
        for (;;) {
            DWORD count = 0;
            CheckWin32(ReadFile(file, buffer, ChunkSize, &count, nullptr));
            if (count == 0)
                break;
            step(buffer, count);
        }
    } catch (...) {
        CloseHandle(file);
        throw;
    }
    CloseHandle(file);
}

struct DigestContextDeleter {
    void operator()(EVP_MD_CTX* context) const { EVP_MD_CTX_free(context); }
};

// The library's SHA-1 over the file; returns the seconds, opening the file
// and making the digest context included as HashFile's own are. hex receives
// the digest.
double MeasureDirect(const FileLocation& path, std::string& hex) {
    char buffer[ChunkSize];
    double start = PerformanceSeconds();
    std::unique_ptr<EVP_MD_CTX, DigestContextDeleter> context(EVP_MD_CTX_new());
    if (!context || EVP_DigestInit_ex(context.get(), EVP_sha1(), nullptr) != 1)
        throw DigestFailed();
    ReadInChunks(path, buffer, [&](const char* chunk, DWORD count) {
        if (EVP_DigestUpdate(context.get(), chunk, count) != 1)
            throw DigestFailed();
    });
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_DigestFinal_ex(context.get(), digest, &length) != 1)
        throw DigestFailed();
    context.reset();
    double seconds = PerformanceSeconds() - start;
    hex = DigestValue(ConstData(reinterpret_cast<char*>(digest), length)).ToHex();
    return seconds;
}

double MeasureHashFile(const FileLocation& path, std::string& hex) {
    OpenSSLCryptoInspectorContext context(nullptr);
    FixedText<40> digest;
    double start = PerformanceSeconds();
    context.HashFile(digest, path);
    double seconds = PerformanceSeconds() - start;
    hex = digest.CStr();
    return seconds;
}

int Run(int argc, char** argv) {
    size_t megabytes = argc > 1 ? std::strtoul(argv[1], nullptr, 10) : 200;
    int runs = argc > 2 ? std::atoi(argv[2]) : 5;
    if (megabytes == 0 || runs <= 0) {
        std::fprintf(stderr, "usage: bench_hashfile [megabytes [runs]]\n");
        return 2;
    }
    InitializeOpenSSL(false);
    GeneratedFile file(megabytes * 1000000);

    // Brings the file into the system's cache before either is timed.
    std::unique_ptr<char[]> buffer(new char[ChunkSize]);
    ReadInChunks(file.Path(), buffer.get(), [](const char*, DWORD) {});

    // Alternating runs, so that both meet the same state of the machine.
    double direct = 0;
    double hashFile = 0;
    for (int run = 0; run < runs; ++run) {
        std::string directHex;
        std::string hashFileHex;
        double seconds = MeasureDirect(file.Path(), directHex);
        if (run == 0 || seconds < direct)
            direct = seconds;
        seconds = MeasureHashFile(file.Path(), hashFileHex);
        if (run == 0 || seconds < hashFile)
            hashFile = seconds;
        if (directHex != hashFileHex) {
            std::fprintf(stderr, "bench_hashfile: HashFile gave %s, the library %s\n", hashFileHex.c_str(),
                         directHex.c_str());
            throw DigestsDiffer();
        }
    }

    size_t bytes = megabytes * 1000000;
    std::printf("bench_hashfile: %.1f MB in %u-byte chunks, best of %d: EVP SHA-1 %.1f MB/s (%.1f ms), HashFile "
                "%.1f MB/s (%.1f ms); HashFile / EVP time = %.3f (goal within 5%%)\n",
                static_cast<double>(bytes) / 1e6, static_cast<unsigned>(ChunkSize), runs,
                MegabytesPerSecond(bytes, direct), direct * 1e3, MegabytesPerSecond(bytes, hashFile), hashFile * 1e3,
                direct > 0 ? hashFile / direct : 0);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    return RunBenchmark("bench_hashfile", Run, argc, argv);
}
