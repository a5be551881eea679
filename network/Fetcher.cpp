#include "network/Fetcher.h"

#include "foundation/FileReadingPath.h"
#include "foundation/URLInfo.h"
#include "foundation/URLParts.h"
#include "foundation/WindowsError.h"

#include <string>

DownloadSwitches& DownloadSwitches::Process() {
    static DownloadSwitches switches;
    return switches;
}

namespace {

bool IsHttpScheme(ConstData scheme) {
    static const char http[] = "http";
    if (scheme.Size() != 4)
        return false;
    for (size_t i = 0; i < 4; ++i) {
        char c = scheme.begin[i];
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
        if (c != http[i])
            return false;
    }
    return true;
}

// The size of the received file; 0 when there is none to read.
uint64_t BodySize(const FileLocation& destination) {
    if (destination.IsEmpty())
        return 0;
    try {
        WindowsPlatform::FileReadingPath file(destination);
        return file.Size();
    } catch (...) {
        return 0;
    }
}

Stringy WinsockErrorText(int code) {
    Stringy text("winsock error ");
    text.Append(Stringy(static_cast<int32_t>(code)));
    return text;
}

} // namespace

DownloadResult SocketClientResult(int code, int status, const char* url, const char* destination) {
    switch (code) {
    case 0:
        if (status == 200)
            return DownloadResult(DownloadResult::Success, url);
        {
            Stringy detail("'");
            detail.Append(url);
            detail.Append("' http failure code ");
            detail.Append(Stringy(static_cast<int32_t>(status)));
            return DownloadResult(DownloadResult::GeneralTransportFailure, detail);
        }
    case -100:
        return MakeInterruptedResult();
    case -20:
        return DownloadResult(DownloadResult::InvalidURL, "missing url");
    case -2:
    case -31:
        return DownloadResult(DownloadResult::InvalidURL, url);
    case -29:
        return MakeContentLengthErrorResult(destination);
    case -11:
        return DownloadResult(DownloadResult::GeneralTransportFailure, "timed out");
    case -1:
    case -21:
    case -30:
    case -101:
        return DownloadResult(DownloadResult::GeneralTransportFailure, WinsockErrorText(code));
    default:
        if (code <= -3 && code >= -13)
            return DownloadResult(DownloadResult::GeneralTransportFailure, WinsockErrorText(code));
        return DownloadResult(DownloadResult::WindowsUnknownFailure, WinsockErrorText(code));
    }
}

DownloadResult SocketFetcher::Download(const FileLocation& destination, HeaderHandler* handler,
                                       HttpCredentials& credentials, DownloadProgress progress, GetStopFunctor* stop) {
    const char* text = url ? url->CStr() : "";
    int status = 0;
    int code;
    try {
        if (postFile.Length() == 0)
            code = client.get(text, credentials, destination, handler, &status, SocketTimeout, progress, stop);
        else
            code = client.post(text, credentials, destination, handler, &status, SocketTimeout, progress, stop,
                               FileLocation(postFile.CStr()));
    } catch (...) {
        code = -23;
    }
    try {
        return SocketClientResult(code, status, text, destination.CStr());
    } catch (...) {
        return DownloadResult();
    }
}

DownloadResult URLMonFetcher::Download(const FileLocation& destination, void* transportArgument, HeaderHandler* handler,
                                       GetStopFunctor* stop, uint64_t* receivedCount,
                                       const DownloadSwitches& switches) {
    try {
        URLMonTransfer transfer;
        urlText = Stringy(url.Range());
        transfer.url = urlText.AsConstData();
        transfer.destination = destination;
        transfer.headerHandler = handler;
        transfer.receivedCount = receivedCount;
        transfer.stopFunctor = stop;
        transfer.transportArgument = transportArgument;
        if (switches.urlMonRequestHeaders && switches.urlMonResponseHeaders) {
            transfer.requestHeaders = switches.urlMonRequestHeaders;
            transfer.responseHeaders = switches.urlMonResponseHeaders;
        }
        if (postFile.Length() != 0)
            return UrlMonPostFile(transfer, FileLocation(postFile.CStr()));
        return UrlMonGet(transfer);
    } catch (...) {
        return DownloadResult(DownloadResult::GeneralTransportFailure, DescribeCurrentException().c_str());
    }
}

Fetcher::Fetcher(const OwnedData& given, const DownloadSwitches& switches, const SocketClient& client)
    : switches(switches) {
    OwnedData effective = switches.RewriteHttpToHttps
                              ? SwitchHttpToHttps(given, static_cast<uint32_t>(switches.RewriteFromPort),
                                                  static_cast<uint32_t>(switches.RewriteToPort))
                              : given;
    url = Stringy(effective.Range());
    if (switches.UseUrlMonTransport) {
        try {
            urlMon = new URLMonFetcher(effective);
        } catch (...) {
            urlMon = nullptr;
        }
    } else {
        socket = new SocketFetcher(&url, client);
    }
}

Fetcher::~Fetcher() {
    delete urlMon;
    delete socket;
}

DownloadResult Fetcher::Download(const FileLocation& destination, void* transportArgument, HeaderHandler* handler,
                                 HttpCredentials& credentials, DownloadProgress progress, GetStopFunctor* stop,
                                 uint64_t* receivedCount) {
    if (urlMon)
        return urlMon->Download(destination, transportArgument, handler, stop, receivedCount, switches);
    if (socket) {
        DownloadResult result = socket->Download(destination, handler, credentials, progress, stop);
        if (result.IsSuccess() && receivedCount)
            *receivedCount = BodySize(destination);
        return result;
    }
    return DownloadResult(DownloadResult::InvalidURL, url);
}

OwnedData SwitchHttpToHttps(const OwnedData& url, uint32_t httpPort, uint32_t httpsPort) {
    URLInfo info(url);
    if (!info.HasScheme() || !IsHttpScheme(info.Scheme()) || !info.HasPort())
        return url;
    try {
        if (info.Port() != httpPort)
            return url;
    } catch (const InvalidURLInfoUse&) {
        return url;
    }
    URLParts parts(url);
    parts.SetScheme("https");
    parts.SetPort(httpsPort);
    return parts.Compose();
}
