// The "/a" batch mode fetching from the loopback server: the staged program
// checks a prefetched file against its script and downloads while it runs;
// the logs are compared byte for byte with golden logs (the server's port and
// the run's total time left out).
#include "enginehost/tests/ProgramFolder.h"
#include "foundation/tests/TestFolder.h"
#include "network/WinsockState.h"
#include "network/tests/TestHttpServer.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>

namespace {

std::string Golden(const std::string& name) {
    return ReadTestFile(std::string(KVE_GOLDEN_DIR) + "/action/" + name);
}

std::string Replaced(const std::string& text, const std::string& from, const std::string& to) {
    return std::regex_replace(text, std::regex(from), to);
}

// Answers every request with the same 16 bytes.
TestHttpServer::Script Answer() {
    return [](TestServerConnection& client) {
        std::string head, body;
        if (client.ReadRequest(head, body))
            client.Send("HTTP/1.0 200 OK\r\nContent-Length: 16\r\n\r\nprefetched bytes");
    };
}

struct DownloadCase {
    const char* name; // of the golden script and log
    const char* testName;
    bool downloaded; // b.txt is in the download folder afterwards
};

void PrintTo(const DownloadCase& c, std::ostream* out) {
    *out << c.name;
}

class DebuggerDownloadLog : public testing::TestWithParam<DownloadCase> {
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(StartWinsock(0, 0, nullptr)); }
};

TEST_P(DebuggerDownloadLog, IsTheGoldenLog) {
    const DownloadCase& c = GetParam();
    TestHttpServer server(Answer());
    const std::string port = std::to_string(server.Port());
    ProgramFolder folder("SarnicDebugger.exe");
    folder.MakeFolder("work");
    folder.Write("work\\script.txt", Replaced(Golden(std::string(c.name) + ".txt"), "PORT", port));
    ProgramOutcome outcome = folder.Run({"/a", "script.txt", "log.txt"}, "work");
    EXPECT_EQ(0, outcome.exitCode) << outcome.standardError;
    std::string log = Replaced(folder.Read("work\\log.txt"), ":" + port + "/", ":PORT/");
    log = Replaced(log, "\r\nTotal time: [0-9]+ ms\r\n", "\r\nTotal time: N ms\r\n");
    EXPECT_EQ(Golden(std::string(c.name) + ".log"), log);
    EXPECT_EQ(c.downloaded, folder.Exists("__KVEData\\__Download\\b.txt"));
    EXPECT_FALSE(folder.Exists("__KVEData\\__Download\\a.txt"));
}

const DownloadCase downloadCases[] = {{"downloads", "Downloads", true},
                                      {"download-mismatch", "DownloadMismatch", false}};

INSTANTIATE_TEST_SUITE_P(Scripts, DebuggerDownloadLog, testing::ValuesIn(downloadCases),
                         [](const testing::TestParamInfo<DownloadCase>& info) { return info.param.testName; });

} // namespace
