#pragma once
// ApplicationUsage: which applications are tracked, the usage files of the
// client ("<name>.stat") and the two usage inspectors of the engine.
//
// Shared, unlocked, with the process table; used on the thread that runs the
// question-file pipeline and the engine's call-backs.
#include "engine/abi/InspectorContext.h"
#include "foundation/ConstData.h"
#include "foundation/FileLocation.h"
#include "foundation/Stringy.h"
#include "foundation/Time.h"

#include <cstdint>
#include <string>

struct HKEY__;
class ProcessTable;
struct ProcessEntry;

namespace UsageFile {
constexpr uint32_t recordSize = 76;
constexpr uint32_t versionTextSize = 32;
// The one-record file of version 3: a version number and 36 bytes.
constexpr uint32_t version3Length = 40;
constexpr uint32_t CurrentVersion = 4;
} // namespace UsageFile

// The engine's allocator for the summary buffer.
using UsageAllocator = InspectorAllocator;

class ApplicationUsage {
public:
    // The program's configuration, over the local machine's client settings.
    static ApplicationUsage& Instance();

    // Reads its three settings as the "value" of the keys
    // settingsKey\<setting name> under settingsRoot.
    ApplicationUsage(HKEY__* settingsRoot, std::string settingsKey);

    // Re-reads the settings and prepares tracking for the usage folder (not
    // created here). The tracking list, the usage folder, the tracked flags
    // of the table and the clean-up of untracked usage files change only when
    // the list's text changed (compared without case).
    void Start(const FileLocation& folder, ProcessTable& table);

    bool UsageEnabled() const { return usageEnabled; }
    bool SummaryEnabled() const { return summaryEnabled; }
    const Stringy& TrackingList() const { return trackingList; }
    const FileLocation& UsageFolder() const { return usageFolder; }

    // A list "+:a.exe:b.exe:" tracks the names listed, "-:..." every other
    // name; any other list tracks nothing. Names compare without ASCII case.
    bool IsTracked(const ConstData& name) const;

    // Folds the walk's figures of entry index and of the later entries of the
    // same executable into it; the later ones are marked visited. Only for a
    // tracked entry.
    void UpdateUsage(ProcessTable& table, size_t index, Time now, Duration elapsed) const;

    // The per-process usage inspector: auInspectorDefinedError when it is
    // disabled, NoInspectorContext otherwise (this host has no per-process
    // usage data). The iteration state is not touched.
    [[noreturn]] void InspectApplicationUsage(const char* name, uint32_t nameLength, void* iteration) const;

    // The usage summary of one executable name, in the layout of a version-4
    // usage file, in memory of the allocator: the file's records merged with
    // the table's entries of that name. Throws ausInspectorDefinedError when
    // the summary is off and ausNameInspectorDefinedError for an untracked
    // name; false for a name with "/", "\" or "..", a null allocator, an
    // allocator that returns null, or when there are no records at all.
    bool InspectSummary(ProcessTable& table, const ConstData& name, char** buffer, uint32_t* count, uint32_t* running,
                        UsageAllocator allocator) const;

    // The records held by the usage file of name: 1 for a 40-byte file, else
    // its length / 76; 0 when there is no usage folder or no readable file.
    uint32_t CountUsageRecords(const ConstData& name) const;
    // Reads the usage file of name into buffer when its length is exactly
    // 4 + 76 * n bytes, or 40 bytes with n 1 (version 3 only); n becomes 0
    // otherwise. The version number read, 0 when nothing was read.
    uint32_t ReadUsageFile(const ConstData& name, void* buffer, uint32_t& n) const;

private:
    FileLocation UsageFileOf(const ConstData& name) const;
    bool ReadSwitch(const char* setting) const;
    std::string ReadText(const char* setting, unsigned capacity) const;
    void RetrackEntries(ProcessTable& table) const;
    void RemoveUntrackedFiles() const;

    HKEY__* settingsRoot;
    std::string settingsKey;
    bool usageEnabled = false;
    bool summaryEnabled = false;
    Stringy trackingList;
    FileLocation usageFolder;
};

// Merges an entry into the n records of a summary buffer (records start at
// offset 4): added to the first record of equal size and version text, or
// appended as record n (n then grows). Entries never seen are skipped.
void MergeEntryRecord(const ProcessEntry& entry, unsigned char* buffer, uint32_t& n);

// The engine's call-backs over the program's configuration and table.
void StartUsage(const FileLocation& folder);
bool IsTracked(const ConstData& name);
// Never returns: it always throws (see ApplicationUsage).
bool InspectApplicationUsage(const char* name, uint32_t nameLength, void* iteration);
bool InspectApplicationUsageSummary(const ConstData& name, char** buffer, uint32_t* count, uint32_t* running,
                                    UsageAllocator allocator);
