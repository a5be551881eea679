// The stand-in inspector library: inspectors that answer through the host's
// call-backs, one or more for every entry of the context's tables and every
// operation of its polymorphic facets. A missing facet or a null entry gives
// NoInspectorContext.
#include "engine/abi/EngineApi.h"
#include "engine/inspectors/InspectorLibrary.h"
#include "foundation/Windows.h"

#include <cstdlib>
#include <cstring>

using namespace InspectorLibrary;

#define INSPECTOR                                                                                                      \
    []([[maybe_unused]] InspectorContext * context, [[maybe_unused]] const InspectorArgument* index,                   \
       [[maybe_unused]] const InspectorArgument& object, InspectorResults& out)

namespace {
const uint32_t host = EngineFingerprintBits::Host;

void AddString(InspectorResults& out, const std::string& text) {
    out.AddString(text.data(), static_cast<uint32_t>(text.size()));
}

void AddObject(InspectorResults& out, const char* type, const std::string& text, const void* pointer = nullptr,
               int64_t number = 0, const std::string& detail = std::string()) {
    out.AddObject(type, text.data(), static_cast<uint32_t>(text.size()), number, pointer, detail.data(),
                  static_cast<uint32_t>(detail.size()));
}

void AddFolder(InspectorResults& out, const FileLocation* location) {
    if (location)
        AddObject(out, "folder", location->ToStdString());
}

const SiteRecord* SiteOf(const InspectorArgument& argument) {
    return static_cast<const SiteRecord*>(argument.pointer);
}

InspectorSettingStore* StoreOf(const InspectorArgument& argument) {
    return const_cast<InspectorSettingStore*>(static_cast<const InspectorSettingStore*>(argument.pointer));
}

// The storage entries hand their answers to a function of ours; the text
// lands here (one evaluation runs on one thread).
thread_local std::string handedText;

uint32_t TakeFolder(const FileLocation* folder, uint32_t) {
    handedText = folder ? folder->ToStdString() : std::string();
    return 1;
}
uint32_t TakeName(uint32_t, const char* name) {
    handedText = name ? name : "";
    return 1;
}
uint64_t TakeFolderAndName(const FileLocation* folder, const char* name) {
    handedText = (folder ? folder->ToStdString() : std::string()) + "\\" + (name ? name : "");
    return 1;
}

std::string PathText(const char* buffer) {
    return std::string(buffer, strnlen(buffer, 260));
}

void* Allocate(uint32_t bytes) {
    return std::malloc(bytes ? bytes : 1);
}

void AddSetting(InspectorResults& out, const InspectorArgument& subsection, ConstData name) {
    AddObject(out, "setting", ToStdString(name), subsection.pointer, 0, Text(subsection));
}

// The setting a "setting" value names, read again from its store.
WindowsPlatform::WindowsSettingIterator FindSetting(const InspectorArgument& setting) {
    std::string subsection = Detail(setting), name = Text(setting);
    return StoreOf(setting)->FindSetting(ConstData(subsection.data(), subsection.size()),
                                         ConstData(name.data(), name.size()));
}

const InspectorTypeDefinition types[] = {
    {"site", nullptr},
    {"setting store", nullptr},
    {"settings subsection", nullptr},
    {"setting", nullptr},
    {"application usage summary", nullptr},
    {"inspector library", nullptr},
};

void AsText(InspectorContext*, const InspectorArgument*, const InspectorArgument& object, InspectorResults& out) {
    AddString(out, Text(object));
}

const InspectorCastDefinition casts[] = {
    {"site", "string", "string", AsText},
    {"setting store", "string", "string", AsText},
    {"settings subsection", "string", "string", AsText},
    {"setting", "string", "string", AsText},
    {"inspector library", "string", "string", AsText},
};

const InspectorPropertyDefinition properties[] = {
    // Storage.
    {"client folder", "", "world", "world", "folder", host,
     INSPECTOR{AddFolder(out, Require(FacetOf<InspectorStorageContext>(context).GetClientFolder)());
} // namespace
}
, {"global data folder", "", "world", "world", "folder", host,
   INSPECTOR{AddFolder(out, Require(FacetOf<InspectorStorageContext>(context).GetGlobalDataFolder)());
}
}
, {"library folder", "", "world", "world", "folder", host,
   INSPECTOR{AddFolder(out, Require(FacetOf<InspectorStorageContext>(context).GetLibraryFolder)());
}
}
, {"inspectors folder", "", "world", "world", "folder", host,
   INSPECTOR{AddFolder(out, Require(FacetOf<InspectorStorageContext>(context).GetInspectorsFolder)());
}
}
, {"data folder", "", "world", "world", "folder", host,
   INSPECTOR{Require(FacetOf<InspectorStorageContext>(context).WithDataFolder)(TakeFolder, 0);
AddObject(out, "folder", handedText);
}
}
, {"local folder name", "", "world", "world", "string", host,
   INSPECTOR{Require(FacetOf<InspectorStorageContext>(context).WithLocalFolderName)(TakeName, 0);
AddString(out, handedText);
}
}
, {"site vars folder", "site vars folders", "world", "site", "folder", host,
   INSPECTOR{Require(FacetOf<InspectorStorageContext>(context).WithSiteVarsFolder)(TakeFolderAndName, SiteOf(object));
AddObject(out, "folder", handedText);
}
}
, {"site profile file", "site profile files", "world", "site", "file", host,
   INSPECTOR{Require(FacetOf<InspectorStorageContext>(context).WithSiteProfileFile)(TakeFolderAndName, SiteOf(object));
AddObject(out, "file", handedText);
}
}
,

    // Sites.
    {"site", "sites", "world", "world", "site", host,
     INSPECTOR{for (const SiteRecord* record = Require(FacetOf<InspectorSiteContext>(context).GetFirstSiteRecord)();
                    record; record = record->next){out.Poll();
AddObject(out, "site", record->siteName.CStr(), record);
}
}
}
, {"site", "sites", "string", "world", "site", host,
   INSPECTOR{for (const SiteRecord* record = Require(FacetOf<InspectorSiteContext>(context).GetFirstSiteRecord)();
                  record; record = record->next) if (Text(*index) == record->siteName.CStr())
                 AddObject(out, "site", record->siteName.CStr(), record);
}
}
, {"secondary site", "secondary sites", "world", "world", "site", host,
   INSPECTOR{if (const SiteRecord* record = Require(FacetOf<InspectorSiteContext>(context).GetSecondarySiteRecord)())
                 AddObject(out, "site", record->siteName.CStr(), record);
}
}
, {"site list generation", "", "world", "world", "integer", host,
   INSPECTOR{out.AddInteger(Require(FacetOf<InspectorSiteContext>(context).GetSiteListGeneration)());
}
}
, {"custom site", "", "string", "world", "string", host, INSPECTOR{char buffer[1024];
std::string name = Text(*index);
ConstData range(name.data(), name.size());
Require(FacetOf<InspectorSiteContext>(context).LookupCustomSite)(&range, buffer, sizeof buffer);
AddString(out, std::string(buffer, strnlen(buffer, sizeof buffer)));
}
}
, {"name", "names", "world", "site", "string", 0, INSPECTOR{AddString(out, SiteOf(object)->siteName.CStr());
}
}
, {"url", "urls", "world", "site", "string", 0, INSPECTOR{AddString(out, ToStdString(SiteOf(object)->url.Range()));
}
}
, {"order", "orders", "world", "site", "integer", 0, INSPECTOR{out.AddInteger(SiteOf(object)->order);
}
}
, {"folder", "folders", "world", "site", "folder", 0,
   INSPECTOR{AddObject(out, "folder", SiteOf(object)->siteFolder.ToStdString());
}
}
,

    // Process table.
    {"process entry path", "", "integer", "world", "string", host, INSPECTOR{char path[261] = {};
bool first = false;
if (Require(FacetOf<InspectorProcessTableContext>(context).GetProcessEntryPath)(static_cast<uint32_t>(index->number),
                                                                                path, &first))
    AddString(out, PathText(path));
}
}
, {"first process entry", "", "integer", "world", "boolean", host, INSPECTOR{char path[261] = {};
bool first = false;
if (Require(FacetOf<InspectorProcessTableContext>(context).GetProcessEntryPath)(static_cast<uint32_t>(index->number),
                                                                                path, &first))
    out.AddBoolean(first);
}
}
, {"running process entry", "", "integer", "world", "boolean", host,
   INSPECTOR{out.AddBoolean(Require(FacetOf<InspectorProcessTableContext>(context).IsProcessEntryRunning)(
       static_cast<uint32_t>(index->number)));
}
}
, {"executable path", "", "string", "world", "string", host, INSPECTOR{char path[261] = {};
if (Require(FacetOf<InspectorProcessTableContext>(context).FindExecutablePathByName)(index->text, index->length, path))
    AddString(out, PathText(path));
}
}
, {"running executable path", "", "string", "world", "string", host, INSPECTOR{char path[261] = {};
if (Require(FacetOf<InspectorProcessTableContext>(context).FindRunningExecutablePathByName)(index->text, index->length,
                                                                                            path))
    AddString(out, PathText(path));
}
}
, {"application usage", "", "string", "world", "boolean", host, INSPECTOR{uint32_t iteration[4] = {};
out.AddBoolean(Require(FacetOf<InspectorProcessTableContext>(context).InspectApplicationUsage)(index->text,
                                                                                               index->length,
                                                                                               iteration));
}
}
, {"application usage summary", "", "string", "world", "application usage summary", host,
   INSPECTOR{char* buffer = nullptr;
uint32_t records = 0, running = 0;
ConstData name(index->text, index->length);
bool found = false;
try {
    found = Require(FacetOf<InspectorProcessTableContext>(context).InspectApplicationUsageSummary)(
        name, &buffer, &records, &running, Allocate);
} catch (...) {
    std::free(buffer);
    throw;
}
std::string bytes;
if (found && buffer && records)
    bytes.assign(buffer + 4, static_cast<size_t>(records) * 76);
std::free(buffer);
if (found)
    AddObject(out, "application usage summary", "", nullptr, running, bytes);
}
}
, {"record count", "", "world", "application usage summary", "integer", 0,
   INSPECTOR{out.AddInteger(static_cast<int64_t>(object.detailLength / 76));
}
}
, {"running count", "", "world", "application usage summary", "integer", 0, INSPECTOR{out.AddInteger(object.number);
}
}
, {"start count", "start counts", "world", "application usage summary", "integer", 0,
   INSPECTOR{for (uint32_t at = 0; at + 76 <= object.detailLength; at += 76){uint32_t count;
std::memcpy(&count, object.detail + at, 4);
out.AddInteger(count);
}
}
}
, {"process table change count", "", "world", "world", "integer", host,
   INSPECTOR{out.AddInteger(Require(FacetOf<InspectorProcessTableContext>(context).GetProcessTableChangeCount)());
}
}
,

    // Libraries.
    {"inspector library", "", "string", "world", "inspector library", host,
     INSPECTOR{if (void* module = Require(FacetOf<InspectorLibraryContext>(context).FindInspectorLibraryByName)(
                       index->text, index->length)) AddObject(out, "inspector library", Text(*index), module);
}
}
, {"inspector library", "", "integer", "world", "inspector library", host,
   INSPECTOR{if (void* module = Require(FacetOf<InspectorLibraryContext>(context).GetInspectorLibraryByIndex)(
                     static_cast<uint32_t>(index->number)))
                 AddObject(out, "inspector library", std::to_string(index->number), module);
}
}
,

    // Settings stores.
    {"setting store", "", "world", "world", "setting store", host,
     INSPECTOR{if (InspectorSettingStore* store = FacetOf<InspectorSettingsContext>(context).GetSettingStore())
                   AddObject(out, "setting store", "client", store);
}
}
, {"client setting store", "", "world", "world", "setting store", host,
   INSPECTOR{
       if (InspectorSettingStore* store = Require(FacetOf<InspectorSettingsContext>(context).GetClientSettingStore)())
           AddObject(out, "setting store", "client", store);
}
}
, {"site setting store", "", "world", "world", "setting store", host,
   INSPECTOR{
       if (InspectorSettingStore* store = Require(FacetOf<InspectorSettingsContext>(context).GetSiteSettingStore)())
           AddObject(out, "setting store", "site", store);
}
}
, {"subsection", "", "string", "setting store", "settings subsection", 0,
   INSPECTOR{AddObject(out, "settings subsection", Text(*index), object.pointer);
}
}
, {"setting", "", "string", "settings subsection", "setting", host,
   INSPECTOR{std::string subsection = Text(object), name = Text(*index);
WindowsPlatform::WindowsSettingIterator iterator =
    StoreOf(object)->FindSetting(ConstData(subsection.data(), subsection.size()), ConstData(name.data(), name.size()));
if (!iterator.AtEnd() && !iterator->IsDeleted())
    AddSetting(out, object, iterator->Name());
}
}
, {"", "settings", "world", "settings subsection", "setting", host, INSPECTOR{std::string subsection = Text(object);
for (WindowsPlatform::WindowsSettingIterator iterator =
         StoreOf(object)->IterateSubsection(ConstData(subsection.data(), subsection.size()));
     !iterator.AtEnd(); iterator->Next()) {
    out.Poll();
    if (!iterator->IsDeleted())
        AddSetting(out, object, iterator->Name());
}
}
}
, {"name", "names", "world", "setting", "string", 0, INSPECTOR{AddString(out, Text(object));
}
}
, {"value", "values", "world", "setting", "string", host,
   INSPECTOR{WindowsPlatform::WindowsSettingIterator iterator = FindSetting(object);
if (!iterator.AtEnd() && !iterator->IsDeleted())
    AddString(out, ToStdString(iterator->Value()));
}
}
, {"effective date", "", "world", "setting", "time", host,
   INSPECTOR{WindowsPlatform::WindowsSettingIterator iterator = FindSetting(object);
if (iterator.AtEnd())
    return;
Time date = iterator->EffectiveDate();
if (date.microseconds != INT64_MIN)
    out.AddTime(date.microseconds);
}
}
,

    // Crypto and FIPS.
    {"sha1", "", "world", "file", "string", host, INSPECTOR{FixedText<40> digest;
FacetOf<CryptoInspectorContext>(context).HashFile(digest, FileLocation(Text(object).c_str()));
AddString(out, ToStdString(digest.Range()));
}
}
, {"certificate fingerprint", "", "world", "file", "string", host, INSPECTOR{CertificateInfo info;
FacetOf<CryptoInspectorContext>(context).ReadCertificateInfo(info, FileLocation(Text(object).c_str()));
AddString(out, ToStdString(info.fingerprint.Range()));
}
}
, {"certificate validity start", "", "world", "file", "time", host, INSPECTOR{CertificateInfo info;
FacetOf<CryptoInspectorContext>(context).ReadCertificateInfo(info, FileLocation(Text(object).c_str()));
out.AddTime(info.validityStart.microseconds);
}
}
, {"fips mode", "", "world", "world", "boolean", host, INSPECTOR{FipsStatus status;
out.AddBoolean(FacetOf<InspectorFipsContext>(context).GetFipsStatus(status).active);
}
}
, {"fips mode requested", "", "world", "world", "boolean", host, INSPECTOR{FipsStatus status;
out.AddBoolean(FacetOf<InspectorFipsContext>(context).GetFipsStatus(status).requested);
}
}
, {"fips mode request text", "", "world", "world", "string", host, INSPECTOR{FipsStatus status;
const char* text = FacetOf<InspectorFipsContext>(context).GetFipsStatus(status).text;
AddString(out, text ? text : "");
}
}
,

    // RSoP.
    {"rsop computer namespace", "", "world", "world", "string", host, INSPECTOR{Stringy name;
FacetOf<RSoPWMIInspectorContext>(context).ComputerNamespace(name);
AddString(out, name.CStr());
}
}
, {"rsop user namespace", "", "world", "world", "string", host, INSPECTOR{Stringy name;
FacetOf<RSoPWMIInspectorContext>(context).UserNamespace(name, nullptr);
AddString(out, name.CStr());
}
}
,

    // The running action.
    {"parameter", "", "string", "world", "string", host, INSPECTOR{InspectorActionInfo info;
std::memset(&info, 0, sizeof info);
if (!Require(FacetOf<InspectorActionContext>(context).GetActionInfo)(&info) || !info.lookupParameter)
    return;
OwnedData value;
if (info.lookupParameter(ConstData(index->text, index->length), &value))
    AddString(out, ToStdString(value.Range()));
}
}
, {"action line", "", "world", "world", "integer", host, INSPECTOR{InspectorActionInfo info;
std::memset(&info, 0, sizeof info);
if (Require(FacetOf<InspectorActionContext>(context).GetActionInfo)(&info))
    out.AddInteger(info.currentLine);
}
}
,
}
;

template <class T, size_t N> int32_t CountOf(const T (&)[N]) {
    return static_cast<int32_t>(N);
}
} // namespace

BOOL WINAPI DllMain(HINSTANCE, DWORD reason, LPVOID) {
    if (reason == DLL_PROCESS_ATTACH)
        InspectorLibrary::RegisterWithEngine("StandInInspectors", types, CountOf(types), properties,
                                             CountOf(properties), casts, CountOf(casts));
    return TRUE;
}
