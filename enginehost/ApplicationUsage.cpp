#include "enginehost/ApplicationUsage.h"

#include "enginehost/ProcessTable.h"
#include "foundation/Ascii.h"
#include "foundation/DirectoryIterator.h"
#include "foundation/FileOperations.h"
#include "foundation/FileReader.h"
#include "foundation/FileReadingPath.h"
#include "foundation/RegistryHelpers.h"
#include "foundation/Windows.h"

#include <cstring>
#include <vector>

namespace {

constexpr const char* usageSetting = "_KVEClient_UsageManager_EnableAppUsage";
constexpr const char* summarySetting = "_KVEClient_UsageManager_EnableAppUsageSummary";
constexpr const char* summaryAppsSetting = "_KVEClient_UsageManager_EnableAppUsageSummaryApps";

// Field offsets of one record of a usage file or summary buffer.
namespace Field {
constexpr size_t startCount = 0;
constexpr size_t firstSeen = 4;
constexpr size_t lastStart = 12;
constexpr size_t lastSeen = 20;
constexpr size_t runTime = 28;
constexpr size_t size = 36;
constexpr size_t versionText = 44;
} // namespace Field

template <typename Value> Value Load(const unsigned char* at) {
    Value value;
    std::memcpy(&value, at, sizeof value);
    return value;
}

template <typename Value> void Store(unsigned char* at, Value value) {
    std::memcpy(at, &value, sizeof value);
}

unsigned char* RecordAt(unsigned char* buffer, uint32_t index) {
    return buffer + 4 + static_cast<size_t>(index) * UsageFile::recordSize;
}

bool SameName(const ProcessEntry& a, const ConstData& name) {
    return Ascii::EqualNoCase(a.Name(), name);
}

bool SameExecutable(const ProcessEntry& a, const ProcessEntry& b) {
    return SameName(a, b.Name()) && a.size == b.size && a.versionText == b.versionText;
}

// The version text in its 32-byte field: NUL-padded, unterminated when full.
void StoreVersionText(unsigned char* record, const Stringy& text) {
    unsigned char* field = record + Field::versionText;
    std::memset(field, 0, UsageFile::versionTextSize);
    std::memcpy(field, text.CStr(), std::min<size_t>(text.Length(), UsageFile::versionTextSize));
}

bool VersionTextEquals(const unsigned char* record, const Stringy& text) {
    unsigned char field[UsageFile::versionTextSize] = {};
    std::memcpy(field, text.CStr(), std::min<size_t>(text.Length(), UsageFile::versionTextSize));
    return std::memcmp(record + Field::versionText, field, UsageFile::versionTextSize) == 0;
}

bool HasUnsafeName(const ConstData& name) {
    for (size_t i = 0; i < name.Size(); ++i) {
        char c = name.begin[i];
        if (c == '/' || c == '\\')
            return true;
        if (c == '.' && i + 1 < name.Size() && name.begin[i + 1] == '.')
            return true;
    }
    return false;
}

} // namespace

ApplicationUsage& ApplicationUsage::Instance() {
    static ApplicationUsage usage(HKEY_LOCAL_MACHINE, "Software\\Korvane\\Ostrival\\Settings\\Client");
    return usage;
}

ApplicationUsage::ApplicationUsage(HKEY__* settingsRoot, std::string settingsKey)
    : settingsRoot(settingsRoot), settingsKey(std::move(settingsKey)) {}

bool ApplicationUsage::ReadSwitch(const char* setting) const {
    std::string text = ReadText(setting, 10);
    return !text.empty() && text[0] == '1';
}

std::string ApplicationUsage::ReadText(const char* setting, unsigned capacity) const {
    std::vector<char> buffer(capacity);
    unsigned size = capacity;
    std::string subkey = settingsKey + "\\" + setting;
    if (!ReadRegistryString(settingsRoot, subkey.c_str(), "value", buffer.data(), &size))
        return std::string();
    return std::string(buffer.data(), strnlen(buffer.data(), size));
}

void ApplicationUsage::Start(const FileLocation& folder, ProcessTable& table) {
    usageEnabled = ReadSwitch(usageSetting);
    summaryEnabled = false;
    if (folder.IsEmpty())
        return;
    if (!ReadSwitch(summarySetting))
        return;
    summaryEnabled = true;
    std::string list = ReadText(summaryAppsSetting, 2048);
    if (Ascii::EqualNoCase(ConstData(list.data(), list.size()), trackingList.AsConstData()))
        return;
    trackingList = Stringy(list.data(), static_cast<uint32_t>(list.size()));
    usageFolder = folder;
    RetrackEntries(table);
    RemoveUntrackedFiles();
}

void ApplicationUsage::RetrackEntries(ProcessTable& table) const {
    try {
        for (size_t i = 0; i < table.Count(); ++i) {
            ProcessEntry& entry = table.At(i);
            bool wasTracked = entry.usage.tracked;
            bool tracked = IsTracked(entry.Name());
            if (!tracked || wasTracked) {
                entry.usage.tracked = tracked;
                continue;
            }
            for (size_t j = i; j < table.Count(); ++j) {
                ProcessEntry& same = table.At(j);
                if (!SameName(same, entry.Name()))
                    continue;
                same.usage.Reset();
                same.usage.tracked = true;
                if (same.runningCount != 0) {
                    same.usage.startCount = 1;
                    same.usage.firstSeen = table.LastRefresh();
                    same.usage.lastStart = table.LastRefresh();
                    same.usage.lastSeen = table.LastRefresh();
                }
            }
        }
    } catch (...) {
    }
}

void ApplicationUsage::RemoveUntrackedFiles() const {
    try {
        std::vector<FileLocation> untracked;
        for (DirectoryIterator files(usageFolder, "*.stat"); files.IsValid(); files.Next()) {
            FileItem item = files.CurrentFileItem();
            if (!item.IsFile())
                continue;
            FileName name = files.CurrentPath().Name();
            if (!name.HasExtension(".stat", true))
                continue;
            FileName stem = name.WithoutExtension();
            if (!IsTracked(stem.ToConstData()))
                untracked.push_back(files.CurrentPath());
        }
        for (const FileLocation& file : untracked)
            DeleteFileLocation(file);
    } catch (...) {
    }
}

bool ApplicationUsage::IsTracked(const ConstData& name) const {
    ConstData list = trackingList.AsConstData();
    if (list.IsEmpty() || (list.begin[0] != '+' && list.begin[0] != '-'))
        return false;
    bool listed = false;
    size_t needed = name.Size() + 2;
    for (size_t at = 1; at + needed <= list.Size() && !listed; ++at) {
        if (list.begin[at] != ':' || list.begin[at + needed - 1] != ':')
            continue;
        listed = Ascii::EqualNoCase(ConstData(list.begin + at + 1, name.Size()), name);
    }
    return list.begin[0] == '+' ? listed : !listed;
}

void ApplicationUsage::UpdateUsage(ProcessTable& table, size_t index, Time now, Duration elapsed) const {
    ProcessEntry& entry = table.At(index);
    if (!entry.usage.tracked)
        return;
    uint32_t current = entry.walkCount;
    uint32_t previous = entry.runningCount;
    Time firstSeen = entry.usage.firstSeen;
    Time lastStart = entry.usage.lastStart;
    Time lastSeen = entry.usage.lastSeen;
    for (size_t j = index + 1; j < table.Count(); ++j) {
        ProcessEntry& member = table.At(j);
        if (!SameExecutable(member, entry))
            continue;
        member.visited = true;
        current += member.walkCount;
        previous += member.runningCount;
        if (member.usage.firstSeen < firstSeen)
            firstSeen = member.usage.firstSeen;
        if (member.usage.lastStart > lastStart)
            lastStart = member.usage.lastStart;
        if (member.usage.lastSeen > lastSeen)
            lastSeen = member.usage.lastSeen;
    }
    entry.usage.firstSeen = firstSeen;
    entry.usage.lastStart = lastStart;
    entry.usage.lastSeen = lastSeen;
    if (current > 0) {
        if (previous > 0)
            entry.usage.runTime += elapsed;
        else
            ++entry.usage.startCount;
        entry.usage.lastSeen = now;
    }
}

void ApplicationUsage::InspectApplicationUsage(const char*, uint32_t, void*) const {
    if (!usageEnabled)
        throw auInspectorDefinedError();
    throw NoInspectorContext();
}

FileLocation ApplicationUsage::UsageFileOf(const ConstData& name) const {
    std::string fileName(name.begin, name.Size());
    fileName += ".stat";
    return usageFolder.Child(fileName.c_str());
}

uint32_t ApplicationUsage::CountUsageRecords(const ConstData& name) const {
    if (usageFolder.IsEmpty())
        return 0;
    try {
        FindRecord record;
        if (!FindExactEntry(UsageFileOf(name), record))
            return 0;
        if (record.size == UsageFile::version3Length)
            return 1;
        uint64_t records = record.size / UsageFile::recordSize;
        return records > UINT32_MAX ? UINT32_MAX : static_cast<uint32_t>(records);
    } catch (...) {
        return 0;
    }
}

uint32_t ApplicationUsage::ReadUsageFile(const ConstData& name, void* buffer, uint32_t& n) const {
    try {
        WindowsPlatform::FileReadingPath file(UsageFileOf(name));
        uint64_t length = file.Size();
        uint64_t fullLength = 4 + static_cast<uint64_t>(UsageFile::recordSize) * n;
        bool oneRecordFile = n == 1 && length == UsageFile::version3Length;
        if (length != fullLength && !oneRecordFile) {
            n = 0;
            return 0;
        }
        char* bytes = static_cast<char*>(buffer);
        FileReader reader(file, 0);
        reader.Read(bytes, bytes + length);
        uint32_t version = Load<uint32_t>(static_cast<unsigned char*>(buffer));
        // Version 3 is only ever the one-record file; version 4 of that
        // length has no size or version text either.
        bool valid = oneRecordFile ? (version == 3 || version == 4) : version == 4;
        if (!valid) {
            n = 0;
            return 0;
        }
        if (oneRecordFile) {
            unsigned char* record = RecordAt(static_cast<unsigned char*>(buffer), 0);
            Store<uint64_t>(record + Field::size, 0);
            std::memset(record + Field::versionText, 0, UsageFile::versionTextSize);
        }
        return version;
    } catch (...) {
        n = 0;
        return 0;
    }
}

bool ApplicationUsage::InspectSummary(ProcessTable& table, const ConstData& name, char** buffer, uint32_t* count,
                                      uint32_t* running, UsageAllocator allocator) const {
    if (!summaryEnabled)
        throw ausInspectorDefinedError();
    if (!IsTracked(name))
        throw ausNameInspectorDefinedError();
    if (HasUnsafeName(name) || allocator == nullptr)
        return false;
    uint32_t entryCount = 0;
    for (size_t i = 0; i < table.Count(); ++i)
        if (SameName(table.At(i), name))
            ++entryCount;
    uint32_t fileCount = CountUsageRecords(name);
    if (entryCount == 0 && fileCount == 0)
        return false;
    // Counted in 64 bits: a usage file of more than 4 GB must not wrap the
    // buffer size below what ReadUsageFile then writes.
    uint64_t byteCount = 4 + uint64_t(UsageFile::recordSize) * (uint64_t(entryCount) + fileCount);
    if (byteCount > UINT32_MAX)
        return false;
    unsigned char* bytes = static_cast<unsigned char*>(allocator(static_cast<uint32_t>(byteCount)));
    if (bytes == nullptr)
        return false;
    std::memset(bytes, 0, static_cast<size_t>(byteCount));
    if (fileCount > 0)
        ReadUsageFile(name, bytes, fileCount);
    Store<uint32_t>(bytes, UsageFile::CurrentVersion);
    *running = 0;
    for (size_t i = 0; i < table.Count(); ++i) {
        const ProcessEntry& entry = table.At(i);
        if (!SameName(entry, name))
            continue;
        *running += entry.runningCount;
        MergeEntryRecord(entry, bytes, fileCount);
    }
    *buffer = reinterpret_cast<char*>(bytes);
    *count = fileCount;
    return true;
}

void MergeEntryRecord(const ProcessEntry& entry, unsigned char* buffer, uint32_t& n) {
    const UsageRecord& usage = entry.usage;
    if (usage.firstSeen == NeverTime())
        return;
    for (uint32_t i = 0; i < n; ++i) {
        unsigned char* record = RecordAt(buffer, i);
        if (Load<uint64_t>(record + Field::size) != entry.size || !VersionTextEquals(record, entry.versionText))
            continue;
        Store<uint32_t>(record + Field::startCount, Load<uint32_t>(record + Field::startCount) + usage.startCount);
        Store<int64_t>(record + Field::lastStart, usage.lastStart.microseconds);
        Store<int64_t>(record + Field::lastSeen, usage.lastSeen.microseconds);
        Store<int64_t>(record + Field::runTime, Load<int64_t>(record + Field::runTime) + usage.runTime);
        return;
    }
    unsigned char* record = RecordAt(buffer, n);
    Store<uint32_t>(record + Field::startCount, usage.startCount);
    Store<int64_t>(record + Field::firstSeen, usage.firstSeen.microseconds);
    Store<int64_t>(record + Field::lastStart, usage.lastStart.microseconds);
    Store<int64_t>(record + Field::lastSeen, usage.lastSeen.microseconds);
    Store<int64_t>(record + Field::runTime, usage.runTime);
    Store<uint64_t>(record + Field::size, entry.size);
    StoreVersionText(record, entry.versionText);
    ++n;
}

void StartUsage(const FileLocation& folder) {
    ApplicationUsage::Instance().Start(folder, ProcessTable::Instance());
}

bool IsTracked(const ConstData& name) {
    return ApplicationUsage::Instance().IsTracked(name);
}

bool InspectApplicationUsage(const char* name, uint32_t nameLength, void* iteration) {
    ApplicationUsage::Instance().InspectApplicationUsage(name, nameLength, iteration);
}

bool InspectApplicationUsageSummary(const ConstData& name, char** buffer, uint32_t* count, uint32_t* running,
                                    UsageAllocator allocator) {
    ProcessTable& table = ProcessTable::Instance();
    table.RefreshIfDirty();
    return ApplicationUsage::Instance().InspectSummary(table, name, buffer, count, running, allocator);
}
