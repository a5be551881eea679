#include "network/HttpTransaction.h"

#include "foundation/Windows.h"

#include <wincrypt.h>

#include "foundation/Mutex.h"
#include "foundation/Numerals.h"
#include "foundation/ThreadHandle.h"
#include "network/ConnectionIO.h"
#include "network/GetStopFunctor.h"
#include "network/HeaderHandler.h"
#include "network/Resolver.h"

#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace {

std::mutex trustFileMutex;
FileLocation trustFile;

// Thrown inside the worker to abandon the exchange once its result is set;
// it never leaves the worker.
class BailOnPostThread {};

bool IsTextSafe(const char* text) {
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p; ++p)
        if (*p < 0x21 || *p == 0x7f)
            return false;
    return true;
}

bool StartsWithNoCase(const char* text, size_t length, const char* prefix) {
    size_t n = std::strlen(prefix);
    if (length < n)
        return false;
    for (size_t i = 0; i < n; ++i) {
        char c = text[i];
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
        if (c != prefix[i])
            return false;
    }
    return true;
}

bool IsBlankOrTab(char c) {
    return c == ' ' || c == '\t';
}

// The state that the driver and the worker share; every field is read and
// written only under its mutex.
struct HttpTransactionShared {
    explicit HttpTransactionShared(const SharedSocket& connection) : connection(connection) {}
    HttpTransactionShared(const HttpTransactionShared&) = delete;
    HttpTransactionShared& operator=(const HttpTransactionShared&) = delete;

    SharedSocket connection;
    bool cancelRequested = false;
    bool lookedUp = false;
    bool proceed = false;
    bool started = false;
    bool keepConnection = false;
    bool done = false;
    // Set by the worker thread last of all, whatever became of its work.
    bool finished = false;
    int result = 0;
    int httpStatus = 0;
    std::string wwwChallenges;
    std::string proxyChallenges;
    Mutex mutex;
};

template <class F> auto Locked(HttpTransactionShared& shared, F f) {
    ScopedLock lock = AcquireLock(shared.mutex);
    return f();
}

// Everything the worker needs, copied from the caller so that it stays valid
// whatever the driver does. Owned by the worker once it has started.
struct HttpTransactionRecord {
    explicit HttpTransactionRecord(const HttpExchange& e)
        : method(e.method), host(e.host ? e.host : ""), port(e.port), path(e.path && *e.path ? e.path : "/"),
          postFile(e.postFile), destination(e.destination), headerHandler(e.headerHandler), useTls(e.useTls),
          connectOnly(e.connectOnly), tunnelled(e.tunnelled), progress(e.progress), stop(e.stop),
          authorization(e.authorization ? e.authorization : ""),
          proxyAuthorization(e.proxyAuthorization ? e.proxyAuthorization : ""),
          proxyHost(e.proxyHost ? e.proxyHost : ""), proxyPort(e.proxyPort), familyPreference(e.familyPreference) {}

    int method;
    std::string host;
    uint16_t port;
    std::string path;
    FileLocation postFile;
    FileLocation destination;
    HeaderHandler* headerHandler;
    bool useTls;
    bool connectOnly;
    bool tunnelled;
    HttpProgressCallback progress;
    GetStopFunctor* stop;
    std::string authorization;
    std::string proxyAuthorization;
    std::string proxyHost;
    uint16_t proxyPort;
    int familyPreference;

    // Header parse state.
    std::string headerText;
    size_t lineStart = 0;
    unsigned lines = 0;
    char previous = 0; // 0 after an ordinary byte, else the CR or LF seen last
    bool dropLeadingLf = false;

    bool lengthAnnounced = false;
    uint64_t remaining = 0;
    bool chunked = false;
    bool keepConnection = false;
    std::string wwwChallenges;
    std::string proxyChallenges;

    int result = 0;
    int status = 0;
};

struct WorkerArgument {
    std::unique_ptr<HttpTransactionRecord> record;
    CountedPtr<HttpTransactionShared> shared;
};

[[noreturn]] void Fail(HttpTransactionRecord& record, int code, bool stopAware) {
    record.result = stopAware && record.stop && record.stop->IsStopped() ? HttpResult::Stopped : code;
    throw BailOnPostThread();
}

void Progress(HttpTransactionRecord& record, const char* text) {
    if (record.progress && !record.progress(text))
        Fail(record, HttpResult::Stopped, false);
}

// The TLS objects of one exchange, released in every outcome.
struct TlsObjects {
    SSL_CTX* context = nullptr;
    SSL* session = nullptr;
    bool connected = false;
    ~TlsObjects() {
        if (session) {
            if (connected)
                SSL_shutdown(session);
            SSL_free(session);
        }
        if (context)
            SSL_CTX_free(context);
    }
};

// The certificates of the current user's "ROOT" store (which shows the
// machine's roots too) added to the verification store; the number added.
int AddWindowsRootCertificates(X509_STORE* store) {
    HCERTSTORE roots = CertOpenSystemStoreA(0, "ROOT");
    if (!roots)
        return 0;
    int added = 0;
    for (PCCERT_CONTEXT certificate = CertEnumCertificatesInStore(roots, nullptr); certificate;
         certificate = CertEnumCertificatesInStore(roots, certificate)) {
        const unsigned char* bytes = certificate->pbCertEncoded;
        X509* x509 = d2i_X509(nullptr, &bytes, static_cast<long>(certificate->cbCertEncoded));
        if (!x509)
            continue;
        if (X509_STORE_add_cert(store, x509) == 1)
            ++added;
        X509_free(x509);
    }
    ERR_clear_error();
    CertCloseStore(roots, 0);
    return added;
}

// The temporary body file beside the destination; removed unless moved in.
class BodyFile {
public:
    ~BodyFile() {
        Close();
        if (!temporary.empty())
            DeleteFileA(temporary.c_str());
    }
    bool Open(const FileLocation& destination) {
        char suffix[40];
        std::snprintf(suffix, sizeof suffix, ".%lx-%lx.part", static_cast<unsigned long>(GetCurrentProcessId()),
                      static_cast<unsigned long>(GetCurrentThreadId()));
        std::string name = destination.ToStdString() + suffix;
        handle = CreateFileA(name.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (handle == INVALID_HANDLE_VALUE)
            return false;
        temporary = name;
        return true;
    }
    bool IsOpen() const { return handle != INVALID_HANDLE_VALUE; }
    bool Write(const char* bytes, size_t count) {
        DWORD written = 0;
        return WriteFile(handle, bytes, static_cast<DWORD>(count), &written, nullptr) && written == count;
    }
    void Close() {
        if (handle != INVALID_HANDLE_VALUE)
            CloseHandle(handle);
        handle = INVALID_HANDLE_VALUE;
    }
    // Closes the file and moves it over the destination; a read-only
    // destination is refused and kept, as opening it for writing would be.
    bool MoveTo(const FileLocation& destination) {
        Close();
        if (temporary.empty())
            return false;
        DWORD attributes = GetFileAttributesA(destination.CStr());
        if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY))
            return false;
        if (!MoveFileExA(temporary.c_str(), destination.CStr(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
            return false;
        temporary.clear();
        return true;
    }

private:
    HANDLE handle = INVALID_HANDLE_VALUE;
    std::string temporary;
};

class Worker {
public:
    Worker(HttpTransactionRecord& record, HttpTransactionShared& shared) : r(record), shared(shared) {}
    ~Worker() {
        if (postFile != INVALID_HANDLE_VALUE)
            CloseHandle(postFile);
    }

    void Prepare();
    void Run();
    bool BodyComplete() const { return complete; }
    BodyFile& Body() { return body; }

private:
    void Connect(Resolver& resolver, int family, AddressList* list);
    void StartTls();
    std::string RequestText() const;
    void SendAll(const char* bytes, size_t count);
    int Read(char* buffer, int size, bool backChannel);
    void Receive();
    size_t FeedHeaders(const char* data, size_t count, bool& ended);
    void ExamineLine(const char* line, size_t length, char terminator);
    void DrainChunked(const char* data, size_t count);
    bool ViaProxy() const { return !r.proxyHost.empty() && !IsLocalTarget(r.host.c_str()); }
    SocketHandle Handle() const { return shared.connection->Handle(); }

    HttpTransactionRecord& r;
    HttpTransactionShared& shared;
    HANDLE postFile = INVALID_HANDLE_VALUE;
    uint64_t postSize = 0;
    TlsObjects tls;
    ConnectionIO io;
    BodyFile body;
    bool complete = false;
};

void Worker::Prepare() {
    if (r.method == HttpPost) {
        if (GetFileAttributesA(r.postFile.CStr()) == INVALID_FILE_ATTRIBUTES)
            Fail(r, HttpResult::NotStarted, false);
        postFile = CreateFileA(r.postFile.CStr(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                               FILE_ATTRIBUTE_NORMAL, nullptr);
        LARGE_INTEGER size;
        if (postFile == INVALID_HANDLE_VALUE || !GetFileSizeEx(postFile, &size))
            Fail(r, HttpResult::NotStarted, false);
        postSize = static_cast<uint64_t>(size.QuadPart);
    }
    if (r.useTls) {
        OPENSSL_init_ssl(OPENSSL_INIT_LOAD_SSL_STRINGS | OPENSSL_INIT_LOAD_CRYPTO_STRINGS, nullptr);
        // Both modes use the version-flexible client method; TLS 1.2 is the
        // oldest version offered, and in FIPS mode the library's FIPS
        // properties restrict the ciphers.
        tls.context = SSL_CTX_new(TLS_client_method());
        if (!tls.context)
            Fail(r, HttpResult::NotStarted, false);
        SSL_CTX_set_min_proto_version(tls.context, TLS1_2_VERSION);
    }
    if (r.tunnelled ? r.host.empty() : (ViaProxy() ? r.proxyHost.empty() : r.host.empty()))
        Fail(r, HttpResult::NotStarted, false);
}

void Worker::Run() {
    Locked(shared, [&] { return shared.started = true; });
    std::string connectName = ViaProxy() && !r.tunnelled ? r.proxyHost : r.host;
    uint16_t connectPort = ViaProxy() && !r.tunnelled ? r.proxyPort : r.port;

    Resolver resolver;
    AddressList* list = nullptr;
    int family = 0;
    bool haveSocket = Handle() != InvalidSocket;
    if (!haveSocket) {
        resolver.Start(connectName.c_str(), connectPort, r.familyPreference, true, 0, 6, 1);
        family = resolver.Next(list, true);
    }
    Locked(shared, [&] { return shared.lookedUp = true; });
    for (;;) {
        auto state = Locked(shared, [&] { return std::make_pair(shared.proceed, shared.cancelRequested); });
        if (state.second)
            Fail(r, HttpResult::Stopped, false);
        if (state.first)
            break;
        Sleep(1);
    }

    if (!haveSocket) {
        // A tunnel is never re-opened here: its socket is gone.
        if (r.tunnelled)
            Fail(r, HttpResult::ConnectFailed, true);
        Connect(resolver, family, list);
    }
    if (r.useTls)
        StartTls();

    io.Start();
    std::string request = RequestText();
    Progress(r, "Sending request");
    SendAll(request.data(), request.size());

    if (r.method == HttpPost) {
        char chunk[4096];
        for (;;) {
            DWORD count = 0;
            if (!ReadFile(postFile, chunk, sizeof chunk, &count, nullptr))
                Fail(r, HttpResult::SendFailed, true);
            if (count == 0)
                break;
            Progress(r, "Sending data");
            SendAll(chunk, count);
        }
        Progress(r, "Waiting for response");
    }

    if (!r.destination.IsEmpty() && !body.Open(r.destination) && r.method == HttpGet)
        Fail(r, HttpResult::DestinationFailed, true);
    Receive();
}

void Worker::Connect(Resolver& resolver, int family, AddressList* list) {
    Socket& socket = *shared.connection;
    if (family == 0) {
        Locked(shared, [&] { return shared.lookedUp = false; });
        Fail(r, HttpResult::NoAddress, true);
    }
    for (;;) {
        SocketAddress* address = list ? list->First() : nullptr;
        Progress(r, "Connecting to server");
        if (address && socket.EnsureFamily(family) && socket.Connect(*address))
            return;
        family = resolver.Next(list, true);
        if (family == 0)
            Fail(r, HttpResult::ConnectFailed, true);
    }
}

void Worker::StartTls() {
    SSL_CTX_set_verify(tls.context, SSL_VERIFY_PEER, nullptr);
    FileLocation trust = GetTrustFileLocation();
    if (!trust.IsEmpty()) {
        if (SSL_CTX_load_verify_locations(tls.context, trust.CStr(), nullptr) != 1)
            Fail(r, HttpResult::TlsSessionFailed, true);
    } else {
        AddWindowsRootCertificates(SSL_CTX_get_cert_store(tls.context));
    }
    tls.session = SSL_new(tls.context);
    if (!tls.session)
        Fail(r, HttpResult::TlsSessionFailed, true);
    X509_VERIFY_PARAM* parameters = SSL_get0_param(tls.session);
    X509_VERIFY_PARAM_set_hostflags(parameters, X509_CHECK_FLAG_NO_PARTIAL_WILDCARDS);
    if (X509_VERIFY_PARAM_set1_ip_asc(parameters, r.host.c_str()) != 1) {
        ERR_clear_error();
        if (SSL_set_tlsext_host_name(tls.session, r.host.c_str()) != 1 ||
            SSL_set1_host(tls.session, r.host.c_str()) != 1)
            Fail(r, HttpResult::TlsSessionFailed, true);
    }
    if (SSL_set_fd(tls.session, static_cast<int>(Handle())) != 1)
        Fail(r, HttpResult::TlsSessionFailed, true);
    if (SSL_connect(tls.session) != 1) {
        ERR_clear_error();
        Fail(r, HttpResult::TlsHandshakeFailed, true);
    }
    tls.connected = true;
    io.SetSession(tls.session);
}

std::string Worker::RequestText() const {
    bool viaProxy = ViaProxy() && !r.tunnelled;
    bool literalV6 = r.host.find(':') != std::string::npos;
    std::string authority = literalV6 ? "[" + r.host + "]" : r.host;
    std::string text;
    if (viaProxy && r.connectOnly && r.method == HttpGet) {
        text = "CONNECT " + authority + ":" + std::to_string(r.port) + " HTTP/1.0\r\n";
    } else {
        text = r.method == HttpPost ? "POST " : "GET ";
        if (viaProxy) {
            text += r.useTls ? "https://" : "http://";
            text += authority;
            if (r.port != (r.useTls ? 443 : 80))
                text += ":" + std::to_string(r.port);
        }
        text += r.path + " HTTP/1.0\r\n";
    }
    text += viaProxy ? "Proxy-Connection: Keep-Alive\r\n" : "Connection: Keep-Alive\r\n";
    if (r.method == HttpPost)
        text += "Content-Length: " + std::to_string(postSize) + "\r\n";
    text += "Host: " + r.host + "\r\n";
    text += "Accept: */*\r\n";
    // The origin server's credentials never go on a CONNECT request, which
    // the proxy reads.
    if (!r.authorization.empty() && !r.connectOnly)
        text += "Authorization: " + r.authorization + "\r\n";
    // The proxy's credentials go to the proxy only, never into a tunnel.
    if (viaProxy && !r.proxyAuthorization.empty())
        text += "Proxy-Authorization: " + r.proxyAuthorization + "\r\n";
    if (r.headerHandler) {
        Stringy lines;
        r.headerHandler->AppendRequestHeaders(lines);
        text.append(lines.CStr(), lines.Length());
    }
    text += "\r\n";
    return text;
}

void Worker::SendAll(const char* bytes, size_t count) {
    while (count > 0) {
        int chunk = count > 65536 ? 65536 : static_cast<int>(count);
        int sent = io.Send(r.useTls, Handle(), bytes, chunk);
        if (sent <= 0)
            Fail(r, HttpResult::SendFailed, true);
        bytes += sent;
        count -= static_cast<size_t>(sent);
    }
}

// Receives at most size - 1 bytes and ends them with a NUL.
int Worker::Read(char* buffer, int size, bool backChannel) {
    int count = io.Receive(r.useTls, Handle(), buffer, size - 1, backChannel);
    if (count == ConnectionIO::TimedOut)
        Fail(r, HttpResult::ReceiveTimedOut, true);
    if (count < 0)
        Fail(r, HttpResult::ReceiveFailed, true);
    buffer[count] = 0;
    return count;
}

void Worker::Receive() {
    enum { Headers, Body } state = Headers;
    bool backChannel = false;
    // Large reads keep a long body to few receive and write calls.
    std::vector<char> receiveBuffer(65536);
    char* buffer = receiveBuffer.data();
    for (;;) {
        int count = Read(buffer, static_cast<int>(receiveBuffer.size()), backChannel);
        if (count == 0) {
            if (state == Headers)
                Fail(r, HttpResult::ReceiveFailed, true);
            if (r.lengthAnnounced && r.remaining > 0)
                Fail(r, HttpResult::ContentLengthShort, false);
            break;
        }
        const char* data = buffer;
        size_t size = static_cast<size_t>(count);
        if (r.dropLeadingLf) {
            r.dropLeadingLf = false;
            if (*data == '\n') {
                ++data;
                --size;
            }
        }
        if (state == Headers) {
            bool ended = false;
            size_t used = FeedHeaders(data, size, ended);
            data += used;
            size -= used;
            if (!ended)
                continue;
            state = Body;
            if (size > 0 && r.dropLeadingLf) {
                r.dropLeadingLf = false;
                if (*data == '\n') {
                    ++data;
                    --size;
                }
            }
            backChannel = r.method == HttpGet && r.headerHandler && r.headerHandler->SendBackChannel();
            if (r.connectOnly && r.status == 200) {
                // The tunnel is open: the connection now carries it. Any other
                // answer's body is read as every body is, so that a kept
                // connection starts its next exchange at a status line.
                break;
            }
            if (r.chunked) {
                // Only a 407's chunked body is read (and dropped), whether or
                // not any of it came with the header block.
                if (r.status != 407)
                    Fail(r, HttpResult::ChunkedBody, false);
                DrainChunked(data, size);
                break;
            }
        }
        // Bytes beyond the announced length are not the body's.
        if (r.lengthAnnounced && size > r.remaining)
            size = static_cast<size_t>(r.remaining);
        if (size > 0) {
            if (body.IsOpen() && !body.Write(data, size))
                Fail(r, HttpResult::DestinationFailed, false);
            if (r.lengthAnnounced)
                r.remaining = r.remaining > size ? r.remaining - size : 0;
            if (r.method == HttpGet)
                Progress(r, "Receiving data");
        }
        if (r.lengthAnnounced && r.remaining == 0)
            break;
    }
    complete = r.status == 200 && !r.connectOnly;
}

size_t Worker::FeedHeaders(const char* data, size_t count, bool& ended) {
    for (size_t i = 0; i < count; ++i) {
        char c = data[i];
        if (c != '\r' && c != '\n') {
            r.headerText.push_back(c);
            r.previous = 0;
        } else if (r.previous == 0) {
            size_t lineEnd = r.headerText.size();
            r.headerText.push_back(c);
            ExamineLine(r.headerText.data() + r.lineStart, lineEnd - r.lineStart, c);
            r.lineStart = r.headerText.size();
            r.previous = c;
        } else if (r.previous == '\r' && c == '\n') {
            // Completes the CR LF terminator; a CR or LF after it ends the block.
            r.previous = '\t';
        } else {
            ended = true;
            r.dropLeadingLf = c == '\r';
            for (char& byte : r.headerText)
                if (byte >= 'A' && byte <= 'Z')
                    byte = static_cast<char>(byte - 'A' + 'a');
            if (r.headerHandler)
                r.headerHandler->ScanResponseHeaders(ConstData(r.headerText.data(), r.headerText.size()));
            r.headerText.clear();
            r.lineStart = 0;
            return i + 1;
        }
        if (r.headerText.size() > MaximumHeaderBytes)
            Fail(r, HttpResult::HeaderTooLarge, false);
    }
    return count;
}

void Worker::ExamineLine(const char* line, size_t length, char terminator) {
    bool first = r.lines++ == 0;
    if (first && StartsWithNoCase(line, length, "http/")) {
        size_t i = 5;
        while (i < length && !IsBlankOrTab(line[i]))
            ++i;
        while (i < length && IsBlankOrTab(line[i]))
            ++i;
        int status = 0;
        for (int digits = 0; i < length && digits < 9 && line[i] >= '0' && line[i] <= '9'; ++i, ++digits)
            status = status * 10 + (line[i] - '0');
        r.status = status;
        return;
    }
    auto valueAfter = [&](size_t nameLength) {
        size_t i = nameLength;
        while (i < length && IsBlankOrTab(line[i]))
            ++i;
        return i;
    };
    if (StartsWithNoCase(line, length, "content-length:")) {
        size_t i = valueAfter(15);
        uint64_t value = 0;
        bool valid = i < length;
        for (; i < length && line[i] >= '0' && line[i] <= '9'; ++i) {
            unsigned digit = static_cast<unsigned>(line[i] - '0');
            if (value > (UINT64_MAX - digit) / 10) {
                valid = false;
                break;
            }
            value = value * 10 + digit;
        }
        while (i < length && IsBlankOrTab(line[i]))
            ++i;
        r.lengthAnnounced = valid && i == length;
        r.remaining = r.lengthAnnounced ? value : 0;
    } else if (StartsWithNoCase(line, length, "transfer-encoding:")) {
        size_t i = valueAfter(18);
        r.chunked = StartsWithNoCase(line + i, length - i, "chunked");
    } else if (StartsWithNoCase(line, length, "proxy-connection:")) {
        size_t i = valueAfter(17);
        r.keepConnection = StartsWithNoCase(line + i, length - i, "keep-alive");
    } else if (StartsWithNoCase(line, length, "www-authenticate:")) {
        size_t i = valueAfter(17);
        r.wwwChallenges.append(line + i, length - i).push_back(terminator);
    } else if (StartsWithNoCase(line, length, "proxy-authenticate:")) {
        size_t i = valueAfter(19);
        r.proxyChallenges.append(line + i, length - i).push_back(terminator);
    }
}

void Worker::DrainChunked(const char* data, size_t count) {
    char buffer[4096];
    // The next byte of the body; false when the connection has closed.
    auto next = [&](char& byte) {
        if (count == 0) {
            int received = Read(buffer, sizeof buffer, false);
            if (received == 0)
                return false;
            data = buffer;
            count = static_cast<size_t>(received);
        }
        byte = *data++;
        --count;
        return true;
    };
    auto readLine = [&](std::string& line) {
        line.clear();
        char byte;
        for (;;) {
            if (!next(byte))
                return false;
            if (byte == '\n')
                break;
            if (byte == '\r')
                continue;
            if (line.size() >= 1024)
                throw DebuggableException();
            line.push_back(byte);
        }
        return true;
    };
    std::string line;
    for (;;) {
        do {
            if (!readLine(line))
                return;
        } while (line.empty());
        size_t end = line.find_first_of("; \t");
        ConstData digits(line.data(), end == std::string::npos ? line.size() : end);
        uint32_t size = HexNumeralToUnsigned(digits);
        if (size == 0) {
            // Trailer lines up to the empty line that ends the body.
            while (readLine(line) && !line.empty()) {
            }
            return;
        }
        for (uint64_t left = size; left > 0; --left) {
            char byte;
            if (!next(byte))
                return;
        }
    }
}

void RunHttpTransaction(void* parameter) {
    std::unique_ptr<WorkerArgument> argument(static_cast<WorkerArgument*>(parameter));
    HttpTransactionRecord& r = *argument->record;
    HttpTransactionShared& shared = *argument->shared;
    {
        Worker worker(r, shared);
        try {
            worker.Prepare();
        } catch (...) {
            if (r.result == 0)
                r.result = HttpResult::NotStarted;
            Locked(shared, [&] {
                shared.result = r.result;
                return shared.done = true;
            });
            return;
        }
        try {
            worker.Run();
        } catch (BailOnPostThread&) {
        } catch (...) {
            if (r.result == 0)
                r.result = HttpResult::WorkerFailed;
        }
        if (r.result == 0 && worker.BodyComplete() && !r.destination.IsEmpty() && worker.Body().IsOpen() &&
            !worker.Body().MoveTo(r.destination))
            r.result = HttpResult::DestinationFailed;
    }
    Locked(shared, [&] {
        shared.keepConnection = r.keepConnection;
        shared.result = r.result;
        shared.httpStatus = r.status;
        shared.wwwChallenges = r.wwwChallenges;
        shared.proxyChallenges = r.proxyChallenges;
        return shared.done = true;
    });
}

// The worker thread of one transaction. It owns its argument and deletes
// itself when its work ends; the driver holds the thread and joins it once the
// worker has finished, except after a stop during the look-up (which cannot
// be interrupted), when it lets the worker end on its own.
class TransactionThread : public ThreadBody {
public:
    // Starts the worker; throws WindowsPlatform::ThreadError when no thread
    // can be started (the argument is then freed).
    static ThreadHandle Start(std::unique_ptr<WorkerArgument> argument) {
        std::unique_ptr<TransactionThread> body(new TransactionThread(std::move(argument)));
        ThreadHandle thread = StartThreadHolder(*body);
        body.release();
        return thread;
    }

    void operator()() override {
        std::unique_ptr<TransactionThread> self(this);
        CountedPtr<HttpTransactionShared> shared = argument->shared;
        // The worker records its own failures as results; whatever else
        // escapes it (it can only be before the worker records a result)
        // becomes the transaction's result HttpResult::WorkerFailed.
        try {
            RunHttpTransaction(argument.release());
        } catch (...) {
            Locked(*shared, [&] {
                shared->result = HttpResult::WorkerFailed;
                return shared->done = true;
            });
        }
        Locked(*shared, [&] { return shared->finished = true; });
    }

private:
    explicit TransactionThread(std::unique_ptr<WorkerArgument> argument) : argument(std::move(argument)) {}

    std::unique_ptr<WorkerArgument> argument;
};

// Dispatches the thread's waiting window messages when the functor asks for
// it, then waits 10 ms.
void PumpOrSleep(GetStopFunctor* stop) {
    if (stop && stop->WantsMessagePump()) {
        MSG message;
        while (PeekMessageA(&message, nullptr, 0, 0, PM_NOREMOVE)) {
            if (GetMessageA(&message, nullptr, 0, 0) <= 0)
                break;
            TranslateMessage(&message);
            DispatchMessageA(&message);
        }
    }
    Sleep(10);
}

void CopyChallenges(const std::string& text, char* buffer, size_t size) {
    if (!buffer || size == 0)
        return;
    size_t count = text.size() < size - 1 ? text.size() : size - 1;
    std::memcpy(buffer, text.data(), count);
    buffer[count] = 0;
}

} // namespace

void SetTrustFileLocation(const FileLocation& file) {
    std::lock_guard<std::mutex> lock(trustFileMutex);
    trustFile = file;
}

FileLocation GetTrustFileLocation() {
    std::lock_guard<std::mutex> lock(trustFileMutex);
    return trustFile;
}

int PerformHttpTransaction(const HttpExchange& exchange, int* status, const SharedSocket& connection) {
    if (status)
        *status = 0;
    CopyChallenges("", exchange.wwwChallenges, exchange.wwwChallengesSize);
    CopyChallenges("", exchange.proxyChallenges, exchange.proxyChallengesSize);
    if (!connection)
        return HttpResult::WorkerFailed;
    if ((exchange.host && !IsTextSafe(exchange.host)) || (exchange.path && !IsTextSafe(exchange.path)) ||
        (exchange.proxyHost && !IsTextSafe(exchange.proxyHost)))
        return HttpResult::BadURL;

    std::unique_ptr<WorkerArgument> argument(new WorkerArgument);
    argument->record.reset(new HttpTransactionRecord(exchange));
    argument->shared = CountedPtr<HttpTransactionShared>(new HttpTransactionShared(connection));
    CountedPtr<HttpTransactionShared> shared = argument->shared;
    GetStopFunctor* stop = exchange.stop;

    if (exchange.progress && !exchange.progress("Looking up server"))
        return HttpResult::Stopped;
    ThreadHandle worker;
    try {
        worker = TransactionThread::Start(std::move(argument));
    } catch (const WindowsPlatform::ThreadError& failure) {
        std::fprintf(stderr, "Unable to _beginthreadex (%d)\n", static_cast<int>(failure.Errno()));
        connection->Close();
        return HttpResult::ThreadFailed;
    }
    auto finished = [&] { return Locked(*shared, [&] { return shared->finished; }); };

    while (!Locked(*shared, [&] { return shared->started; })) {
        if (finished() && !Locked(*shared, [&] { return shared->started; })) {
            connection->Close();
            return HttpResult::NotStarted;
        }
        Sleep(1);
    }
    // The look-up; a worker that ends during it has recorded its result.
    while (!Locked(*shared, [&] { return shared->lookedUp; }) && !finished()) {
        if (stop && stop->ShouldStop()) {
            Locked(*shared, [&] { return shared->cancelRequested = true; });
            connection->Close();
            // The worker sees the request once its look-up returns.
            CloseHandle(worker.Release());
            return HttpResult::Stopped;
        }
        PumpOrSleep(stop);
    }
    Locked(*shared, [&] { return shared->proceed = true; });
    bool cancelled = false;
    while (!finished()) {
        if (stop && stop->ShouldStop() && connection->Handle() != InvalidSocket) {
            cancelled = true;
            connection->Close();
        }
        PumpOrSleep(stop);
    }
    worker.Reset();
    if (cancelled)
        return stop->ShouldStop() ? HttpResult::Stopped : HttpResult::BrokenOff;

    bool done, keep;
    int result, httpStatus;
    {
        ScopedLock lock = AcquireLock(shared->mutex);
        done = shared->done;
        keep = shared->keepConnection;
        result = done ? shared->result : HttpResult::WorkerFailed;
        httpStatus = shared->httpStatus;
        CopyChallenges(shared->wwwChallenges, exchange.wwwChallenges, exchange.wwwChallengesSize);
        CopyChallenges(shared->proxyChallenges, exchange.proxyChallenges, exchange.proxyChallengesSize);
    }
    if (!(connection->Handle() != InvalidSocket && done && result == 0 && (httpStatus == 200 || keep)))
        connection->Close();
    if (status)
        *status = httpStatus;
    return result;
}
