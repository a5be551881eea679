#include "network/HttpRequest.h"

#include "foundation/URLInfo.h"
#include "network/HttpCredentials.h"
#include "network/Resolver.h"

#include <cstring>
#include <functional>
#include <string>

namespace {

const size_t BufferSize = 4096;
const size_t RealmSize = 1024;

bool IsSafeByte(char c) {
    unsigned char byte = static_cast<unsigned char>(c);
    return byte >= 0x21 && byte != 0x7f;
}

bool EqualsNoCase(ConstData text, const char* word) {
    size_t n = std::strlen(word);
    if (text.Size() != n)
        return false;
    for (size_t i = 0; i < n; ++i) {
        char c = text.begin[i];
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
        if (c != word[i])
            return false;
    }
    return true;
}

void CopyInto(const Stringy& text, char* buffer, size_t size) {
    size_t count = text.Length() < size - 1 ? text.Length() : size - 1;
    std::memcpy(buffer, text.CStr(), count);
    buffer[count] = 0;
}

// Runs the exchange, answering 401 and 407 challenges with the credentials
// record while it can, at most MaximumAuthenticationRounds times per status.
// reopenTunnel, when given, re-opens the proxy tunnel before an exchange that
// finds the connection closed.
int PerformWithAuthentication(HttpExchange exchange, int* status, const SharedSocket& connection,
                              HttpCredentials& credentials, const std::function<int()>& reopenTunnel) {
    char authorization[BufferSize] = "";
    char proxyAuthorization[BufferSize] = "";
    char wwwChallenges[BufferSize] = "";
    char proxyChallenges[BufferSize] = "";
    char realm401[RealmSize] = "";
    char realm407[RealmSize] = "";
    bool firstRound401 = true;
    bool firstRound407 = true;
    int rounds401 = 0;
    int rounds407 = 0;

    if (credentials.basicSeen && !(credentials.cachedProxyAuthorization.Length() == 0))
        CopyInto(credentials.cachedProxyAuthorization, proxyAuthorization, sizeof proxyAuthorization);
    exchange.authorization = authorization;
    exchange.proxyAuthorization = proxyAuthorization;
    exchange.wwwChallenges = wwwChallenges;
    exchange.wwwChallengesSize = sizeof wwwChallenges;
    exchange.proxyChallenges = proxyChallenges;
    exchange.proxyChallengesSize = sizeof proxyChallenges;
    exchange.proxyHost = credentials.proxyHost.CStr();
    exchange.proxyPort = credentials.proxyPort;
    exchange.familyPreference = credentials.proxyKind;

    std::string requestUri = exchange.path;
    if (exchange.connectOnly)
        requestUri = std::string(exchange.host) + ":" + std::to_string(exchange.port);
    const char* method = exchange.connectOnly ? "CONNECT" : exchange.method == HttpPost ? "POST" : "GET";

    int result = 0;
    int httpStatus = 0;
    try {
        for (;;) {
            if (reopenTunnel && connection->Handle() == InvalidSocket) {
                result = reopenTunnel();
                if (result != 0)
                    break;
            }
            result = PerformHttpTransaction(exchange, &httpStatus, connection);
            if (result != 0 || (httpStatus != 401 && httpStatus != 407))
                break;
            bool server = httpStatus == 401;
            // A CONNECT request goes to the proxy: the origin server's
            // credentials are never offered to it, whatever it answers.
            if (server && exchange.connectOnly) {
                result = HttpResult::Stopped;
                break;
            }
            int& rounds = server ? rounds401 : rounds407;
            bool& firstRound = server ? firstRound401 : firstRound407;
            bool answered =
                rounds < MaximumAuthenticationRounds &&
                credentials.ChooseAuthorization(method, server ? wwwChallenges : proxyChallenges, requestUri.c_str(),
                                                server ? authorization : proxyAuthorization, BufferSize,
                                                server ? realm401 : realm407, RealmSize, firstRound, httpStatus);
            firstRound = false;
            ++rounds;
            if (!answered) {
                result = HttpResult::Stopped;
                break;
            }
        }
    } catch (...) {
        credentials.cachedProxyAuthorization = Stringy();
        throw;
    }
    if (status)
        *status = httpStatus;
    if (result == 0 && httpStatus == 200) {
        if (credentials.basicSeen && *proxyAuthorization)
            credentials.cachedProxyAuthorization = proxyAuthorization;
        return 0;
    }
    credentials.cachedProxyAuthorization = Stringy();
    return result;
}

// Closes the request's connection whatever happens.
struct ConnectionCloser {
    const SharedSocket& connection;
    ~ConnectionCloser() { connection->Close(); }
};

} // namespace

bool MakeRequestPath(ConstData fromPath, Stringy& path) {
    const char* end = fromPath.begin;
    while (end != fromPath.end && *end != '#')
        ++end;
    for (const char* p = fromPath.begin; p != end; ++p)
        if (!IsSafeByte(*p))
            return false;
    path = Stringy();
    if (end == fromPath.begin || *fromPath.begin != '/')
        path.Append('/');
    path.Append(ConstData(fromPath.begin, end));
    return true;
}

int SendHttpRequest(const FileLocation& postFile, HeaderHandler* headerHandler, bool isPost, const char* url,
                    HttpCredentials& credentials, const FileLocation& destination, int* status, int64_t timeout,
                    HttpProgressCallback progress, GetStopFunctor* stop) {
    if (status)
        *status = 0;
    if (!url || !*url)
        return HttpResult::NoURL;
    ConstData text(url);
    for (const char* p = text.begin; p != text.end; ++p)
        if (!IsSafeByte(*p))
            return HttpResult::BadURL;

    URLInfo info(text);
    if (!info.HasScheme() || !info.HasAuthority() || info.Host().IsEmpty())
        return HttpResult::BadScheme;
    bool useTls;
    uint16_t port;
    if (EqualsNoCase(info.Scheme(), "http")) {
        useTls = false;
        port = 80;
    } else if (EqualsNoCase(info.Scheme(), "https")) {
        useTls = true;
        port = 443;
    } else {
        return HttpResult::BadScheme;
    }
    std::string host = ToStdString(info.HostWithoutBrackets());
    if (info.HasPort()) {
        try {
            uint32_t explicitPort = info.Port();
            if (explicitPort > 0 && explicitPort <= 65535)
                port = static_cast<uint16_t>(explicitPort);
        } catch (const DebuggableException&) {
        }
    }
    Stringy path;
    ConstData authority = info.Authority();
    if (!MakeRequestPath(ConstData(authority.end, text.end), path))
        return HttpResult::BadURL;

    SharedSocket connection(
        SocketOptions().Family(2).Timeout(timeout).StreamTCP().DualStack(true).PassThrough(0).Build());
    ConnectionCloser closer{connection};

    HttpExchange exchange;
    exchange.method = isPost ? HttpPost : HttpGet;
    exchange.host = host.c_str();
    exchange.port = port;
    exchange.path = path.CStr();
    exchange.headerHandler = headerHandler;
    exchange.progress = progress;
    exchange.stop = stop;

    std::function<int()> openTunnel;
    int tunnelStatus = 0;
    if (useTls && !(credentials.proxyHost.Length() == 0) && !IsLocalTarget(host.c_str())) {
        openTunnel = [&]() {
            HttpExchange tunnel = exchange;
            tunnel.method = HttpGet;
            tunnel.useTls = false;
            tunnel.connectOnly = true;
            tunnel.tunnelled = false;
            tunnel.postFile = FileLocation();
            tunnel.destination = FileLocation();
            int result = PerformWithAuthentication(tunnel, &tunnelStatus, connection, credentials, nullptr);
            if (result != 0 || tunnelStatus != 200) {
                connection->Close();
                return HttpResult::TunnelFailed;
            }
            return 0;
        };
        int result = openTunnel();
        if (result != 0) {
            if (status)
                *status = tunnelStatus;
            return result;
        }
        exchange.tunnelled = true;
    }
    exchange.postFile = postFile;
    exchange.destination = destination;
    exchange.useTls = useTls;
    int result = PerformWithAuthentication(exchange, status, connection, credentials, openTunnel);
    if (result == HttpResult::TunnelFailed && status)
        *status = tunnelStatus;
    return result;
}

int HttpGetToFile(const char* url, HttpCredentials& credentials, const FileLocation& destination,
                  HeaderHandler* headerHandler, int* status, int64_t timeout, HttpProgressCallback progress,
                  GetStopFunctor* stop) {
    return SendHttpRequest(FileLocation(), headerHandler, false, url, credentials, destination, status, timeout,
                           progress, stop);
}

int HttpPostFileToFile(const char* url, HttpCredentials& credentials, const FileLocation& destination,
                       HeaderHandler* headerHandler, int* status, int64_t timeout, HttpProgressCallback progress,
                       GetStopFunctor* stop, const FileLocation& postFile) {
    return SendHttpRequest(postFile, headerHandler, true, url, credentials, destination, status, timeout, progress,
                           stop);
}
