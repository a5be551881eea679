#include "foundation/RegistryControlledLogWriter.h"

#include "ThreadTestSupport.h"
#include "foundation/tests/TestFolder.h"
#include "foundation/tests/TestRegistryKey.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {
const int64_t anHour = 3600ll * 1000 * 1000;

// A change notification of the test's own on a key: armed when made, so that
// a test can wait until a change it makes has been signalled to watchers.
class KeyChange {
public:
    explicit KeyChange(const std::string& path) : event(CreateEventA(nullptr, TRUE, FALSE, nullptr)) {
        RegOpenKeyExA(HKEY_CURRENT_USER, path.c_str(), 0, KEY_NOTIFY, &key);
        RegNotifyChangeKeyValue(key, FALSE, REG_NOTIFY_CHANGE_NAME | REG_NOTIFY_CHANGE_LAST_SET, event, TRUE);
    }
    KeyChange(const KeyChange&) = delete;
    KeyChange& operator=(const KeyChange&) = delete;
    ~KeyChange() {
        RegCloseKey(key);
        CloseHandle(event);
    }
    bool Wait() const { return WaitForSingleObject(event, MicrosecondsToTimeout(TestTimeout)) == WAIT_OBJECT_0; }

private:
    HKEY key = nullptr;
    HANDLE event;
};

// Passes everything to another writer and signals when it accepts a category.
class SignallingWriter : public LogWriter {
public:
    explicit SignallingWriter(LogWriter& inner) : inner(inner) {}
    bool IsEnabled(const std::string& category) override {
        bool accepts = inner.IsEnabled(category);
        if (accepts)
            accepting.Set();
        return accepts;
    }
    std::string FormatLine(const std::string& category, const std::string& text) override {
        return inner.FormatLine(category, text);
    }
    void Write(const std::vector<std::string>& lines) override { inner.Write(lines); }

    Event accepting;

private:
    LogWriter& inner;
};

// True when the line is a time stamp like Thu, 01 Jan 2009 12:00:00 +0100,
// " -- " and the message.
bool IsLogLine(const std::string& line, const std::string& message) {
    if (line.size() != 31 + 4 + message.size())
        return false;
    const std::string stamp = line.substr(0, 31);
    return stamp[3] == ',' && stamp[4] == ' ' && stamp[19] == ':' && stamp[22] == ':' &&
           (stamp[26] == '+' || stamp[26] == '-') && line.compare(31, 4, " -- ") == 0 &&
           line.compare(35, std::string::npos, message) == 0;
}

// The lines of a file, each of which must end in CR LF.
std::vector<std::string> FileLines(const std::string& content) {
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t end; (end = content.find("\r\n", start)) != std::string::npos; start = end + 2)
        lines.push_back(content.substr(start, end - start));
    EXPECT_EQ(content.size(), start) << "the file ends in CR LF";
    return lines;
}
} // namespace

class RegistryControlledLogWriterTest : public TestRegistryKey {
protected:
    void SetText(const char* name, const std::string& text) {
        SetRaw("", name, REG_SZ, text.c_str(), static_cast<DWORD>(text.size() + 1));
    }
    void SetDword(const char* name, DWORD value) { SetRaw("", name, REG_DWORD, &value, sizeof value); }
    std::string LogPath() const { return (folder / "debug.log").ToStdString(); }

    std::unique_ptr<RegistryControlledLogWriter> MakeWriter(const std::set<std::string>& defaults = {"debug"}) {
        return std::make_unique<RegistryControlledLogWriter>(HKEY_CURRENT_USER, path, "DebugOut", "EnableLogging",
                                                             "EnabledLogs", defaults);
    }

    TestFolder folder;
};

TEST_F(RegistryControlledLogWriterTest, RegistryValuesDecideWhichCategoriesAreEnabled) {
    const char* logFile = "<log file>";
    struct {
        const char* debugOut;    // null: absent
        int enableLogging;       // -1: absent, -2: a REG_SZ "0"
        const char* enabledLogs; // null: absent
        bool debug;
        bool critical;
    } const cases[] = {
        {logFile, -1, nullptr, true, false},
        {logFile, 0, nullptr, false, false},
        {logFile, 1, nullptr, true, false},
        {logFile, -2, nullptr, true, false},
        {"", 1, nullptr, false, false},
        {nullptr, 1, nullptr, false, false},
        {nullptr, -1, "all", false, false},
        {logFile, -1, "", true, false},
        {logFile, -1, "critical", false, true},
        {logFile, -1, "all", true, true},
        {logFile, -1, "debug;critical", true, true},
        {logFile, -1, "Debug", false, false},
        {logFile, -1, "xdebug;critical;", false, true},
        {logFile, 0, "all", false, false},
    };
    for (const auto& c : cases) {
        RegDeleteTreeA(HKEY_CURRENT_USER, path.c_str());
        ASSERT_TRUE(EnsureKey(""));
        if (c.debugOut)
            SetText("DebugOut", c.debugOut == logFile ? LogPath() : c.debugOut);
        if (c.enableLogging >= 0)
            SetDword("EnableLogging", static_cast<DWORD>(c.enableLogging));
        if (c.enableLogging == -2)
            SetText("EnableLogging", "0");
        if (c.enabledLogs)
            SetText("EnabledLogs", c.enabledLogs);
        auto writer = MakeWriter();
        std::string label = std::string(c.debugOut ? c.debugOut : "(none)") + " / " + std::to_string(c.enableLogging) +
                            " / " + (c.enabledLogs ? c.enabledLogs : "(none)");
        EXPECT_EQ(c.debug, writer->IsEnabled("debug")) << label;
        EXPECT_EQ(c.critical, writer->IsEnabled("critical")) << label;
        if (!c.enabledLogs || !*c.enabledLogs) {
            EXPECT_FALSE(writer->IsEnabled("Debug")) << label << ": the default set is compared exactly";
        }
    }
}

TEST_F(RegistryControlledLogWriterTest, CriticalIsAlwaysOnWhenTheDefaultSetHoldsIt) {
    SetText("DebugOut", LogPath());
    SetText("EnabledLogs", "debug");
    EXPECT_TRUE(MakeWriter({"debug", "critical"})->IsEnabled("critical"));
    EXPECT_FALSE(MakeWriter({"debug"})->IsEnabled("critical"));
}

TEST_F(RegistryControlledLogWriterTest, ChangesOfTheKeyAreSeenAtTheNextDecision) {
    auto writer = MakeWriter();
    EXPECT_FALSE(writer->IsEnabled("debug"));
    {
        KeyChange change(path);
        SetText("DebugOut", LogPath());
        ASSERT_TRUE(change.Wait());
    }
    EXPECT_TRUE(writer->IsEnabled("debug"));
    {
        KeyChange change(path);
        SetDword("EnableLogging", 0);
        ASSERT_TRUE(change.Wait());
    }
    EXPECT_FALSE(writer->IsEnabled("debug"));
    {
        KeyChange change(path);
        SetDword("EnableLogging", 1);
        SetText("EnabledLogs", "critical");
        ASSERT_TRUE(change.Wait());
    }
    EXPECT_FALSE(writer->IsEnabled("debug"));
    EXPECT_TRUE(writer->IsEnabled("critical"));
}

TEST_F(RegistryControlledLogWriterTest, WriteAppendsLinesEndingInCrLf) {
    SetText("DebugOut", LogPath());
    auto writer = MakeWriter();
    writer->Write({"first", "second"});
    EXPECT_EQ("first\r\nsecond\r\n", ReadTestFile(folder / "debug.log"));
    writer->Write({"third"});
    EXPECT_EQ("first\r\nsecond\r\nthird\r\n", ReadTestFile(folder / "debug.log"));

    SetText("DebugOut", folder.Path().Child("missing").Child("debug.log").ToStdString());
    auto unwritable = MakeWriter();
    EXPECT_ANY_THROW(unwritable->Write({"lost"}));
}

TEST_F(RegistryControlledLogWriterTest, ALineIsTheTimeStampADashPairAndTheMessage) {
    auto writer = MakeWriter();
    std::string line = writer->FormatLine("debug", "message");
    EXPECT_TRUE(IsLogLine(line, "message")) << line;
    EXPECT_EQ(std::string::npos, line.find("debug")) << "the category is not written";
}

TEST_F(RegistryControlledLogWriterTest, TheManagerWritesAcceptedCategoriesToTheFile) {
    SetText("DebugOut", LogPath());
    auto writer = MakeWriter();
    LogManager manager(anHour);
    manager.AddWriter(*writer);
    EXPECT_FALSE(manager.IsEnabled("debug")) << "stopped, whatever the registry says";
    manager.StartThread();
    ASSERT_TRUE(manager.IsEnabled("debug"));
    EXPECT_FALSE(manager.IsEnabled("critical"));
    manager.Post("debug", "one");
    manager.Post("critical", "refused");
    manager.Post("debug", "two");
    manager.Stop();
    manager.RemoveWriter(*writer);

    std::vector<std::string> lines = FileLines(ReadTestFile(folder / "debug.log"));
    ASSERT_EQ(2u, lines.size());
    EXPECT_TRUE(IsLogLine(lines[0], "one")) << lines[0];
    EXPECT_TRUE(IsLogLine(lines[1], "two")) << lines[1];
}

TEST_F(RegistryControlledLogWriterTest, ACategoryAskedAboutEarlierIsWrittenOnceTheRegistryAcceptsIt) {
    SetText("DebugOut", LogPath());
    SetText("EnabledLogs", "critical");
    auto writer = MakeWriter();
    SignallingWriter signalling(*writer);
    LogManager manager(1000);
    manager.AddWriter(signalling);
    manager.StartThread();
    EXPECT_FALSE(manager.IsEnabled("debug"));
    SetText("EnabledLogs", "debug");
    ASSERT_TRUE(signalling.accepting.Wait(TestTimeout)) << "the writer thread recomputes the routing";
    EXPECT_TRUE(manager.IsEnabled("debug"));
    manager.Post("debug", "now");
    manager.Stop();
    manager.RemoveWriter(signalling);

    std::vector<std::string> lines = FileLines(ReadTestFile(folder / "debug.log"));
    ASSERT_EQ(1u, lines.size());
    EXPECT_TRUE(IsLogLine(lines[0], "now")) << lines[0];
}

class RegistryKeyWatchTest : public TestRegistryKey {};

TEST_F(RegistryKeyWatchTest, WatchesSubKeysOnlyWhenAsked) {
    ASSERT_TRUE(EnsureKey("sub"));
    for (bool watchSubtree : {false, true}) {
        RegistryKey key = OpenRegistryKey(HKEY_CURRENT_USER, path.c_str(), KEY_NOTIFY);
        RegistryKeyWatch watch(std::move(key), watchSubtree, REG_NOTIFY_CHANGE_LAST_SET);
        EXPECT_TRUE(watch.HasChanged()) << "a watch never armed counts as changed";
        watch.Rearm();
        EXPECT_FALSE(watch.HasChanged());
        DWORD value = watchSubtree ? 1 : 0;
        SetRaw("sub", "v", REG_DWORD, &value, sizeof value);
        EXPECT_EQ(watchSubtree, watch.HasChanged()) << watchSubtree;
    }
}
