// Downloads through the staged program's "/a" mode from a folder of its own,
// against the loopback server: what the prefetch holds a file to, a stale
// file in the download folder, the reason of every failed fetch, one line
// per result, and a server that never answers.
#include "enginehost/tests/ProgramFolder.h"
#include "foundation/Event.h"
#include "foundation/FileLocation.h"
#include "foundation/Windows.h"
#include "foundation/tests/TestFolder.h"
#include "network/WinsockState.h"
#include "network/tests/TestHttpServer.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

const char* const Content = "prefetched bytes";
const char* const ContentSha1 = "583ff546cf212fb88c9331dddf6ddd118a94be53";

std::string Replaced(std::string text, const std::string& from, const std::string& to) {
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

// An archive of the extract command's format with one entry.
std::string ArchiveOf(const std::string& name, const std::string& content) {
    const std::string date = "Tue, 01 Jan 2019 10:00:00 +0000";
    std::string entry = "_" + std::string(1, char(name.size())) + name + std::string(1, char(date.size())) + date;
    const uint32_t size = static_cast<uint32_t>(content.size());
    for (int shift = 0; shift < 32; shift += 8)
        entry += char((size >> shift) & 0xff);
    return entry + content + "_" + std::string(1, '\0');
}

// Answers by request path with the exact bytes given; "/silent" reads the
// request and answers nothing until released; any other path is a 404.
class Site {
public:
    Site()
        : server([this](TestServerConnection& client) {
              std::string head, body;
              if (!client.ReadRequest(head, body))
                  return;
              const std::string path = head.substr(4, head.find(' ', 4) - 4);
              if (path == "/silent") {
                  released.Wait(180000000);
                  return;
              }
              auto found = responses.find(path);
              client.Send(found != responses.end() ? found->second
                                                   : "HTTP/1.0 404 Not Found\r\nContent-Length: 0\r\n\r\n");
          }) {
        Serve("/a.txt", Content);
        Serve("/a.arc", ArchiveOf("inner.txt", "inner bytes"));
        responses["/short.txt"] = "HTTP/1.0 200 OK\r\nContent-Length: 40\r\n\r\n" + std::string(Content);
        responses["/garbled.txt"] = "HTTP/1.0 200 OK\r\nContent-Length: x1\r\n\r\n" + std::string(Content);
    }
    ~Site() { released.Set(); }
    void Serve(const std::string& path, const std::string& body) {
        responses[path] = "HTTP/1.0 200 OK\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
    }
    std::string Root() const { return "http://127.0.0.1:" + std::to_string(server.Port()); }
    size_t RequestCount() { return server.Requests().size(); }
    Event released;

private:
    std::map<std::string, std::string> responses;
    TestHttpServer server;
};

class DebuggerDownloads : public testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(StartWinsock(0, 0, nullptr)); }
    void SetUp() override {
        program.MakeFolder("work");
        program.MakeFolder("__KVEData");
        program.MakeFolder("__KVEData\\__Download");
    }
    // Runs the script (ROOT standing for the server) from "work" with
    // relative names; the log's output and result blocks.
    std::string Run(const std::string& script) {
        program.Write("work\\script.txt", Replaced(script, "ROOT", site.Root()));
        ProgramOutcome outcome = program.Run({"/a", "script.txt", "log.txt"}, "work");
        EXPECT_EQ(0, outcome.exitCode) << outcome.standardError;
        const std::string log = program.Read("work\\log.txt");
        const size_t output = log.find("--- Output ---\r\n");
        return Replaced(output == std::string::npos ? log : log.substr(output + 16), site.Root(), "ROOT");
    }
    std::string Downloaded(const char* name) const { return std::string("__KVEData\\__Download\\") + name; }

    Site site;
    ProgramFolder program{"SarnicDebugger.exe"};
};

TEST_F(DebuggerDownloads, AFileIsHeldOnlyToWhatTheScriptStatesForIt) {
    const std::string of = " of file \"a.txt\" of folder \"__Download\"";
    const std::string zeros(40, '0');
    const std::string collected = "Command succeeded (Using download manager collected file) download ROOT/a.txt\r\n";
    struct Case {
        const char* what;
        std::string script;
        std::string output; // the log from its output block on
    };
    const Case cases[] = {
        {"a condition that accepts either of two hashes",
         "download ROOT/a.txt\r\ncontinue if {sha1" + of + " = \"" + ContentSha1 + "\" or sha1" + of + " = \"" + zeros +
             "\"}\r\n",
         collected + "Command succeeded (evaluated true) continue if True\r\n"},
        {"a condition that accepts either of two sizes",
         "download ROOT/a.txt\r\ncontinue if {(size" + of + " = 99) or (size" + of + " = 16)}\r\n",
         collected + "Command succeeded (evaluated true) continue if True\r\n"},
        {"the hash of a file extracted from the download",
         "download ROOT/a.arc\r\nextract a.arc\r\ncontinue if {sha1 of file \"inner.txt\" of folder \"__Download\" = "
         "\"" +
             zeros + "\" or exists file \"inner.txt\" of folder \"__Download\"}\r\n",
         "Command succeeded (Using download manager collected file) download ROOT/a.arc\r\n"
         "Command succeeded extract a.arc\r\n"
         "Command succeeded (evaluated true) continue if True\r\n"},
        {"a hash the script states for the item", "prefetch a.txt sha1:" + zeros + " size:16 ROOT/a.txt\r\n",
         "Downloaded file 'a.txt' has SHA-1 " + std::string(ContentSha1) + ", expected " + zeros + "\r\n"},
    };
    for (const Case& c : cases) {
        const std::string output = Run(c.script);
        EXPECT_EQ(0u, output.find(c.output)) << c.what << "\r\n" << output;
        const bool refused = output.find("Failed to prefetch download") != std::string::npos;
        EXPECT_EQ(c.script.compare(0, 8, "prefetch") == 0, refused) << c.what << "\r\n" << output;
    }
    EXPECT_EQ("inner bytes", program.Read(Downloaded("inner.txt").c_str()));
}

TEST_F(DebuggerDownloads, AStaleFileInTheDownloadFolderIsFetchedAgainOnce) {
    program.Write(Downloaded("a.txt").c_str(), "stale bytes");
    const std::string output =
        Run("prefetch a.txt sha1:" + std::string(ContentSha1) + " size:16 ROOT/a.txt\r\n// fetched anew\r\n");
    EXPECT_EQ(0u, output.find("Command succeeded (Prefetch download manager collected file) prefetch a.txt")) << output;
    EXPECT_EQ(Content, program.Read(Downloaded("a.txt").c_str()));
    EXPECT_EQ(1u, site.RequestCount());
}

// Each failed fetch says why on the line before its result; every result is
// one line of the log.
TEST_F(DebuggerDownloads, EveryFailedFetchSaysWhyOnOneLine) {
    const std::string target = program.Path("__KVEData\\__Download\\short.txt");
    struct Case {
        const char* what;
        const char* script;
        std::string output;
    };
    const Case cases[] = {
        {"a missing file", "download ROOT/gone.txt\r\n",
         "Downloaded file 'gone.txt' could not be fetched: General transport failure. 'ROOT/gone.txt' http failure "
         "code 404\r\n--- Result ---\r\nFailure\r\n"},
        {"an early close", "download ROOT/short.txt\r\n",
         "Downloaded file 'short.txt' could not be fetched: Content length error. " + target +
             "\r\n--- Result ---\r\nFailure\r\n"},
        {"a length that is no number", "download ROOT/garbled.txt\r\n",
         "Downloaded file 'garbled.txt' could not be fetched: received 16 bytes, the server announced 0\r\n"
         "--- Result ---\r\nFailure\r\n"},
        {"an immediate download of a missing file", "download now ROOT/gone.txt\r\n",
         "Command failed (Can't download file 'General transport failure. 'ROOT/gone.txt' http failure code 404') "
         "download now ROOT/gone.txt\r\n--- Result ---\r\nFailure\r\n"},
        {"an illegal name", "download now as CON.txt ROOT/a.txt\r\n",
         "Command failed (Invalid file name 'CON.txt': it is a device name) download now as CON.txt ROOT/a.txt\r\n"
         "--- Result ---\r\nFailure\r\n"},
    };
    for (const Case& c : cases) {
        const std::string output = Run(c.script);
        EXPECT_EQ(0u, output.find(c.output)) << c.what << "\r\n" << output;
    }
    EXPECT_NE(std::string::npos,
              Run("download now as CON.txt ROOT/a.txt\r\n").find("\r\nr1:An unknown error occured.\r\n"));
    EXPECT_NE(std::string::npos, Run("download ROOT/gone.txt\r\n")
                                     .find("\r\nd0:Failed to prefetch download "
                                           "'ROOT/gone.txt'.\r\n"));
}

TEST_F(DebuggerDownloads, ExtractRefusesALinkedDownloadFolder) {
    program.MakeFolder("elsewhere");
    program.Write("elsewhere\\a.arc", ArchiveOf("inner.txt", "inner bytes"));
    RemoveDirectoryA(program.Path("__KVEData\\__Download").c_str());
    if (!MakeFolderLink(FileLocation(program.Path("__KVEData\\__Download").c_str()),
                        FileLocation(program.Path("elsewhere").c_str())))
        GTEST_SKIP() << "no folder links here";
    const std::string output = Run("extract a.arc\r\n");
    EXPECT_EQ(0u, output.find("Command failed (Unable to extract archive file. The download folder '" +
                              program.Path("__KVEData\\__Download") + "' is a link or junction) extract a.arc\r\n"))
        << output;
    EXPECT_FALSE(program.Exists("elsewhere\\inner.txt"));
    RemoveFolderLink(FileLocation(program.Path("__KVEData\\__Download").c_str()));
    EXPECT_FALSE(program.Exists("__KVEData\\__Download"));
}

// The client gives up after its socket time-out of a minute.
TEST_F(DebuggerDownloads, AServerThatNeverAnswersTimesOut) {
    const std::string output = Run("download now ROOT/silent\r\n");
    site.released.Set();
    EXPECT_EQ(0u, output.find("Command failed (Can't download file 'General transport failure. timed out') download "
                              "now ROOT/silent\r\n--- Result ---\r\nFailure\r\n"))
        << output;
}

} // namespace
