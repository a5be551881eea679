#include "network/Fetcher.h"

namespace {

// Without the socket HTTP client every transfer fails as an exception of the
// client would (code -23).

int Unavailable(const char*, HttpCredentials&, const FileLocation&, HeaderHandler*, int*, int64_t, DownloadProgress,
                GetStopFunctor*) {
    return -23;
}
int UnavailablePost(const char*, HttpCredentials&, const FileLocation&, HeaderHandler*, int*, int64_t, DownloadProgress,
                    GetStopFunctor*, const FileLocation&) {
    return -23;
}

} // namespace

const SocketClient& SocketClient::System() {
    static const SocketClient client = {Unavailable, UnavailablePost};
    return client;
}
