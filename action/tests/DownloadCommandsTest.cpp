#include "action/DownloadCommands.h"

#include "ActionTestSupport.h"
#include "action/ActionShellCommand.h"
#include "action/DebugActionEvaluator.h"
#include "enginehost/tests/EngineTesting.h"
#include "foundation/Event.h"
#include "foundation/FileOperations.h"
#include "foundation/RegistryHelpers.h"
#include "foundation/Windows.h"
#include "network/HttpTransaction.h"
#include "network/WinsockState.h"
#include "network/tests/TestHttpServer.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <thread>

#include <openssl/ssl.h>

namespace {

const char* const Content = "prefetched bytes";
const char* const ContentSha1 = "583ff546cf212fb88c9331dddf6ddd118a94be53";

// Serves the responses by request path; any other path gets a 404. With a
// TLS context every connection is secured first; with a hold the answer waits
// until it is released.
class FileServer {
public:
    explicit FileServer(SSL_CTX* tls = nullptr)
        : tls(tls), server([this](TestServerConnection& client) {
              if (this->tls && !client.StartTls(this->tls))
                  return;
              std::string head, body;
              if (!client.ReadRequest(head, body))
                  return;
              if (hold) {
                  hold->requested.Set();
                  hold->released.Wait(30000000);
              }
              const std::string path = head.substr(4, head.find(' ', 4) - 4);
              auto found = responses.find(path);
              client.Send(found != responses.end() ? found->second
                                                   : "HTTP/1.0 404 Not Found\r\nContent-Length: 0\r\n\r\n");
          }) {}
    struct Hold {
        Event requested;
        Event released;
    };
    void Serve(const std::string& path, const std::string& body) {
        responses[path] = "HTTP/1.0 200 OK\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
    }
    void ServeRaw(const std::string& path, const std::string& response) { responses[path] = response; }
    std::string URL(const std::string& path, const char* host = "127.0.0.1") const {
        return std::string(tls ? "https://" : "http://") + host + ":" + std::to_string(server.Port()) + path;
    }
    size_t RequestCount() { return server.Requests().size(); }
    Hold* hold = nullptr;

private:
    std::map<std::string, std::string> responses;
    SSL_CTX* tls;
    TestHttpServer server;
};

class DownloadTest : public EngineStorageTest {
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(StartWinsock(0, 0, nullptr)); }
    void SetUp() override {
        EngineStorageTest::SetUp();
        downloads = DownloadFolder(GetDataFolder());
        MakeTestFolder(downloads);
        outside = folder / "outside";
        MakeTestFolder(outside);
    }
    FileLocation Downloaded(const char* name) const { return downloads.Child(name); }

    FileServer web;
    FileLocation downloads;
    FileLocation outside;
};

// A command object that runs one command to its end the way the evaluator
// does: Execute, wait for the worker it left, Finish.
class DownloadCommandTest : public DownloadTest {
protected:
    void SetUp() override {
        DownloadTest::SetUp();
        command.SetDataFolder(GetDataFolder());
    }
    bool Run(const std::string& line) {
        output.lines.clear();
        Stringy script(line.c_str(), static_cast<uint32_t>(line.size()));
        EXPECT_TRUE(command.NextCommand(script)) << line;
        void* thread = nullptr;
        ExecuteArguments arguments;
        arguments.threadSlot = &thread;
        startedWorker = false;
        if (!command.Execute(arguments))
            return false;
        if (!thread)
            return true;
        startedWorker = true;
        EXPECT_EQ(WAIT_OBJECT_0, WaitForSingleObject(thread, 60000)) << line;
        CloseHandle(thread);
        return command.Finish();
    }
    std::string Failure() { return context.HasFailure() ? context.TakeFailureText() : std::string(); }
    std::string OnlyLine() const {
        return output.lines.size() == 1 ? output.lines[0] : "<" + std::to_string(output.lines.size()) + " lines>";
    }

    RecordingOutput output;
    DebuggerLog log{&output};
    DebuggerEvaluationContext context{&log};
    DownloadItemList items;
    ActionShellCommand command{&context, 0, 0, 0, &items};
    bool startedWorker = false;
};

const char* const StatusKey = "Software\\Korvane\\Ostrival\\Status";

TEST_F(DownloadCommandTest, ImmediateDownloadsFetchOnAWorkerAndRecordTheirStatus) {
    web.Serve("/dir/file%20one.txt", Content);
    web.Serve("/dir/plain.txt", Content);
    struct Case {
        std::string line;
        const char* stored;
    };
    const Case cases[] = {
        {"download now " + web.URL("/dir/file%20one.txt"), "file one.txt"},
        {"download save now " + web.URL("/dir/file%20one.txt"), "file one.txt"},
        {"download now as renamed.bin " + web.URL("/dir/file%20one.txt"), "renamed.bin"},
        {"download now {\"" + web.URL("/dir/plain.txt") + "\"}", "plain.txt"},
    };
    for (const Case& c : cases) {
        RemoveLocation(Downloaded(c.stored));
        ASSERT_TRUE(Run(c.line)) << c.line << ": " << Failure();
        EXPECT_TRUE(startedWorker) << c.line;
        EXPECT_EQ(Content, ReadTestFile(Downloaded(c.stored))) << c.line;
        EXPECT_EQ("Command succeeded " + c.line, OnlyLine());
    }
    EXPECT_EQ(web.URL("/dir/plain.txt"), ReadRegistryStringWithDefault(HKEY_LOCAL_MACHINE, StatusKey, "DURL", ""));
    EXPECT_EQ("Success.", ReadRegistryStringWithDefault(HKEY_LOCAL_MACHINE, StatusKey, "DMessage1", ""));
    RegDeleteKeyA(HKEY_LOCAL_MACHINE, StatusKey);
}

TEST_F(DownloadCommandTest, AFailedTransferLeavesNoFileAndSaysWhy) {
    web.ServeRaw("/short.txt", "HTTP/1.0 200 OK\r\nContent-Length: 100\r\n\r\nonly ten b");
    WriteTestFile(Downloaded("missing.txt"), "old");
    EXPECT_FALSE(Run("download now " + web.URL("/missing.txt")));
    EXPECT_EQ(0u, Failure().find("Can't download file '"));
    EXPECT_FALSE(TestPathExists(Downloaded("missing.txt")));

    EXPECT_FALSE(Run("download now " + web.URL("/short.txt")));
    const std::string failure = Failure();
    EXPECT_EQ(0u, failure.find("Can't download file 'Content length error.")) << failure;
    EXPECT_FALSE(TestPathExists(Downloaded("short.txt")));
}

TEST_F(DownloadCommandTest, CommandsThatCannotDownloadFailBeforeAnyTransfer) {
    struct Case {
        std::string line;
        std::string failure;
    };
    const std::string url = web.URL("/a.txt");
    const Case cases[] = {
        {"download now as \"\" " + url, "No name for download"},
        {"download now", "No URL to download"},
        {"download open now", "No URL to download"},
        {"download now FILE:///c:/a.txt", "Can't download local file 'FILE:///c:/a.txt'"},
        {"download now as a.txt File:a.txt", "Can't download local file 'File:a.txt'"},
        // Option words are lower case: NOW is the URL of a collected download.
        {"download NOW " + url, "File was not marked for prefetch in download pre-pass 'NOW'"},
        {"download " + url, "File was not marked for prefetch in download pre-pass '" + url + "'"},
        {"download as a.txt " + url, "File was not marked for prefetch in download pre-pass '" + url + "'"},
        {"prefetch a.txt sha1:1 " + url, "Missing <name> sha1:<value> size:<value> <url> for prefetch"},
        {"prefetch a.txt sha1:1 size:1 " + url, "File was not marked for prefetch in download pre-pass '" + url + "'"},
        {"download now " + web.URL("/"),
         "download now can't make proper filename from '" + web.URL("/") + "', use 'download now as' instead"},
        {"download now {1/0}", "Invalid Relevance Clause"},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(Run(c.line)) << c.line;
        EXPECT_EQ(c.failure, Failure()) << c.line;
        EXPECT_FALSE(startedWorker) << c.line;
    }
    EXPECT_EQ(0u, web.RequestCount());
}

// Names from the script or the URL never leave the download folder.
TEST_F(DownloadCommandTest, ANameThatWouldLeaveTheDownloadFolderIsRefused) {
    web.Serve("/..%5Coutside%5Cevil.txt", Content);
    const std::string url = web.URL("/a.txt");
    const std::string lines[] = {
        "download now as ..\\outside\\evil.txt " + url,
        "download now as .. " + url,
        "download now as c:evil.txt " + url,
        "download now as CON " + url,
        "download now as lpt1.txt " + url,
        "download now " + web.URL("/..%5Coutside%5Cevil.txt"),
        "download now " + web.URL("/c%3Aevil.txt"),
    };
    for (const std::string& line : lines) {
        EXPECT_FALSE(Run(line)) << line;
        EXPECT_FALSE(startedWorker) << line;
    }
    EXPECT_EQ(0u, web.RequestCount());
    EXPECT_FALSE(TestPathExists(outside.Child("evil.txt")));
}

TEST_F(DownloadCommandTest, ALinkInPlaceOfTheTargetIsReplacedNotFollowed) {
    web.Serve("/linked", Content);
    WriteTestFile(outside.Child("kept.txt"), "kept");
    if (!MakeFolderLink(Downloaded("linked"), outside))
        GTEST_SKIP() << "no folder links here";
    // Where the platform cannot unlink the link the download fails; it never
    // writes through it.
    if (Run("download now " + web.URL("/linked"))) {
        EXPECT_EQ(Content, ReadTestFile(Downloaded("linked")));
    } else {
        EXPECT_EQ("Can't remove local file '" + Downloaded("linked").ToStdString() + "'", Failure());
    }
    EXPECT_EQ("kept", ReadTestFile(outside.Child("kept.txt")));
    EXPECT_FALSE(TestPathExists(outside.Child("linked")));
}

TEST_F(DownloadCommandTest, ADownloadFolderThatIsALinkIsRefused) {
    web.Serve("/a.txt", Content);
    RemoveFolderTree(downloads);
    if (!MakeFolderLink(downloads, outside))
        GTEST_SKIP() << "no folder links here";
    EXPECT_FALSE(Run("download now " + web.URL("/a.txt")));
    EXPECT_EQ("Can't download '" + web.URL("/a.txt") + "'", Failure());
    EXPECT_FALSE(TestPathExists(outside.Child("a.txt")));
}

TEST_F(DownloadCommandTest, OpenAfterDownloadSkipsAnEmptyFile) {
    web.Serve("/empty.kvetest", "");
    web.Serve("/full.kvetest", Content);
    EXPECT_TRUE(Run("download now open " + web.URL("/empty.kvetest"))) << Failure();
    EXPECT_TRUE(TestPathExists(Downloaded("empty.kvetest")));
    // No program opens this kind of file.
    EXPECT_FALSE(Run("download open now " + web.URL("/full.kvetest")));
    EXPECT_EQ("Can't open file '" + Downloaded("full.kvetest").ToStdString() + "'", Failure());
}

// A run through the evaluator: the pre-pass collects, the prefetch fetches and
// checks, the commands find the file.
class RecordingRun : public DebugActionEvaluator::DebugActionCallback {
public:
    bool Paused(uint16_t, uint64_t) override { return false; }
    void Notify(const std::string&, uint16_t, bool, const std::vector<ActionNotification>&, uint64_t) override {}
    void Finished(const ActionRunResult& result) override { finished = result; }
    void Output(const std::string& text, int32_t kind) override {
        if (kind == 0)
            lines.push_back(text);
    }
    std::string Results() const {
        std::string text;
        for (const ActionResultItem& item : finished.results)
            text += std::to_string(item.kind) + " " + item.text + " @" + std::to_string(item.line) + "\n";
        return text;
    }
    ActionRunResult finished;
    std::vector<std::string> lines;
};

class PrefetchRunTest : public DownloadTest {
protected:
    int32_t RunScript(const std::string& script) {
        run = RecordingRun();
        DebugActionEvaluator evaluator(&run);
        evaluator.SetDataFolder(GetDataFolder());
        EXPECT_TRUE(evaluator.SetScript(script, false));
        return static_cast<int32_t>(evaluator.Run());
    }
    RecordingRun run;
};

TEST_F(PrefetchRunTest, PrefetchedFilesAreCheckedAgainstTheScript) {
    web.Serve("/a.txt", Content);
    const std::string url = web.URL("/a.txt");
    const std::string size = std::to_string(std::string(Content).size());
    const std::string failed = "3 Failed to prefetch download '" + url + "'. @0\n";
    struct Case {
        std::string script;
        std::string results;
        std::string lastLine;
    };
    const Case cases[] = {
        {"prefetch a.txt sha1:" + std::string(ContentSha1) + " size:" + size + " " + url, "",
         "Command succeeded (Prefetch download manager collected file) prefetch a.txt sha1:" +
             std::string(ContentSha1) + " size:" + size + " " + url},
        {"prefetch a.txt SHA1:" + std::string("583FF546CF212FB88C9331DDDF6DDD118A94BE53") + " size:" + size + " " + url,
         "", ""},
        {"begin prefetch block\nadd prefetch item name=a.txt sha1=" + std::string(ContentSha1) + " size=" + size +
             " url=" + url + "\nend prefetch block",
         "", ""},
        {"begin prefetch block\nadd nohash prefetch item name=a.txt size=" + size + " url=" + url +
             "\nend prefetch block",
         "", ""},
        {"download " + url + "\ncontinue if {(size of it = " + size + " and sha1 of it = \"" + ContentSha1 +
             "\") of file \"a.txt\" of folder \"__Download\"}",
         "", ""},
        {"prefetch a.txt sha1:" + std::string(40, '0') + " size:" + size + " " + url, failed,
         std::string("Downloaded file 'a.txt' has SHA-1 ") + ContentSha1 + ", expected " + std::string(40, '0')},
        {"prefetch a.txt sha1:" + std::string(ContentSha1) + " size:17 " + url, failed,
         "Downloaded file 'a.txt' has 16 bytes, expected 17"},
        {"prefetch a.txt sha256:" + std::string(ContentSha1) + " size:" + size + " " + url, failed,
         std::string("Downloaded file 'a.txt' cannot be checked with the hash algorithm 'sha256'")},
        {"prefetch b.txt sha1:" + std::string(ContentSha1) + " size:" + size + " " + web.URL("/b.txt"),
         "3 Failed to prefetch download '" + web.URL("/b.txt") + "'. @0\n", ""},
        {"prefetch a.txt sha1:1 size:1 FILE:a.txt", "3 Failed to prefetch download 'FILE:a.txt'. @0\n",
         "Can't download local file 'FILE:a.txt'."},
    };
    for (const Case& c : cases) {
        RemoveLocation(Downloaded("a.txt"));
        const bool fails = !c.results.empty();
        EXPECT_EQ(fails ? 2 : 3, RunScript(c.script)) << c.script;
        EXPECT_EQ(c.results, run.Results()) << c.script;
        EXPECT_EQ(!fails, TestPathExists(Downloaded("a.txt"))) << c.script;
        if (!c.lastLine.empty()) {
            EXPECT_EQ(c.lastLine, run.lines.empty() ? "" : run.lines.back()) << c.script;
        }
    }
}

TEST_F(PrefetchRunTest, AFileAlreadyInTheDownloadFolderIsReusedOnlyWhenItMatches) {
    web.Serve("/a.txt", Content);
    const std::string url = web.URL("/a.txt");
    const std::string script = "prefetch a.txt sha1:" + std::string(ContentSha1) + " size:16 " + url;
    WriteTestFile(Downloaded("a.txt"), Content);
    EXPECT_EQ(3, RunScript(script)) << run.Results();
    EXPECT_EQ(0u, web.RequestCount());

    WriteTestFile(Downloaded("a.txt"), "tampered content");
    EXPECT_EQ(2, RunScript(script));
    EXPECT_EQ("3 Failed to prefetch download '" + url + "'. @0\n", run.Results());
    EXPECT_FALSE(TestPathExists(Downloaded("a.txt")));
    EXPECT_EQ(0u, web.RequestCount());
}

TEST_F(PrefetchRunTest, ACollectedDownloadUsesThePrefetchedFile) {
    web.Serve("/a.txt", Content);
    const std::string url = web.URL("/a.txt");
    EXPECT_EQ(3, RunScript("download as b.txt " + url + "\nif {false}\ndownload " + url + "\nendif")) << run.Results();
    EXPECT_EQ(Content, ReadTestFile(Downloaded("b.txt")));
    EXPECT_EQ(Content, ReadTestFile(Downloaded("a.txt")));
    ASSERT_FALSE(run.lines.empty());
    EXPECT_EQ("Command succeeded (Using download manager collected file) download as b.txt " + url, run.lines[0]);
}

TEST_F(PrefetchRunTest, StoppingDuringThePrefetchRunsNoCommand) {
    FileServer::Hold hold;
    web.hold = &hold;
    web.Serve("/a.txt", Content);
    DebugActionEvaluator evaluator(&run);
    evaluator.SetDataFolder(GetDataFolder());
    const FileLocation created = folder.Path().Child("created");
    ASSERT_TRUE(
        evaluator.SetScript("download " + web.URL("/a.txt") + "\nfolder create " + created.ToStdString(), false));
    std::thread stopper([&] {
        EXPECT_TRUE(hold.requested.Wait(30000000));
        evaluator.Stop();
        hold.released.Set();
    });
    EXPECT_EQ(RunState::Finished, evaluator.Run());
    stopper.join();
    EXPECT_EQ("", run.Results());
    EXPECT_FALSE(TestPathExists(created));
}

TEST_F(PrefetchRunTest, AnHttpsPrefetchIsCheckedLikeAnyOther) {
    auto authority = MakeTestAuthority("Download Test Authority");
    auto certificate = MakeServerCertificate(*authority, {"localhost"}, false);
    SSL_CTX* tls = MakeServerContext(*certificate);
    const FileLocation trust = folder.Path().Child("authority.pem");
    WriteTestFile(trust, authority->Pem());
    SetTrustFileLocation(trust);
    {
        FileServer secure(tls);
        secure.Serve("/a.txt", Content);
        const std::string url = secure.URL("/a.txt", "localhost");
        EXPECT_EQ(3, RunScript("prefetch a.txt sha1:" + std::string(ContentSha1) + " size:16 " + url)) << run.Results();
        EXPECT_EQ(Content, ReadTestFile(Downloaded("a.txt")));
        RemoveLocation(Downloaded("a.txt"));
        EXPECT_EQ(2, RunScript("prefetch a.txt sha1:" + std::string(40, 'a') + " size:16 " + url));
        EXPECT_FALSE(TestPathExists(Downloaded("a.txt")));
    }
    SetTrustFileLocation(FileLocation());
    SSL_CTX_free(tls);
}

TEST_F(PrefetchRunTest, AnImmediateDownloadHoldsTheRunUntilItsWorkerEnds) {
    web.Serve("/a.txt", Content);
    const std::string url = web.URL("/a.txt");
    const std::string check = "continue if {exists file \"a.txt\" of folder \"__Download\"}";
    EXPECT_EQ(3, RunScript("download now " + url + "\n" + check)) << run.Results();
    const std::vector<std::string> expected = {"Command succeeded download now " + url,
                                               "Command succeeded (evaluated true) continue if True"};
    EXPECT_EQ(expected, run.lines);

    EXPECT_EQ(2, RunScript("download now " + web.URL("/gone.txt") + "\n" + check));
    ASSERT_EQ(1u, run.finished.results.size());
    EXPECT_EQ(0u, run.finished.results[0].text.find("Can't download file '")) << run.Results();
    EXPECT_EQ(1, run.finished.results[0].line);
}

} // namespace
