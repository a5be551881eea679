#include "enginehost/ApplicationUsage.h"

#include "enginehost/ProcessTable.h"
#include "foundation/tests/TestFolder.h"
#include "foundation/tests/TestRegistryKey.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// One record of a usage file, in the file's layout.
struct RecordBytes {
    uint32_t startCount = 0;
    int64_t firstSeen = 0, lastStart = 0, lastSeen = 0, runTime = 0;
    uint64_t size = 0;
    std::string version;
};

template <typename Value> void Put(std::string& out, Value value) {
    out.append(reinterpret_cast<const char*>(&value), sizeof value);
}

std::string UsageFileBytes(uint32_t version, const std::vector<RecordBytes>& records, bool shortRecords) {
    std::string out;
    Put(out, version);
    for (const RecordBytes& r : records) {
        Put(out, r.startCount);
        Put(out, r.firstSeen);
        Put(out, r.lastStart);
        Put(out, r.lastSeen);
        Put(out, r.runTime);
        if (shortRecords)
            continue;
        Put(out, r.size);
        std::string text = r.version;
        text.resize(32, '\0');
        out += text;
    }
    return out;
}

template <typename Value> Value Get(const unsigned char* at) {
    Value value;
    std::memcpy(&value, at, sizeof value);
    return value;
}

RecordBytes ReadRecord(const void* buffer, uint32_t index) {
    const unsigned char* at = static_cast<const unsigned char*>(buffer) + 4 + 76 * index;
    RecordBytes r;
    r.startCount = Get<uint32_t>(at);
    r.firstSeen = Get<int64_t>(at + 4);
    r.lastStart = Get<int64_t>(at + 12);
    r.lastSeen = Get<int64_t>(at + 20);
    r.runTime = Get<int64_t>(at + 28);
    r.size = Get<uint64_t>(at + 36);
    r.version.assign(reinterpret_cast<const char*>(at + 44), strnlen(reinterpret_cast<const char*>(at + 44), 32));
    return r;
}

std::vector<std::vector<unsigned char>> allocations;

void* TestAllocator(uint32_t byteCount) {
    allocations.emplace_back(byteCount, 0xCD);
    return allocations.back().data();
}

// The paths that the scripted walk reports.
std::vector<std::string> running;

bool RunningProcesses(ProcessVisitor visitor, void* context) {
    for (const std::string& path : running)
        visitor(1, 0, path.c_str(), context);
    return true;
}

class ApplicationUsageTest : public TestRegistryKey {
protected:
    void SetUp() override {
        TestRegistryKey::SetUp();
        usage = ApplicationUsage(HKEY_CURRENT_USER, path);
        running.clear();
        allocations.clear();
        MakeTestFolder(usageFolder());
    }
    FileLocation usageFolder() const { return folder / "UsageData"; }
    void SetSetting(const char* name, const std::string& value) {
        SetRaw(name, "value", REG_SZ, value.c_str(), static_cast<DWORD>(value.size() + 1));
    }
    // Summary tracking on with the list.
    void Track(const std::string& list) {
        SetSetting("_KVEClient_UsageManager_EnableAppUsageSummary", "1");
        SetSetting("_KVEClient_UsageManager_EnableAppUsageSummaryApps", list);
        usage.Start(usageFolder(), table);
    }
    void WriteUsageFile(const char* name, const std::string& bytes) {
        WriteTestFile(usageFolder().Child((std::string(name) + ".stat").c_str()), bytes);
    }
    bool Summary(const char* name, std::vector<RecordBytes>& records, uint32_t& runningCount) {
        char* buffer = nullptr;
        uint32_t count = 0;
        runningCount = 0;
        if (!usage.InspectSummary(table, ConstData(name), &buffer, &count, &runningCount, TestAllocator))
            return false;
        EXPECT_EQ(Get<uint32_t>(reinterpret_cast<unsigned char*>(buffer)), 4u);
        records.clear();
        for (uint32_t i = 0; i < count; ++i)
            records.push_back(ReadRecord(buffer, i));
        return true;
    }

    TestFolder folder;
    ApplicationUsage usage{HKEY_CURRENT_USER, ""};
    ProcessTable table{RunningProcesses, &usage};
};

TEST_F(ApplicationUsageTest, TrackingLists) {
    const struct {
        const char* list;
        const char* name;
        bool tracked;
    } cases[] = {
        {"+:notepad.exe:", "notepad.exe", true},
        {"+:notepad.exe:", "NOTEPAD.EXE", true},
        {"+:notepad.exe:", "note.exe", false},
        {"+:notepad.exe:", "pad.exe", false},
        {"+:a.exe:b.exe:", "b.exe", true},
        {"-:notepad.exe:", "notepad.exe", false},
        {"-:notepad.exe:", "calc.exe", true},
        {":notepad.exe:", "notepad.exe", false},
        {"", "notepad.exe", false},
        {"+", "x", false},
    };
    for (const auto& c : cases) {
        // A list that differs only in case from the current one is no change:
        // start from a list that matches nothing.
        Track("*");
        Track(c.list);
        EXPECT_EQ(usage.IsTracked(ConstData(c.name)), c.tracked) << c.list << " " << c.name;
    }
}

TEST_F(ApplicationUsageTest, SwitchesAndTheirDefaults) {
    usage.Start(usageFolder(), table);
    EXPECT_FALSE(usage.UsageEnabled());
    EXPECT_FALSE(usage.SummaryEnabled());
    SetSetting("_KVEClient_UsageManager_EnableAppUsage", "1");
    SetSetting("_KVEClient_UsageManager_EnableAppUsageSummary", "1");
    usage.Start(FileLocation(), table);
    EXPECT_TRUE(usage.UsageEnabled());
    EXPECT_FALSE(usage.SummaryEnabled()) << "no usage folder";
    usage.Start(usageFolder(), table);
    EXPECT_TRUE(usage.SummaryEnabled());
    SetSetting("_KVEClient_UsageManager_EnableAppUsageSummary", "0");
    usage.Start(usageFolder(), table);
    EXPECT_FALSE(usage.SummaryEnabled());
}

TEST_F(ApplicationUsageTest, StartRemovesUsageFilesOfUntrackedNamesOnlyWhenTheListChanges) {
    WriteUsageFile("kept.exe", UsageFileBytes(4, {}, false));
    WriteUsageFile("gone.exe", UsageFileBytes(4, {}, false));
    MakeTestFolder(usageFolder().Child("folder.exe.stat"));
    Track("+:kept.exe:");
    EXPECT_TRUE(TestPathExists(usageFolder().Child("kept.exe.stat")));
    EXPECT_FALSE(TestPathExists(usageFolder().Child("gone.exe.stat")));
    EXPECT_TRUE(TestPathExists(usageFolder().Child("folder.exe.stat")));

    WriteUsageFile("late.exe", UsageFileBytes(4, {}, false));
    Track("+:KEPT.EXE:");
    EXPECT_TRUE(TestPathExists(usageFolder().Child("late.exe.stat"))) << "the list did not change";
}

TEST_F(ApplicationUsageTest, UsageFileLengthsAndVersions) {
    RecordBytes record;
    record.startCount = 3;
    record.firstSeen = 1000;
    record.runTime = 77;
    record.size = 4096;
    record.version = "1.2.3.4";
    const struct {
        const char* what;
        std::string bytes;
        uint32_t records;
        // A file whose length promises records gives a summary, empty when
        // the file is refused.
        bool summary;
    } cases[] = {
        {"version 3, 40 bytes", UsageFileBytes(3, {record}, true), 1, true},
        {"version 4, 40 bytes", UsageFileBytes(4, {record}, true), 1, true},
        {"version 4, two records", UsageFileBytes(4, {record, record}, false), 2, true},
        {"version 3 at a version-4 length", UsageFileBytes(3, {record}, false), 0, true},
        {"44 bytes", UsageFileBytes(3, {record}, true) + "1234", 0, false},
        {"unknown version", UsageFileBytes(5, {record}, false), 0, true},
        {"length off by one", UsageFileBytes(4, {record}, false) + "x", 0, true},
    };
    Track("+:app.exe:");
    for (const auto& c : cases) {
        WriteUsageFile("app.exe", c.bytes);
        std::vector<RecordBytes> records;
        uint32_t runningCount = 1;
        bool found = Summary("app.exe", records, runningCount);
        EXPECT_EQ(found, c.summary) << c.what;
        ASSERT_EQ(records.size(), c.records) << c.what;
        EXPECT_EQ(runningCount, 0u);
        if (c.records == 0)
            continue;
        EXPECT_EQ(records[0].startCount, 3u) << c.what;
        EXPECT_EQ(records[0].firstSeen, 1000) << c.what;
        EXPECT_EQ(records[0].runTime, 77) << c.what;
        bool full = c.records == 2;
        EXPECT_EQ(records[0].size, full ? 4096u : 0u) << c.what;
        EXPECT_EQ(records[0].version, full ? "1.2.3.4" : "") << c.what;
    }
}

TEST_F(ApplicationUsageTest, SummaryMergesRunningCopiesWithFileRecords) {
    MakeTestFolder(folder / "v1");
    MakeTestFolder(folder / "v2");
    std::string first = (folder / "v1").Child("app.exe").CStr();
    std::string second = (folder / "v2").Child("app.exe").CStr();
    WriteTestFile(FileLocation(first.c_str()), std::string(10, 'a'));
    WriteTestFile(FileLocation(second.c_str()), std::string(20, 'b'));
    RecordBytes old;
    old.startCount = 4;
    old.firstSeen = 5;
    old.runTime = 1000;
    old.size = 10;
    WriteUsageFile("app.exe", UsageFileBytes(4, {old}, false));
    Track("+:app.exe:");
    running = {first, second, second};
    table.Refresh();

    std::vector<RecordBytes> records;
    uint32_t runningCount = 0;
    ASSERT_TRUE(Summary("APP.EXE", records, runningCount));
    EXPECT_EQ(runningCount, 3u);
    ASSERT_EQ(records.size(), 2u) << "two installed versions";
    EXPECT_EQ(records[0].size, 10u);
    EXPECT_EQ(records[0].startCount, 5u) << "file and running copy added";
    EXPECT_EQ(records[0].firstSeen, 5) << "first seen stays the file's";
    EXPECT_EQ(records[0].lastSeen, table.LastRefresh().microseconds);
    EXPECT_EQ(records[1].size, 20u);
    EXPECT_EQ(records[1].startCount, 1u);
    EXPECT_EQ(records[1].firstSeen, table.LastRefresh().microseconds);
}

TEST_F(ApplicationUsageTest, SummaryRefusals) {
    char* buffer = nullptr;
    uint32_t count = 0, runningCount = 0;
    EXPECT_THROW(usage.InspectSummary(table, ConstData("a.exe"), &buffer, &count, &runningCount, TestAllocator),
                 ausInspectorDefinedError);
    Track("-:other.exe:");
    EXPECT_THROW(usage.InspectSummary(table, ConstData("other.exe"), &buffer, &count, &runningCount, TestAllocator),
                 ausNameInspectorDefinedError);
    WriteTestFile(folder / "outside.stat", UsageFileBytes(4, {RecordBytes()}, false));
    for (const char* name : {"..\\outside", "../outside", "a\\b.exe", "a..b"})
        EXPECT_FALSE(usage.InspectSummary(table, ConstData(name), &buffer, &count, &runningCount, TestAllocator))
            << name;
    EXPECT_FALSE(usage.InspectSummary(table, ConstData("none.exe"), &buffer, &count, &runningCount, TestAllocator));
    EXPECT_FALSE(usage.InspectSummary(table, ConstData("none.exe"), &buffer, &count, &runningCount, nullptr));
    EXPECT_TRUE(allocations.empty());
}

TEST_F(ApplicationUsageTest, PerProcessInspectorHasNoSource) {
    EXPECT_THROW(usage.InspectApplicationUsage("a.exe", 5, nullptr), auInspectorDefinedError);
    SetSetting("_KVEClient_UsageManager_EnableAppUsage", "1");
    usage.Start(FileLocation(), table);
    EXPECT_THROW(usage.InspectApplicationUsage("a.exe", 5, nullptr), NoInspectorContext);
    ConstData message = ausNameInspectorDefinedError().Message();
    EXPECT_EQ(std::string(message.begin, message.Size()),
              "application usage summary <name> not configured for tracking");
}

TEST_F(ApplicationUsageTest, WalksCountStartsAndRunTime) {
    Track("+:app.exe:");
    running = {"C:\\p\\app.exe", "C:\\q\\APP.EXE", "C:\\p\\other.exe"};
    table.Refresh();
    ASSERT_EQ(table.Count(), 3u);
    EXPECT_TRUE(table.At(0).usage.tracked);
    EXPECT_TRUE(table.At(1).usage.tracked);
    EXPECT_FALSE(table.At(2).usage.tracked);
    EXPECT_EQ(table.At(0).usage.startCount, 1u) << "one start for the group of one executable";
    EXPECT_EQ(table.At(1).usage.startCount, 0u) << "the later member keeps its own figures";
    EXPECT_TRUE(table.At(1).visited);

    // Another walk while it runs adds the time since the previous walk.
    for (size_t i = 0; i < table.Count(); ++i)
        table.At(i).walkCount = table.At(i).runningCount;
    usage.UpdateUsage(table, 0, Time(5000000), 3000000);
    EXPECT_EQ(table.At(0).usage.runTime, 3000000);
    EXPECT_EQ(table.At(0).usage.startCount, 1u);
    EXPECT_EQ(table.At(0).usage.lastSeen, Time(5000000));
}

TEST_F(ApplicationUsageTest, NewlyTrackedRunningEntriesStartCounting) {
    running = {"C:\\p\\late.exe"};
    table.Refresh();
    ASSERT_FALSE(table.At(0).usage.tracked);
    Track("+:late.exe:");
    EXPECT_TRUE(table.At(0).usage.tracked);
    EXPECT_EQ(table.At(0).usage.startCount, 1u);
    EXPECT_EQ(table.At(0).usage.firstSeen, table.LastRefresh());
    Track("+:other.exe:");
    EXPECT_FALSE(table.At(0).usage.tracked);
}

} // namespace

namespace {

// A usage file just over 4 GB (sparse on the host's file system) holds
// more records than a 32-bit buffer size can count: no buffer is asked for.
TEST_F(ApplicationUsageTest, HugeUsageFileIsRefusedBeforeAllocating) {
    Track("+:huge.exe:");
    FileLocation file = usageFolder().Child("huge.exe.stat");
    HANDLE handle = CreateFileA(file.CStr(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(handle, INVALID_HANDLE_VALUE);
    LARGE_INTEGER length;
    length.QuadPart = 4 + 76ll * 56512728;
    bool sized = SetFilePointerEx(handle, length, nullptr, FILE_BEGIN) && SetEndOfFile(handle);
    CloseHandle(handle);
    if (!sized)
        GTEST_SKIP() << "no file of that length here";
    char* buffer = nullptr;
    uint32_t count = 0, runningCount = 0;
    EXPECT_FALSE(usage.InspectSummary(table, ConstData("huge.exe"), &buffer, &count, &runningCount, TestAllocator));
    EXPECT_TRUE(allocations.empty());
    DeleteFileA(file.CStr());
}

} // namespace
