#include "enginehost/SiteList.h"

#include "enginehost/ClientStorage.h"
#include "foundation/DirectoryIterator.h"
#include "foundation/FileOperations.h"
#include "foundation/FileReader.h"
#include "foundation/FileReadingPath.h"
#include "foundation/KVESubsectionSettings.h"
#include "foundation/ManyVersion.h"
#include "foundation/URLCoder.h"
#include "foundation/URLInfo.h"

#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr uint32_t textLengthLimit = 1024;

const char* const knownVersions[] = {">Version 1.1.3", ">Version 1.1.2", ">Version 1.1.1",
                                     ">Version 1.1.0", ">Version 1.0.9", ">Version 1.0.8",
                                     ">Version 1.0.7", ">Version 1.0.6", ">Version 1.0.5"};
// The versions from which the file holds its version numbers.
const char* const versionsWithNumbers[] = {">Version 1.1.3", ">Version 1.1.2", ">Version 1.1.1", ">Version 1.1.0"};

// Reads the fields of a site data file front to back.
class SiteDataReader {
public:
    explicit SiteDataReader(DataReader& reader) : reader(reader) {}

    uint32_t Number() {
        unsigned char bytes[4];
        reader.Read(reinterpret_cast<char*>(bytes), reinterpret_cast<char*>(bytes) + 4);
        return bytes[0] | (bytes[1] << 8) | (bytes[2] << 16) | (static_cast<uint32_t>(bytes[3]) << 24);
    }

    // "[", a length below 1024, "]", then the bytes of which the last (the
    // NUL) is dropped.
    std::string Text() {
        Expect('[');
        uint32_t length = Number();
        if (length >= textLengthLimit)
            throw FormatError();
        Expect(']');
        std::string text(length, '\0');
        if (length > 0)
            reader.Read(&text[0], &text[0] + length);
        if (length > 0)
            text.pop_back();
        return text;
    }

private:
    void Expect(char mark) {
        char byte = 0;
        reader.Read(&byte, &byte + 1);
        if (byte != mark)
            throw FormatError();
    }

    DataReader& reader;
};

bool IsOneOf(const std::string& text, const char* const* begin, const char* const* end) {
    for (const char* const* known = begin; known != end; ++known)
        if (text == *known)
            return true;
    return false;
}

Time SecondsTime(uint32_t seconds) {
    return Time(static_cast<int64_t>(seconds) * MakeOneSecond());
}

// Prefix followed by ":"; the rest after the colon.
bool TakePrefix(ConstData text, const char* prefix, ConstData& rest) {
    size_t length = std::strlen(prefix);
    if (text.Size() <= length || std::memcmp(text.begin, prefix, length) != 0 || text.begin[length] != ':')
        return false;
    rest = ConstData(text.begin + length + 1, text.end);
    return true;
}

struct SiteList {
    SiteRecord* first = nullptr;
    SiteRecord* secondary = nullptr;
    uint32_t generation = 0;
    ~SiteList() {
        while (SiteRecord* record = first) {
            first = record->next;
            delete record;
        }
    }
};

SiteList& List() {
    static SiteList list;
    return list;
}

} // namespace

SiteKind ParseSiteKind(ConstData text) {
    SiteKind kind;
    ConstData rest;
    if (text.Size() == std::strlen(">Master Action Site") &&
        std::memcmp(text.begin, ">Master Action Site", text.Size()) == 0) {
        kind.actionSite = true;
    } else if (TakePrefix(text, ">Operator Action Site", rest)) {
        uint32_t number = 0;
        const char* at = rest.begin;
        for (;; ++at) {
            if (at == rest.end)
                return SiteKind();
            if (*at == ':')
                break;
            if (*at < '0' || *at > '9' || number >= 4294967195u)
                return SiteKind();
            number = number * 10 + static_cast<uint32_t>(*at - '0');
        }
        kind.actionSite = true;
        kind.operatorSite = true;
        kind.operatorNumber = number;
        kind.operatorName = Stringy(ConstData(at + 1, rest.end));
    } else if (TakePrefix(text, ">Custom Site", rest)) {
        kind.customSite = true;
        kind.customSiteName = Stringy(rest);
    }
    return kind;
}

bool operator==(const SiteKind& a, const SiteKind& b) {
    return a.actionSite == b.actionSite && a.operatorSite == b.operatorSite && a.customSite == b.customSite &&
           a.operatorNumber == b.operatorNumber && a.operatorName == b.operatorName &&
           a.customSiteName == b.customSiteName;
}

bool ReadSiteDataFileAt(const FileLocation& file, SiteData& out) {
    try {
        WindowsPlatform::FileReadingPath path(file);
        FileReader reader(path, 0);
        SiteDataReader fields(reader);
        if (fields.Text() != ">Ostrival Site Data File")
            return false;
        std::string version = fields.Text();
        if (!IsOneOf(version, std::begin(knownVersions), std::end(knownVersions)))
            return false;
        SiteData data;
        std::string kind = fields.Text();
        data.kind = ParseSiteKind(ConstData(kind.data(), kind.size()));
        std::string url = fields.Text();
        data.url = OwnedData(ConstData(url.data(), url.size()));
        data.order = fields.Number();
        fields.Text();
        data.firstTime = SecondsTime(fields.Number());
        data.secondTime = SecondsTime(fields.Number());
        fields.Number();
        data.valueA = static_cast<int32_t>(fields.Number());
        data.valueB = static_cast<int32_t>(fields.Number());
        data.valueC = static_cast<int32_t>(fields.Number());
        data.valueD = static_cast<int32_t>(fields.Number());
        if (IsOneOf(version, std::begin(versionsWithNumbers), std::end(versionsWithNumbers))) {
            std::string numbers = fields.Text();
            ManyPartVersion parsed = ParseManyVersion(ConstData(numbers.data(), numbers.size()));
            std::memcpy(data.versionNumbers, parsed.parts, sizeof data.versionNumbers);
        }
        out = std::move(data);
        return true;
    } catch (...) {
        return false;
    }
}

bool ReadSiteDataFile(const char* siteName, SiteData& out) {
    try {
        return ReadSiteDataFileAt(SiteDataFileLocation(siteName), out);
    } catch (...) {
        return false;
    }
}

bool BuildSiteList() {
    ClearSiteList();
    bool allRead = true;
    std::vector<FileLocation> folders;
    for (DirectoryIterator entries(GetDataFolder(), nullptr); entries.IsValid(); entries.Next()) {
        if (!(entries.CurrentRecord().attributes & FileAttributes::directory))
            continue;
        if (IsSkippedSiteFolderName(entries.CurrentPath()))
            continue;
        folders.push_back(entries.CurrentPath());
    }
    for (const FileLocation& folder : folders) {
        FileName name = folder.Name();
        SiteData data;
        if (!ReadSiteDataFile(name.CStr(), data)) {
            allRead = false;
            continue;
        }
        if (SiteRecord* existing = FindSiteRecordByUrl(data.url.Range())) {
            if (existing->secondTime >= data.secondTime)
                continue;
            RemoveSiteRecord(existing);
        }
        AddSiteRecord(folder, Stringy(name.CStr(), name.Length()), data);
    }
    return allRead;
}

SiteRecord* GetFirstSiteRecord() {
    return List().first;
}
SiteRecord* GetSecondarySiteRecord() {
    return List().secondary;
}
uint32_t GetSiteListGeneration() {
    return List().generation;
}

void InsertSiteRecord(SiteRecord* record) {
    SiteList& list = List();
    SiteRecord** link = &list.first;
    while (*link && ((*link)->order < record->order ||
                     ((*link)->order == record->order && (*link)->siteName.Compare(record->siteName) <= 0)))
        link = &(*link)->next;
    record->next = *link;
    *link = record;
    ++list.generation;
}

void RemoveSiteRecord(SiteRecord* record) {
    SiteList& list = List();
    for (SiteRecord** link = &list.first; *link; link = &(*link)->next) {
        if (*link != record)
            continue;
        if (list.secondary == record)
            list.secondary = nullptr;
        *link = record->next;
        delete record;
        ++list.generation;
        return;
    }
}

void ClearSiteList() {
    while (SiteRecord* first = List().first)
        RemoveSiteRecord(first);
}

SiteRecord* FindSiteRecordByName(const Stringy& name) {
    for (SiteRecord* record = List().first; record; record = record->next)
        if (record->siteName.CompareNoCase(name) == 0)
            return record;
    return nullptr;
}

SiteRecord* FindSiteRecordByUrl(ConstData url) {
    if (url.IsEmpty())
        return nullptr;
    for (SiteRecord* record = List().first; record; record = record->next)
        if (!record->url.Range().IsEmpty() && URLsEqual(record->url.Range(), url))
            return record;
    return nullptr;
}

SiteRecord* AddSiteRecord(const FileLocation& folder, const Stringy& name, const SiteData& data) {
    if (SiteRecord* existing = FindSiteRecordByName(name)) {
        if (URLsEqual(existing->url.Range(), data.url.Range()) && existing->kind == data.kind)
            return existing;
        RemoveSiteRecord(existing);
    }
    SiteRecord* record = new SiteRecord();
    try {
        record->siteFolder = folder;
        record->siteName = name;
        record->url = data.url;
        record->kind = data.kind;
        record->order = data.order;
        record->firstTime = data.firstTime;
        record->secondTime = data.secondTime;
        record->valueA = data.valueA;
        record->valueD = data.valueD;
        std::memcpy(record->versionNumbers, data.versionNumbers, sizeof record->versionNumbers);
        record->valueC = data.valueC;
        record->valueB = data.valueB;
        std::string decoded = URLDecodeString(data.url.Range());
        record->decodedUrl = Stringy(decoded.c_str(), static_cast<uint32_t>(decoded.size()));
    } catch (...) {
        delete record;
        throw;
    }
    InsertSiteRecord(record);
    return record;
}

void LookupCustomSite(SubsectionStore& customSites, ConstData name, char* out, uint32_t outSize) {
    std::string settingName(name.begin, name.Size());
    bool found = false;
    std::string value = customSites.GetString(settingName.c_str(), &found);
    if (!found) {
        if (outSize == 0)
            throw LookupCustomSiteResultBufTooSmall();
        out[0] = '\0';
        return;
    }
    if (value.size() >= outSize)
        throw LookupCustomSiteResultBufTooSmall();
    std::memcpy(out, value.c_str(), value.size() + 1);
}

void LookupCustomSite(const ConstData* name, char* out, uint32_t outSize) {
    LookupCustomSite(CustomSitesSettings(), *name, out, outSize);
}
