#include "enginehost/ProcessTable.h"

#include "enginehost/ApplicationUsage.h"
#include "foundation/Ascii.h"
#include "foundation/FileItem.h"
#include "foundation/HandleHolder.h"
#include "foundation/RuntimeBinding.h"
#include "foundation/Windows.h"

#include <psapi.h>
#include <tlhelp32.h>

#include <cstring>
#include <new>
#include <vector>

void UsageRecord::Reset() {
    startCount = 0;
    firstSeen = NeverTime();
    lastStart = ZeroTime();
    lastSeen = ZeroTime();
    runTime = 0;
}

ConstData ProcessEntry::Name() const {
    const char* begin = path.CStr();
    const char* end = begin + path.Length();
    const char* name = end;
    while (name != begin && name[-1] != '\\' && name[-1] != '/')
        --name;
    return ConstData(name, end);
}

namespace {

// A function of a system library, resolved once (at static initialisation
// unless said otherwise); null when the library or the function is missing.
template <typename Function> Function LazyModuleProc(const char* library, const char* procedure) {
    HMODULE module = LoadLibraryA(library);
    return module ? reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(module, procedure))) : nullptr;
}

using CreateSnapshotFunction = HANDLE(WINAPI*)(DWORD, DWORD);
using ProcessWalkFunction = BOOL(WINAPI*)(HANDLE, PROCESSENTRY32*);
using QueryImageNameFunction = BOOL(WINAPI*)(HANDLE, DWORD, LPSTR, PDWORD);
using ImageFileNameFunction = DWORD(WINAPI*)(HANDLE, LPSTR, DWORD);

const CreateSnapshotFunction createSnapshot =
    LazyModuleProc<CreateSnapshotFunction>("kernel32.dll", "CreateToolhelp32Snapshot");
const ProcessWalkFunction processFirst = LazyModuleProc<ProcessWalkFunction>("kernel32.dll", "Process32First");
const ProcessWalkFunction processNext = LazyModuleProc<ProcessWalkFunction>("kernel32.dll", "Process32Next");
const QueryImageNameFunction queryFullImageName =
    LazyModuleProc<QueryImageNameFunction>("kernel32.dll", "QueryFullProcessImageNameA");
// Resolved at the first path query that needs it, so that a run that never
// asks for a process's path does not load psapi.dll at start-up.
ImageFileNameFunction ImageFileName() {
    static const ImageFileNameFunction function =
        LazyModuleProc<ImageFileNameFunction>("psapi.dll", "GetProcessImageFileNameA");
    return function;
}
// Wine's vdmdbg.dll exports VDMEnumTaskWOWEx as a stub that ends the calling
// process with an exception when it is called: under Wine the 16-bit task
// walk is absent, as it is on systems without the library.
bool RunsUnderWine() {
    HMODULE ntdll = GetModuleHandleA("ntdll.dll");
    return ntdll && GetProcAddress(ntdll, "wine_get_version");
}
const VdmTaskEnumerator vdmEnumTasks =
    RunsUnderWine() ? nullptr : LazyModuleProc<VdmTaskEnumerator>("vdmdbg.dll", "VDMEnumTaskWOWEx");

void EnableDebugPrivilege() {
    HANDLE token = nullptr;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_ADJUST_PRIVILEGES | TOKEN_QUERY, &token))
        return;
    HandleHolder owner(token);
    TOKEN_PRIVILEGES privileges = {};
    if (!LookupPrivilegeValueA(nullptr, "SeDebugPrivilege", &privileges.Privileges[0].Luid))
        return;
    privileges.PrivilegeCount = 1;
    privileges.Privileges[0].Attributes = SE_PRIVILEGE_ENABLED;
    AdjustTokenPrivileges(token, FALSE, &privileges, 0, nullptr, nullptr);
}

Time WholeSeconds(Time t) {
    return Time(t.microseconds - t.microseconds % MakeOneSecond());
}

bool EnumerateWithToolhelp(ProcessVisitor visitor, void* context) {
    if (!createSnapshot || !processFirst || !processNext)
        return false;
    HANDLE snapshot = createSnapshot(TH32CS_SNAPPROCESS, 0);
    if (snapshot == INVALID_HANDLE_VALUE)
        return false;
    HandleHolder owner(snapshot);
    PROCESSENTRY32 entry = {};
    entry.dwSize = 296;
    for (BOOL more = processFirst(snapshot, &entry); more; more = processNext(snapshot, &entry)) {
        if (!VisitProcess(entry.th32ProcessID, visitor, context, vdmEnumTasks))
            break;
    }
    return true;
}

bool EnumerateWithPsapi(ProcessVisitor visitor, void* context) {
    std::vector<DWORD> ids(256);
    DWORD bytes = 0;
    for (;;) {
        DWORD capacity = static_cast<DWORD>(ids.size() * sizeof(DWORD));
        if (!EnumProcesses(ids.data(), capacity, &bytes))
            return false;
        if (bytes != capacity)
            break;
        ids.resize(ids.size() * 2);
    }
    for (size_t i = 0; i < bytes / sizeof(DWORD); ++i) {
        if (!VisitProcess(ids[i], visitor, context, vdmEnumTasks))
            break;
    }
    return true;
}

struct TaskWalk {
    uint32_t processId;
    ProcessVisitor visitor;
    void* context;
    bool stopped;
};

int __stdcall VisitTask(uint32_t, uint16_t, uint16_t task16, char*, char* fileName, intptr_t context) {
    TaskWalk& walk = *reinterpret_cast<TaskWalk*>(context);
    try {
        if (walk.visitor(walk.processId, task16, fileName, walk.context) == 0)
            walk.stopped = true;
    } catch (...) {
        walk.stopped = true;
    }
    return walk.stopped ? 1 : 0;
}

void CopyPath(const Stringy& path, char* out) {
    uint32_t length = path.Length();
    if (length >= processPathCapacity)
        length = processPathCapacity - 1;
    std::memcpy(out, path.CStr(), length);
    out[length] = '\0';
}

class SystemNames : public DeviceNameSource {
public:
    bool WindowsFolder(std::string& folder) const override {
        char buffer[MAX_PATH];
        UINT length = GetWindowsDirectoryA(buffer, sizeof buffer);
        if (length == 0 || length >= sizeof buffer)
            return false;
        folder.assign(buffer, length);
        while (!folder.empty() && folder.back() == '\\')
            folder.pop_back();
        return true;
    }
    bool DriveKernelPath(char letter, std::string& kernelPath) const override {
        char drive[3] = {letter, ':', '\0'};
        char buffer[MAX_PATH];
        if (QueryDosDeviceA(drive, buffer, sizeof buffer) == 0)
            return false;
        kernelPath = buffer;
        return true;
    }
};

} // namespace

ProcessTable& ProcessTable::Instance() {
    static ProcessTable table(EnumerateProcesses, &ApplicationUsage::Instance());
    static const bool privileged = (EnableDebugPrivilege(), true);
    (void)privileged;
    return table;
}

ProcessTable::ProcessTable(ProcessEnumerator enumerate, ApplicationUsage* usage)
    : enumerate(enumerate), usage(usage),
      entries(sizeof(ProcessEntry), firstSegment, firstSegment + sizeof firstSegment) {}

ProcessTable::~ProcessTable() {
    for (size_t i = 0; i < entries.Count(); ++i)
        At(i).~ProcessEntry();
}

bool ProcessTable::Refresh() {
    dirty = false;
    lastRefresh = WholeSeconds(CurrentTime());
    size_t countBefore = entries.Count();
    std::vector<uint32_t> walkCounts(countBefore);
    for (size_t i = 0; i < countBefore; ++i) {
        walkCounts[i] = At(i).walkCount;
        At(i).walkCount = 0;
        At(i).visited = false;
    }
    if (!enumerate(RecordVisit, this)) {
        for (size_t i = 0; i < countBefore; ++i)
            At(i).walkCount = walkCounts[i];
        return false;
    }
    Duration elapsed = walked ? lastRefresh - previousWalk : 0;
    previousWalk = lastRefresh;
    walked = true;
    bool changed = false;
    for (size_t i = 0; i < entries.Count(); ++i) {
        ProcessEntry& entry = At(i);
        if (usage && usage->SummaryEnabled() && !entry.visited && entry.usage.tracked)
            usage->UpdateUsage(*this, i, lastRefresh, elapsed);
        if (entry.walkCount != entry.runningCount) {
            entry.runningCount = entry.walkCount;
            changed = true;
            ++changeCount;
        }
    }
    if (entries.Count() != countBefore) {
        changed = true;
        ++changeCount;
    }
    return changed;
}

void ProcessTable::RefreshIfDirty() {
    if (dirty)
        Refresh();
}

int ProcessTable::RecordVisit(uint32_t, uint16_t, const char* path, void* context) {
    ProcessTable& table = *static_cast<ProcessTable*>(context);
    table.RecordProcess(path, table.lastRefresh);
    return 1;
}

void ProcessTable::RecordProcess(const char* path, Time now) {
    if (path == nullptr)
        return;
    size_t length = std::strlen(path);
    if (length == 0 || length >= processPathCapacity)
        return;
    size_t index = FindPath(ConstData(path, length));
    if (index != Count()) {
        ProcessEntry& entry = At(index);
        if (entry.runningCount == 0 && entry.walkCount == 0) {
            entry.usage.lastStart = now;
            Time lastWriteTime;
            uint64_t size = 0;
            ReadExecutableFileInfo(path, lastWriteTime, size);
            if (lastWriteTime != entry.lastWriteTime || size != entry.size) {
                entry.lastWriteTime = lastWriteTime;
                entry.size = size;
                entry.versionText = ReadFileVersionText(path);
            }
        }
        if (entry.usage.firstSeen == NeverTime())
            entry.usage.firstSeen = now;
        ++entry.walkCount;
        entry.usage.lastSeen = now;
        return;
    }
    Time lastWriteTime;
    uint64_t size = 0;
    ReadExecutableFileInfo(path, lastWriteTime, size);
    Stringy versionText = ReadFileVersionText(path);
    ProcessEntry* entry = new (entries.Append()) ProcessEntry();
    try {
        entry->path = Stringy(path, static_cast<uint32_t>(length));
        entry->versionText = versionText;
        entry->lastWriteTime = lastWriteTime;
        entry->size = size;
        entry->usage.tracked = usage && usage->IsTracked(entry->Name());
    } catch (...) {
        entry->~ProcessEntry();
        entries.PopBack();
        throw;
    }
    entry->usage.firstSeen = now;
    entry->usage.lastStart = now;
    entry->usage.lastSeen = now;
}

size_t ProcessTable::FindPath(const ConstData& path) const {
    for (size_t i = 0; i < Count(); ++i) {
        if (Ascii::EqualNoCase(At(i).path.AsConstData(), path))
            return i;
    }
    return Count();
}

const ProcessEntry* ProcessTable::FindByName(const ConstData& name, bool runningOnly) const {
    for (size_t i = 0; i < Count(); ++i) {
        const ProcessEntry& entry = At(i);
        if (runningOnly && entry.runningCount == 0)
            continue;
        if (Ascii::EqualNoCase(entry.Name(), name))
            return &entry;
    }
    return nullptr;
}

bool EnumerateProcesses(ProcessVisitor visitor, void* context) {
    OSVERSIONINFOA version = {};
    version.dwOSVersionInfoSize = sizeof version;
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    if (!GetVersionExA(&version))
        return false;
#pragma GCC diagnostic pop
    if (version.dwPlatformId != VER_PLATFORM_WIN32_NT || IsWow64())
        return EnumerateWithToolhelp(visitor, context);
    return EnumerateWithPsapi(visitor, context);
}

bool VisitProcess(uint32_t processId, ProcessVisitor visitor, void* context, VdmTaskEnumerator tasks) {
    try {
        HANDLE process = OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, processId);
        if (process == nullptr)
            return visitor(processId, 0, nullptr, context) != 0;
        HandleHolder owner(process);
        FileLocation path = GetProcessLocation(process, false);
        return VisitProcessPath(processId, path.IsEmpty() ? nullptr : path.CStr(), visitor, context, tasks);
    } catch (...) {
        return visitor(processId, 0, nullptr, context) != 0;
    }
}

bool VisitProcessPath(uint32_t processId, const char* path, ProcessVisitor visitor, void* context,
                      VdmTaskEnumerator tasks) {
    if (visitor(processId, 0, path, context) == 0)
        return false;
    if (path == nullptr || tasks == nullptr)
        return true;
    ProcessEntry probe;
    probe.path = path;
    if (!Ascii::EqualNoCase(probe.Name(), ConstData("NTVDM.EXE")))
        return true;
    TaskWalk walk = {processId, visitor, context, false};
    tasks(processId, VisitTask, reinterpret_cast<intptr_t>(&walk));
    return !walk.stopped;
}

VdmTaskEnumerator SystemVdmTaskEnumerator() {
    return vdmEnumTasks;
}

FileLocation GetProcessLocation(void* process, bool throwOnFailure) {
    char buffer[processPathCapacity];
    bool found = false;
    if (queryFullImageName) {
        DWORD size = sizeof buffer;
        found = queryFullImageName(process, 0, buffer, &size) != 0;
    }
    if (!found)
        found = GetModuleFileNameExA(process, nullptr, buffer, sizeof buffer) != 0;
    if (!found) {
        if (ImageFileNameFunction imageFileName = ImageFileName())
            found = imageFileName(process, buffer, sizeof buffer) != 0;
    }
    if (!found) {
        if (!throwOnFailure)
            return FileLocation();
        DWORD code = GetLastError();
        if (code != 0)
            throw Windows::Error(code);
        throw GetProcessLocationFailed();
    }
    buffer[sizeof buffer - 1] = '\0';
    NormalizeDevicePath(buffer);
    return FileLocation(buffer);
}

const DeviceNameSource& SystemDeviceNames() {
    static const SystemNames names;
    return names;
}

void NormalizeDevicePath(char* buffer, const DeviceNameSource& names) {
    if (buffer[0] != '\\')
        return;
    std::string text = buffer;
    auto startsWith = [&](const std::string& prefix) { return text.compare(0, prefix.size(), prefix) == 0; };
    if (startsWith("\\??\\")) {
        text.erase(0, 4);
    } else if (startsWith("\\SystemRoot")) {
        std::string folder;
        if (!names.WindowsFolder(folder)) {
            text.clear();
        } else {
            text.replace(0, std::strlen("\\SystemRoot"), folder);
            if (text.size() >= processPathCapacity)
                text.clear();
        }
    } else if (startsWith("\\Device")) {
        for (char letter = 'A'; letter <= 'Z'; ++letter) {
            std::string kernelPath;
            if (!names.DriveKernelPath(letter, kernelPath) || kernelPath.empty())
                continue;
            if (text.size() > kernelPath.size() && startsWith(kernelPath) && text[kernelPath.size()] == '\\') {
                text.replace(0, kernelPath.size(), std::string{letter, ':'});
                break;
            }
        }
    }
    std::memcpy(buffer, text.c_str(), text.size() + 1);
}

Stringy ReadFileVersionText(const char* path) {
    DWORD handle = 0;
    DWORD size = GetFileVersionInfoSizeA(path, &handle);
    if (size == 0 || size > 4096)
        return Stringy();
    char data[4096];
    if (!GetFileVersionInfoA(path, 0, size, data))
        return Stringy();
    VS_FIXEDFILEINFO* info = nullptr;
    UINT infoSize = 0;
    if (!VerQueryValueA(data, "\\", reinterpret_cast<void**>(&info), &infoSize) || info == nullptr ||
        infoSize < sizeof(VS_FIXEDFILEINFO))
        return Stringy();
    std::string text =
        std::to_string(HIWORD(info->dwFileVersionMS)) + "." + std::to_string(LOWORD(info->dwFileVersionMS)) + "." +
        std::to_string(HIWORD(info->dwFileVersionLS)) + "." + std::to_string(LOWORD(info->dwFileVersionLS));
    return Stringy(text.c_str());
}

void ReadExecutableFileInfo(const char* path, Time& lastWriteTime, uint64_t& size) {
    try {
        FileItem item{FileLocation(path)};
        lastWriteTime = item.ModificationTime();
        size = item.Size();
    } catch (...) {
        lastWriteTime = ZeroTime();
        size = 0;
    }
}

bool GetProcessEntryPath(uint32_t index, char* path, bool* isFirst) {
    ProcessTable& table = ProcessTable::Instance();
    table.RefreshIfDirty();
    if (index >= table.Count())
        return false;
    const ProcessEntry& entry = table.At(index);
    CopyPath(entry.path, path);
    *isFirst = table.FindPath(entry.path.AsConstData()) == index;
    return true;
}

namespace {

bool FindPathByName(const char* name, uint32_t nameLength, char* path, bool runningOnly) {
    ProcessTable& table = ProcessTable::Instance();
    table.RefreshIfDirty();
    const ProcessEntry* entry = table.FindByName(ConstData(name, nameLength), runningOnly);
    if (!entry)
        return false;
    CopyPath(entry->path, path);
    return true;
}

} // namespace

bool FindExecutablePathByName(const char* name, uint32_t nameLength, char* path) {
    return FindPathByName(name, nameLength, path, false);
}

bool FindRunningExecutablePathByName(const char* name, uint32_t nameLength, char* path) {
    return FindPathByName(name, nameLength, path, true);
}

bool IsProcessEntryRunning(uint32_t index) {
    ProcessTable& table = ProcessTable::Instance();
    table.RefreshIfDirty();
    return index < table.Count() && table.At(index).runningCount != 0;
}

uint32_t GetProcessTableChangeCount() {
    ProcessTable& table = ProcessTable::Instance();
    table.RefreshIfDirty();
    return table.ChangeCount();
}
