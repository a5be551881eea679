// Downloads through a real proxy: Debian's tinyproxy with Basic
// authentication, started on the Linux side for each test with a
// configuration of the test's own and stopped by its process id. The origin
// is the tests' own server. Proxied URLs name the host "localhost", since a
// URL for 127.0.0.1 never goes through the proxy.
#include "network/DownloadCommandCallbacks.h"
#include "network/DownloadEntry.h"
#include "network/HttpRequest.h"
#include "network/HttpTransaction.h"
#include "network/WinsockState.h"

#include "TestHttpServer.h"
#include "foundation/tests/TestFolder.h"

#include "foundation/Windows.h"

#include <winsock2.h>
#include <ws2tcpip.h>

#include <openssl/ssl.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

const char ProxyProgram[] = "Z:\\usr\\bin\\tinyproxy";
const char Shell[] = "Z:\\bin\\sh";
const char ProxyUser[] = "user";
const char ProxyPassword[] = "password";
// Each wait for the proxy to start or stop polls this often, at most this
// many times: a bound for a process the test cannot wait on directly.
const DWORD PollMilliseconds = 50;
const int PollLimit = 400;

// The Linux path of a Windows path; "" outside Wine.
std::string UnixPath(const std::string& windowsPath) {
    using Converter = char* (*)(const WCHAR*);
    auto convert = reinterpret_cast<Converter>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("kernel32.dll"), "wine_get_unix_file_name")));
    if (!convert)
        return "";
    std::wstring wide(windowsPath.begin(), windowsPath.end());
    char* unix = convert(wide.c_str());
    if (!unix)
        return "";
    std::string path(unix);
    HeapFree(GetProcessHeap(), 0, unix);
    return path;
}

// Runs a shell command line on the Linux side without waiting for it.
bool RunShell(const std::string& command) {
    std::string line = std::string(Shell) + " -c \"" + command + "\"";
    std::vector<char> text(line.begin(), line.end());
    text.push_back(0);
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process = {};
    if (!CreateProcessA(nullptr, text.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process))
        return false;
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return true;
}

// True when something accepts connections on the IPv4 loopback port.
bool Accepts(uint16_t port) {
    SOCKET s = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    if (s == INVALID_SOCKET)
        return false;
    sockaddr_in address = {};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bool connected = connect(s, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    closesocket(s);
    return connected;
}

// A loopback port that nothing listens on at the moment.
uint16_t FreePort() {
    SOCKET s = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    if (s == INVALID_SOCKET)
        return 0;
    sockaddr_in address = {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    int size = sizeof address;
    uint16_t port = 0;
    if (bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
        getsockname(s, reinterpret_cast<sockaddr*>(&address), &size) == 0)
        port = ntohs(address.sin_port);
    closesocket(s);
    return port;
}

template <typename Condition> bool PollUntil(Condition condition) {
    for (int i = 0; i < PollLimit; ++i) {
        if (condition())
            return true;
        Sleep(PollMilliseconds);
    }
    return condition();
}

// One tinyproxy process: loopback only, Basic authentication with
// ProxyUser/ProxyPassword, CONNECT allowed to one port only, every file it
// writes in the folder.
class TinyProxy {
public:
    TinyProxy(const TestFolder& folder, uint16_t connectPort) {
        std::string unixFolder = UnixPath(folder.Path().ToStdString());
        if (unixFolder.empty()) {
            failure = "the temp folder has no Linux path";
            return;
        }
        port = FreePort();
        pidFile = unixFolder + "/tinyproxy.pid";
        outputFile = folder.File("tinyproxy.out");
        std::string config = "Port " + std::to_string(port) +
                             "\n"
                             "Listen 127.0.0.1\n"
                             "Timeout 60\n"
                             "MaxClients 20\n"
                             "BasicAuth " +
                             ProxyUser + " " + ProxyPassword +
                             "\n"
                             "ConnectPort " +
                             std::to_string(connectPort) +
                             "\n"
                             "LogFile \"" +
                             unixFolder +
                             "/tinyproxy.log\"\n"
                             "LogLevel Info\n";
        WriteTestFile(folder.File("tinyproxy.conf"), config);
        if (!RunShell("echo $$ > '" + pidFile + "'; exec /usr/bin/tinyproxy -d -c '" + unixFolder +
                      "/tinyproxy.conf' > '" + unixFolder + "/tinyproxy.out' 2>&1")) {
            failure = "the shell cannot be started";
            return;
        }
        uint16_t listening = port;
        if (!PollUntil([listening] { return Accepts(listening); }))
            failure = "tinyproxy does not accept connections: " + ReadTestFile(outputFile);
        else
            running = true;
    }
    ~TinyProxy() {
        if (!running)
            return;
        RunShell("kill $(cat '" + pidFile + "')");
        uint16_t listening = port;
        PollUntil([listening] { return !Accepts(listening); });
    }
    TinyProxy(const TinyProxy&) = delete;
    TinyProxy& operator=(const TinyProxy&) = delete;

    bool Running() const { return running; }
    const std::string& Failure() const { return failure; }
    uint16_t Port() const { return port; }

private:
    uint16_t port = 0;
    std::string pidFile;
    std::string outputFile;
    std::string failure;
    bool running = false;
};

// Keeps every response header block, as the handler sees it (lower case).
class RecordingHandler : public HeaderHandler {
public:
    RecordingHandler() : HeaderHandler(DownloadCommandLengthCallback, "ProxyTest") {}
    void ScanResponseHeaders(ConstData text) override {
        blocks.push_back(ToStdString(text));
        HeaderHandler::ScanResponseHeaders(text);
    }
    std::vector<std::string> blocks;
};

bool NeverStop() {
    return false;
}

bool StartsWith(const std::string& text, const char* prefix) {
    return text.compare(0, std::char_traits<char>::length(prefix), prefix) == 0;
}

// A server that answers every request with the body.
TestHttpServer::Script Serve(const std::string& body) {
    return [body](TestServerConnection& client) {
        std::string head, requestBody;
        while (client.ReadRequest(head, requestBody))
            if (!client.Send("HTTP/1.0 200 OK\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body))
                break;
    };
}

class ProxyTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(StartWinsock(0, 0, nullptr)); }
    void SetUp() override {
        if (GetFileAttributesA(ProxyProgram) == INVALID_FILE_ATTRIBUTES ||
            GetFileAttributesA(Shell) == INVALID_FILE_ATTRIBUTES)
            GTEST_SKIP() << "tinyproxy is not installed (scripts/setup installs it)";
        target = folder.File("download.bin");
    }
    // Starts the proxy, or fails the test with the reason.
    void StartProxy(uint16_t connectPort) {
        proxy.reset(new TinyProxy(folder, connectPort));
        ASSERT_TRUE(proxy->Running()) << proxy->Failure();
    }
    void TearDown() override { proxy.reset(); }
    // The record as a caller configures it for the proxy.
    void Configure(HttpCredentials& credentials, const char* user, const char* password) {
        credentials.Configure(user, password, "", "", "", "localhost", proxy->Port(), 0, 0);
    }
    DownloadResult Download(const std::string& url, HttpCredentials& credentials, HeaderHandler& handler,
                            uint64_t& count) {
        DeleteFileA(target.c_str());
        return DownloadWithStopCallback(ConstData(url.c_str()), FileLocation(target.c_str()), count, handler,
                                        credentials, DownloadCommandProgress, NeverStop);
    }

    TestFolder folder;
    std::unique_ptr<TinyProxy> proxy;
    std::string target;
};

TEST_F(ProxyTest, APlainGetGoesThroughTheProxyAfterItsChallenge) {
    TestHttpServer server(Serve("through the proxy"));
    ASSERT_NO_FATAL_FAILURE(StartProxy(server.Port()));
    HttpCredentials credentials;
    Configure(credentials, ProxyUser, ProxyPassword);
    std::string url = "http://localhost:" + std::to_string(server.Port()) + "/file.txt?q=1";

    RecordingHandler handler;
    uint64_t count = 0;
    DownloadResult result = Download(url, credentials, handler, count);
    ASSERT_EQ(DownloadResult::Success, result.type) << result.FullText().CStr();
    EXPECT_EQ("through the proxy", ReadTestFile(target));
    EXPECT_EQ(17u, count);
    // The proxy asked first; the answer with the credentials got through.
    ASSERT_EQ(2u, handler.blocks.size());
    EXPECT_TRUE(StartsWith(handler.blocks[0], "http/1.0 407")) << handler.blocks[0];
    EXPECT_NE(std::string::npos, handler.blocks[0].find("proxy-authenticate: basic")) << handler.blocks[0];
    EXPECT_TRUE(StartsWith(handler.blocks[1], "http/1.0 200")) << handler.blocks[1];
    std::vector<std::string> requests = server.Requests();
    ASSERT_EQ(1u, requests.size());
    EXPECT_TRUE(StartsWith(requests[0], "GET /file.txt?q=1 HTTP/1.")) << requests[0];

    // The accepted Basic answer is kept and sent at once with the next request.
    RecordingHandler again;
    result = Download(url, credentials, again, count);
    ASSERT_EQ(DownloadResult::Success, result.type) << result.FullText().CStr();
    ASSERT_EQ(1u, again.blocks.size());
    EXPECT_TRUE(StartsWith(again.blocks[0], "http/1.0 200")) << again.blocks[0];
    EXPECT_EQ(2u, server.Requests().size());
}

TEST_F(ProxyTest, MissingOrWrongCredentialsEndWithTheProxysRefusal) {
    TestHttpServer server(Serve("never"));
    ASSERT_NO_FATAL_FAILURE(StartProxy(server.Port()));
    // tinyproxy answers credentials it rejects with a 401 of its own, which
    // the record cannot answer without server credentials.
    struct Case {
        const char* name;
        const char* user;
        const char* password;
        std::vector<const char*> statuses;
        int finalStatus;
    };
    const Case cases[] = {
        {"no credentials", "", "", {"http/1.0 407"}, 407},
        {"wrong password", ProxyUser, "wrong", {"http/1.0 407", "http/1.0 401"}, 401},
        {"wrong user", "other", ProxyPassword, {"http/1.0 407", "http/1.0 401"}, 401},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HttpCredentials credentials;
        Configure(credentials, c.user, c.password);
        std::string url = "http://localhost:" + std::to_string(server.Port()) + "/secret";

        // The download entry reports the unanswerable challenge as a stopped
        // transfer and leaves no file.
        RecordingHandler handler;
        uint64_t count = 1;
        DownloadResult result = Download(url, credentials, handler, count);
        EXPECT_EQ(DownloadResult::Interrupted, result.type) << result.FullText().CStr();
        EXPECT_EQ(0u, count);
        EXPECT_EQ("<missing>", ReadTestFile(target));
        ASSERT_EQ(c.statuses.size(), handler.blocks.size());
        for (size_t i = 0; i < c.statuses.size(); ++i)
            EXPECT_TRUE(StartsWith(handler.blocks[i], c.statuses[i])) << handler.blocks[i];
        EXPECT_EQ(0u, credentials.cachedProxyAuthorization.Length());

        // The request itself gives the proxy's last status.
        int status = 0;
        EXPECT_EQ(HttpResult::Stopped, HttpGetToFile(url.c_str(), credentials, FileLocation(target.c_str()), nullptr,
                                                     &status, 60000000, nullptr, nullptr));
        EXPECT_EQ(c.finalStatus, status);
    }
    EXPECT_TRUE(server.Requests().empty());
}

// HTTPS through the proxy's CONNECT tunnel, to a server whose certificate a
// test authority signed for "localhost".
TEST_F(ProxyTest, HttpsGoesThroughTheTunnel) {
    auto authority = MakeTestAuthority("Proxy Test Authority");
    auto certificate = MakeServerCertificate(*authority, {"localhost"}, false);
    SSL_CTX* context = MakeServerContext(*certificate);
    std::string trust = folder.File("authority.pem");
    WriteTestFile(trust, authority->Pem());
    SetTrustFileLocation(FileLocation(trust.c_str()));
    struct TrustReset {
        ~TrustReset() { SetTrustFileLocation(FileLocation()); }
    } trustReset;
    std::string serverName;
    std::string body = "secret over TLS";
    {
        TestHttpServer server([&](TestServerConnection& client) {
            if (!client.StartTls(context))
                return;
            serverName = client.ServerName();
            Serve(body)(client);
        });
        ASSERT_NO_FATAL_FAILURE(StartProxy(server.Port()));
        std::string url = "https://localhost:" + std::to_string(server.Port()) + "/tls.bin";

        struct Case {
            const char* name;
            const char* password;
            int32_t type;
            const char* lastStatus;
        };
        const Case cases[] = {
            {"right credentials", ProxyPassword, DownloadResult::Success, "http/1.0 200"},
            // The tunnel is refused (the socket client's -21) with tinyproxy's 401.
            {"wrong credentials", "wrong", DownloadResult::GeneralTransportFailure, "http/1.0 401"},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            HttpCredentials credentials;
            Configure(credentials, ProxyUser, c.password);
            RecordingHandler handler;
            uint64_t count = 0;
            DownloadResult result = Download(url, credentials, handler, count);
            EXPECT_EQ(c.type, result.type) << result.FullText().CStr();
            EXPECT_EQ(c.type == DownloadResult::Success ? body : "<missing>", ReadTestFile(target));
            ASSERT_FALSE(handler.blocks.empty());
            EXPECT_TRUE(StartsWith(handler.blocks[0], "http/1.0 407")) << handler.blocks[0];
            EXPECT_TRUE(StartsWith(handler.blocks.back(), c.lastStatus)) << handler.blocks.back();
        }
        // The origin saw only the request inside the tunnel, in origin form
        // and without the proxy's credentials.
        std::vector<std::string> requests = server.Requests();
        ASSERT_EQ(1u, requests.size());
        EXPECT_TRUE(StartsWith(requests[0], "GET /tls.bin HTTP/1.0\r\n")) << requests[0];
        EXPECT_EQ(std::string::npos, requests[0].find("Proxy-Authorization")) << requests[0];
        proxy.reset();
    }
    EXPECT_EQ("localhost", serverName);
    SSL_CTX_free(context);
}

} // namespace
