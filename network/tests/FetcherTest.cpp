#include "network/Fetcher.h"

#include "TinyHttpServer.h"

#include "foundation/FileOperations.h"
#include "foundation/WellKnownLocations.h"
#include "foundation/Windows.h"
#include "foundation/tests/TestFolder.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace {

// What the stand-in socket client was called with, and what it answers.
struct FakeCall {
    int calls = 0;
    std::string url;
    std::string destination;
    HeaderHandler* handler = nullptr;
    HttpCredentials* credentials = nullptr;
    int64_t timeout = 0;
    DownloadProgress progress = nullptr;
    GetStopFunctor* stop = nullptr;
    int code = 0;
    int status = 200;
    bool throws = false;
};
FakeCall fake;

int FakeGet(const char* url, HttpCredentials& credentials, const FileLocation& destination, HeaderHandler* handler,
            int* status, int64_t timeout, DownloadProgress progress, GetStopFunctor* stop) {
    ++fake.calls;
    fake.url = url;
    fake.destination = destination.ToStdString();
    fake.handler = handler;
    fake.credentials = &credentials;
    fake.timeout = timeout;
    fake.progress = progress;
    fake.stop = stop;
    if (fake.throws)
        throw std::runtime_error("socket client failure");
    *status = fake.status;
    return fake.code;
}

int FakePost(const char*, HttpCredentials&, const FileLocation&, HeaderHandler*, int*, int64_t, DownloadProgress,
             GetStopFunctor*, const FileLocation&) {
    ADD_FAILURE() << "the socket transport posts nothing";
    return -23;
}

const SocketClient fakeClient = {FakeGet, FakePost};

bool Progress(const char*) {
    return true;
}

class FetcherTest : public ::testing::Test {
protected:
    void SetUp() override { fake = FakeCall(); }
};

TEST_F(FetcherTest, MapsEverySocketClientCode) {
    struct Case {
        int code;
        int status;
        int32_t type;
        const char* detail;
    };
    const Case cases[] = {
        {0, 200, DownloadResult::Success, "http://h/f"},
        {0, 404, DownloadResult::GeneralTransportFailure, "'http://h/f' http failure code 404"},
        {0, -7, DownloadResult::GeneralTransportFailure, "'http://h/f' http failure code -7"},
        {-1, 0, DownloadResult::GeneralTransportFailure, "winsock error -1"},
        {-3, 0, DownloadResult::GeneralTransportFailure, "winsock error -3"},
        {-9, 0, DownloadResult::GeneralTransportFailure, "winsock error -9"},
        {-10, 0, DownloadResult::GeneralTransportFailure, "winsock error -10"},
        {-11, 0, DownloadResult::GeneralTransportFailure, "timed out"},
        {-13, 0, DownloadResult::GeneralTransportFailure, "winsock error -13"},
        {-21, 403, DownloadResult::GeneralTransportFailure, "winsock error -21"},
        {-101, 0, DownloadResult::GeneralTransportFailure, "winsock error -101"},
        {-100, 0, DownloadResult::Interrupted, ""},
        {-20, 0, DownloadResult::InvalidURL, "missing url"},
        {-2, 0, DownloadResult::InvalidURL, "http://h/f"},
        {-31, 0, DownloadResult::InvalidURL, "http://h/f"},
        {-29, 200, DownloadResult::ContentLengthError, "C:\\t\\f"},
        {-30, 200, DownloadResult::GeneralTransportFailure, "winsock error -30"},
        {-14, 0, DownloadResult::WindowsUnknownFailure, "winsock error -14"},
        {-22, 0, DownloadResult::WindowsUnknownFailure, "winsock error -22"},
        {-23, 0, DownloadResult::WindowsUnknownFailure, "winsock error -23"},
        {-25, 0, DownloadResult::WindowsUnknownFailure, "winsock error -25"},
        {-99, 0, DownloadResult::WindowsUnknownFailure, "winsock error -99"},
        {-102, 0, DownloadResult::WindowsUnknownFailure, "winsock error -102"},
        {5, 200, DownloadResult::WindowsUnknownFailure, "winsock error 5"},
    };
    for (const Case& c : cases) {
        DownloadResult result = SocketClientResult(c.code, c.status, "http://h/f", "C:\\t\\f");
        EXPECT_EQ(c.type, result.type) << c.code;
        EXPECT_STREQ(c.detail, result.detail.CStr()) << c.code;
        EXPECT_FALSE(result.httpStatusValid) << c.code;
    }
}

TEST_F(FetcherTest, TheSocketTransportIsAGetWithTheCallersObjects) {
    HeaderHandler handler(nullptr, "Test");
    HttpCredentials credentials;
    GetStopAdapter stop(nullptr);
    Stringy url("http://host/file");
    SocketFetcher fetcher(&url, fakeClient);
    DownloadResult result = fetcher.Download(FileLocation("C:\\target\\file"), &handler, credentials, Progress, &stop);
    EXPECT_EQ(DownloadResult::Success, result.type);
    EXPECT_EQ(1, fake.calls);
    EXPECT_EQ("http://host/file", fake.url);
    EXPECT_EQ("C:\\target\\file", fake.destination);
    EXPECT_EQ(&handler, fake.handler);
    EXPECT_EQ(&credentials, fake.credentials);
    EXPECT_EQ(60000000, fake.timeout);
    EXPECT_EQ(&Progress, fake.progress);
    EXPECT_EQ(&stop, fake.stop);

    // Whatever the client throws becomes its code -23.
    fake.throws = true;
    result = fetcher.Download(FileLocation("C:\\target\\file"), &handler, credentials, Progress, &stop);
    EXPECT_EQ(DownloadResult::WindowsUnknownFailure, result.type);
    EXPECT_STREQ("winsock error -23", result.detail.CStr());
}

TEST_F(FetcherTest, ChoosesTheTransportAndTheURLByTheSwitches) {
    OwnedData url(ConstData("http://host:8080/dir/file?q=1"));
    DownloadSwitches off;
    {
        Fetcher fetcher(url, off, fakeClient);
        EXPECT_TRUE(fetcher.UsesSockets());
        EXPECT_FALSE(fetcher.UsesURLMonikers());
        EXPECT_STREQ("http://host:8080/dir/file?q=1", fetcher.URL().CStr());
        HeaderHandler handler(nullptr, "Test");
        HttpCredentials credentials;
        uint64_t count = 7;
        fake.code = -2;
        DownloadResult result =
            fetcher.Download(FileLocation("C:\\t"), nullptr, &handler, credentials, Progress, nullptr, &count);
        EXPECT_EQ(DownloadResult::InvalidURL, result.type);
        EXPECT_EQ(7u, count) << "a failure leaves the count alone";
    }
    DownloadSwitches rewrite;
    rewrite.RewriteHttpToHttps = true;
    rewrite.RewriteFromPort = 8080;
    rewrite.RewriteToPort = 8443;
    {
        Fetcher fetcher(url, rewrite, fakeClient);
        EXPECT_TRUE(fetcher.UsesSockets());
        EXPECT_STREQ("https://host:8443/dir/file?q=1", fetcher.URL().CStr());
    }
    DownloadSwitches urlMon;
    urlMon.UseUrlMonTransport = true;
    {
        Fetcher fetcher(url, urlMon, fakeClient);
        EXPECT_TRUE(fetcher.UsesURLMonikers());
        EXPECT_FALSE(fetcher.UsesSockets());
    }
    // An empty URL is "".
    Fetcher empty(OwnedData(), off, fakeClient);
    EXPECT_STREQ("", empty.URL().CStr());
}

TEST_F(FetcherTest, SwitchesHttpToHttpsOnlyOnTheGivenPort) {
    struct Case {
        const char* url;
        const char* expected;
    };
    const Case cases[] = {
        {"http://host:8080/p/a?q#f", "https://host:8443/p/a?q#f"},
        {"HTTP://host:8080/", "https://host:8443/"},
        {"http://host:8081/", "http://host:8081/"},
        {"http://host/", "http://host/"},
        {"https://host:8080/", "https://host:8080/"},
        {"ftp://host:8080/", "ftp://host:8080/"},
        {"http://host:99999999999/", "http://host:99999999999/"},
        {"http://host:port/", "http://host:port/"},
        {"no url at all", "no url at all"},
        {"", ""},
    };
    for (const Case& c : cases) {
        OwnedData switched = SwitchHttpToHttps(OwnedData(ConstData(c.url)), 8080, 8443);
        EXPECT_EQ(c.expected, ToStdString(switched.Range())) << c.url;
    }
}

// The URL-moniker switch sends a download through the system's URL monikers.
TEST_F(FetcherTest, TheURLMonikerTransportFetchesIntoTheFile) {
    TestFolder folder;

    TinyHttpServer server(TinyHttpServer::Response("200 OK", "moniker body"));
    DownloadSwitches switches;
    switches.UseUrlMonTransport = true;
    std::string url = server.URL("/m");
    Fetcher fetcher(OwnedData(ConstData(url.c_str())), switches, fakeClient);
    HeaderHandler handler(nullptr, "Test");
    HttpCredentials credentials;
    uint64_t count = 0;
    FileLocation target = folder / "m.txt";
    DownloadResult result = fetcher.Download(target, nullptr, &handler, credentials, Progress, nullptr, &count);
    EXPECT_EQ(DownloadResult::Success, result.type) << result.detail.CStr();
    EXPECT_EQ(12u, count);
    EXPECT_EQ(0, fake.calls);
    EXPECT_EQ("moniker body", ReadTestFile(target));
}

} // namespace
