#include "foundation/CrashDump.h"

#include "foundation/RuntimeBinding.h"
#include "foundation/Windows.h"

#include <dbghelp.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cxxabi.h>
#include <exception>
#include <typeinfo>

namespace {

const char* const korvaneKey = "Software\\Korvane";
const char* const counterKey = "Software\\Korvane\\Minidumps";
const size_t longestDumpPath = 259;
const int localAppDataCreate = 0x801C; // CSIDL_LOCAL_APPDATA | CSIDL_FLAG_CREATE

using MiniDumpWriteDumpFunction = BOOL(WINAPI*)(HANDLE, DWORD, HANDLE, MINIDUMP_TYPE, PMINIDUMP_EXCEPTION_INFORMATION,
                                                PMINIDUMP_USER_STREAM_INFORMATION, PMINIDUMP_CALLBACK_INFORMATION);
using PathAppendFunction = BOOL(WINAPI*)(LPSTR, LPCSTR);
using SHGetFolderPathFunction = HRESULT(WINAPI*)(HWND, int, HANDLE, DWORD, LPSTR);

std::string FileNamePart(const std::string& path) {
    size_t separator = path.find_last_of("\\/");
    return separator == std::string::npos ? path : path.substr(separator + 1);
}

bool CatchableListNamesNonDumpable(const CppExceptionRecord::CatchableTypeArray* list) {
    for (int32_t i = 0; i < list->count; ++i) {
        const CppExceptionRecord::CatchableType* entry = list->types[i];
        if (entry && entry->type && std::strcmp(entry->type->name, CppExceptionRecord::nonDumpableName) == 0)
            return true;
    }
    return false;
}

// The path of the dump file to write, or empty when there is none to write.
std::string ChooseDumpPath(PathAppendFunction append) {
    char user[257] = {};
    DWORD userLength = sizeof user;
    if (!GetUserNameA(user, &userLength))
        return std::string();
    char program[MAX_PATH] = {};
    DWORD programLength = GetModuleFileNameA(nullptr, program, MAX_PATH);
    if (programLength == 0 || programLength >= MAX_PATH)
        return std::string();
    std::string localAppData;
    if (_stricmp(user, "SYSTEM") != 0) {
        HMODULE shell32 = LoadLibraryA("shell32.dll");
        auto getFolderPath =
            reinterpret_cast<SHGetFolderPathFunction>(GetProcAddressOrNull(shell32, "SHGetFolderPathA"));
        if (!getFolderPath)
            return std::string();
        char folder[MAX_PATH] = {};
        if (FAILED(getFolderPath(nullptr, localAppDataCreate, nullptr, 0, folder)))
            return std::string();
        localAppData = folder;
        if (!append(folder, "Korvane"))
            return std::string();
        if (!CreateDirectoryA(folder, nullptr) && GetLastError() != ERROR_ALREADY_EXISTS)
            return std::string();
    }
    return DumpBasePath(user, program, localAppData);
}

struct DumpHandlers {
    std::terminate_handler previousTerminate = nullptr;
    LPTOP_LEVEL_EXCEPTION_FILTER previousFilter = nullptr;
};
DumpHandlers handlers;

// Writes the dump for the C++ exception in flight, described by a throw
// record built here; the list names the exception's own type. RtlCaptureContext
// on x86 reads its caller's frame through EBP, so this function keeps a frame
// pointer.
__attribute__((noinline, optimize("no-omit-frame-pointer"))) void WriteDumpForCurrentException() {
    CONTEXT context = {};
    context.ContextFlags = CONTEXT_FULL;
    RtlCaptureContext(&context);
    struct {
        const void* vftable;
        void* spare;
        char name[256];
    } descriptor = {};
    const std::type_info* type = abi::__cxa_current_exception_type();
    std::snprintf(descriptor.name, sizeof descriptor.name, ".?AV%s@@", type ? type->name() : "unknown");
    CppExceptionRecord::CatchableType catchable = {};
    catchable.type = reinterpret_cast<CppExceptionRecord::TypeDescriptor*>(&descriptor);
    catchable.vbtableDisplacement = -1;
    CppExceptionRecord::CatchableTypeArray list = {1, {&catchable}};
    CppExceptionRecord::ThrowInformation information = {};
    information.catchableTypes = &list;
    EXCEPTION_RECORD record = {};
    record.ExceptionCode = CppExceptionRecord::code;
    record.ExceptionFlags = EXCEPTION_NONCONTINUABLE;
    record.ExceptionAddress = reinterpret_cast<void*>(static_cast<uintptr_t>(context.Eip));
    record.NumberParameters = 3;
    record.ExceptionInformation[0] = CppExceptionRecord::magic;
    record.ExceptionInformation[1] = 0;
    record.ExceptionInformation[2] = reinterpret_cast<ULONG_PTR>(&information);
    EXCEPTION_POINTERS pointers = {&record, &context};
    WriteCrashDump(&pointers);
}

void TerminateWithDump() {
    static std::atomic<bool> entered(false);
    if (!entered.exchange(true)) {
        try {
            std::exception_ptr current = std::current_exception();
            if (current) {
                try {
                    std::rethrow_exception(current);
                } catch (const NonDumpableException&) {
                } catch (...) {
                    WriteDumpForCurrentException();
                }
            }
        } catch (...) {
        }
    }
    if (handlers.previousTerminate)
        handlers.previousTerminate();
    std::abort();
}

LONG WINAPI UnhandledExceptionWithDump(EXCEPTION_POINTERS* pointers) {
    WriteCrashDump(pointers);
    if (handlers.previousFilter)
        return handlers.previousFilter(pointers);
    return EXCEPTION_CONTINUE_SEARCH;
}

} // namespace

bool IsDumpableException(_EXCEPTION_POINTERS* pointers) {
    if (!pointers || !pointers->ExceptionRecord)
        return false;
    const EXCEPTION_RECORD& record = *pointers->ExceptionRecord;
    if (record.ExceptionCode != CppExceptionRecord::code || record.NumberParameters != 3 ||
        record.ExceptionInformation[0] != CppExceptionRecord::magic)
        return false;
    auto information = reinterpret_cast<const CppExceptionRecord::ThrowInformation*>(record.ExceptionInformation[2]);
    if (!information || !information->catchableTypes)
        return false;
    return !CatchableListNamesNonDumpable(information->catchableTypes);
}

bool DumpsEnabled() {
    RegistryKey key;
    if (TryOpenRegistryKey(HKEY_LOCAL_MACHINE, korvaneKey, key, KEY_READ) != ERROR_SUCCESS)
        return true;
    return ReadRegistryDword(key.Get(), "WriteMiniDumps", 1) != 0;
}

uint32_t ReadMaxDumpFiles() {
    RegistryKey key;
    if (TryOpenRegistryKey(HKEY_LOCAL_MACHINE, korvaneKey, key, KEY_READ) != ERROR_SUCCESS)
        return 5;
    uint32_t limit = ReadRegistryDword(key.Get(), "MaxDumpFiles", 5);
    return limit == 0 ? 0xFFFFFFFF : limit;
}

uint32_t NextDumpNumberIn(RegistryHandle root, const char* counterKeyPath, const char* counterName, uint32_t limit) {
    if (limit == 0)
        limit = 0xFFFFFFFF;
    HKEY key = nullptr;
    if (RegCreateKeyExA(root, counterKeyPath, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr, &key,
                        nullptr) != ERROR_SUCCESS)
        return 0;
    RegistryKey owner(key);
    // A limit lowered since the counter was stored leaves it out of range;
    // taking it modulo the limit keeps every number below the limit.
    uint32_t number = ReadRegistryDword(key, counterName, 0) % limit;
    DWORD next = (number + 1) % limit;
    RegSetValueExA(key, counterName, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&next), sizeof next);
    return number;
}

uint32_t NextDumpNumber(const char* dumpPath, uint32_t limit) {
    const std::string counterName = FileNamePart(dumpPath);
    return NextDumpNumberIn(HKEY_CURRENT_USER, counterKey, counterName.c_str(), limit);
}

std::string DumpFilePath(const std::string& programPath, bool numbered, uint32_t number) {
    std::string path = programPath;
    size_t nameStart = path.find_last_of("\\/");
    nameStart = nameStart == std::string::npos ? 0 : nameStart + 1;
    size_t dot = path.find_last_of('.');
    if (dot != std::string::npos && dot >= nameStart)
        path.erase(dot);
    if (numbered)
        path += "_" + std::to_string(number);
    return path + ".dmp";
}

std::string DumpBasePath(const std::string& userName, const std::string& programPath,
                         const std::string& localAppDataFolder) {
    if (_stricmp(userName.c_str(), "SYSTEM") == 0)
        return programPath;
    std::string folder = localAppDataFolder;
    if (!folder.empty() && folder.back() != '\\')
        folder += '\\';
    return folder + "Korvane\\" + FileNamePart(programPath);
}

long WriteCrashDump(_EXCEPTION_POINTERS* pointers) {
    try {
        if (!IsDumpableException(pointers) || !DumpsEnabled())
            return 0;
        uint32_t dumpType = ReadRegistryDwordAt(HKEY_CURRENT_USER, korvaneKey, "MINIDUMP_TYPE", 0);
        return WriteMiniDump(pointers, dumpType);
    } catch (...) {
        return 0;
    }
}

long WriteMiniDump(_EXCEPTION_POINTERS* pointers, uint32_t dumpType) {
    try {
        if (!IsDumpableException(pointers) || !DumpsEnabled())
            return 0;
        HMODULE dbghelp = LoadLibraryA("dbghelp.dll");
        auto writeDump =
            reinterpret_cast<MiniDumpWriteDumpFunction>(GetProcAddressOrNull(dbghelp, "MiniDumpWriteDump"));
        HMODULE shlwapi = LoadLibraryA("shlwapi.dll");
        auto append = reinterpret_cast<PathAppendFunction>(GetProcAddressOrNull(shlwapi, "PathAppendA"));
        if (!writeDump || !append)
            return 0;

        std::string path = ChooseDumpPath(append);
        if (path.empty())
            return 0;
        uint32_t limit = ReadMaxDumpFiles();
        if (limit != 1)
            path = DumpFilePath(path, true, NextDumpNumber(path.c_str(), limit));
        else
            path = DumpFilePath(path, false, 0);
        if (path.size() > longestDumpPath)
            return 0;

        HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, FILE_SHARE_WRITE, nullptr, CREATE_ALWAYS,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file == INVALID_HANDLE_VALUE)
            return 0;
        HandleHolder fileOwner(file);
        MINIDUMP_EXCEPTION_INFORMATION exception = {};
        exception.ThreadId = GetCurrentThreadId();
        exception.ExceptionPointers = pointers;
        exception.ClientPointers = FALSE;
        writeDump(GetCurrentProcess(), GetCurrentProcessId(), file, static_cast<MINIDUMP_TYPE>(dumpType), &exception,
                  nullptr, nullptr);
    } catch (...) {
    }
    return 0;
}

void InstallCrashDumpHandlers() {
    // A second installation must not make the handlers their own successors.
    std::terminate_handler previousTerminate = std::set_terminate(&TerminateWithDump);
    if (previousTerminate != &TerminateWithDump)
        handlers.previousTerminate = previousTerminate;
    LPTOP_LEVEL_EXCEPTION_FILTER previousFilter = SetUnhandledExceptionFilter(&UnhandledExceptionWithDump);
    if (previousFilter != &UnhandledExceptionWithDump)
        handlers.previousFilter = previousFilter;
}
