#pragma once
// One complete HTTP request for a URL over the socket client: the URL is
// checked, the proxy tunnel is opened for HTTPS through a proxy, and the
// exchange is repeated while the server or the proxy asks for authentication
// that the credentials record can answer (at most MaximumAuthenticationRounds
// answers per status).
#include "foundation/FileLocation.h"
#include "network/HttpTransaction.h"
#include <cstdint>

class HttpCredentials;

const int MaximumAuthenticationRounds = 5;

// timeout: each socket operation's limit in microseconds. The HTTP status of
// the last exchange (or of the failed tunnel) goes to *status when status is
// not null. Returns an HttpResult code.
int SendHttpRequest(const FileLocation& postFile, HeaderHandler* headerHandler, bool isPost, const char* url,
                    HttpCredentials& credentials, const FileLocation& destination, int* status, int64_t timeout,
                    HttpProgressCallback progress, GetStopFunctor* stop);

int HttpGetToFile(const char* url, HttpCredentials& credentials, const FileLocation& destination,
                  HeaderHandler* headerHandler, int* status, int64_t timeout, HttpProgressCallback progress,
                  GetStopFunctor* stop);

int HttpPostFileToFile(const char* url, HttpCredentials& credentials, const FileLocation& destination,
                       HeaderHandler* headerHandler, int* status, int64_t timeout, HttpProgressCallback progress,
                       GetStopFunctor* stop, const FileLocation& postFile);

// The request path of an URL's text from its path on: the fragment dropped,
// "/" when empty. False when the text holds a byte below 0x21 or DEL, which
// could otherwise end the request line early or add header lines.
bool MakeRequestPath(ConstData fromPath, Stringy& path);
