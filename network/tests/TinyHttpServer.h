#pragma once
// A loopback HTTP server for the download tests: it accepts connections one
// after another on a free port of 127.0.0.1, reads one request from each
// (headers and a Content-Length body), records it and answers with the
// scripted response, then closes the connection.
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class TinyHttpServer {
public:
    // Writes the response to a connection: `send` returns false once the
    // peer has gone.
    using Responder =
        std::function<void(const std::string& request, const std::function<bool(const char*, size_t)>& send)>;

    // Answers every request with the same bytes.
    explicit TinyHttpServer(std::string response);
    explicit TinyHttpServer(Responder responder);
    TinyHttpServer(const TinyHttpServer&) = delete;
    TinyHttpServer& operator=(const TinyHttpServer&) = delete;
    // Stops accepting and waits for the server thread.
    ~TinyHttpServer();

    uint16_t Port() const { return port; }
    // "http://127.0.0.1:<port>" followed by the path.
    std::string URL(const std::string& path) const;
    // The requests received so far, each with its body.
    std::vector<std::string> Requests();

    // A response with the status line, the given extra header lines (each
    // ending in CR LF), a Content-Length header and the body.
    static std::string Response(const std::string& status, const std::string& body,
                                const std::string& headers = std::string());

private:
    void Start();
    void Serve();

    Responder responder;
    uintptr_t listener;
    uint16_t port = 0;
    std::mutex lock;
    std::vector<std::string> requests;
    std::thread thread;
};
