#pragma once
// The tests' own HTTP/HTTPS server on the IPv4 loopback: every accepted
// connection is handed to the test's script on the server's thread, one
// connection at a time, with the means to read requests, send exact bytes,
// switch to TLS and wait for the client. Every socket wait is bounded.
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

typedef struct ssl_st SSL;
typedef struct ssl_ctx_st SSL_CTX;
typedef struct x509_st X509;
typedef struct evp_pkey_st EVP_PKEY;

// A key and a certificate made at test time.
struct TestCertificate {
    TestCertificate() = default;
    TestCertificate(const TestCertificate&) = delete;
    TestCertificate& operator=(const TestCertificate&) = delete;
    ~TestCertificate();
    EVP_PKEY* key = nullptr;
    X509* certificate = nullptr;
    // The certificate in PEM form.
    std::string Pem() const;
};

// A self-signed certificate authority.
std::unique_ptr<TestCertificate> MakeTestAuthority(const char* commonName);
// A server certificate for the DNS names and IP addresses (texts such as
// "localhost" or "IP:127.0.0.1"), signed by the authority; with expired its
// validity ended a day ago.
std::unique_ptr<TestCertificate> MakeServerCertificate(const TestCertificate& authority,
                                                       const std::vector<std::string>& names, bool expired);
// A server context presenting the certificate.
SSL_CTX* MakeServerContext(const TestCertificate& server);

class TestHttpServer;

class TestServerConnection {
public:
    TestServerConnection(uintptr_t socket, unsigned index, TestHttpServer* server)
        : socket(socket), index(index), server(server) {}
    ~TestServerConnection();
    // The head of the next request up to and including its empty line, and
    // its Content-Length body; false when the client closed or timed out.
    bool ReadRequest(std::string& head, std::string& body);
    bool Send(const std::string& bytes);
    // Reads until the client closes (or the wait times out); the bytes read.
    std::string WaitForClose();
    // Runs the server side of a TLS handshake on the connection; false when it
    // fails. Later reads and writes go through the session.
    bool StartTls(SSL_CTX* context);
    // The server name the client sent in the handshake ("" when none).
    std::string ServerName() const { return serverName; }
    void Close();
    // Closes the connection without the TLS close_notify, as a cut
    // connection ends.
    void CloseWithoutTlsEnd();
    unsigned Index() const { return index; }

private:
    int Receive(char* buffer, int size);
    uintptr_t socket;
    unsigned index;
    TestHttpServer* server;
    SSL* session = nullptr;
    std::string pending;
    std::string serverName;
};

class TestHttpServer {
public:
    using Script = std::function<void(TestServerConnection&)>;
    // Listens on 127.0.0.1 (::1 with ipv6) at a free port and serves every
    // connection with the script until the server is destroyed.
    explicit TestHttpServer(Script script, bool ipv6 = false);
    ~TestHttpServer();
    TestHttpServer(const TestHttpServer&) = delete;
    TestHttpServer& operator=(const TestHttpServer&) = delete;
    uint16_t Port() const { return port; }
    // Every request head read so far, in order.
    std::vector<std::string> Requests();
    void Record(const std::string& head);
    unsigned Connections();

private:
    static unsigned __stdcall Serve(void* self);
    Script script;
    uintptr_t listener;
    uint16_t port = 0;
    bool ipv6;
    void* thread = nullptr;
    volatile bool stopping = false;
    std::mutex mutex;
    std::vector<std::string> requests;
    unsigned connections = 0;
};
