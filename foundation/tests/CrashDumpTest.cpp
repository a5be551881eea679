#include "foundation/CrashDump.h"

#include "foundation/Windows.h"
#include "foundation/tests/FixturePrograms.h"
#include "foundation/tests/TestRegistryKey.h"

#include <gtest/gtest.h>

#include <shlobj.h>

#include <cstring>

namespace {

// A C++ throw record whose catchable-type list names the given types.
class ThrowRecord {
public:
    explicit ThrowRecord(std::initializer_list<const char*> typeNames) {
        for (const char* name : typeNames) {
            Descriptor descriptor = {};
            std::strncpy(descriptor.name, name, sizeof descriptor.name - 1);
            descriptors.push_back(descriptor);
        }
        for (Descriptor& descriptor : descriptors) {
            CppExceptionRecord::CatchableType type = {};
            type.type = reinterpret_cast<CppExceptionRecord::TypeDescriptor*>(&descriptor);
            catchables.push_back(type);
        }
        listStorage.assign(1 + catchables.size(), nullptr);
        list = reinterpret_cast<CppExceptionRecord::CatchableTypeArray*>(listStorage.data());
        list->count = static_cast<int32_t>(catchables.size());
        for (size_t i = 0; i < catchables.size(); ++i)
            list->types[i] = &catchables[i];
        information.catchableTypes = list;
        record.ExceptionCode = CppExceptionRecord::code;
        record.NumberParameters = 3;
        record.ExceptionInformation[0] = CppExceptionRecord::magic;
        record.ExceptionInformation[2] = reinterpret_cast<ULONG_PTR>(&information);
        pointers.ExceptionRecord = &record;
        pointers.ContextRecord = &context;
    }
    struct Descriptor {
        const void* vftable;
        void* spare;
        char name[64];
    };
    std::vector<Descriptor> descriptors;
    std::vector<CppExceptionRecord::CatchableType> catchables;
    std::vector<void*> listStorage;
    CppExceptionRecord::CatchableTypeArray* list;
    CppExceptionRecord::ThrowInformation information = {};
    EXCEPTION_RECORD record = {};
    CONTEXT context = {};
    EXCEPTION_POINTERS pointers = {};
};

} // namespace

TEST(CrashDump, OnlyTheSystemsOwnThrowsAreDumpable) {
    struct Case {
        const char* name;
        void (*change)(ThrowRecord&);
        bool dumpable;
    } cases[] = {
        {"throw", [](ThrowRecord&) {}, true},
        {"access violation", [](ThrowRecord& r) { r.record.ExceptionCode = EXCEPTION_ACCESS_VIOLATION; }, false},
        {"two parameters", [](ThrowRecord& r) { r.record.NumberParameters = 2; }, false},
        {"other magic", [](ThrowRecord& r) { r.record.ExceptionInformation[0] = 0x19930521; }, false},
        {"no throw information", [](ThrowRecord& r) { r.record.ExceptionInformation[2] = 0; }, false},
        {"no catchable list", [](ThrowRecord& r) { r.information.catchableTypes = nullptr; }, false},
        {"no record", [](ThrowRecord& r) { r.pointers.ExceptionRecord = nullptr; }, false},
    };
    for (const Case& c : cases) {
        ThrowRecord record({".?AVruntime_error@std@@", ".?AVexception@std@@"});
        c.change(record);
        EXPECT_EQ(c.dumpable, IsDumpableException(&record.pointers)) << c.name;
    }
    ThrowRecord stop({".?AVStopRequest@@", ".?AVDebuggableException@@", CppExceptionRecord::nonDumpableName});
    EXPECT_FALSE(IsDumpableException(&stop.pointers));
    EXPECT_FALSE(IsDumpableException(nullptr));
}

TEST(CrashDump, DumpFilePathKeepsTheNumberBeforeTheExtension) {
    struct Case {
        const char* path;
        bool numbered;
        uint32_t number;
        const char* expected;
    } cases[] = {
        {"C:\\a\\prog.exe", true, 3, "C:\\a\\prog_3.dmp"},
        {"C:\\a\\prog.exe", false, 0, "C:\\a\\prog.dmp"},
        {"C:\\a.b\\prog", true, 1, "C:\\a.b\\prog_1.dmp"},
        // A dotted program name keeps its number; replacing the extension
        // after numbering would name every dump "my.dmp".
        {"C:\\a\\my.prog.exe", true, 2, "C:\\a\\my.prog_2.dmp"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, DumpFilePath(c.path, c.numbered, c.number)) << c.path;
}

TEST(CrashDump, DumpBasePathOfSystemIsBesideTheProgram) {
    EXPECT_EQ("C:\\p\\prog.exe", DumpBasePath("SYSTEM", "C:\\p\\prog.exe", "C:\\local"));
    EXPECT_EQ("C:\\p\\prog.exe", DumpBasePath("system", "C:\\p\\prog.exe", "C:\\local"));
    EXPECT_EQ("C:\\local\\Korvane\\prog.exe", DumpBasePath("root", "C:\\p\\prog.exe", "C:\\local"));
    EXPECT_EQ("C:\\local\\Korvane\\prog.exe", DumpBasePath("root", "C:\\p\\prog.exe", "C:\\local\\"));
}

using DumpCounter = TestRegistryKey;

TEST_F(DumpCounter, CyclesBelowTheLimit) {
    struct Case {
        uint32_t limit;
        uint32_t stored; // 0xFFFFFFFF: no value yet
        std::vector<uint32_t> numbers;
    } cases[] = {
        {3, 0xFFFFFFFF, {0, 1, 2, 0, 1}},
        {0xFFFFFFFF, 0xFFFFFFFF, {0, 1, 2, 3, 4}},
        {0xFFFFFFFF, 41, {41, 42}},
        // The limit was lowered from a larger one: the stored 7 comes back
        // into range instead of giving name_7 and name_8 beyond the limit.
        {3, 7, {1, 2, 0, 1}},
        {3, 3, {0, 1}},
        {1, 5, {0, 0}},
    };
    for (const Case& c : cases) {
        HKEY key = nullptr;
        ASSERT_EQ(ERROR_SUCCESS, RegOpenKeyExA(HKEY_CURRENT_USER, path.c_str(), 0, KEY_ALL_ACCESS, &key));
        RegDeleteValueA(key, "prog.exe");
        RegCloseKey(key);
        if (c.stored != 0xFFFFFFFF)
            SetRaw("", "prog.exe", REG_DWORD, &c.stored, sizeof c.stored);
        std::vector<uint32_t> numbers;
        for (size_t i = 0; i < c.numbers.size(); ++i)
            numbers.push_back(NextDumpNumberIn(HKEY_CURRENT_USER, path.c_str(), "prog.exe", c.limit));
        EXPECT_EQ(c.numbers, numbers) << "limit " << c.limit << " stored " << c.stored;
    }
}

TEST_F(DumpCounter, AKeyThatCannotBeMadeGivesZero) {
    EXPECT_EQ(0u, NextDumpNumberIn(nullptr, "x", "prog.exe", 5));
}

// Runs the crash fixture with the dump settings of the local machine set for
// the test, and restores them afterwards. The fixture's dumps and counter are
// removed before and after.
class CrashDumpWriting : public ::testing::Test {
protected:
    void SetUp() override {
        saved[0] = Save("WriteMiniDumps");
        saved[1] = Save("MaxDumpFiles");
        char folder[MAX_PATH] = {};
        ASSERT_TRUE(SUCCEEDED(SHGetFolderPathA(nullptr, CSIDL_LOCAL_APPDATA, nullptr, 0, folder)));
        dumpFolder = std::string(folder) + "\\Korvane\\";
        RemoveFixtureDumps();
    }
    void TearDown() override {
        Restore("WriteMiniDumps", saved[0]);
        Restore("MaxDumpFiles", saved[1]);
        RemoveFixtureDumps();
    }

    struct SavedValue {
        bool present = false;
        DWORD value = 0;
    };
    SavedValue Save(const char* name) {
        SavedValue value;
        DWORD size = sizeof value.value;
        value.present = RegGetValueA(HKEY_LOCAL_MACHINE, "Software\\Korvane", name, RRF_RT_REG_DWORD, nullptr,
                                     &value.value, &size) == ERROR_SUCCESS;
        return value;
    }
    void Restore(const char* name, const SavedValue& value) {
        if (value.present)
            SetMachineValue(name, value.value);
        else
            RegDeleteKeyValueA(HKEY_LOCAL_MACHINE, "Software\\Korvane", name);
    }
    void SetMachineValue(const char* name, DWORD value) {
        ASSERT_EQ(ERROR_SUCCESS,
                  RegSetKeyValueA(HKEY_LOCAL_MACHINE, "Software\\Korvane", name, REG_DWORD, &value, sizeof value));
    }
    void ClearMachineValue(const char* name) { RegDeleteKeyValueA(HKEY_LOCAL_MACHINE, "Software\\Korvane", name); }
    void RemoveFixtureDumps() {
        for (const char* name : {"CrashDumpFixture.dmp", "CrashDumpFixture_0.dmp", "CrashDumpFixture_1.dmp",
                                 "CrashDumpFixture_2.dmp", "CrashDumpFixture_3.dmp"})
            DeleteFileA((dumpFolder + name).c_str());
        RegDeleteKeyValueA(HKEY_CURRENT_USER, "Software\\Korvane\\Minidumps", "CrashDumpFixture.exe");
    }
    bool DumpExists(const char* name) {
        WIN32_FILE_ATTRIBUTE_DATA data = {};
        if (!GetFileAttributesExA((dumpFolder + name).c_str(), GetFileExInfoStandard, &data))
            return false;
        return data.nFileSizeLow > 0 || data.nFileSizeHigh > 0;
    }
    long Crash(const char* mode) {
        std::string output;
        return RunFixture("CrashDumpFixture.exe", mode, output);
    }

    SavedValue saved[2];
    std::string dumpFolder;
};

// The fixture installs the handlers twice; the escaping exception still ends
// in the runtime's own terminate handler (abort, exit code 3) after the dump.
TEST_F(CrashDumpWriting, EscapingThrowIsDumpedStopAndAccessViolationAreNot) {
    const long abortCode = 3;
    ClearMachineValue("WriteMiniDumps");
    ClearMachineValue("MaxDumpFiles");
    EXPECT_TRUE(DumpsEnabled());
    EXPECT_EQ(5u, ReadMaxDumpFiles());
    EXPECT_EQ(abortCode, Crash("nondumpable"));
    EXPECT_FALSE(DumpExists("CrashDumpFixture_0.dmp"));
    EXPECT_EQ(7, Crash("access")); // the fixture's own filter ends it after ours
    EXPECT_FALSE(DumpExists("CrashDumpFixture_0.dmp"));
    EXPECT_EQ(abortCode, Crash("throw"));
    EXPECT_TRUE(DumpExists("CrashDumpFixture_0.dmp"));
    EXPECT_EQ(abortCode, Crash("throw"));
    EXPECT_TRUE(DumpExists("CrashDumpFixture_1.dmp"));
}

TEST_F(CrashDumpWriting, SettingsOfTheLocalMachine) {
    SetMachineValue("MaxDumpFiles", 1);
    EXPECT_EQ(1u, ReadMaxDumpFiles());
    Crash("throw");
    EXPECT_TRUE(DumpExists("CrashDumpFixture.dmp"));
    EXPECT_FALSE(DumpExists("CrashDumpFixture_0.dmp"));

    SetMachineValue("MaxDumpFiles", 0);
    EXPECT_EQ(0xFFFFFFFFu, ReadMaxDumpFiles());
    SetMachineValue("WriteMiniDumps", 0);
    EXPECT_FALSE(DumpsEnabled());
    Crash("throw");
    EXPECT_FALSE(DumpExists("CrashDumpFixture_0.dmp"));
    SetMachineValue("WriteMiniDumps", 2);
    EXPECT_TRUE(DumpsEnabled());
}
