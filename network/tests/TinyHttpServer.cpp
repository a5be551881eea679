#include "TinyHttpServer.h"

#include "foundation/Windows.h"

#include <winsock2.h>
#include <ws2tcpip.h>

#include <cstdlib>
#include <stdexcept>

namespace {

// The length announced by a request's Content-Length header, 0 when none.
size_t AnnouncedLength(const std::string& headers) {
    std::string lower;
    for (char c : headers)
        lower += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    size_t at = lower.find("\ncontent-length:");
    if (at == std::string::npos)
        return 0;
    return static_cast<size_t>(std::strtoul(lower.c_str() + at + 16, nullptr, 10));
}

// Reads one request (headers and announced body); empty when the peer closes
// first.
std::string ReadRequest(SOCKET connection) {
    std::string request;
    char buffer[4096];
    size_t headerEnd = std::string::npos;
    for (;;) {
        if (headerEnd == std::string::npos) {
            headerEnd = request.find("\r\n\r\n");
            if (headerEnd != std::string::npos)
                headerEnd += 4;
        }
        if (headerEnd != std::string::npos &&
            request.size() >= headerEnd + AnnouncedLength(request.substr(0, headerEnd)))
            return request;
        int received = recv(connection, buffer, sizeof buffer, 0);
        if (received <= 0)
            return std::string();
        request.append(buffer, static_cast<size_t>(received));
    }
}

} // namespace

TinyHttpServer::TinyHttpServer(std::string response)
    : responder([response](const std::string&, const std::function<bool(const char*, size_t)>& send) {
          send(response.data(), response.size());
      }) {
    Start();
}

TinyHttpServer::TinyHttpServer(Responder responder) : responder(std::move(responder)) {
    Start();
}

void TinyHttpServer::Start() {
    WSADATA data;
    if (WSAStartup(MAKEWORD(2, 2), &data) != 0)
        throw std::runtime_error("WSAStartup failed");
    SOCKET handle = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    sockaddr_in address = {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (handle == INVALID_SOCKET || bind(handle, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        listen(handle, 8) != 0)
        throw std::runtime_error("no loopback listener");
    int length = sizeof address;
    getsockname(handle, reinterpret_cast<sockaddr*>(&address), &length);
    port = ntohs(address.sin_port);
    listener = handle;
    thread = std::thread([this] { Serve(); });
}

TinyHttpServer::~TinyHttpServer() {
    closesocket(static_cast<SOCKET>(listener));
    thread.join();
    WSACleanup();
}

std::string TinyHttpServer::URL(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port) + path;
}

std::vector<std::string> TinyHttpServer::Requests() {
    std::lock_guard<std::mutex> guard(lock);
    return requests;
}

std::string TinyHttpServer::Response(const std::string& status, const std::string& body, const std::string& headers) {
    return "HTTP/1.0 " + status + "\r\n" + headers + "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" +
           body;
}

void TinyHttpServer::Serve() {
    for (;;) {
        SOCKET connection = accept(static_cast<SOCKET>(listener), nullptr, nullptr);
        if (connection == INVALID_SOCKET)
            return;
        try {
            std::string request = ReadRequest(connection);
            {
                std::lock_guard<std::mutex> guard(lock);
                requests.push_back(request);
            }
            if (!request.empty())
                responder(request, [connection](const char* bytes, size_t count) {
                    while (count > 0) {
                        int sent = send(connection, bytes, static_cast<int>(count < 65536 ? count : 65536), 0);
                        if (sent <= 0)
                            return false;
                        bytes += sent;
                        count -= static_cast<size_t>(sent);
                    }
                    return true;
                });
        } catch (...) {
        }
        shutdown(connection, SD_SEND);
        closesocket(connection);
    }
}
