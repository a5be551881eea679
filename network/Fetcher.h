#pragma once
// The transports of one download and the choice between them: the socket
// HTTP client (every download of the system) and the URL-moniker client,
// which only a process-wide switch selects.
#include "foundation/ConstData.h"
#include "foundation/FileLocation.h"
#include "foundation/Stringy.h"
#include "network/DownloadResult.h"
#include "network/GetStopFunctor.h"
#include "network/HeaderHandler.h"
#include "network/HttpCredentials.h"
#include "network/URLMonRequestSender.h"

#include <cstdint>

// Told each stage of a transfer; false asks the transfer to stop.
using DownloadProgress = bool (*)(const char* text);

// Process-wide choices of the download entry. All start off and nothing in
// the system changes them, so every download goes through the socket client
// with its URL unchanged. They are read without a lock: set them before any
// download starts, if at all.
struct DownloadSwitches {
    // Selects the URL-moniker transport.
    bool UseUrlMonTransport = false;
    // An http URL whose explicit port is RewriteFromPort is fetched as https
    // on RewriteToPort.
    bool RewriteHttpToHttps = false;
    int32_t RewriteFromPort = 0;
    int32_t RewriteToPort = 0;
    // Carried into URL-moniker requests when both are set.
    const URLMonHeaderList* urlMonRequestHeaders = nullptr;
    const URLMonHeaderList* urlMonResponseHeaders = nullptr;

    static DownloadSwitches& Process();
};

// The socket HTTP client as the socket transport calls it; tests put a stand-in
// in its place. Each function returns the client's integer code (0 success,
// negative failures) and stores the HTTP status of the last exchange.
struct SocketClient {
    int (*get)(const char* url, HttpCredentials& credentials, const FileLocation& destination, HeaderHandler* handler,
               int* status, int64_t timeout, DownloadProgress progress, GetStopFunctor* stop);
    int (*post)(const char* url, HttpCredentials& credentials, const FileLocation& destination, HeaderHandler* handler,
                int* status, int64_t timeout, DownloadProgress progress, GetStopFunctor* stop,
                const FileLocation& postFile);

    // HttpGetToFile and HttpPostFileToFile.
    static const SocketClient& System();
};

// The outcome of a socket client code with its HTTP status, for the URL and
// the destination path. A body cut short of its Content-Length (-29) is the
// content-length error; a URL refused for its control bytes (-31) is an
// invalid URL like one of another scheme (-2); a receive that timed out (-11)
// says so.
DownloadResult SocketClientResult(int code, int status, const char* url, const char* destination);

// The transport through the socket HTTP client, always a GET because nothing
// sets the post-file path.
class SocketFetcher {
public:
    // The socket time-out of every transfer, in microseconds.
    static constexpr int64_t SocketTimeout = 60000000;

    // The URL (not owned) must outlive the fetcher.
    explicit SocketFetcher(const Stringy* url, const SocketClient& client = SocketClient::System())
        : url(url), client(client) {}

    // Never throws: an exception of the socket client counts as its code -23.
    DownloadResult Download(const FileLocation& destination, HeaderHandler* handler, HttpCredentials& credentials,
                            DownloadProgress progress, GetStopFunctor* stop);

    Stringy postFile;

private:
    const Stringy* url;
    const SocketClient& client;
};

// The transport through the URL-moniker client.
class URLMonFetcher {
public:
    explicit URLMonFetcher(const OwnedData& url) : url(url) {}

    // A POST of postFile when it is set, else a GET; never throws.
    DownloadResult Download(const FileLocation& destination, void* transportArgument, HeaderHandler* handler,
                            GetStopFunctor* stop, uint64_t* receivedCount, const DownloadSwitches& switches);

    OwnedData url;
    Stringy postFile;

private:
    // The URL with a terminating NUL, as the sender takes it.
    Stringy urlText;
};

// The transport of one download, chosen at construction, and the effective
// URL it fetches.
class Fetcher {
public:
    // The effective URL is the given one, rewritten by SwitchHttpToHttps when
    // the switches ask for it. With the URL-moniker switch a URLMonFetcher is
    // made (none at all when making it fails); otherwise a SocketFetcher.
    Fetcher(const OwnedData& url, const DownloadSwitches& switches,
            const SocketClient& client = SocketClient::System());
    Fetcher(const Fetcher&) = delete;
    Fetcher& operator=(const Fetcher&) = delete;
    ~Fetcher();

    // The chosen transport's outcome; type 2 with the URL as detail when
    // there is none. receivedCount (may be null) gets the body's byte count
    // after a success.
    DownloadResult Download(const FileLocation& destination, void* transportArgument, HeaderHandler* handler,
                            HttpCredentials& credentials, DownloadProgress progress, GetStopFunctor* stop,
                            uint64_t* receivedCount);

    const Stringy& URL() const { return url; }
    bool UsesURLMonikers() const { return urlMon != nullptr; }
    bool UsesSockets() const { return socket != nullptr; }

private:
    URLMonFetcher* urlMon = nullptr;
    SocketFetcher* socket = nullptr;
    Stringy url;
    const DownloadSwitches& switches;
};

// The URL with the scheme "https" and the port httpsPort when its scheme is
// "http" (in any case) and it has an explicit port equal to httpPort; else an
// unchanged copy.
OwnedData SwitchHttpToHttps(const OwnedData& url, uint32_t httpPort, uint32_t httpsPort);
