#include "enginehost/EvalContext.h"

#include "enginehost/ApplicationUsage.h"
#include "enginehost/ClientFolderName.h"
#include "enginehost/ClientStorage.h"
#include "enginehost/InspectorLibraryRegistry.h"
#include "enginehost/ProcessTable.h"
#include "foundation/WindowsError.h"
#include "foundation/WindowsSettingStore.h"
#include "foundation/Windows.h"

namespace {

const char rsopNamespacesKeyPath[] = "Software\\Korvane\\Ostrival\\RSoP WMI Namespaces";

const FileLocation* ClientFolderEntry() { return GetClientFolder(); }
const FileLocation* GlobalDataFolderEntry() { return &GetGlobalDataFolder(); }
const FileLocation* LibraryFolderEntry() { return &GetLibraryFolder(); }
const FileLocation* InspectorsFolderEntry() { return &GetInspectorsFolder(); }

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

bool InspectApplicationUsageEntry(const char* name, uint32_t length, void* state) {
    InspectApplicationUsage(name, length, state);
    return true;
}

bool InspectApplicationUsageSummaryEntry(const ConstData& name, char** buffer, uint32_t* records, uint32_t* running,
                                         InspectorAllocator allocate) {
    void* filled = nullptr;
    bool found = InspectApplicationUsageSummary(name, &filled, records, running, allocate);
    *buffer = static_cast<char*>(filled);
    return found;
}

void* FindInspectorLibraryEntry(const char* name, uint32_t length) { return FindInspectorLibraryByName(name, length); }

void* GetInspectorLibraryEntry(uint32_t index) { return GetInspectorLibraryByIndex(index); }

InspectorSettingStore* ClientSettingStoreEntry() { return &ClientSettingStore(); }
InspectorSettingStore* SiteSettingStoreEntry() { return &SiteSettingStore(); }

} // namespace

InspectorSettingStore* KVESettingsContext::GetSettingStore() { return &ClientSettingStore(); }

FixedText<40>& EvalCryptoContext::HashFile(FixedText<40>&, const FileLocation&) { throw NoInspectorContext(); }

CertificateInfo& EvalCryptoContext::ReadCertificateInfo(CertificateInfo&, const FileLocation&) {
    throw NoInspectorContext();
}

FipsStatus& EvalFipsStatusContext::GetFipsStatus(FipsStatus&) { throw NoInspectorContext(); }

EvalRSoPContext::~EvalRSoPContext() {
    if (namespacesKey) RegCloseKey(static_cast<HKEY>(namespacesKey));
}

void* EvalRSoPContext::NamespacesKey() {
    if (!namespacesKey) {
        HKEY key = nullptr;
        LONG status = RegCreateKeyExA(HKEY_LOCAL_MACHINE, rsopNamespacesKeyPath, 0, nullptr, 0, KEY_ALL_ACCESS,
                                      nullptr, &key, nullptr);
        if (status != ERROR_SUCCESS) throw Windows::Error(static_cast<uint32_t>(status));
        namespacesKey = key;
    }
    return namespacesKey;
}

void EvalRSoPContext::ComputerNamespace(Stringy&) {
    NamespacesKey();
    throw NoInspectorContext();
}

void EvalRSoPContext::UserNamespace(Stringy&, void*) {
    NamespacesKey();
    throw NoInspectorContext();
}

EvalContext::EvalContext(InspectorInterrupter* interrupter) : EvalCryptoContext(interrupter) {}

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

    (void)initSites;

    InspectorProcessTableContext& processes = context;
    processes.GetProcessEntryPath = ::GetProcessEntryPath;
    processes.FindExecutablePathByName = ::FindExecutablePathByName;
    processes.IsProcessEntryRunning = ::IsProcessEntryRunning;
    processes.FindRunningExecutablePathByName = ::FindRunningExecutablePathByName;
    processes.InspectApplicationUsage = InspectApplicationUsageEntry;
    processes.InspectApplicationUsageSummary = InspectApplicationUsageSummaryEntry;
    processes.GetProcessTableChangeCount = ::GetProcessTableChangeCount;

    InspectorLibraryContext& libraries = context;
    libraries.FindInspectorLibraryByName = FindInspectorLibraryEntry;
    libraries.GetInspectorLibraryByIndex = GetInspectorLibraryEntry;

    InspectorSettingsContext& settings = context;
    settings.GetClientSettingStore = ClientSettingStoreEntry;
    settings.GetSiteSettingStore = SiteSettingStoreEntry;
}
