#include "enginehost/ProcessTable.h"

#include "foundation/Windows.h"
#include "foundation/tests/TestFolder.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

// The helper program beside the test program's folder.
std::string HelperPath() {
    char path[MAX_PATH];
    GetModuleFileNameA(nullptr, path, sizeof path);
    std::string text = path;
    return text.substr(0, text.find_last_of('\\')) + "\\fixtures\\ProcessTableHelper.exe";
}

// A running copy of the helper that ends when the object goes (or Stop).
class HelperProcess {
public:
    explicit HelperProcess(const FileLocation& program) {
        SECURITY_ATTRIBUTES inherit = {sizeof inherit, nullptr, TRUE};
        HANDLE readEnd = nullptr;
        if (!CreatePipe(&readEnd, &writeEnd, &inherit, 0))
            throw std::runtime_error("no pipe");
        SetHandleInformation(writeEnd, HANDLE_FLAG_INHERIT, 0);
        STARTUPINFOA startup = {};
        startup.cb = sizeof startup;
        startup.dwFlags = STARTF_USESTDHANDLES;
        startup.hStdInput = readEnd;
        startup.hStdOutput = GetStdHandle(STD_OUTPUT_HANDLE);
        startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
        std::string command = std::string("\"") + program.CStr() + "\"";
        PROCESS_INFORMATION info = {};
        BOOL started =
            CreateProcessA(program.CStr(), &command[0], nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup, &info);
        CloseHandle(readEnd);
        if (!started)
            throw std::runtime_error("helper did not start");
        CloseHandle(info.hThread);
        process = info.hProcess;
        id = info.dwProcessId;
    }
    ~HelperProcess() { Stop(); }
    // Closes the helper's input and waits until it has ended.
    void Stop() {
        if (writeEnd)
            CloseHandle(writeEnd);
        writeEnd = nullptr;
        if (process) {
            WaitForSingleObject(process, INFINITE);
            CloseHandle(process);
        }
        process = nullptr;
    }
    uint32_t Id() const { return id; }

private:
    HANDLE writeEnd = nullptr;
    HANDLE process = nullptr;
    uint32_t id = 0;
};

// A helper copied into a test folder under a name of the test's own, so that
// no other process shares its path.
class ProcessTableRealTest : public ::testing::Test {
protected:
    FileLocation CopyHelper(const char* name) {
        FileLocation copy = folder / name;
        if (!CopyFileA(HelperPath().c_str(), copy.CStr(), FALSE))
            throw std::runtime_error("no helper copy");
        return copy;
    }
    const ProcessEntry* EntryOf(const ProcessTable& table, const FileLocation& program) {
        size_t index = table.FindPath(program.ToConstData());
        return index == table.Count() ? nullptr : &table.At(index);
    }
    TestFolder folder;
};

TEST_F(ProcessTableRealTest, CountsRunningInstancesOfOneExecutable) {
    FileLocation program = CopyHelper("CountedHelper.exe");
    ProcessTable table(EnumerateProcesses, nullptr);
    auto first = std::make_unique<HelperProcess>(program);
    HelperProcess second(program);
    table.Refresh();
    const ProcessEntry* entry = EntryOf(table, program);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->runningCount, 2u);
    EXPECT_STREQ(entry->versionText.CStr(), "5.1.2600.0");
    EXPECT_GT(entry->size, 0u);
    EXPECT_EQ(std::string(entry->Name().begin, entry->Name().Size()), "CountedHelper.exe");

    // Other test programs share the prefix and start and stop processes at
    // any time, so the table-wide change count can only be seen to grow.
    uint32_t changes = table.ChangeCount();
    table.Refresh();
    EXPECT_EQ(entry->runningCount, 2u);

    first->Stop();
    table.Refresh();
    EXPECT_EQ(entry->runningCount, 1u);
    EXPECT_GT(table.ChangeCount(), changes);

    second.Stop();
    table.Refresh();
    EXPECT_EQ(entry->runningCount, 0u);
    EXPECT_EQ(EntryOf(table, program), entry) << "a stopped executable keeps its entry";
}

TEST_F(ProcessTableRealTest, VisitProcessGivesTheImagePath) {
    FileLocation program = CopyHelper("Visited.exe");
    HelperProcess helper(program);
    std::string seen;
    auto visitor = [](uint32_t, uint16_t, const char* path, void* context) -> int {
        *static_cast<std::string*>(context) = path ? path : "<null>";
        return 1;
    };
    EXPECT_TRUE(VisitProcess(helper.Id(), visitor, &seen, nullptr));
    EXPECT_STREQ(seen.c_str(), program.CStr());
}

// The 16-bit task branch, driven by an injected enumerator on a real process
// whose file is named NTVDM.EXE.
struct TaskVisit {
    uint16_t task;
    std::string path;
};

int __stdcall TwoTasks(uint32_t, VdmTaskCallback callback, intptr_t context) {
    char module[] = "MOD";
    char first[] = "C:\\WINDOWS\\FIRST.EXE";
    char second[] = "C:\\WINDOWS\\SECOND.EXE";
    if (callback(1, 7, 11, module, first, context))
        return 1;
    callback(1, 8, 12, module, second, context);
    return 0;
}

int RecordTask(uint32_t, uint16_t task, const char* path, void* context) {
    auto& visits = *static_cast<std::vector<TaskVisit>*>(context);
    visits.push_back({task, path ? path : "<null>"});
    return visits.size() < 2 ? 1 : 0;
}

TEST_F(ProcessTableRealTest, NtvdmProcessVisitsItsTasks) {
    FileLocation program = CopyHelper("NTVDM.EXE");
    HelperProcess helper(program);
    std::vector<TaskVisit> visits;
    // The third visit would be the second task: the visitor stops after two.
    EXPECT_FALSE(VisitProcess(helper.Id(), RecordTask, &visits, TwoTasks));
    ASSERT_EQ(visits.size(), 2u);
    EXPECT_EQ(visits[0].task, 0);
    EXPECT_STREQ(visits[0].path.c_str(), program.CStr());
    EXPECT_EQ(visits[1].task, 11);
    EXPECT_EQ(visits[1].path, "C:\\WINDOWS\\FIRST.EXE");
}

// Under Wine the library's task walk is a stub that ends the caller: a program
// that refreshes its table while any process named NTVDM.EXE runs (another
// test program's, in the shared prefix) must not reach it.
TEST_F(ProcessTableRealTest, ARunningNtvdmProcessDoesNotEndARefresh) {
    FileLocation program = CopyHelper("NTVDM.EXE");
    HelperProcess helper(program);
    EXPECT_EQ(SystemVdmTaskEnumerator(), nullptr);
    ProcessTable table(EnumerateProcesses, nullptr);
    EXPECT_TRUE(table.Refresh());
    EXPECT_NE(EntryOf(table, program), nullptr);
}

TEST(VisitProcessPathTest, TasksOnlyForNtvdm) {
    auto count = [](uint32_t, uint16_t, const char*, void* context) -> int {
        ++*static_cast<int*>(context);
        return 1;
    };
    const struct {
        const char* path;
        VdmTaskEnumerator tasks;
        int visits;
    } cases[] = {
        {"C:\\x\\ntvdm.exe", TwoTasks, 3},
        {"C:\\x\\NTVDM.EXE.bak", TwoTasks, 1},
        {"C:\\x\\ntvdm.exe", nullptr, 1},
        {nullptr, TwoTasks, 1},
    };
    for (const auto& c : cases) {
        int visits = 0;
        EXPECT_TRUE(VisitProcessPath(5, c.path, count, &visits, c.tasks));
        EXPECT_EQ(visits, c.visits) << (c.path ? c.path : "null");
    }
}

TEST(VisitProcessTest, UnopenableProcessGetsANullPath) {
    bool gotNull = false;
    auto visitor = [](uint32_t, uint16_t, const char* path, void* context) -> int {
        *static_cast<bool*>(context) = path == nullptr;
        return 1;
    };
    EXPECT_TRUE(VisitProcess(0xFFFFFFF0u, visitor, &gotNull, nullptr));
    EXPECT_TRUE(gotNull);
}

// Fake walks: each run visits the paths of the current script.
std::vector<std::string> script;
bool listable = true;

bool ScriptedProcesses(ProcessVisitor visitor, void* context) {
    if (!listable)
        return false;
    for (const std::string& path : script)
        visitor(1, 0, path.c_str(), context);
    visitor(2, 0, nullptr, context);
    return true;
}

class ProcessTableScriptTest : public ::testing::Test {
protected:
    void SetUp() override {
        script.clear();
        listable = true;
    }
    ProcessTable table{ScriptedProcesses, nullptr};
};

TEST_F(ProcessTableScriptTest, WalkThatCannotListLeavesTheTableAlone) {
    script = {"C:\\a\\one.exe", "C:\\a\\one.exe", "C:\\a\\two.exe"};
    EXPECT_TRUE(table.Refresh());
    ASSERT_EQ(table.Count(), 2u);
    uint32_t changes = table.ChangeCount();
    listable = false;
    EXPECT_FALSE(table.Refresh());
    EXPECT_EQ(table.ChangeCount(), changes);
    EXPECT_EQ(table.At(0).runningCount, 2u);
    EXPECT_EQ(table.At(1).runningCount, 1u);
    listable = true;
    EXPECT_FALSE(table.Refresh()) << "the same processes still run";
    EXPECT_EQ(table.ChangeCount(), changes);
}

TEST_F(ProcessTableScriptTest, PathsMatchWithoutCaseAndLongPathsAreIgnored) {
    std::string longPath = "C:\\" + std::string(256, 'x') + ".exe";
    script = {"C:\\Dir\\Prog.exe", "c:\\dir\\PROG.EXE", longPath, longPath.substr(0, 259), ""};
    table.Refresh();
    ASSERT_EQ(table.Count(), 2u);
    EXPECT_STREQ(table.At(0).path.CStr(), "C:\\Dir\\Prog.exe");
    EXPECT_EQ(table.At(0).runningCount, 2u);
    EXPECT_EQ(table.At(1).path.Length(), 259u);
    EXPECT_EQ(table.At(0).size, 0u) << "a missing file reads as size 0";
    EXPECT_TRUE(table.At(0).versionText.Length() == 0);
}

TEST_F(ProcessTableScriptTest, ChangeCountCountsChangedEntriesAndGrowth) {
    script = {"C:\\a.exe", "C:\\b.exe"};
    table.Refresh();
    EXPECT_EQ(table.ChangeCount(), 3u) << "two entries changed, and the table grew";
    script = {"C:\\b.exe", "C:\\b.exe"};
    table.Refresh();
    EXPECT_EQ(table.ChangeCount(), 5u);
    EXPECT_EQ(table.FindByName(ConstData("A.EXE"), false), &table.At(0));
    EXPECT_EQ(table.FindByName(ConstData("A.EXE"), true), nullptr);
    EXPECT_EQ(table.FindByName(ConstData("b.ex"), false), nullptr) << "a prefix is no match";
}

TEST_F(ProcessTableScriptTest, DirtyTableRefreshesOnce) {
    script = {"C:\\a.exe"};
    table.RefreshIfDirty();
    EXPECT_EQ(table.Count(), 0u);
    table.MarkDirty();
    table.RefreshIfDirty();
    EXPECT_EQ(table.Count(), 1u);
    EXPECT_FALSE(table.IsDirty());
}

class FakeDeviceNames : public DeviceNameSource {
public:
    bool WindowsFolder(std::string& folder) const override {
        folder = windowsFolder;
        return !windowsFolder.empty();
    }
    bool DriveKernelPath(char letter, std::string& kernelPath) const override {
        auto found = drives.find(letter);
        if (found == drives.end())
            return false;
        kernelPath = found->second;
        return true;
    }
    std::string windowsFolder = "C:\\WINDOWS";
    std::map<char, std::string> drives = {{'C', "\\Device\\HarddiskVolume1"}, {'D', "\\Device\\HarddiskVolume10"}};
};

TEST(NormalizeDevicePathTest, KernelPathsBecomeDrivePaths) {
    const struct {
        const char* text;
        const char* windowsFolder;
        const char* expected;
    } cases[] = {
        {"C:\\x\\y.exe", "C:\\WINDOWS", "C:\\x\\y.exe"},
        {"\\??\\C:\\x\\y.exe", "C:\\WINDOWS", "C:\\x\\y.exe"},
        {"\\SystemRoot\\system32\\a.exe", "C:\\WINDOWS", "C:\\WINDOWS\\system32\\a.exe"},
        {"\\SystemRoot\\system32\\a.exe", "", ""},
        {"\\Device\\HarddiskVolume10\\a.exe", "C:\\WINDOWS", "D:\\a.exe"},
        {"\\Device\\HarddiskVolume1\\a.exe", "C:\\WINDOWS", "C:\\a.exe"},
        {"\\Device\\HarddiskVolume2\\a.exe", "C:\\WINDOWS", "\\Device\\HarddiskVolume2\\a.exe"},
        {"\\Other\\a.exe", "C:\\WINDOWS", "\\Other\\a.exe"},
    };
    for (const auto& c : cases) {
        FakeDeviceNames names;
        names.windowsFolder = c.windowsFolder;
        char buffer[processPathCapacity] = {};
        strcpy(buffer, c.text);
        NormalizeDevicePath(buffer, names);
        EXPECT_STREQ(buffer, c.expected) << c.text;
    }
}

TEST(NormalizeDevicePathTest, TooLongSystemRootResultBecomesEmpty) {
    FakeDeviceNames names;
    names.windowsFolder = "C:\\" + std::string(240, 'w');
    char buffer[processPathCapacity] = {};
    strcpy(buffer, ("\\SystemRoot\\" + std::string(20, 'a')).c_str());
    NormalizeDevicePath(buffer, names);
    EXPECT_STREQ(buffer, "");
}

TEST(ReadFileVersionTextTest, FileWithoutVersionIsEmpty) {
    TestFolder folder;
    WriteTestFile(folder / "plain.exe", "MZ");
    EXPECT_EQ(ReadFileVersionText((folder / "plain.exe").CStr()).Length(), 0u);
    EXPECT_STREQ(ReadFileVersionText(HelperPath().c_str()).CStr(), "5.1.2600.0");
    Time lastWrite;
    uint64_t size = 1;
    ReadExecutableFileInfo((folder / "missing.exe").CStr(), lastWrite, size);
    EXPECT_EQ(size, 0u);
    EXPECT_EQ(lastWrite, ZeroTime());
}

// The engine's call-backs over the program's own table.
TEST_F(ProcessTableRealTest, CallbacksOverTheProgramTable) {
    FileLocation program = CopyHelper("CallbackHelper.exe");
    HelperProcess helper(program);
    ProcessTable& table = ProcessTable::Instance();
    table.MarkDirty();
    char path[processPathCapacity] = "untouched";
    ASSERT_TRUE(FindRunningExecutablePathByName("CALLBACKHELPER.EXE", 18, path));
    EXPECT_STREQ(path, program.CStr());
    EXPECT_FALSE(FindExecutablePathByName("CALLBACKHELPER", 14, path));
    size_t index = table.FindPath(program.ToConstData());
    ASSERT_LT(index, table.Count());
    EXPECT_TRUE(IsProcessEntryRunning(static_cast<uint32_t>(index)));
    bool isFirst = false;
    ASSERT_TRUE(GetProcessEntryPath(static_cast<uint32_t>(index), path, &isFirst));
    EXPECT_TRUE(isFirst);
    char untouched[processPathCapacity] = "untouched";
    EXPECT_FALSE(GetProcessEntryPath(static_cast<uint32_t>(table.Count()), untouched, &isFirst));
    EXPECT_STREQ(untouched, "untouched");
    EXPECT_FALSE(IsProcessEntryRunning(static_cast<uint32_t>(table.Count())));
    uint32_t changes = GetProcessTableChangeCount();
    helper.Stop();
    table.MarkDirty();
    EXPECT_GT(GetProcessTableChangeCount(), changes);
    EXPECT_FALSE(FindRunningExecutablePathByName("CALLBACKHELPER.EXE", 18, path));
    EXPECT_TRUE(FindExecutablePathByName("callbackhelper.exe", 18, path));
}

} // namespace
