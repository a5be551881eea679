// bench_download: one download of a large file from a loopback HTTP server
// through the network client's DownloadWithStopCallback, against the
// system's URLDownloadToFileA and against a plain Winsock loop that receives
// the same response and writes its body to a file.
//
// Usage: bench_download [megabytes]. One run of each; prints one line with the
// times, the ratios and the peak private memory that each method added.
#include "bench/BenchClock.h"
#include "bench/BenchMain.h"
#include "foundation/FileLocation.h"
#include "foundation/WellKnownLocations.h"
#include "foundation/WindowsError.h"
#include "network/DownloadEntry.h"
#include "network/HeaderHandler.h"
#include "network/HttpCredentials.h"
#include "network/WinsockState.h"

#include "foundation/Windows.h"

#include <psapi.h>
#include <urlmon.h>
#include <winsock2.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace {

class BenchFailure : public ExceptionPL {
public:
    explicit BenchFailure(const char* text) : ExceptionPL(text) {}
};

const size_t ChunkSize = 65536;

// Serves the same response of `length` body bytes to every connection, one
// connection at a time, until stopped.
class LoopbackServer {
public:
    explicit LoopbackServer(uint64_t length) : length(length) {
        listener = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
        sockaddr_in address = {};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (listener == INVALID_SOCKET || bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
            listen(listener, 4) != 0)
            throw BenchFailure("no loopback listener");
        int size = sizeof address;
        getsockname(listener, reinterpret_cast<sockaddr*>(&address), &size);
        port = ntohs(address.sin_port);
        thread = std::thread([this] { Serve(); });
    }
    ~LoopbackServer() {
        closesocket(listener);
        thread.join();
    }
    std::string URL() const { return "http://127.0.0.1:" + std::to_string(port) + "/large.bin"; }
    uint16_t Port() const { return port; }

private:
    void Serve() {
        std::vector<char> chunk(ChunkSize);
        for (size_t i = 0; i < chunk.size(); ++i)
            chunk[i] = static_cast<char>('a' + i % 26);
        for (;;) {
            SOCKET connection = accept(listener, nullptr, nullptr);
            if (connection == INVALID_SOCKET)
                return;
            std::string request;
            char buffer[4096];
            while (request.find("\r\n\r\n") == std::string::npos) {
                int received = recv(connection, buffer, sizeof buffer, 0);
                if (received <= 0)
                    break;
                request.append(buffer, static_cast<size_t>(received));
            }
            std::string head = "HTTP/1.0 200 OK\r\nContent-Type: application/octet-stream\r\nContent-Length: " +
                               std::to_string(length) + "\r\n\r\n";
            bool ok = SendAll(connection, head.data(), head.size());
            for (uint64_t left = length; ok && left > 0;) {
                size_t count = left < chunk.size() ? static_cast<size_t>(left) : chunk.size();
                ok = SendAll(connection, chunk.data(), count);
                left -= count;
            }
            shutdown(connection, SD_SEND);
            closesocket(connection);
        }
    }
    static bool SendAll(SOCKET connection, const char* bytes, size_t count) {
        while (count > 0) {
            int sent = send(connection, bytes, static_cast<int>(count), 0);
            if (sent <= 0)
                return false;
            bytes += sent;
            count -= static_cast<size_t>(sent);
        }
        return true;
    }

    uint64_t length;
    SOCKET listener;
    uint16_t port = 0;
    std::thread thread;
};

size_t PrivateBytes() {
    PROCESS_MEMORY_COUNTERS counters = {};
    counters.cb = sizeof counters;
    GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters);
    return counters.PagefileUsage;
}

// The highest private byte count seen while it lives, sampled every 2 ms,
// above the count at its start.
class PeakMemorySampler {
public:
    PeakMemorySampler() : baseline(PrivateBytes()), peak(baseline) {
        thread = std::thread([this] {
            while (!stop.load()) {
                size_t now = PrivateBytes();
                if (now > peak.load())
                    peak.store(now);
                Sleep(2);
            }
        });
    }
    ~PeakMemorySampler() { End(); }
    // Megabytes added at the peak.
    double End() {
        if (thread.joinable()) {
            stop.store(true);
            thread.join();
            size_t now = PrivateBytes();
            if (now > peak.load())
                peak.store(now);
        }
        return static_cast<double>(peak.load() - baseline) / 1e6;
    }

private:
    size_t baseline;
    std::atomic<size_t> peak;
    std::atomic<bool> stop{false};
    std::thread thread;
};

struct Measurement {
    double seconds = 0;
    double peakMegabytes = 0;
};

uint64_t FileSize(const FileLocation& file) {
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!GetFileAttributesExA(file.CStr(), GetFileExInfoStandard, &data))
        return 0;
    return (static_cast<uint64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
}

void CheckSize(const char* method, const FileLocation& file, uint64_t expected) {
    uint64_t size = FileSize(file);
    DeleteFileA(file.CStr());
    if (size == expected)
        return;
    std::fprintf(stderr, "bench_download: %s wrote %llu bytes, the file has %llu\n", method,
                 static_cast<unsigned long long>(size), static_cast<unsigned long long>(expected));
    throw BenchFailure("wrong file size");
}

bool KeepGoing(const char*) {
    return true;
}

Measurement MeasureClient(const std::string& url, const FileLocation& file, uint64_t length) {
    HeaderHandler handler(nullptr, "bench_download");
    HttpCredentials credentials;
    uint64_t count = 0;
    Measurement measurement;
    PeakMemorySampler sampler;
    double start = PerformanceSeconds();
    DownloadResult result =
        DownloadWithStopCallback(ConstData(url.c_str()), file, count, handler, credentials, KeepGoing, nullptr);
    measurement.seconds = PerformanceSeconds() - start;
    measurement.peakMegabytes = sampler.End();
    if (!result.IsSuccess()) {
        std::fprintf(stderr, "bench_download: DownloadWithStopCallback: %s\n", result.FullText().CStr());
        throw BenchFailure("download failed");
    }
    CheckSize("DownloadWithStopCallback", file, length);
    return measurement;
}

Measurement MeasureURLMoniker(const std::string& url, const FileLocation& file, uint64_t length) {
    Measurement measurement;
    PeakMemorySampler sampler;
    double start = PerformanceSeconds();
    HRESULT result = URLDownloadToFileA(nullptr, url.c_str(), file.CStr(), 0, nullptr);
    measurement.seconds = PerformanceSeconds() - start;
    measurement.peakMegabytes = sampler.End();
    CheckHRESULT(result);
    CheckSize("URLDownloadToFileA", file, length);
    return measurement;
}

// Connects, sends a GET, skips the header block and writes the rest.
Measurement MeasurePlainLoop(uint16_t port, const FileLocation& file, uint64_t length) {
    Measurement measurement;
    PeakMemorySampler sampler;
    double start = PerformanceSeconds();
    SOCKET connection = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    sockaddr_in address = {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(port);
    if (connection == INVALID_SOCKET || connect(connection, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0)
        throw BenchFailure("plain loop: no connection");
    const char request[] = "GET /large.bin HTTP/1.0\r\nHost: 127.0.0.1\r\nAccept: */*\r\n\r\n";
    send(connection, request, sizeof request - 1, 0);
    HANDLE out = CreateFileA(file.CStr(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (out == INVALID_HANDLE_VALUE)
        ThrowLastError();
    std::vector<char> buffer(ChunkSize);
    std::string head;
    bool inBody = false;
    for (;;) {
        int received = recv(connection, buffer.data(), static_cast<int>(buffer.size()), 0);
        if (received <= 0)
            break;
        const char* begin = buffer.data();
        const char* end = begin + received;
        if (!inBody) {
            head.append(begin, end);
            size_t at = head.find("\r\n\r\n");
            if (at == std::string::npos)
                continue;
            inBody = true;
            begin = end - (head.size() - at - 4);
        }
        DWORD written = 0;
        if (begin < end && !WriteFile(out, begin, static_cast<DWORD>(end - begin), &written, nullptr))
            ThrowLastError();
    }
    CloseHandle(out);
    closesocket(connection);
    measurement.seconds = PerformanceSeconds() - start;
    measurement.peakMegabytes = sampler.End();
    CheckSize("plain Winsock loop", file, length);
    return measurement;
}

int Run(int argc, char** argv) {
    uint64_t megabytes = argc > 1 ? std::strtoull(argv[1], nullptr, 10) : 200;
    if (megabytes == 0) {
        std::fprintf(stderr, "usage: bench_download [megabytes]\n");
        return 2;
    }
    uint64_t length = megabytes * 1000000;
    if (!StartWinsock(0, 0, nullptr))
        throw BenchFailure("Winsock does not start");
    LoopbackServer server(length);
    FileLocation file = NewTempFileIn(TempFolder(), "korvane");
    std::string url = server.URL();

    Measurement plain = MeasurePlainLoop(server.Port(), file, length);
    Measurement client = MeasureClient(url, file, length);
    Measurement moniker = MeasureURLMoniker(url, file, length);

    std::printf("bench_download: %.0f MB from loopback, one run each: DownloadWithStopCallback %.2f s "
                "(peak +%.1f MB), URLDownloadToFileA %.2f s (peak +%.1f MB), plain Winsock loop %.2f s "
                "(peak +%.1f MB); client / plain = %.2f, URLDownloadToFileA / client = %.2f\n",
                static_cast<double>(length) / 1e6, client.seconds, client.peakMegabytes, moniker.seconds,
                moniker.peakMegabytes, plain.seconds, plain.peakMegabytes,
                plain.seconds > 0 ? client.seconds / plain.seconds : 0,
                client.seconds > 0 ? moniker.seconds / client.seconds : 0);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    return RunBenchmark("bench_download", Run, argc, argv);
}
