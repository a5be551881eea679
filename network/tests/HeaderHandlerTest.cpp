#include "network/HeaderHandler.h"

#include <gtest/gtest.h>

#include <string>

namespace {

uint64_t reportedLength = 0;
int reports = 0;
void RecordLength(uint32_t low, uint32_t high) {
    reportedLength = (static_cast<uint64_t>(high) << 32) | low;
    ++reports;
}

struct ScanCase {
    const char* block;
    bool unknown;
    uint64_t length;
    int status;
    bool backChannel;
};

const ScanCase ScanCases[] = {
    {"http/1.0 200 ok\r\ncontent-length: 1234\r\n\r\n", false, 1234, 200, false},
    {"http/1.1 404 not found\r\ncontent-length:0\r\n\r\n", true, 0, 404, false},
    {"http/1.0 200 ok\r\ncontent-length: abc\r\n\r\n", true, 0, 200, false},
    {"http/1.0 200 ok\r\ncontent-length: 99999999999999999999999\r\n\r\n", true, 0, 200, false},
    {"http/1.0 200 ok\r\ncontent-length: 8589934592\r\n\r\n", false, 8589934592ull, 200, false},
    {"http/1.0 200 ok\r\nx-note: x-kve-sendbackchannel: inside\r\n\r\n", false, 0, 200, true},
    {"http/1.0 200 ok\r\nx-kve-sendbackchannel: 1\r\n\r\n", false, 0, 200, true},
    {"http/1.0   302 found\r\n\r\n", false, 0, 302, false},
    {"http/1.0 ok\r\n\r\n", false, 0, 0, false},
};

TEST(HeaderHandlerTest, ScansLengthStatusAndBackChannel) {
    for (const ScanCase& c : ScanCases) {
        HeaderHandler handler(RecordLength, "App");
        reports = 0;
        handler.ScanResponseHeaders(ConstData(c.block));
        EXPECT_EQ(c.unknown, handler.IsLengthUnknown()) << c.block;
        EXPECT_EQ(c.length, handler.ContentLength()) << c.block;
        EXPECT_EQ(c.status, handler.Status()) << c.block;
        EXPECT_EQ(c.backChannel, handler.SendBackChannel()) << c.block;
        EXPECT_EQ(c.length != 0 ? 1 : 0, reports) << c.block;
        if (c.length != 0) {
            EXPECT_EQ(c.length, reportedLength);
        }
    }
}

TEST(HeaderHandlerTest, LaterBlocksKeepWhatTheyDoNotMention) {
    HeaderHandler handler(nullptr, "App");
    handler.ScanResponseHeaders(ConstData("http/1.0 401 no\r\ncontent-length: 0\r\nx-kve-sendbackchannel: 1\r\n"));
    handler.ScanResponseHeaders(ConstData("x-other: 1\r\n"));
    EXPECT_TRUE(handler.IsLengthUnknown());
    EXPECT_EQ(401, handler.Status());
    EXPECT_FALSE(handler.SendBackChannel());
    handler.ScanResponseHeaders(ConstData("http/1.0 200 ok\r\ncontent-length: 5\r\n"));
    EXPECT_FALSE(handler.IsLengthUnknown());
    EXPECT_EQ(5u, handler.ContentLength());
    EXPECT_EQ(200, handler.Status());
}

TEST(HeaderHandlerTest, UserAgentLine) {
    struct Case {
        const char* system;
        const char* line;
    };
    const Case cases[] = {
        {"Mozilla/4.0 (compatible; MSIE 8.0)", "User-Agent: Mozilla/4.0 (compatible; MSIE 8.0; App 8.0.584.0)\r\n"},
        {"Mozilla/4.0", "User-Agent: (App 8.0.584.0)\r\n"},
        {"", "User-Agent: (App 8.0.584.0)\r\n"},
        {nullptr, "User-Agent: (App 8.0.584.0)\r\n"},
    };
    for (const Case& c : cases)
        EXPECT_STREQ(c.line, MakeUserAgentLine(c.system, "App").CStr());
}

// Exposes the throttle lines alone, without the machine's User-Agent value.
class ThrottleHandler : public HeaderHandler {
public:
    ThrottleHandler() : HeaderHandler(nullptr, "App") {}
    std::string Lines() const {
        Stringy text;
        AppendThrottleHeaders(text);
        return text.CStr();
    }
};

TEST(HeaderHandlerTest, ThrottleLines) {
    ThrottleHandler handler;
    handler.ThrottleGroup("group1");
    EXPECT_EQ("", handler.Lines());
    handler.SetBytesPerSecond(5000);
    EXPECT_EQ("x-kve-download-bytespersecond:5000\r\nx-kve-download-throttlegroup:group1\r\n", handler.Lines());
    handler.SetBytesPerSecond(0);
    handler.SetDynamicThrottle(true, 100, 10, 50);
    EXPECT_EQ("x-kve-dynamic-enabled: 1\r\nx-kve-dynamic-maxbytespersecond:100\r\n"
              "x-kve-dynamic-minbytespersecond:10\r\nx-kve-dynamic-percentage:50\r\n",
              handler.Lines());
    Stringy request("GET / HTTP/1.0\r\n");
    handler.AppendRequestHeaders(request);
    std::string text = request.CStr();
    EXPECT_EQ(0u, text.find("GET / HTTP/1.0\r\nx-kve-dynamic-enabled: 1\r\n"));
    EXPECT_NE(std::string::npos, text.find("User-Agent: "));
    EXPECT_EQ(text.size() - std::string("App 8.0.584.0)\r\n").size(), text.find("App 8.0.584.0)\r\n"));
}

} // namespace
