#include "network/HttpRequest.h"
#include "network/HttpCredentials.h"
#include "network/HttpTransaction.h"
#include "network/WinsockState.h"

#include "TestHttpServer.h"
#include "foundation/tests/TestFolder.h"

#include "foundation/Windows.h"

#define SECURITY_WIN32
#include <security.h>

#include <openssl/ssl.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

const int64_t Timeout = 20000000;

class HttpRequestTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(StartWinsock(0, 0, nullptr)); }
    void SetUp() override { target = folder.File("target"); }

    std::string Url(const TestHttpServer& server, const char* rest, const char* host = "localhost") {
        return std::string("http://") + host + ":" + std::to_string(server.Port()) + rest;
    }
    int Get(const std::string& url, int& status) {
        status = -1;
        return HttpGetToFile(url.c_str(), credentials, target.c_str(), nullptr, &status, Timeout, nullptr, nullptr);
    }
    void UseProxy(const TestHttpServer& server, const char* user = "", const char* password = "") {
        credentials.Configure(user, password, "", "", "", "localhost", server.Port(), 0, 0);
    }

    TestFolder folder;
    std::string target;
    HttpCredentials credentials;
};

// Answers every request with the same bytes.
TestHttpServer::Script Answer(const std::string& response) {
    return [response](TestServerConnection& client) {
        std::string head, body;
        while (client.ReadRequest(head, body))
            client.Send(response);
    };
}

std::string RequestLine(const std::string& head) {
    return head.substr(0, head.find("\r\n"));
}

TEST_F(HttpRequestTest, UrlsAreCheckedBeforeAnyConnection) {
    TestHttpServer server(Answer("HTTP/1.0 200 OK\r\nContent-Length: 0\r\n\r\n"));
    struct Case {
        std::string url;
        int result;
    };
    const Case cases[] = {
        {"", HttpResult::NoURL},
        {"ftp://localhost/file", HttpResult::BadScheme},
        {"mailto:someone", HttpResult::BadScheme},
        {"http:///path", HttpResult::BadScheme},
        {Url(server, "/a b"), HttpResult::BadURL},
        {Url(server, "/a\r\nX-Injected: 1"), HttpResult::BadURL},
        {Url(server, "/a\x7f"), HttpResult::BadURL},
        {Url(server, "/a", "local\thost"), HttpResult::BadURL},
    };
    for (const Case& c : cases) {
        int status;
        EXPECT_EQ(c.result, Get(c.url, status)) << c.url;
        EXPECT_EQ(0, status) << c.url;
    }
    int status = -1;
    EXPECT_EQ(HttpResult::NoURL,
              HttpGetToFile(nullptr, credentials, target.c_str(), nullptr, &status, Timeout, nullptr, nullptr));
    EXPECT_EQ(0u, server.Connections());
}

TEST_F(HttpRequestTest, TheRequestPathKeepsTheQueryAndDropsTheFragment) {
    TestHttpServer server(Answer("HTTP/1.0 200 OK\r\nContent-Length: 2\r\n\r\nok"));
    struct Case {
        std::string url;
        const char* line;
    };
    const Case cases[] = {
        {"HTTP://LOCALHOST:" + std::to_string(server.Port()) + "/Some/Path?q=1&r=2#fragment",
         "GET /Some/Path?q=1&r=2 HTTP/1.0"},
        {Url(server, ""), "GET / HTTP/1.0"},
        {Url(server, "?only=query"), "GET /?only=query HTTP/1.0"},
        {Url(server, "#top"), "GET / HTTP/1.0"},
    };
    for (size_t i = 0; i < sizeof cases / sizeof cases[0]; ++i) {
        int status;
        EXPECT_EQ(0, Get(cases[i].url, status)) << cases[i].url;
        EXPECT_EQ(200, status);
        EXPECT_EQ("ok", ReadTestFile(target));
        ASSERT_EQ(i + 1, server.Requests().size());
        EXPECT_EQ(cases[i].line, RequestLine(server.Requests()[i])) << cases[i].url;
    }
    EXPECT_NE(std::string::npos, server.Requests()[0].find("\r\nHost: LOCALHOST\r\n"));
}

TEST_F(HttpRequestTest, AServerThatNeverAnswersTimesOutAsSuch) {
    // Reads the request and keeps the connection open without a byte, then
    // one that answers only part of its headers.
    for (const char* partial : {"", "HTTP/1.0 200 OK\r\n"}) {
        TestHttpServer server([partial](TestServerConnection& client) {
            std::string head, body;
            if (client.ReadRequest(head, body) && client.Send(partial))
                client.WaitForClose();
        });
        int status = -1;
        EXPECT_EQ(HttpResult::ReceiveTimedOut,
                  HttpGetToFile(Url(server, "/silent").c_str(), credentials, target.c_str(), nullptr, &status, 1000000,
                                nullptr, nullptr))
            << partial;
    }
}

TEST_F(HttpRequestTest, AnIPv6LiteralIsConnectedToAndNamedWithoutBrackets) {
    TestHttpServer server(Answer("HTTP/1.0 200 OK\r\nContent-Length: 2\r\n\r\nv6"), true);
    int status;
    EXPECT_EQ(0, Get("http://[::1]:" + std::to_string(server.Port()) + "/six", status));
    EXPECT_EQ("v6", ReadTestFile(target));
    ASSERT_EQ(1u, server.Requests().size());
    EXPECT_EQ("GET /six HTTP/1.0\r\nConnection: Keep-Alive\r\nHost: ::1\r\nAccept: */*\r\n\r\n", server.Requests()[0]);
}

TEST_F(HttpRequestTest, ServerChallengesAreAnsweredOrEndTheRequest) {
    TestHttpServer server([](TestServerConnection& client) {
        std::string head, body;
        if (!client.ReadRequest(head, body))
            return;
        if (head.find("Authorization: Basic dXNlcjpzZWNyZXQ=\r\n") != std::string::npos)
            client.Send("HTTP/1.0 200 OK\r\nContent-Length: 7\r\n\r\nwelcome");
        else if (head.find("/digest-only") != std::string::npos)
            client.Send("HTTP/1.0 401 No\r\nWWW-Authenticate: Unknown x=1\r\nContent-Length: 6\r\n\r\ndenied");
        else
            client.Send("HTTP/1.0 401 No\r\nWWW-Authenticate: Basic realm=\"files\"\r\nContent-Length: 6\r\n\r\n"
                        "denied");
    });
    credentials.Configure("", "", "", "user", "secret", "", 0, 0, 0);
    WriteTestFile(target, "old");
    int status;
    EXPECT_EQ(0, Get(Url(server, "/basic"), status));
    EXPECT_EQ(200, status);
    EXPECT_EQ("welcome", ReadTestFile(target));
    EXPECT_EQ(2u, server.Requests().size());

    // A challenge that cannot be answered stops the request; the error page
    // never replaces the file.
    credentials.basicSeen = true;
    credentials.cachedProxyAuthorization = "Basic b2xkOm9sZA==";
    EXPECT_EQ(HttpResult::Stopped, Get(Url(server, "/digest-only"), status));
    EXPECT_EQ(401, status);
    EXPECT_EQ("welcome", ReadTestFile(target));
    EXPECT_EQ(0u, credentials.cachedProxyAuthorization.Length());

    // Wrong credentials: Basic is answered once only.
    credentials.Configure("", "", "", "user", "wrong", "", 0, 0, 0);
    size_t before = server.Requests().size();
    EXPECT_EQ(HttpResult::Stopped, Get(Url(server, "/basic"), status));
    EXPECT_EQ(before + 2, server.Requests().size());
}

TEST_F(HttpRequestTest, AProxyThatAsksForBasicGetsItAndItIsSentFirstNextTime) {
    TestHttpServer server([](TestServerConnection& client) {
        std::string head, body;
        while (client.ReadRequest(head, body)) {
            if (head.find("Proxy-Authorization: Basic cHJveHk6cGFzcw==\r\n") != std::string::npos)
                client.Send("HTTP/1.0 200 OK\r\nContent-Length: 5\r\n\r\nproxy");
            else
                client.Send("HTTP/1.0 407 Who\r\nProxy-Authenticate: Basic realm=\"proxy\"\r\n"
                            "Proxy-Connection: Keep-Alive\r\nContent-Length: 0\r\n\r\n");
        }
    });
    UseProxy(server, "proxy", "pass");
    int status;
    EXPECT_EQ(0, Get("http://origin.example/through", status));
    EXPECT_EQ(200, status);
    EXPECT_EQ("proxy", ReadTestFile(target));
    ASSERT_EQ(2u, server.Requests().size());
    EXPECT_EQ("GET http://origin.example/through HTTP/1.0", RequestLine(server.Requests()[0]));
    // The proxy kept the connection for the answer.
    EXPECT_EQ(1u, server.Connections());
    EXPECT_EQ("Basic cHJveHk6cGFzcw==", std::string(credentials.cachedProxyAuthorization.CStr()));

    EXPECT_EQ(0, Get("http://origin.example/again", status));
    ASSERT_EQ(3u, server.Requests().size());
    EXPECT_NE(std::string::npos, server.Requests()[2].find("Proxy-Authorization: Basic cHJveHk6cGFzcw==\r\n"));
}

class HttpsRequestTest : public HttpRequestTest {
protected:
    void SetUp() override {
        HttpRequestTest::SetUp();
        authority = MakeTestAuthority("Test Authority");
        certificate = MakeServerCertificate(*authority, {"origin.example"}, false);
        context = MakeServerContext(*certificate);
        std::string trust = folder.File("authority.pem");
        WriteTestFile(trust, authority->Pem());
        SetTrustFileLocation(trust.c_str());
    }
    void TearDown() override {
        SetTrustFileLocation(FileLocation());
        SSL_CTX_free(context);
    }
    std::unique_ptr<TestCertificate> authority;
    std::unique_ptr<TestCertificate> certificate;
    SSL_CTX* context = nullptr;
};

TEST_F(HttpsRequestTest, TheTunnelCarriesTheProxyCredentialsAndTheOriginGetsADirectRequest) {
    TestHttpServer server([&](TestServerConnection& client) {
        std::string head, body;
        while (client.ReadRequest(head, body)) {
            if (head.find("Proxy-Authorization: Basic cHJveHk6cGFzcw==\r\n") == std::string::npos) {
                client.Send("HTTP/1.0 407 Who\r\nProxy-Authenticate: Basic realm=\"proxy\"\r\n"
                            "Proxy-Connection: Keep-Alive\r\nContent-Length: 0\r\n\r\n");
                continue;
            }
            client.Send("HTTP/1.0 200 Connection established\r\n\r\n");
            if (client.StartTls(context) && client.ReadRequest(head, body))
                client.Send("HTTP/1.0 200 OK\r\nContent-Length: 6\r\n\r\nsecret");
            client.WaitForClose();
            return;
        }
    });
    UseProxy(server, "proxy", "pass");
    int status;
    EXPECT_EQ(0, Get("https://origin.example:8443/secure?x=1#f", status));
    EXPECT_EQ(200, status);
    EXPECT_EQ("secret", ReadTestFile(target));
    std::vector<std::string> requests = server.Requests();
    ASSERT_EQ(3u, requests.size());
    EXPECT_EQ("CONNECT origin.example:8443 HTTP/1.0", RequestLine(requests[0]));
    EXPECT_EQ("CONNECT origin.example:8443 HTTP/1.0", RequestLine(requests[1]));
    EXPECT_EQ("GET /secure?x=1 HTTP/1.0\r\nConnection: Keep-Alive\r\nHost: origin.example\r\nAccept: */*\r\n\r\n",
              requests[2]);
    EXPECT_EQ(1u, server.Connections());
}

TEST_F(HttpsRequestTest, ARefusedTunnelGivesItsStatus) {
    TestHttpServer server(Answer("HTTP/1.0 403 Forbidden\r\nContent-Length: 0\r\n\r\n"));
    UseProxy(server);
    WriteTestFile(target, "old");
    int status;
    EXPECT_EQ(HttpResult::TunnelFailed, Get("https://origin.example:8443/x", status));
    EXPECT_EQ(403, status);
    EXPECT_EQ("old", ReadTestFile(target));
    ASSERT_EQ(1u, server.Requests().size());
    EXPECT_EQ("CONNECT origin.example:8443 HTTP/1.0", RequestLine(server.Requests()[0]));
}

// A proxy that answers the CONNECT request with a server challenge must not
// be handed the origin server's credentials: the tunnel ends there.
TEST_F(HttpsRequestTest, AProxyAskingForServerCredentialsNeverGetsThem) {
    TestHttpServer server(Answer("HTTP/1.0 401 Who\r\nWWW-Authenticate: Basic realm=\"origin\"\r\n"
                                 "Content-Length: 0\r\n\r\n"));
    credentials.Configure("", "", "", "origin-user", "origin-secret", "localhost", server.Port(), 0, 0);
    WriteTestFile(target, "old");
    int status;
    EXPECT_EQ(HttpResult::TunnelFailed, Get("https://origin.example:8443/x", status));
    EXPECT_EQ(401, status);
    EXPECT_EQ("old", ReadTestFile(target));
    std::vector<std::string> requests = server.Requests();
    ASSERT_EQ(1u, requests.size()) << "no second CONNECT with credentials";
    EXPECT_EQ("CONNECT origin.example:8443 HTTP/1.0", RequestLine(requests[0]));
    EXPECT_EQ(std::string::npos, requests[0].find("Authorization")) << requests[0];
}

// A stand-in SSPI package whose every step asks for one more round.
SecPkgInfoA packageInfo = {0, 1, 0, 64, const_cast<char*>("Negotiate"), const_cast<char*>("stand-in")};
SECURITY_STATUS WINAPI EndlessQuery(SEC_CHAR*, PSecPkgInfoA* info) {
    *info = &packageInfo;
    return SEC_E_OK;
}
SECURITY_STATUS WINAPI EndlessFree(void*) {
    return SEC_E_OK;
}
SECURITY_STATUS WINAPI EndlessAcquire(SEC_CHAR*, SEC_CHAR*, unsigned long, void*, void*, SEC_GET_KEY_FN, void*,
                                      PCredHandle handle, PTimeStamp) {
    handle->dwLower = 1;
    handle->dwUpper = 0;
    return SEC_E_OK;
}
SECURITY_STATUS WINAPI EndlessFreeCredential(PCredHandle) {
    return SEC_E_OK;
}
SECURITY_STATUS WINAPI EndlessInitialize(PCredHandle, PCtxtHandle old, SEC_CHAR*, unsigned long, unsigned long,
                                         unsigned long, PSecBufferDesc, unsigned long, PCtxtHandle made,
                                         PSecBufferDesc output, unsigned long*, PTimeStamp) {
    if (old)
        *made = *old;
    else {
        made->dwLower = 2;
        made->dwUpper = 0;
    }
    std::memcpy(output->pBuffers[0].pvBuffer, "more", 4);
    output->pBuffers[0].cbBuffer = 4;
    return SEC_I_CONTINUE_NEEDED;
}
SECURITY_STATUS WINAPI EndlessDelete(PCtxtHandle) {
    return SEC_E_OK;
}
SECURITY_STATUS WINAPI EndlessComplete(PCtxtHandle, PSecBufferDesc) {
    return SEC_E_OK;
}

TEST_F(HttpRequestTest, AuthenticationRoundsAreBounded) {
    SecurityFunctionTableA table = {};
    table.QuerySecurityPackageInfoA = EndlessQuery;
    table.FreeContextBuffer = EndlessFree;
    table.AcquireCredentialsHandleA = EndlessAcquire;
    table.FreeCredentialHandle = EndlessFreeCredential;
    table.InitializeSecurityContextA = EndlessInitialize;
    table.DeleteSecurityContext = EndlessDelete;
    table.CompleteAuthToken = EndlessComplete;
    HttpCredentials::UseSecurityFunctionTable(&table);
    bool first = true;
    unsigned answered = 0;
    TestHttpServer server([&](TestServerConnection& client) {
        std::string head, body;
        // Without a bound on the client's side the server ends the game.
        while (answered++ < 20 && client.ReadRequest(head, body)) {
            client.Send(std::string("HTTP/1.0 401 Again\r\nWWW-Authenticate: Negotiate") + (first ? "" : " bW9yZQ==") +
                        "\r\nContent-Length: 0\r\n\r\n");
            first = false;
        }
    });
    credentials.Configure("", "", "", "user", "secret", "", 0, 0, 0);
    int status;
    EXPECT_EQ(HttpResult::Stopped, Get(Url(server, "/endless"), status));
    HttpCredentials::UseSecurityFunctionTable(nullptr);
    EXPECT_EQ(401, status);
    EXPECT_EQ(size_t(1 + MaximumAuthenticationRounds), server.Requests().size());
}

} // namespace
