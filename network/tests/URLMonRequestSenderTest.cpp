#include "network/URLMonRequestSender.h"

#include "TinyHttpServer.h"

#include "foundation/FileOperations.h"
#include "foundation/WellKnownLocations.h"
#include "foundation/Windows.h"

#include "foundation/tests/TestFolder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

namespace {

class StopAlways : public GetStopFunctor {
public:
    bool ShouldStop() override { return true; }
};

class URLMonRequestSenderTest : public testing::Test {
protected:
    TestFolder testFolder;
    const FileLocation& folder = testFolder.Path();
    static size_t FilesIn(const FileLocation& folder) {
        WIN32_FIND_DATAA data;
        std::string pattern = folder.ToStdString() + "\\*";
        HANDLE find = FindFirstFileA(pattern.c_str(), &data);
        size_t count = 0;
        if (find == INVALID_HANDLE_VALUE)
            return 0;
        do {
            if (!(data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
                ++count;
        } while (FindNextFileA(find, &data));
        FindClose(find);
        return count;
    }
};

TEST_F(URLMonRequestSenderTest, RefusesURLsItCannotBind) {
    struct Case {
        const char* url;
        const char* message;
    };
    const Case cases[] = {
        {"no-scheme-here", "The URL has no protocol"},
        {"://host/path", "The URL has no protocol"},
        {"gopher://host/", "The only supported protocols are http, https, and ftp"},
        {"file:///c:/x", "The only supported protocols are http, https, and ftp"},
    };
    for (const Case& c : cases) {
        HTTPResponseReceiver response;
        URLMonRequestOptions options;
        URLMonRequestSender sender(&response, options);
        try {
            sender.Request(ConstData("GET"), ConstData(c.url));
            ADD_FAILURE() << c.url;
        } catch (const URLMonError& e) {
            EXPECT_STREQ(c.message, e.what()) << c.url;
        }
    }
    // Scheme case does not matter.
    HTTPResponseReceiver response;
    URLMonRequestOptions options;
    URLMonRequestSender sender(&response, options);
    EXPECT_NO_THROW(sender.Request(ConstData("GET"), ConstData("HtTpS://host/")));

    // The same refusal reaches the caller as a transport failure.
    URLMonTransfer transfer;
    transfer.url = ConstData("gopher://host/");
    DownloadResult result = UrlMonGet(transfer);
    EXPECT_EQ(DownloadResult::GeneralTransportFailure, result.type);
    EXPECT_STREQ("The only supported protocols are http, https, and ftp", result.detail.CStr());
}

TEST_F(URLMonRequestSenderTest, CollectsHeadersButTheDynamicOneAndOnlyAPostBody) {
    HTTPResponseReceiver response;
    URLMonRequestOptions options;
    URLMonRequestSender sender(&response, options);
    sender.Request(ConstData("POST"), ConstData("http://host/"));
    FeedHeadersToRequest(sender, ConstData("X-KVE-Dynamic: 1\r\nAccept: */*\r\nx-kve-dynamic-enabled: 1\r\n"));
    EXPECT_EQ("accept: */*\r\nx-kve-dynamic-enabled: 1\r\n", sender.HeaderText());

    DataReceiver& body = sender.Body(5);
    ReceiveAll(body, ConstData("hello and more than fits"));
    EXPECT_EQ("hello", ToStdString(sender.BodyBytes()));
    try {
        sender.Body(uint64_t(1) << 32);
        ADD_FAILURE();
    } catch (const URLMonError& e) {
        EXPECT_STREQ("URLMon post data too big", e.what());
    }

    URLMonRequestSender get(&response, options);
    get.Request(ConstData("GET"), ConstData("http://host/"));
    EXPECT_EQ(&IgnoreDataReceiver::Instance(), &get.Body(uint64_t(1) << 40));
    EXPECT_EQ(0u, get.BodyBytes().Size());
}

TEST_F(URLMonRequestSenderTest, FetchesALoopbackURLIntoTheFile) {
    const std::string body = "the body of the answer\r\nwith two lines";
    TinyHttpServer server(TinyHttpServer::Response("200 OK", body, "Content-Type: text/plain\r\n"));
    HeaderHandler handler(nullptr, "UrlMonTest");
    uint64_t count = 0;
    URLMonTransfer transfer;
    std::string url = server.URL("/file.txt?x=1");
    transfer.url = ConstData(url.c_str());
    transfer.destination = folder.Child("file.txt");
    transfer.headerHandler = &handler;
    transfer.receivedCount = &count;

    DownloadResult result = UrlMonGet(transfer);
    ASSERT_EQ(DownloadResult::Success, result.type) << result.detail.CStr();
    EXPECT_EQ(body, ReadTestFile(transfer.destination));
    EXPECT_EQ(body.size(), count);
    EXPECT_EQ(200, handler.Status());
    EXPECT_EQ(body.size(), handler.ContentLength());
    std::vector<std::string> requests = server.Requests();
    ASSERT_EQ(1u, requests.size());
    EXPECT_EQ(0u, requests[0].find("GET /file.txt?x=1 HTTP/1.1\r\n")) << requests[0];
    // The handler's User-Agent line goes along with the request.
    EXPECT_NE(std::string::npos, requests[0].find("UrlMonTest 8.0.584.0)")) << requests[0];
}

TEST_F(URLMonRequestSenderTest, PostsAFile) {
    TinyHttpServer server(TinyHttpServer::Response("200 OK", "posted"));
    FileLocation postFile = folder.Child("post.bin");
    {
        std::ofstream out(postFile.CStr(), std::ios::binary);
        out << "field=value&other=1";
    }
    HeaderHandler handler(nullptr, "UrlMonTest");
    URLMonTransfer transfer;
    std::string url = server.URL("/submit");
    transfer.url = ConstData(url.c_str());
    transfer.destination = folder.Child("answer.txt");
    transfer.headerHandler = &handler;

    DownloadResult result = UrlMonPostFile(transfer, postFile);
    ASSERT_EQ(DownloadResult::Success, result.type) << result.detail.CStr();
    EXPECT_EQ("posted", ReadTestFile(transfer.destination));
    std::vector<std::string> requests = server.Requests();
    ASSERT_EQ(1u, requests.size());
    EXPECT_EQ(0u, requests[0].find("POST /submit HTTP/1.1\r\n")) << requests[0];
    EXPECT_EQ("field=value&other=1", requests[0].substr(requests[0].size() - 19));

    // A post file that cannot be read is a transport failure, not a throw.
    DownloadResult missing = UrlMonPostFile(transfer, folder.Child("missing.bin"));
    EXPECT_EQ(DownloadResult::GeneralTransportFailure, missing.type);
}

TEST_F(URLMonRequestSenderTest, AStopRequestIsAnInterruption) {
    TinyHttpServer server(TinyHttpServer::Response("200 OK", "never read"));
    StopAlways stop;
    URLMonTransfer transfer;
    std::string url = server.URL("/");
    transfer.url = ConstData(url.c_str());
    transfer.destination = folder.Child("stopped.txt");
    transfer.stopFunctor = &stop;

    DownloadResult result = UrlMonGet(transfer);
    EXPECT_EQ(DownloadResult::Interrupted, result.type) << result.detail.CStr();
}

TEST_F(URLMonRequestSenderTest, AFailedBindingIsATransportFailure) {
    // A port nobody listens on: the listener is closed before the request.
    uint16_t port;
    {
        TinyHttpServer closed(std::string(""));
        port = closed.Port();
    }
    URLMonTransfer transfer;
    std::string url = "http://127.0.0.1:" + std::to_string(port) + "/";
    transfer.url = ConstData(url.c_str());
    transfer.destination = folder.Child("unreached.txt");
    DownloadResult result = UrlMonGet(transfer);
    EXPECT_EQ(DownloadResult::GeneralTransportFailure, result.type);
    EXPECT_FALSE(result.detail.Length() == 0);
}

} // namespace
namespace {

// An answer that is not a complete 200 leaves the good file alone.
TEST_F(URLMonRequestSenderTest, OnlyACompleteOkAnswerReplacesTheFile) {
    struct Case {
        std::string response;
        int32_t type;
        // Appended to the URL; null: the detail is the destination's path.
        const char* detail;
    };
    const Case cases[] = {
        {TinyHttpServer::Response("404 Not Found", "error page"), DownloadResult::GeneralTransportFailure,
         "' http failure code 404"},
        {"HTTP/1.0 200 OK\r\nContent-Length: 100\r\n\r\nonly ten b", DownloadResult::ContentLengthError, nullptr},
    };
    for (const Case& c : cases) {
        TinyHttpServer server(c.response);
        HeaderHandler handler(nullptr, "UrlMonTest");
        URLMonTransfer transfer;
        std::string url = server.URL("/file");
        transfer.url = ConstData(url.c_str());
        transfer.destination = folder.Child("good.txt");
        transfer.headerHandler = &handler;
        {
            std::ofstream out(transfer.destination.CStr(), std::ios::binary);
            out << "good content";
        }
        DownloadResult result = UrlMonGet(transfer);
        EXPECT_EQ(c.type, result.type);
        EXPECT_EQ(c.detail ? "'" + url + c.detail : transfer.destination.ToStdString(),
                  std::string(result.detail.CStr()));
        EXPECT_EQ("good content", ReadTestFile(transfer.destination));
        EXPECT_EQ(1u, FilesIn(folder)) << "no temporary file is left behind";
    }
}

} // namespace
