#pragma once
// The URL-moniker transport: one request handed to the system's URL-moniker
// library instead of the socket HTTP client, its response headers given to
// the caller's HeaderHandler and its body written to a destination file.
#include "foundation/BufferFiller.h"
#include "foundation/ConstData.h"
#include "foundation/DataFilter.h"
#include "foundation/DataReader.h"
#include "foundation/DebuggableException.h"
#include "foundation/FileLocation.h"
#include "foundation/StringReceiver.h"
#include "foundation/Stringy.h"
#include "network/DownloadResult.h"
#include "network/GetStopFunctor.h"
#include "network/HTTPReceivers.h"
#include "network/HeaderHandler.h"

#include <cstdint>
#include <string>
#include <vector>

// A request that the URL-moniker transport refuses before binding.
class URLMonError : public ExceptionPL {
public:
    explicit URLMonError(const char* text) : ExceptionPL(text) {}
};

// One of the process-wide header lists that a transfer may carry along.
using URLMonHeaderList = std::vector<std::string>;

// What one URL-moniker request is sent with. The time-outs (microseconds)
// and the two header lists are carried but not applied: the URL-moniker
// library keeps its own time-outs and takes its headers from the sender's
// header text. The credential texts are never set, so the library is given
// no user name or password.
struct URLMonRequestOptions {
    int64_t connectTimeout = 60000000;
    int64_t sendTimeout = 30000000;
    int64_t receiveTimeout = 30000000;
    // Polled by every call-back of the binding; not owned, may be null.
    Interruptor* interruptor = nullptr;
    const URLMonHeaderList* requestHeaders = nullptr;
    const URLMonHeaderList* responseHeaders = nullptr;
    // A null text sends no User-Agent line of its own.
    Stringy userAgent;
    Stringy user;
    Stringy password;
};

// Collects one request (method, URL, header lines and an optional POST body)
// and sends it through a URL moniker, with the response going to the given
// receiver. The binding is synchronous: Send returns when the transfer has
// ended.
class URLMonRequestSender : public HTTPRequestReceiver {
public:
    // Neither the response receiver nor the options are owned; both must
    // outlive Send.
    URLMonRequestSender(HTTPResponseReceiver* response, const URLMonRequestOptions& options);
    URLMonRequestSender(const URLMonRequestSender&) = delete;
    URLMonRequestSender& operator=(const URLMonRequestSender&) = delete;
    // Frees a POST body that Send has not handed to a binding.
    ~URLMonRequestSender() override;

    // URLMonError when the URL has no scheme, its scheme is not http, https
    // or ftp (in any case), or the system does not take it as a URL.
    void Request(ConstData method, ConstData url) override;
    // Every header but "x-kve-dynamic" (in any case) is appended to the
    // header text as name, ": ", value and CR LF.
    DataReceiver& Header(ConstData name) override;
    void EndHeader() override;
    // For "POST": a block of `length` bytes that the returned receiver fills
    // (bytes past the length are dropped); URLMonError when the length is
    // 2^32 or more. For any other method the body is ignored.
    DataReceiver& Body(uint64_t length) override;
    // Binds and runs the transfer. An exception raised inside a call-back of
    // the binding (a StopRequest among them) is thrown again here; otherwise a
    // failure of the binding throws Windows::Error with the URL-moniker
    // library's text for its code.
    void Send() override;

    const std::string& Method() const { return method; }
    const std::string& HeaderText() const { return headerText; }
    // The POST body collected so far; empty for other methods.
    ConstData BodyBytes() const;

private:
    HTTPResponseReceiver* response;
    const URLMonRequestOptions& options;
    std::string method;
    std::string url;
    std::wstring wideURL;
    std::string headerText;
    StringAppender headerValue;
    bool skippingHeader = false;
    // An HGLOBAL of bodySize bytes (fixed memory), or null.
    void* bodyBlock = nullptr;
    uint32_t bodySize = 0;
    DataFilter copyFilter;
    BufferFiller bodyFiller;
};

// One transfer through the URL-moniker transport.
struct URLMonTransfer {
    ConstData url;
    // Where the body goes; an empty location only counts it.
    FileLocation destination;
    // The caller's header policy; may be null.
    HeaderHandler* headerHandler = nullptr;
    // Receives the count of body bytes after a success; may be null.
    uint64_t* receivedCount = nullptr;
    // Asked before and during the transfer; may be null.
    GetStopFunctor* stopFunctor = nullptr;
    // The download entry's transport argument, kept for the sender.
    void* transportArgument = nullptr;
    const URLMonHeaderList* requestHeaders = nullptr;
    const URLMonHeaderList* responseHeaders = nullptr;
};

// A GET with no body.
DownloadResult UrlMonGet(const URLMonTransfer& transfer);
// A POST of the whole file.
DownloadResult UrlMonPostFile(const URLMonTransfer& transfer, const FileLocation& postFile);
// Sends the request with the header handler's request headers and `length`
// bytes of the body source. The body is written beside the destination and
// moved over it only after a complete answer with status 200 (or no status,
// as for ftp). Never throws: a success is type 0; a stop request is the
// interrupted result (type 4); an HTTP status other than 200 is type 24 with
// "'<url>' http failure code <status>"; a body shorter or longer than its
// Content-Length is type 18 with the destination's path; any other failure is
// type 24 with the text of the exception as detail.
DownloadResult SendUrlMonRequest(const URLMonTransfer& transfer, const char* method, uint64_t length, DataReader& body);
