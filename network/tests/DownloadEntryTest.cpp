#include "network/DownloadEntry.h"

#include "TinyHttpServer.h"

#include "network/DownloadCommandCallbacks.h"
#include "network/WinsockState.h"

#include "foundation/FileOperations.h"
#include "foundation/WellKnownLocations.h"
#include "foundation/Windows.h"

#include "foundation/tests/TestFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace {

bool StopNow() {
    return true;
}
bool NeverStop() {
    return false;
}

class DownloadEntryTest : public testing::Test {
protected:
    // As the programs do at start-up.
    static void SetUpTestSuite() { ASSERT_TRUE(StartWinsock(0, 0, nullptr)); }
    TestFolder testFolder;
    const FileLocation& folder = testFolder.Path();
};

TEST_F(DownloadEntryTest, FetchesALoopbackFileWithItsByteCount) {
    const std::string body(100000, 'x');
    TinyHttpServer server(TinyHttpServer::Response("200 OK", body));
    HeaderHandler handler(DownloadCommandLengthCallback, "EntryTest");
    HttpCredentials credentials;
    FileLocation target = folder.Child("file.bin");
    std::string url = server.URL("/file.bin");
    uint64_t count = 0;
    DownloadResult result = DownloadWithStopCallback(ConstData(url.c_str()), target, count, handler, credentials,
                                                     DownloadCommandProgress, NeverStop);
    ASSERT_EQ(DownloadResult::Success, result.type) << result.FullText().CStr();
    EXPECT_EQ(url, result.detail.CStr());
    EXPECT_EQ(body.size(), count);
    EXPECT_EQ(body, ReadTestFile(target));
    EXPECT_EQ(body.size(), handler.ContentLength());
    std::vector<std::string> requests = server.Requests();
    ASSERT_EQ(1u, requests.size());
    EXPECT_EQ(0u, requests[0].find("GET /file.bin HTTP/1.0\r\n")) << requests[0];

    // The form with the result record and a transport argument.
    DownloadResult filled(DownloadResult::SocketHung);
    DownloadResult& same = DownloadWithStopCallback(filled, OwnedData(ConstData(url.c_str())), target, nullptr, handler,
                                                    credentials, DownloadCommandProgress, nullptr);
    EXPECT_EQ(&filled, &same);
    EXPECT_EQ(DownloadResult::Success, filled.type) << filled.FullText().CStr();
}

TEST_F(DownloadEntryTest, ReportsFailuresInTheResult) {
    TinyHttpServer server(TinyHttpServer::Response("404 Not Found", "error page"));
    uint16_t closedPort;
    {
        TinyHttpServer closed(std::string(""));
        closedPort = closed.Port();
    }
    struct Case {
        std::string url;
        bool (*stop)();
        int32_t type;
        std::string detail;
    };
    TinyHttpServer shortBody(std::string("HTTP/1.0 200 OK\r\nContent-Length: 100\r\n\r\nonly ten b"));
    const FileLocation target = folder.Child("kept.txt");
    const std::string missing = server.URL("/missing");
    const Case cases[] = {
        {missing, NeverStop, DownloadResult::GeneralTransportFailure, "'" + missing + "' http failure code 404"},
        {shortBody.URL("/short"), NeverStop, DownloadResult::ContentLengthError, target.ToStdString()},
        {"http://127.0.0.1/a b", NeverStop, DownloadResult::InvalidURL, "http://127.0.0.1/a b"},
        {"", NeverStop, DownloadResult::InvalidURL, "missing url"},
        {"ftp://127.0.0.1/file", NeverStop, DownloadResult::InvalidURL, "ftp://127.0.0.1/file"},
        {"http://127.0.0.1:" + std::to_string(closedPort) + "/", NeverStop, DownloadResult::GeneralTransportFailure,
         "winsock error -8"},
    };
    for (const Case& c : cases) {
        HeaderHandler handler(nullptr, "EntryTest");
        HttpCredentials credentials;
        {
            std::ofstream out(target.CStr(), std::ios::binary);
            out << "good content";
        }
        uint64_t count = 99;
        DownloadResult result = DownloadWithStopCallback(ConstData(c.url.c_str()), target, count, handler, credentials,
                                                         DownloadCommandProgress, c.stop);
        EXPECT_EQ(c.type, result.type) << c.url << ": " << result.FullText().CStr();
        EXPECT_EQ(c.detail, result.detail.CStr()) << c.url;
        EXPECT_EQ(0u, count) << c.url;
        EXPECT_EQ("good content", ReadTestFile(target)) << c.url;
    }
}

// The stop predicate is asked while the server holds its answer back.
TEST_F(DownloadEntryTest, AStopPredicateInterruptsTheTransfer) {
    HANDLE release = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    ASSERT_NE(nullptr, release);
    {
        TinyHttpServer server([release](const std::string&, const std::function<bool(const char*, size_t)>& send) {
            WaitForSingleObject(release, 30000);
            std::string response = TinyHttpServer::Response("200 OK", "late");
            send(response.data(), response.size());
        });
        HeaderHandler handler(nullptr, "EntryTest");
        HttpCredentials credentials;
        FileLocation target = folder.Child("stopped.txt");
        std::string url = server.URL("/stopped");
        uint64_t count = 99;
        DownloadResult result = DownloadWithStopCallback(ConstData(url.c_str()), target, count, handler, credentials,
                                                         DownloadCommandProgress, StopNow);
        SetEvent(release);
        EXPECT_EQ(DownloadResult::Interrupted, result.type) << result.FullText().CStr();
        EXPECT_STREQ("User interupted process.", result.TypeText().CStr());
        EXPECT_EQ(0u, count);
    }
    CloseHandle(release);
}

} // namespace
