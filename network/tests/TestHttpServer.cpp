#include "TestHttpServer.h"

#include "foundation/Windows.h"

#include <process.h>
#include <winsock2.h>
#include <ws2tcpip.h>

#include <openssl/err.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>

#include <cstdlib>

void TestServerConnection::CloseWithoutTlsEnd() {
    if (session)
        SSL_set_quiet_shutdown(session, 1);
    Close();
}

namespace {

// Every socket wait of the server ends after this many milliseconds.
const DWORD WaitLimit = 15000;

void AddExtension(X509* certificate, X509* issuer, int id, const char* value) {
    X509V3_CTX context;
    X509V3_set_ctx_nodb(&context);
    X509V3_set_ctx(&context, issuer, certificate, nullptr, nullptr, 0);
    X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, id, value);
    X509_add_ext(certificate, extension, -1);
    X509_EXTENSION_free(extension);
}

std::unique_ptr<TestCertificate> MakeCertificate(const char* commonName, const TestCertificate* issuer, long from,
                                                 long to) {
    static long serial = 1;
    auto made = std::make_unique<TestCertificate>();
    made->key = EVP_EC_gen("P-256");
    made->certificate = X509_new();
    X509* certificate = made->certificate;
    X509_set_version(certificate, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(certificate), serial++);
    X509_gmtime_adj(X509_getm_notBefore(certificate), from);
    X509_gmtime_adj(X509_getm_notAfter(certificate), to);
    X509_set_pubkey(certificate, made->key);
    X509_NAME* name = X509_get_subject_name(certificate);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(commonName), -1, -1, 0);
    X509_set_issuer_name(certificate, issuer ? X509_get_subject_name(issuer->certificate) : name);
    return made;
}

} // namespace

TestCertificate::~TestCertificate() {
    X509_free(certificate);
    EVP_PKEY_free(key);
}

std::string TestCertificate::Pem() const {
    BIO* bio = BIO_new(BIO_s_mem());
    PEM_write_bio_X509(bio, certificate);
    char* data = nullptr;
    long length = BIO_get_mem_data(bio, &data);
    std::string text(data, static_cast<size_t>(length));
    BIO_free(bio);
    return text;
}

std::unique_ptr<TestCertificate> MakeTestAuthority(const char* commonName) {
    auto authority = MakeCertificate(commonName, nullptr, -3600, 86400L * 30);
    AddExtension(authority->certificate, authority->certificate, NID_basic_constraints, "critical,CA:TRUE");
    AddExtension(authority->certificate, authority->certificate, NID_key_usage, "critical,keyCertSign,cRLSign");
    AddExtension(authority->certificate, authority->certificate, NID_subject_key_identifier, "hash");
    X509_sign(authority->certificate, authority->key, EVP_sha256());
    return authority;
}

std::unique_ptr<TestCertificate> MakeServerCertificate(const TestCertificate& authority,
                                                       const std::vector<std::string>& names, bool expired) {
    auto server = MakeCertificate(names.empty() ? "server" : names[0].c_str(), &authority,
                                  expired ? -86400L * 10 : -3600, expired ? -86400L : 86400L * 30);
    std::string alternatives;
    for (const std::string& name : names)
        alternatives += (alternatives.empty() ? "" : ",") + (name.rfind("IP:", 0) == 0 ? name : "DNS:" + name);
    if (!alternatives.empty())
        AddExtension(server->certificate, authority.certificate, NID_subject_alt_name, alternatives.c_str());
    AddExtension(server->certificate, authority.certificate, NID_basic_constraints, "CA:FALSE");
    AddExtension(server->certificate, authority.certificate, NID_ext_key_usage, "serverAuth");
    X509_sign(server->certificate, authority.key, EVP_sha256());
    return server;
}

SSL_CTX* MakeServerContext(const TestCertificate& server) {
    SSL_CTX* context = SSL_CTX_new(TLS_server_method());
    SSL_CTX_use_certificate(context, server.certificate);
    SSL_CTX_use_PrivateKey(context, server.key);
    return context;
}

TestServerConnection::~TestServerConnection() {
    Close();
}

int TestServerConnection::Receive(char* buffer, int size) {
    if (session) {
        int count = SSL_read(session, buffer, size);
        return count > 0 ? count : 0;
    }
    int count = recv(static_cast<SOCKET>(socket), buffer, size, 0);
    return count > 0 ? count : 0;
}

bool TestServerConnection::ReadRequest(std::string& head, std::string& body) {
    char buffer[4096];
    size_t end;
    while ((end = pending.find("\r\n\r\n")) == std::string::npos) {
        int count = Receive(buffer, sizeof buffer);
        if (count == 0)
            return false;
        pending.append(buffer, static_cast<size_t>(count));
    }
    head = pending.substr(0, end + 4);
    pending.erase(0, end + 4);
    size_t length = 0;
    size_t at = head.find("Content-Length: ");
    if (at != std::string::npos)
        length = std::strtoul(head.c_str() + at + 16, nullptr, 10);
    while (pending.size() < length) {
        int count = Receive(buffer, sizeof buffer);
        if (count == 0)
            return false;
        pending.append(buffer, static_cast<size_t>(count));
    }
    body = pending.substr(0, length);
    pending.erase(0, length);
    server->Record(head);
    return true;
}

bool TestServerConnection::Send(const std::string& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        int count =
            session ? SSL_write(session, bytes.data() + done, static_cast<int>(bytes.size() - done))
                    : send(static_cast<SOCKET>(socket), bytes.data() + done, static_cast<int>(bytes.size() - done), 0);
        if (count <= 0)
            return false;
        done += static_cast<size_t>(count);
    }
    return true;
}

std::string TestServerConnection::WaitForClose() {
    std::string bytes;
    char buffer[4096];
    for (int count; (count = Receive(buffer, sizeof buffer)) > 0;)
        bytes.append(buffer, static_cast<size_t>(count));
    return bytes;
}

bool TestServerConnection::StartTls(SSL_CTX* context) {
    session = SSL_new(context);
    SSL_set_fd(session, static_cast<int>(socket));
    bool accepted = SSL_accept(session) == 1;
    const char* name = SSL_get_servername(session, TLSEXT_NAMETYPE_host_name);
    serverName = name ? name : "";
    if (!accepted) {
        ERR_clear_error();
        SSL_free(session);
        session = nullptr;
    }
    return accepted;
}

void TestServerConnection::Close() {
    if (session) {
        SSL_shutdown(session);
        SSL_free(session);
        session = nullptr;
    }
    if (socket != INVALID_SOCKET) {
        shutdown(static_cast<SOCKET>(socket), SD_BOTH);
        closesocket(static_cast<SOCKET>(socket));
        socket = INVALID_SOCKET;
    }
}

namespace {

// The loopback address of the family with the port.
sockaddr_in6 Loopback(bool ipv6, uint16_t port, int& length) {
    sockaddr_in6 address = {};
    if (ipv6) {
        address.sin6_family = AF_INET6;
        address.sin6_addr = in6addr_loopback;
        address.sin6_port = htons(port);
        length = sizeof(sockaddr_in6);
    } else {
        auto* v4 = reinterpret_cast<sockaddr_in*>(&address);
        v4->sin_family = AF_INET;
        v4->sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        v4->sin_port = htons(port);
        length = sizeof(sockaddr_in);
    }
    return address;
}

} // namespace

TestHttpServer::TestHttpServer(Script script, bool ipv6) : script(std::move(script)), ipv6(ipv6) {
    SOCKET handle = ::socket(ipv6 ? AF_INET6 : AF_INET, SOCK_STREAM, IPPROTO_TCP);
    int length;
    sockaddr_in6 address = Loopback(ipv6, 0, length);
    bind(handle, reinterpret_cast<sockaddr*>(&address), length);
    listen(handle, 8);
    getsockname(handle, reinterpret_cast<sockaddr*>(&address), &length);
    port = ntohs(address.sin6_port);
    listener = handle;
    thread = reinterpret_cast<void*>(_beginthreadex(nullptr, 0, &Serve, this, 0, nullptr));
}

TestHttpServer::~TestHttpServer() {
    stopping = true;
    // A connection of its own wakes the accepting thread.
    SOCKET waker = ::socket(ipv6 ? AF_INET6 : AF_INET, SOCK_STREAM, IPPROTO_TCP);
    int length;
    sockaddr_in6 address = Loopback(ipv6, port, length);
    connect(waker, reinterpret_cast<sockaddr*>(&address), length);
    WaitForSingleObject(thread, 2 * WaitLimit);
    closesocket(waker);
    CloseHandle(thread);
    closesocket(static_cast<SOCKET>(listener));
}

unsigned __stdcall TestHttpServer::Serve(void* parameter) {
    auto* self = static_cast<TestHttpServer*>(parameter);
    for (unsigned index = 0;; ++index) {
        SOCKET accepted = accept(static_cast<SOCKET>(self->listener), nullptr, nullptr);
        if (accepted == INVALID_SOCKET || self->stopping) {
            if (accepted != INVALID_SOCKET)
                closesocket(accepted);
            return 0;
        }
        DWORD limit = WaitLimit;
        setsockopt(accepted, SOL_SOCKET, SO_RCVTIMEO, reinterpret_cast<const char*>(&limit), sizeof limit);
        setsockopt(accepted, SOL_SOCKET, SO_SNDTIMEO, reinterpret_cast<const char*>(&limit), sizeof limit);
        {
            std::lock_guard<std::mutex> lock(self->mutex);
            ++self->connections;
        }
        TestServerConnection connection(accepted, index, self);
        try {
            self->script(connection);
        } catch (...) {
        }
    }
}

std::vector<std::string> TestHttpServer::Requests() {
    std::lock_guard<std::mutex> lock(mutex);
    return requests;
}

void TestHttpServer::Record(const std::string& head) {
    std::lock_guard<std::mutex> lock(mutex);
    requests.push_back(head);
}

unsigned TestHttpServer::Connections() {
    std::lock_guard<std::mutex> lock(mutex);
    return connections;
}
