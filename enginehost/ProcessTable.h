#pragma once
// ProcessTable: every executable seen running since the program started, with
// its file facts, its running instances and its usage figures; and the walk of
// the machine's processes that keeps it up to date.
//
// The table takes no lock: its users serialise themselves (the engine lock in
// the debugger, one thread in the question-file pipeline).
#include "foundation/ConstData.h"
#include "foundation/DebuggableException.h"
#include "foundation/FileLocation.h"
#include "foundation/SegmentedArray.h"
#include "foundation/Stringy.h"
#include "foundation/Time.h"

#include <cstdint>
#include <string>

class ApplicationUsage;

// Every path-capable buffer of the process table holds this many bytes, the
// terminating NUL included.
constexpr uint32_t processPathCapacity = 260;

// The usage figures of one executable; kept by ApplicationUsage.
struct UsageRecord {
    bool tracked = false;
    uint32_t startCount = 0;
    // NeverTime() while the executable has not been seen.
    Time firstSeen = NeverTime();
    Time lastStart;
    Time lastSeen;
    // Microseconds.
    int64_t runTime = 0;

    // Everything but tracked back to its starting value.
    void Reset();
};

// One executable path. Entries never move and are never removed.
struct ProcessEntry {
    // Shorter than processPathCapacity bytes.
    Stringy path;
    // The file version as four dotted decimal numbers; empty when it has none.
    Stringy versionText;
    Time lastWriteTime;
    uint64_t size = 0;
    // Instances running at the last completed walk.
    uint32_t runningCount = 0;
    // Instances found so far in the current walk.
    uint32_t walkCount = 1;
    // Set during a walk once the entry has been folded into an earlier entry
    // of the same executable.
    bool visited = false;
    UsageRecord usage;

    // The bytes after the last "/" or "\" of the path, or all of it.
    ConstData Name() const;
};

// Called once per process, and once per 16-bit task of an "NTVDM.EXE"
// process, with the process id, the task handle (0 for a process), the path
// or null when it cannot be found, and the caller's context. Zero stops the
// enumeration.
using ProcessVisitor = int (*)(uint32_t processId, uint16_t task, const char* path, void* context);

// A process enumeration: false when the processes cannot be listed at all.
using ProcessEnumerator = bool (*)(ProcessVisitor visitor, void* context);

// The 16-bit task enumeration of one NTVDM process, shaped like the VDMDBG
// function VDMEnumTaskWOWEx: the callback returns non-zero to stop.
using VdmTaskCallback = int(__stdcall*)(uint32_t threadId, uint16_t module16, uint16_t task16, char* moduleName,
                                        char* fileName, intptr_t context);
using VdmTaskEnumerator = int(__stdcall*)(uint32_t processId, VdmTaskCallback callback, intptr_t context);

class GetProcessLocationFailed : public DebuggableException {};

class ProcessTable {
public:
    // The program's table, built on first use (which also enables the
    // process's debug privilege) and destroyed at exit.
    static ProcessTable& Instance();

    // A table of its own walked with enumerate; usage may be null (nothing
    // is tracked then).
    ProcessTable(ProcessEnumerator enumerate, ApplicationUsage* usage);
    ProcessTable(const ProcessTable&) = delete;
    ProcessTable& operator=(const ProcessTable&) = delete;
    ~ProcessTable();

    // Clears dirty, stamps lastRefresh and walks the processes. True when the
    // walk changed the table. A walk that cannot list the processes leaves
    // the table, its change count and the previous walk time as they were.
    bool Refresh();
    void MarkDirty() { dirty = true; }
    bool IsDirty() const { return dirty; }
    // Refresh when dirty is set.
    void RefreshIfDirty();

    size_t Count() const { return entries.Count(); }
    ProcessEntry& At(size_t index) const { return *static_cast<ProcessEntry*>(entries.At(index)); }
    uint32_t ChangeCount() const { return changeCount; }
    Time LastRefresh() const { return lastRefresh; }

    // Folds one visited process into the table (the walk's visitor).
    void RecordProcess(const char* path, Time now);

    // The index of the first entry whose path equals path without ASCII case;
    // Count() when there is none.
    size_t FindPath(const ConstData& path) const;
    // The first entry (table order) whose name equals name without ASCII
    // case, considering only running ones when runningOnly; null when none.
    const ProcessEntry* FindByName(const ConstData& name, bool runningOnly) const;

private:
    static int RecordVisit(uint32_t processId, uint16_t task, const char* path, void* context);

    ProcessEnumerator enumerate;
    ApplicationUsage* usage;
    alignas(8) char firstSegment[32 * sizeof(ProcessEntry)];
    SegmentedArray entries;
    Time lastRefresh;
    // lastRefresh of the previous successful walk; ZeroTime() before the first.
    Time previousWalk;
    bool walked = false;
    uint32_t changeCount = 0;
    bool dirty = false;
};

// Lists the machine's processes: Toolhelp on the Windows 95 family and under
// WOW64, PSAPI otherwise. False when the processes cannot be listed at all.
bool EnumerateProcesses(ProcessVisitor visitor, void* context);

// Visits one process: its path, then, when tasks is not null and the file
// name is "NTVDM.EXE", each 16-bit task. False when a visit asked to stop.
// Failures inside give the visitor a null path.
bool VisitProcess(uint32_t processId, ProcessVisitor visitor, void* context, VdmTaskEnumerator tasks);
// The part of VisitProcess after the path is known (null: not found).
bool VisitProcessPath(uint32_t processId, const char* path, ProcessVisitor visitor, void* context,
                      VdmTaskEnumerator tasks);
// VDMEnumTaskWOWEx of "vdmdbg.dll", looked up once; null when missing.
VdmTaskEnumerator SystemVdmTaskEnumerator();

// The image path of an opened process, in drive form. When every way fails:
// with throwOnFailure Windows::Error for a non-zero last error and
// GetProcessLocationFailed otherwise; without it the empty location.
FileLocation GetProcessLocation(void* process, bool throwOnFailure);

// The platform names that NormalizeDevicePath needs.
class DeviceNameSource {
public:
    virtual ~DeviceNameSource() = default;
    // The Windows folder without a trailing "\"; false when it cannot be read.
    virtual bool WindowsFolder(std::string& folder) const = 0;
    // The kernel path of the drive "X:"; false when it has none.
    virtual bool DriveKernelPath(char letter, std::string& kernelPath) const = 0;
};
// The running system's names.
const DeviceNameSource& SystemDeviceNames();

// Rewrites a kernel path in a processPathCapacity-byte buffer into drive form
// in place: "\??\" is dropped, "\SystemRoot" becomes the Windows folder (an
// unreadable folder or a result too long gives the empty text), and a
// "\Device\..." prefix that is a drive's kernel path followed by "\" becomes
// that drive. Other texts stay unchanged.
void NormalizeDevicePath(char* buffer, const DeviceNameSource& names);
inline void NormalizeDevicePath(char* buffer) {
    NormalizeDevicePath(buffer, SystemDeviceNames());
}

// The fixed file version as four dotted decimal numbers; empty when the file
// has no version resource (or one above 4096 bytes).
Stringy ReadFileVersionText(const char* path);
// The file's last-write time and size; time 0 and size 0 when unreadable.
void ReadExecutableFileInfo(const char* path, Time& lastWriteTime, uint64_t& size);

// The process-table call-backs of the engine. Each takes the program's table
// and refreshes it first when it is dirty. Path buffers hold at least
// processPathCapacity bytes.
bool GetProcessEntryPath(uint32_t index, char* path, bool* isFirst);
bool FindExecutablePathByName(const char* name, uint32_t nameLength, char* path);
bool IsProcessEntryRunning(uint32_t index);
bool FindRunningExecutablePathByName(const char* name, uint32_t nameLength, char* path);
uint32_t GetProcessTableChangeCount();
