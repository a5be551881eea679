#include "network/Fetcher.h"
#include "network/HttpRequest.h"

const SocketClient& SocketClient::System() {
    static const SocketClient client = {HttpGetToFile, HttpPostFileToFile};
    return client;
}
