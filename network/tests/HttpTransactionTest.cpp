#include "network/HttpTransaction.h"
#include "network/GetStopFunctor.h"
#include "network/HeaderHandler.h"
#include "network/WinsockState.h"

#include "TestHttpServer.h"
#include "foundation/tests/TestFolder.h"

#include <openssl/ssl.h>

#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <string>

namespace {

class HttpTransactionTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(StartWinsock(0, 0, nullptr)); }
    void SetUp() override {
        connection = SharedSocket(SocketOptions().Timeout(20000000).Build());
        target = folder.File("target");
    }
    void TearDown() override { connection->Close(); }
    void DeleteTarget() { std::remove(target.c_str()); }

    HttpExchange Exchange(const TestHttpServer& server, const char* path = "/file") {
        HttpExchange exchange;
        exchange.host = "localhost";
        exchange.port = server.Port();
        exchange.path = path;
        exchange.destination = target.c_str();
        return exchange;
    }
    int Run(const HttpExchange& exchange, int& status) {
        status = -1;
        int result = PerformHttpTransaction(exchange, &status, connection);
        connection->Close();
        return result;
    }

    TestFolder folder;
    std::string target;
    SharedSocket connection;
};

TEST_F(HttpTransactionTest, ResponsesEndWithTheRightResultAndOnlyACompleteOkReplacesTheFile) {
    struct Case {
        const char* name;
        std::string response;
        bool serverCloses;
        int result;
        int status;
        std::string file;
    };
    const std::string big(10000, 'x');
    const Case cases[] = {
        {"length ends without close", "HTTP/1.0 200 OK\r\nContent-Length: 5\r\n\r\nhello", false, 0, 200, "hello"},
        {"no length reads to close", "HTTP/1.0 200 OK\r\n\r\nno length body", true, 0, 200, "no length body"},
        {"zero length", "HTTP/1.0 200 OK\r\nContent-Length: 0\r\n\r\n", false, 0, 200, ""},
        {"several reads", "HTTP/1.0 200 OK\r\ncontent-length: 10000\r\n\r\n" + big, false, 0, 200, big},
        {"LF LF block", "HTTP/1.0 200 OK\nContent-Length: 3\n\nabc", false, 0, 200, "abc"},
        {"LF LF without body", "HTTP/1.0 200 OK\n\n", true, 0, 200, ""},
        {"chunked 200", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n5\r\nhello\r\n0\r\n\r\n", true, -28, 200,
         "old"},
        {"empty chunked 200", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n", true, HttpResult::ChunkedBody,
         200, "old"},
        {"body beyond the length", "HTTP/1.0 200 OK\r\nContent-Length: 3\r\n\r\nhello-extra", false, 0, 200, "hel"},
        {"zero length and a body", "HTTP/1.0 200 OK\r\nContent-Length: 0\r\n\r\nbody", false, 0, 200, ""},
        {"chunked 407 drained",
         "HTTP/1.1 407 Proxy\r\nTransfer-Encoding: Chunked\r\n\r\n5\r\nhello\r\n3;x=1\r\nabc\r\n0\r\n\r\n", false, 0,
         407, "old"},
        {"short body", "HTTP/1.0 200 OK\r\nContent-Length: 10\r\n\r\nhello", true, HttpResult::ContentLengthShort, 200,
         "old"},
        {"error page", "HTTP/1.0 404 Not Found\r\nContent-Length: 9\r\n\r\nnot found", false, 0, 404, "old"},
        {"closed in headers", "HTTP/1.0 200 OK\r\nContent-", true, HttpResult::ReceiveFailed, 200, "old"},
        {"huge header block", "HTTP/1.0 200 OK\r\nX-Filler: " + std::string(70000, 'a') + "\r\n\r\nbody", true,
         HttpResult::HeaderTooLarge, 200, "old"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteTestFile(target, "old");
        TestHttpServer server([&](TestServerConnection& client) {
            std::string head, body;
            if (!client.ReadRequest(head, body))
                return;
            client.Send(c.response);
            if (!c.serverCloses)
                client.WaitForClose();
        });
        int status;
        EXPECT_EQ(c.result, Run(Exchange(server), status));
        EXPECT_EQ(c.status, status);
        EXPECT_EQ(c.file, ReadTestFile(target));
        EXPECT_EQ(std::vector<std::string>{"target"}, folder.Names());
    }
}

TEST_F(HttpTransactionTest, AReadOnlyDestinationIsKept) {
    WriteTestFile(target, "protected");
    SetTestReadOnly(target.c_str(), true);
    TestHttpServer server([](TestServerConnection& client) {
        std::string head, body;
        if (client.ReadRequest(head, body))
            client.Send("HTTP/1.0 200 OK\r\nContent-Length: 3\r\n\r\nnew");
        client.WaitForClose();
    });
    int status;
    EXPECT_EQ(HttpResult::DestinationFailed, Run(Exchange(server), status));
    EXPECT_EQ("protected", ReadTestFile(target));
    EXPECT_NE(0u, TestAttributes(target.c_str()) & 0x01u) << "read-only";
    EXPECT_EQ(std::vector<std::string>{"target"}, folder.Names());
    SetTestReadOnly(target.c_str(), false);
}

TEST_F(HttpTransactionTest, ChallengesAreCollectedInOrderAndCut) {
    TestHttpServer server([](TestServerConnection& client) {
        std::string head, body;
        if (client.ReadRequest(head, body))
            client.Send("HTTP/1.0 401 No\r\nWWW-Authenticate: \tBasic realm=\"a\"\r\n"
                        "Proxy-Authenticate: NTLM\r\nwww-authenticate: Digest realm=\"b\", nonce=\"n\"\r\n"
                        "Content-Length: 0\r\n\r\n");
    });
    char www[64] = "stale";
    char proxy[5] = "xx";
    HttpExchange exchange = Exchange(server);
    exchange.destination = FileLocation();
    exchange.wwwChallenges = www;
    exchange.wwwChallengesSize = sizeof www;
    exchange.proxyChallenges = proxy;
    exchange.proxyChallengesSize = sizeof proxy;
    int status;
    EXPECT_EQ(0, Run(exchange, status));
    EXPECT_EQ(401, status);
    EXPECT_EQ(std::string("Basic realm=\"a\"\rDigest realm=\"b\", nonce=\"n\"\r"), www);
    EXPECT_EQ(std::string("NTLM"), proxy);
}

TEST_F(HttpTransactionTest, RequestTextsAreExact) {
    struct Case {
        const char* name;
        const char* host;
        bool viaProxy;
        bool connectOnly;
        uint16_t port;
        const char* expected;
    };
    const Case cases[] = {
        {"direct", "localhost", false, false, 0,
         "GET /a?b HTTP/1.0\r\nConnection: Keep-Alive\r\nHost: localhost\r\nAccept: */*\r\n"
         "Authorization: Basic dXNlcg==\r\n\r\n"},
        {"absolute URL to the proxy", "origin.example", true, false, 8080,
         "GET http://origin.example:8080/a?b HTTP/1.0\r\nProxy-Connection: Keep-Alive\r\nHost: origin.example\r\n"
         "Accept: */*\r\nAuthorization: Basic dXNlcg==\r\nProxy-Authorization: Basic cHJveHk=\r\n\r\n"},
        {"default port left out", "origin.example", true, false, 80,
         "GET http://origin.example/a?b HTTP/1.0\r\nProxy-Connection: Keep-Alive\r\nHost: origin.example\r\n"
         "Accept: */*\r\nAuthorization: Basic dXNlcg==\r\nProxy-Authorization: Basic cHJveHk=\r\n\r\n"},
        {"IPv6 literal to the proxy", "::2", true, false, 8080,
         "GET http://[::2]:8080/a?b HTTP/1.0\r\nProxy-Connection: Keep-Alive\r\nHost: ::2\r\n"
         "Accept: */*\r\nAuthorization: Basic dXNlcg==\r\nProxy-Authorization: Basic cHJveHk=\r\n\r\n"},
        {"tunnel request", "origin.example", true, true, 8443,
         "CONNECT origin.example:8443 HTTP/1.0\r\nProxy-Connection: Keep-Alive\r\nHost: origin.example\r\n"
         "Accept: */*\r\nProxy-Authorization: Basic cHJveHk=\r\n\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestHttpServer server([](TestServerConnection& client) {
            std::string head, body;
            if (client.ReadRequest(head, body))
                client.Send("HTTP/1.0 204 None\r\nContent-Length: 0\r\n\r\n");
        });
        HttpExchange exchange = Exchange(server, "/a?b");
        exchange.host = c.host;
        exchange.authorization = "Basic dXNlcg==";
        exchange.proxyAuthorization = "Basic cHJveHk=";
        exchange.connectOnly = c.connectOnly;
        if (c.viaProxy) {
            exchange.port = c.port;
            exchange.proxyHost = "localhost";
            exchange.proxyPort = server.Port();
        }
        int status;
        EXPECT_EQ(0, Run(exchange, status));
        EXPECT_EQ(204, status);
        ASSERT_EQ(1u, server.Requests().size());
        EXPECT_EQ(c.expected, server.Requests()[0]);
    }
}

TEST_F(HttpTransactionTest, ATunnelKeepsItsSocketAndTheExchangeInsideIsDirect) {
    TestHttpServer server([](TestServerConnection& client) {
        std::string head, body;
        if (!client.ReadRequest(head, body))
            return;
        // Extra bytes after the proxy's header block are not waited for.
        client.Send("HTTP/1.0 200 Connection established\r\n\r\n");
        if (client.ReadRequest(head, body))
            client.Send("HTTP/1.0 200 OK\r\nContent-Length: 2\r\n\r\nok");
        client.WaitForClose();
    });
    HttpExchange exchange = Exchange(server);
    exchange.host = "origin.example";
    exchange.port = 8443;
    exchange.proxyHost = "localhost";
    exchange.proxyPort = server.Port();
    exchange.proxyAuthorization = "Basic cHJveHk=";
    exchange.connectOnly = true;
    exchange.destination = FileLocation();
    int status = 0;
    ASSERT_EQ(0, PerformHttpTransaction(exchange, &status, connection));
    EXPECT_EQ(200, status);
    ASSERT_NE(InvalidSocket, connection->Handle());

    exchange.connectOnly = false;
    exchange.tunnelled = true;
    exchange.destination = target.c_str();
    EXPECT_EQ(0, Run(exchange, status));
    EXPECT_EQ("ok", ReadTestFile(target));
    ASSERT_EQ(2u, server.Requests().size());
    EXPECT_EQ("GET /file HTTP/1.0\r\nConnection: Keep-Alive\r\nHost: origin.example\r\nAccept: */*\r\n\r\n",
              server.Requests()[1]);
    EXPECT_EQ(1u, server.Connections());
}

// A proxy that asks for credentials keeps the connection for the next
// CONNECT, which must start at a status line: the refusal's body is read
// first, however much of it follows the header block.
TEST_F(HttpTransactionTest, ARefusedConnectsBodyIsReadBeforeTheConnectionIsUsedAgain) {
    const std::string refusalBody(100000, 'x');
    TestHttpServer server([&](TestServerConnection& client) {
        std::string head, body;
        if (!client.ReadRequest(head, body))
            return;
        client.Send("HTTP/1.0 407 Proxy Authentication Required\r\nProxy-Authenticate: Basic realm=\"p\"\r\n"
                    "Proxy-Connection: keep-alive\r\nContent-Length: " +
                    std::to_string(refusalBody.size()) + "\r\n\r\n" + refusalBody);
        if (client.ReadRequest(head, body))
            client.Send("HTTP/1.0 200 Connection established\r\n\r\n");
        client.WaitForClose();
    });
    HttpExchange exchange = Exchange(server);
    exchange.host = "origin.example";
    exchange.port = 8443;
    exchange.proxyHost = "localhost";
    exchange.proxyPort = server.Port();
    exchange.connectOnly = true;
    exchange.destination = FileLocation();
    int status = 0;
    EXPECT_EQ(0, PerformHttpTransaction(exchange, &status, connection));
    EXPECT_EQ(407, status);
    ASSERT_NE(InvalidSocket, connection->Handle());
    exchange.proxyAuthorization = "Basic cHJveHk=";
    EXPECT_EQ(0, Run(exchange, status));
    EXPECT_EQ(200, status);
    EXPECT_EQ(2u, server.Requests().size());
    EXPECT_EQ(1u, server.Connections());
}

TEST_F(HttpTransactionTest, ALocalTargetIsFetchedDirectlyDespiteAProxy) {
    TestHttpServer server([](TestServerConnection& client) {
        std::string head, body;
        if (client.ReadRequest(head, body))
            client.Send("HTTP/1.0 200 OK\r\nContent-Length: 1\r\n\r\n1");
    });
    HttpExchange exchange = Exchange(server);
    exchange.host = "127.0.0.1";
    exchange.proxyHost = "proxy.invalid";
    exchange.proxyPort = 1;
    exchange.proxyAuthorization = "Basic cHJveHk=";
    int status;
    EXPECT_EQ(0, Run(exchange, status));
    ASSERT_EQ(1u, server.Requests().size());
    EXPECT_EQ("GET /file HTTP/1.0\r\nConnection: Keep-Alive\r\nHost: 127.0.0.1\r\nAccept: */*\r\n\r\n",
              server.Requests()[0]);
}

TEST_F(HttpTransactionTest, PostSendsTheFileWithItsLength) {
    std::string received;
    TestHttpServer server([&](TestServerConnection& client) {
        std::string head, body;
        if (client.ReadRequest(head, body)) {
            received = body;
            client.Send("HTTP/1.0 200 OK\r\n\r\nanswer");
        }
    });
    std::string post = folder.File("post");
    const std::string content = std::string(9000, 'p') + "end";
    WriteTestFile(post, content);
    HttpExchange exchange = Exchange(server, "/up");
    exchange.method = HttpPost;
    exchange.postFile = post.c_str();
    int status;
    EXPECT_EQ(0, Run(exchange, status));
    EXPECT_EQ(200, status);
    EXPECT_EQ("answer", ReadTestFile(target));
    EXPECT_EQ(content, received);
    ASSERT_EQ(1u, server.Requests().size());
    EXPECT_EQ("POST /up HTTP/1.0\r\nConnection: Keep-Alive\r\nContent-Length: 9003\r\nHost: localhost\r\n"
              "Accept: */*\r\n\r\n",
              server.Requests()[0]);

    exchange.postFile = folder.File("missing").c_str();
    EXPECT_EQ(HttpResult::NotStarted, Run(exchange, status));
}

TEST_F(HttpTransactionTest, TextsThatCouldAddHeaderLinesAreRefused) {
    TestHttpServer server([](TestServerConnection&) {});
    const char* paths[] = {"/a\r\nX-Injected: 1", "/a b", "/a\tb", "/a\x7f"};
    for (const char* path : paths) {
        HttpExchange exchange = Exchange(server, path);
        int status;
        EXPECT_EQ(HttpResult::BadURL, Run(exchange, status)) << path;
    }
    HttpExchange exchange = Exchange(server);
    exchange.host = "localhost\r\nX: 1";
    int status;
    EXPECT_EQ(HttpResult::BadURL, Run(exchange, status));
    EXPECT_EQ(0u, server.Connections());
}

std::atomic<bool> receivingSeen{false};
bool RefuseReceiving(const char* text) {
    return std::string(text) != "Receiving data";
}
bool NoteReceiving(const char* text) {
    if (std::string(text) == "Receiving data")
        receivingSeen = true;
    return true;
}
bool RefuseLookUp(const char* text) {
    return std::string(text) != "Looking up server";
}

class StopAfterData : public GetStopFunctor {
public:
    bool ShouldStop() override { return receivingSeen.load(); }
};
class AlwaysStop : public GetStopFunctor {
public:
    bool ShouldStop() override { return true; }
};

TEST_F(HttpTransactionTest, StopsAndRefusalsEndTheExchange) {
    struct Case {
        const char* name;
        HttpProgressCallback progress;
        bool stopAfterData;
        bool alwaysStop;
    };
    const Case cases[] = {
        {"progress refuses body data", &RefuseReceiving, false, false},
        {"progress refuses the look-up", &RefuseLookUp, false, false},
        {"stop during a slow body", &NoteReceiving, true, false},
        {"stop from the start", nullptr, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        receivingSeen = false;
        WriteTestFile(target, "old");
        TestHttpServer server([](TestServerConnection& client) {
            std::string head, body;
            if (!client.ReadRequest(head, body))
                return;
            // Part of the body, then nothing until the client goes.
            client.Send("HTTP/1.0 200 OK\r\nContent-Length: 100000\r\n\r\n" + std::string(3000, 'b'));
            client.WaitForClose();
        });
        StopAfterData stopAfterData;
        AlwaysStop alwaysStop;
        HttpExchange exchange = Exchange(server);
        exchange.progress = c.progress;
        exchange.stop = c.stopAfterData ? static_cast<GetStopFunctor*>(&stopAfterData)
                        : c.alwaysStop  ? static_cast<GetStopFunctor*>(&alwaysStop)
                                        : nullptr;
        int status;
        EXPECT_EQ(HttpResult::Stopped, Run(exchange, status));
        EXPECT_EQ("old", ReadTestFile(target));
    }
}

// TLS against a server certificate made for the test, signed by a test
// authority that only the trust file names.
class HttpsTransactionTest : public HttpTransactionTest {
protected:
    static void SetUpTestSuite() {
        HttpTransactionTest::SetUpTestSuite();
        authority = MakeTestAuthority("Test Authority").release();
    }
    static void TearDownTestSuite() {
        delete authority;
        authority = nullptr;
    }
    void TearDown() override {
        SetTrustFileLocation(FileLocation());
        HttpTransactionTest::TearDown();
    }
    static TestCertificate* authority;
};
TestCertificate* HttpsTransactionTest::authority = nullptr;

TEST_F(HttpsTransactionTest, TheServerCertificateAndNameAreVerified) {
    struct Case {
        const char* name;
        std::vector<std::string> names;
        bool expired;
        bool trustFile;
        const char* host;
        int result;
    };
    const Case cases[] = {
        {"trusted and matching", {"localhost"}, false, true, "localhost", 0},
        {"matching IP address", {"IP:127.0.0.1"}, false, true, "127.0.0.1", 0},
        {"wrong host", {"wrong.example"}, false, true, "localhost", HttpResult::TlsHandshakeFailed},
        {"IP address not named", {"localhost"}, false, true, "127.0.0.1", HttpResult::TlsHandshakeFailed},
        {"expired", {"localhost"}, true, true, "localhost", HttpResult::TlsHandshakeFailed},
        {"authority not in the system store", {"localhost"}, false, false, "localhost", HttpResult::TlsHandshakeFailed},
    };
    std::string trust = folder.File("authority.pem");
    WriteTestFile(trust, authority->Pem());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DeleteTarget();
        SetTrustFileLocation(c.trustFile ? FileLocation(trust.c_str()) : FileLocation());
        auto certificate = MakeServerCertificate(*authority, c.names, c.expired);
        SSL_CTX* context = MakeServerContext(*certificate);
        std::string serverName;
        {
            TestHttpServer server([&](TestServerConnection& client) {
                bool secured = client.StartTls(context);
                serverName = client.ServerName();
                std::string head, body;
                if (secured && client.ReadRequest(head, body))
                    client.Send("HTTP/1.0 200 OK\r\nContent-Length: 6\r\n\r\nsecret");
            });
            HttpExchange exchange = Exchange(server);
            exchange.host = c.host;
            exchange.useTls = true;
            int status;
            EXPECT_EQ(c.result, Run(exchange, status));
            EXPECT_EQ(c.result == 0 ? "secret" : "<missing>", ReadTestFile(target));
        }
        EXPECT_EQ(std::string(c.host) == "localhost" ? "localhost" : "", serverName);
        SSL_CTX_free(context);
    }
}

// A response without a length ends with the stream: over TLS only the
// server's close_notify ends it, and a connection cut without one is a read
// failure that leaves the file as it was.
TEST_F(HttpsTransactionTest, OnlyTheServersCloseNotifyEndsABodyWithoutALength) {
    std::string trust = folder.File("authority.pem");
    WriteTestFile(trust, authority->Pem());
    SetTrustFileLocation(FileLocation(trust.c_str()));
    auto certificate = MakeServerCertificate(*authority, {"localhost"}, false);
    SSL_CTX* context = MakeServerContext(*certificate);
    for (bool notified : {true, false}) {
        SCOPED_TRACE(notified ? "close_notify" : "cut");
        WriteTestFile(target, "old");
        {
            TestHttpServer server([&](TestServerConnection& client) {
                std::string head, body;
                if (client.StartTls(context) && client.ReadRequest(head, body))
                    client.Send("HTTP/1.0 200 OK\r\n\r\nthe whole body");
                if (notified)
                    client.Close();
                else
                    client.CloseWithoutTlsEnd();
            });
            HttpExchange exchange = Exchange(server);
            exchange.useTls = true;
            int status;
            EXPECT_EQ(notified ? 0 : HttpResult::ReceiveFailed, Run(exchange, status));
        }
        EXPECT_EQ(notified ? "the whole body" : "old", ReadTestFile(target));
    }
    SSL_CTX_free(context);
}

} // namespace

namespace {

// Adds one line to each request and keeps every response header block.
class RecordingHandler : public HeaderHandler {
public:
    RecordingHandler() : HeaderHandler(nullptr, "Test") {}
    void AppendRequestHeaders(Stringy& request) override { request.Append("X-Test: 1\r\n"); }
    void ScanResponseHeaders(ConstData text) override {
        blocks.push_back(ToStdString(text));
        HeaderHandler::ScanResponseHeaders(text);
    }
    std::vector<std::string> blocks;
};

TEST_F(HttpTransactionTest, TheHeaderHandlerAddsLinesAndSeesTheBlockInLowerCase) {
    TestHttpServer server([](TestServerConnection& client) {
        std::string head, body;
        if (client.ReadRequest(head, body))
            client.Send("HTTP/1.0 200 OK\r\nContent-Length: 4\r\nX-Mixed: AbC\r\n\r\nbody");
        client.WaitForClose();
    });
    RecordingHandler handler;
    HttpExchange exchange = Exchange(server);
    exchange.headerHandler = &handler;
    int status;
    EXPECT_EQ(0, Run(exchange, status));
    ASSERT_EQ(1u, handler.blocks.size());
    EXPECT_EQ("http/1.0 200 ok\rcontent-length: 4\rx-mixed: abc\r", handler.blocks[0]);
    EXPECT_EQ(200, handler.Status());
    EXPECT_EQ(4u, handler.ContentLength());
    ASSERT_EQ(1u, server.Requests().size());
    EXPECT_NE(std::string::npos, server.Requests()[0].find("Accept: */*\r\nX-Test: 1\r\n\r\n"));
}

} // namespace

namespace {

TEST_F(HttpTransactionTest, FailuresBeforeAResponseHaveTheirOwnCodes) {
    uint16_t closedPort;
    {
        TestHttpServer gone([](TestServerConnection&) {});
        closedPort = gone.Port();
    }
    TestHttpServer server([](TestServerConnection& client) {
        std::string head, body;
        if (client.ReadRequest(head, body))
            client.Send("HTTP/1.0 200 OK\r\nContent-Length: 2\r\n\r\nok");
    });
    struct Case {
        const char* name;
        bool closed;
        const char* destination;
        int result;
    };
    const std::string noFolder = folder.File("missing\\target");
    const Case cases[] = {
        {"nobody listens", true, target.c_str(), HttpResult::ConnectFailed},
        {"destination folder missing", false, noFolder.c_str(), HttpResult::DestinationFailed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HttpExchange exchange = Exchange(server);
        exchange.host = "127.0.0.1";
        if (c.closed)
            exchange.port = closedPort;
        exchange.destination = c.destination;
        int status;
        EXPECT_EQ(c.result, Run(exchange, status));
        EXPECT_EQ(0, status);
    }
}

} // namespace
