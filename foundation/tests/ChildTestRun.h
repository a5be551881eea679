#pragma once
// Runs one test suite of this very program in a child copy of it whose Unix
// environment sets a variable, for behaviour that the process derives from
// its environment at start: under Wine the Windows time zone follows the Unix
// variable TZ of the process, which an environment block given to
// CreateProcess does not reach. The child is therefore started through the
// Unix shell and reports its outcome on a named event of the parent's.
//
// The child suites are named DISABLED_..., so that the ordinary run lists them
// as disabled and only a child run, which asks for disabled tests, runs them.
// Every child suite ends with CHILD_TEST_REPORT, which signals the outcome.
#include "foundation/Windows.h"

#include <gtest/gtest.h>

#include <string>

namespace ChildTestRun {

constexpr const char* reportVariable = "KVE_CHILD_TEST_REPORT";

// Owner of a kernel handle.
class Handle {
public:
    explicit Handle(HANDLE handle = nullptr) : handle(handle) {}
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    ~Handle() {
        if (handle && handle != INVALID_HANDLE_VALUE)
            CloseHandle(handle);
    }
    HANDLE Get() const { return handle; }

private:
    HANDLE handle;
};

using UnixNameOf = char*(__cdecl*)(const wchar_t*);
using DosNameOf = wchar_t*(__cdecl*)(const char*);

inline std::string UnixPath(const wchar_t* dosPath) {
    auto convert = reinterpret_cast<UnixNameOf>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("kernel32.dll"), "wine_get_unix_file_name")));
    if (!convert)
        return std::string();
    char* unixPath = convert(dosPath);
    if (!unixPath)
        return std::string();
    std::string result = unixPath;
    HeapFree(GetProcessHeap(), 0, unixPath);
    return result;
}

inline std::wstring DosPath(const char* unixPath) {
    auto convert = reinterpret_cast<DosNameOf>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("kernel32.dll"), "wine_get_dos_file_name")));
    if (!convert)
        return std::wstring();
    wchar_t* dosPath = convert(unixPath);
    if (!dosPath)
        return std::wstring();
    std::wstring result = dosPath;
    HeapFree(GetProcessHeap(), 0, dosPath);
    return result;
}

inline bool HasSuite(const std::string& suite) {
    const ::testing::UnitTest& unit = *::testing::UnitTest::GetInstance();
    for (int i = 0; i < unit.total_test_suite_count(); ++i) {
        const ::testing::TestSuite& candidate = *unit.GetTestSuite(i);
        if (suite == candidate.name() && candidate.total_test_count() > 0)
            return true;
    }
    return false;
}

// Runs every test of `suite` in a child copy of this program with the Unix
// variable set. Succeeds when the child reports within two minutes that all of
// them passed; fails as soon as the child ends without a report.
inline ::testing::AssertionResult RunChildSuite(const std::string& suite, const std::string& variable,
                                                const std::string& value) {
    if (!HasSuite(suite))
        return ::testing::AssertionFailure() << "no test suite " << suite;
    wchar_t program[MAX_PATH];
    DWORD length = GetModuleFileNameW(nullptr, program, MAX_PATH);
    if (length == 0 || length >= MAX_PATH)
        return ::testing::AssertionFailure() << "no program path";
    std::string unixProgram = UnixPath(program);
    std::wstring shell = DosPath("/bin/sh");
    if (unixProgram.empty() || shell.empty())
        return ::testing::AssertionFailure() << "not running under Wine";

    std::string eventName = "kve-child-test-" + std::to_string(GetCurrentProcessId()) + "-" + suite;
    Handle passed(CreateEventA(nullptr, TRUE, FALSE, (eventName + "-passed").c_str()));
    Handle failed(CreateEventA(nullptr, TRUE, FALSE, (eventName + "-failed").c_str()));
    Handle started(CreateEventA(nullptr, TRUE, FALSE, (eventName + "-started").c_str()));
    if (!passed.Get() || !failed.Get() || !started.Get())
        return ::testing::AssertionFailure() << "no events";

    std::string command = "/bin/sh -c \"" + variable + "='" + value + "' " + reportVariable + "='" + eventName +
                          "' exec wine '" + unixProgram + "' --gtest_also_run_disabled_tests --gtest_filter=" + suite +
                          ".*\"";
    std::wstring commandLine(command.begin(), command.end());
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process = {};
    if (!CreateProcessW(shell.c_str(), &commandLine[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                        &process))
        return ::testing::AssertionFailure() << "CreateProcess failed with " << GetLastError();
    Handle processHandle(process.hProcess);
    Handle threadHandle(process.hThread);

    // Once the child holds its life mutex, a child that ends without a report
    // (a crash among them) abandons it, which fails the run at once; one that
    // reported and then ended is seen by its event first.
    const DWORD limit = 120000;
    DWORD start = GetTickCount();
    HANDLE outcomes[3] = {passed.Get(), failed.Get(), started.Get()};
    DWORD waited = WaitForMultipleObjects(3, outcomes, FALSE, limit);
    bool childStarted = waited == WAIT_OBJECT_0 + 2;
    Handle alive(childStarted ? OpenMutexA(SYNCHRONIZE, FALSE, (eventName + "-alive").c_str()) : nullptr);
    if (childStarted) {
        if (!alive.Get())
            return ::testing::AssertionFailure() << "the child ended before it could be watched";
        DWORD spent = GetTickCount() - start;
        outcomes[2] = alive.Get();
        waited = WaitForMultipleObjects(3, outcomes, FALSE, spent < limit ? limit - spent : 0);
    }
    if (waited == WAIT_OBJECT_0)
        return ::testing::AssertionSuccess();
    if (waited == WAIT_OBJECT_0 + 1)
        return ::testing::AssertionFailure() << "the child's tests failed";
    if (waited == WAIT_ABANDONED_0 + 2 || waited == WAIT_OBJECT_0 + 2)
        return ::testing::AssertionFailure() << "the child ended without reporting (it crashed)";
    return ::testing::AssertionFailure() << "the child did not report";
}

// In a child run, the child holds a named mutex for as long as it lives and
// then tells the parent that it started: the system abandons the mutex of a
// process that ends, which the parent sees at once. (The shell that starts
// the child gives the parent no handle of the child's process to wait for.)
inline HANDLE HoldChildLifeMutex() {
    char name[128];
    DWORD length = GetEnvironmentVariableA(reportVariable, name, sizeof name);
    if (length == 0 || length >= sizeof name)
        return nullptr;
    HANDLE alive = CreateMutexA(nullptr, TRUE, (std::string(name) + "-alive").c_str());
    HANDLE started = OpenEventA(EVENT_MODIFY_STATE, FALSE, (std::string(name) + "-started").c_str());
    if (started) {
        SetEvent(started);
        CloseHandle(started);
    }
    return alive;
}
inline const HANDLE childLifeMutex = HoldChildLifeMutex();

// Signals the outcome of the current child suite to the parent.
inline void ReportSuiteOutcome() {
    char name[128];
    DWORD length = GetEnvironmentVariableA(reportVariable, name, sizeof name);
    ASSERT_TRUE(length > 0 && length < sizeof name) << "run only as a child";
    const ::testing::TestSuite* suite = ::testing::UnitTest::GetInstance()->current_test_suite();
    bool allPassed = suite && suite->failed_test_count() == 0;
    std::string eventName = std::string(name) + (allPassed ? "-passed" : "-failed");
    Handle event(OpenEventA(EVENT_MODIFY_STATE, FALSE, eventName.c_str()));
    ASSERT_TRUE(event.Get() != nullptr) << "no parent event " << eventName;
    SetEvent(event.Get());
}

} // namespace ChildTestRun

// The last test of a child suite: reports the suite's outcome to the parent.
#define CHILD_TEST_REPORT(suite)                                                                                       \
    TEST(suite, ZReportToParent) {                                                                                     \
        ChildTestRun::ReportSuiteOutcome();                                                                            \
    }
