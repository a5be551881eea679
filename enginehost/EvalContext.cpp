#include "enginehost/EvalContext.h"

#include "enginehost/ApplicationUsage.h"
#include "enginehost/ClientFolderName.h"
#include "enginehost/ClientStorage.h"
#include "enginehost/InspectorLibraryRegistry.h"
#include "enginehost/ProcessTable.h"
#include "enginehost/SiteList.h"
#include "foundation/WindowsSettingStore.h"

namespace {

const FileLocation* ClientFolderEntry() {
    return GetClientFolder();
}
const FileLocation* GlobalDataFolderEntry() {
    return &GetGlobalDataFolder();
}
const FileLocation* LibraryFolderEntry() {
    return &GetLibraryFolder();
}
const FileLocation* InspectorsFolderEntry() {
    return &GetInspectorsFolder();
}

uint32_t WithDataFolderEntry(InspectorStorageContext::DataFolderUser user, uint32_t userValue) {
    return user(&GetDataFolder(), userValue);
}

uint32_t WithLocalFolderNameEntry(InspectorStorageContext::LocalFolderNameUser user, uint32_t userValue) {
    return user(userValue, ClientFolderName::local);
}

uint32_t WithSiteVarsFolderEntry(InspectorStorageContext::SiteLocationUser user, const SiteRecord* site) {
    FileLocation local = SiteLocalFolder(SiteFolder(site->siteName.CStr()));
    return static_cast<uint32_t>(user(&local, ClientFolderName::siteVariables));
}

uint32_t WithSiteProfileFileEntry(InspectorStorageContext::SiteLocationUser user, const SiteRecord* site) {
    FileLocation folder = SiteFolder(site->siteName.CStr());
    return static_cast<uint32_t>(user(&folder, ClientFolderName::profile));
}

const SiteRecord* FirstSiteRecordEntry() {
    return GetFirstSiteRecord();
}
const SiteRecord* SecondarySiteRecordEntry() {
    return GetSecondarySiteRecord();
}

void* FindInspectorLibraryEntry(const char* name, uint32_t length) {
    return FindInspectorLibraryByName(name, length);
}

void* GetInspectorLibraryEntry(uint32_t index) {
    return GetInspectorLibraryByIndex(index);
}

InspectorSettingStore* ClientSettingStoreEntry() {
    return &ClientSettingStore();
}
InspectorSettingStore* SiteSettingStoreEntry() {
    return &SiteSettingStore();
}

} // namespace

InspectorSettingStore* KVESettingsContext::GetSettingStore() {
    return &ClientSettingStore();
}

EvalContext::EvalContext(InspectorInterrupter* interrupter) : OpenSSLCryptoInspectorContext(interrupter) {}

EvalContext::~EvalContext() {}

void InitInspectorCallbacks(EvalContext& context, bool initSites) {
    InspectorStorageContext& storage = context;
    storage.GetClientFolder = ClientFolderEntry;
    storage.GetGlobalDataFolder = GlobalDataFolderEntry;
    storage.GetLibraryFolder = LibraryFolderEntry;
    storage.GetInspectorsFolder = InspectorsFolderEntry;
    storage.WithDataFolder = WithDataFolderEntry;
    storage.WithLocalFolderName = WithLocalFolderNameEntry;
    storage.WithSiteVarsFolder = WithSiteVarsFolderEntry;
    storage.WithSiteProfileFile = WithSiteProfileFileEntry;

    if (initSites)
        BuildSiteList();
    InspectorSiteContext& sites = context;
    sites.GetFirstSiteRecord = FirstSiteRecordEntry;
    sites.GetSecondarySiteRecord = SecondarySiteRecordEntry;
    sites.GetSiteListGeneration = ::GetSiteListGeneration;
    sites.LookupCustomSite = ::LookupCustomSite;

    InspectorProcessTableContext& processes = context;
    processes.GetProcessEntryPath = ::GetProcessEntryPath;
    processes.FindExecutablePathByName = ::FindExecutablePathByName;
    processes.IsProcessEntryRunning = ::IsProcessEntryRunning;
    processes.FindRunningExecutablePathByName = ::FindRunningExecutablePathByName;
    processes.InspectApplicationUsage = ::InspectApplicationUsage;
    processes.InspectApplicationUsageSummary = ::InspectApplicationUsageSummary;
    processes.GetProcessTableChangeCount = ::GetProcessTableChangeCount;

    InspectorLibraryContext& libraries = context;
    libraries.FindInspectorLibraryByName = FindInspectorLibraryEntry;
    libraries.GetInspectorLibraryByIndex = GetInspectorLibraryEntry;

    InspectorSettingsContext& settings = context;
    settings.GetClientSettingStore = ClientSettingStoreEntry;
    settings.GetSiteSettingStore = SiteSettingStoreEntry;
}
