#include "network/HTTPReceivers.h"
#include "network/HeaderHandlerResponseReceiver.h"

#include "foundation/DataTee2.h"
#include "foundation/FileOperations.h"
#include "foundation/StringReceiver.h"
#include "foundation/WellKnownLocations.h"
#include "foundation/Windows.h"

#include "foundation/tests/TestFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace {

// Records every header as "name=value".
class RecordingResponse : public HTTPResponseReceiver {
public:
    DataReceiver& Header(ConstData name) override {
        current.assign(name.begin, name.Size());
        current += "=";
        appender.SetTarget(&current);
        return appender;
    }
    void EndHeader() override { fields.push_back(current); }
    std::vector<std::string> fields;

private:
    std::string current;
    StringAppender appender;
};

class RecordingRequest : public HTTPRequestReceiver {
public:
    DataReceiver& Header(ConstData name) override {
        names.push_back(std::string(name.begin, name.Size()));
        return IgnoreDataReceiver::Instance();
    }
    std::vector<std::string> names;
};

TEST(HTTPReceiversTest, FeedsFieldsWithContinuationsAndAnyLineEnd) {
    RecordingResponse response;
    FeedHeadersToResponse(response,
                          ConstData("Content-Type: text/plain\r\nX-Long: one\r\n two\nX-Lf: 3\n\rX-Last: end"));
    ASSERT_EQ(4u, response.fields.size());
    EXPECT_EQ("content-type=text/plain", response.fields[0]);
    EXPECT_EQ("x-long=one two", response.fields[1]);
    EXPECT_EQ("x-lf=3", response.fields[2]);
    EXPECT_EQ("x-last=end", response.fields[3]);

    RecordingRequest request;
    FeedHeadersToRequest(request, ConstData("Host: a\r\nnot a header\r\nAccept: */*\r\n"));
    EXPECT_EQ((std::vector<std::string>{"host", "accept"}), request.names);
}

TEST(HTTPReceiversTest, StatusLineReasonAndFirstLine) {
    struct Case {
        const char* line;
        const char* reason;
    };
    const Case cases[] = {
        {"HTTP/1.0 200 OK", "OK"}, {"http/1.1 404 Not Found", "Not Found"},
        {"HTTP/1.1  500", ""},     {"HTTX/1.0 200 OK", nullptr},
        {"HTTP", nullptr},         {"", nullptr},
    };
    for (const Case& c : cases) {
        ConstData reason = StatusLineReason(ConstData(c.line));
        if (!c.reason) {
            EXPECT_EQ(nullptr, reason.begin) << c.line;
            EXPECT_EQ(nullptr, reason.end) << c.line;
        } else {
            EXPECT_EQ(std::string(c.reason), std::string(reason.begin, reason.Size())) << c.line;
        }
    }
    ConstData first = FirstHeaderLine(ConstData("HTTP/1.0 200 OK\r\nA: b"));
    EXPECT_EQ("HTTP/1.0 200 OK", std::string(first.begin, first.Size()));
}

TEST(HTTPReceiversTest, TeeFeedsBothInOrder) {
    std::string a, b;
    StringReceiver first(&a), second(&b);
    DataTee2 tee(&first, &second);
    ReceiveAll(tee, ConstData("bytes"));
    EXPECT_EQ("bytes", a);
    EXPECT_EQ("bytes", b);
}

class ResponseFileTest : public testing::Test {
protected:
    TestFolder testFolder;
    const FileLocation& folder = testFolder.Path();
};

TEST_F(ResponseFileTest, RebuildsHeadersForTheHandlerAndWritesTheBody) {
    HeaderHandler handler(nullptr, "App");
    FileLocation target = folder.Child("body.bin");
    {
        std::ofstream old(target.CStr(), std::ios::binary);
        old << "an older and longer content";
    }
    HeaderHandlerResponseReceiver receiver(&handler, target);
    receiver.Status(200, ConstData("OK"));
    FeedHeadersToResponse(receiver, ConstData("Content-Length: 5\r\nX-KVE-SendBackChannel: yes\r\n"));
    DataReceiver& body = receiver.EndHeaders();
    EXPECT_EQ("http/1.0 200 OK\r\ncontent-length: 5\r\nx-kve-sendbackchannel: yes\r\n\r\n", receiver.HeaderText());
    EXPECT_EQ(200, handler.Status());
    EXPECT_EQ(5u, handler.ContentLength());
    EXPECT_TRUE(handler.SendBackChannel());
    body.Start();
    body.Receive("hel", "hel" + 3);
    body.Receive("lo", "lo" + 2);
    body.Finish();
    receiver.Finish();
    EXPECT_EQ(5u, receiver.BodyByteCount());
    EXPECT_EQ("hello", ReadTestFile(target));
}

TEST_F(ResponseFileTest, WithoutDestinationOnlyCounts) {
    HeaderHandler handler(nullptr, "App");
    HeaderHandlerResponseReceiver receiver(&handler, FileLocation());
    receiver.Status(404, ConstData("Not Found"));
    DataReceiver& body = receiver.EndHeaders();
    EXPECT_EQ(404, handler.Status());
    ReceiveAll(body, ConstData("missing"));
    receiver.Finish();
    EXPECT_EQ(7u, receiver.BodyByteCount());
}

} // namespace
