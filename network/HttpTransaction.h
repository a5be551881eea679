#pragma once
// One HTTP/1.0 exchange over a socket, directly or through a proxy, with TLS
// when asked: the request (with an optional body read from a file), the
// response header block handed to the caller's HeaderHandler, and the body of
// a complete 200 response moved into the destination file. The network work
// runs on a worker thread; the calling thread waits, honours the stop functor
// and breaks a blocked transfer by closing the socket.
#include "foundation/CountedPtr.h"
#include "foundation/FileLocation.h"
#include "network/Socket.h"
#include <cstddef>
#include <cstdint>

class HeaderHandler;
class GetStopFunctor;

// Receives a progress text; false asks the transfer to stop.
using HttpProgressCallback = bool (*)(const char* text);

// The connection of one request, shared by its exchanges.
using SharedSocket = CountedPtr<Socket>;

// Result codes of an exchange and of a whole request.
namespace HttpResult {
const int Success = 0;
const int BadScheme = -2;         // neither http nor https, or no host
const int DestinationFailed = -5; // the destination cannot be written or replaced
const int NoAddress = -6;         // no address in any family
const int ConnectFailed = -8;     // the connection failed for every family
const int SendFailed = -9;
const int ReceiveFailed = -10;
const int ReceiveTimedOut = -11;    // the socket's receive time-out ran out
const int TlsSessionFailed = -12;   // the TLS session could not be made
const int TlsHandshakeFailed = -13; // handshake, certificate or host name check failed
const int NoURL = -20;
const int TunnelFailed = -21;       // the proxy tunnel failed or was not answered with 200
const int ThreadFailed = -22;       // the worker thread could not be started
const int WorkerFailed = -23;       // any other failure inside the worker
const int NotStarted = -25;         // the worker ended before it started the exchange
const int BrokenOff = -27;          // broken off, but the stop functor no longer asks to stop
const int ChunkedBody = -28;        // a chunked body in a response other than 407
const int ContentLengthShort = -29; // the connection closed before the announced length
const int HeaderTooLarge = -30;     // the response header block exceeds MaximumHeaderBytes
// The URL, host or path holds control bytes, blanks or DEL: refused as an
// invalid URL, like one of another scheme.
const int BadURL = BadScheme;
const int Stopped = -100; // stopped, or a challenge that could not be answered
} // namespace HttpResult

// The largest response header block accepted.
const size_t MaximumHeaderBytes = 65536;

// The method of an exchange.
enum HttpMethod { HttpGet = 0, HttpPost = 1 };

// Everything one exchange needs apart from the connection. Texts are not
// owned and must outlive the call.
struct HttpExchange {
    int method = HttpGet;
    const char* host = "";
    uint16_t port = 80;
    const char* path = "/";
    FileLocation postFile;
    // Empty: the body is not stored.
    FileLocation destination;
    HeaderHandler* headerHandler = nullptr;
    bool useTls = false;
    // A proxy tunnel request: CONNECT, ended after a 200 header block.
    bool connectOnly = false;
    HttpProgressCallback progress = nullptr;
    GetStopFunctor* stop = nullptr;
    // NUL-terminated values of the Authorization and Proxy-Authorization
    // lines; empty or null: no line.
    const char* authorization = "";
    const char* proxyAuthorization = "";
    // Caller buffers that collect every WWW-Authenticate and
    // Proxy-Authenticate value of the response, each ended by its CR or LF,
    // cut to the size with a NUL in the last byte. Null: not collected.
    char* wwwChallenges = nullptr;
    size_t wwwChallengesSize = 0;
    char* proxyChallenges = nullptr;
    size_t proxyChallengesSize = 0;
    // Empty: a direct connection.
    const char* proxyHost = "";
    uint16_t proxyPort = 0;
    // Address-family preference (Resolver::Preference).
    int familyPreference = 0;
    // The connection already runs a tunnel through the proxy: the exchange
    // is direct (origin-form request line, no proxy credentials) even though
    // a proxy host is named.
    bool tunnelled = false;
};

// Runs the exchange on the connection and returns an HttpResult code; the
// HTTP status read (0 when none) goes to *status when status is not null.
// The connection stays open afterwards only when the exchange succeeded with
// status 200 or the proxy asked to keep it.
int PerformHttpTransaction(const HttpExchange& exchange, int* status, const SharedSocket& connection);

// The certificate authorities that TLS server certificates are verified
// against: a PEM file, or (the empty location, the default) the Windows
// "ROOT" certificate store of the current user and of the machine.
void SetTrustFileLocation(const FileLocation& file);
FileLocation GetTrustFileLocation();
