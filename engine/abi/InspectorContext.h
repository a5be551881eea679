#pragma once
// The facets of the host's evaluation context, as the engine sees them. The
// host's EvalContext derives from each of them in the order below; the engine
// reaches a facet from the InspectorContext it was given by its class
// (dynamic_cast), so the class names, the order of every class's virtual
// operations and the order of every table's fields are a calling interface
// shared with separately built modules. A table entry that is still null means
// that the host does not offer that call-back; the engine then throws
// NoInspectorContext.
#include "engine/abi/InspectorErrors.h"
#include "engine/abi/SiteRecord.h"
#include "foundation/ConstData.h"
#include "foundation/FileLocation.h"
#include "foundation/FixedText.h"
#include "foundation/SettingStore.h"
#include "foundation/Time.h"
#include "foundation/WindowsSettingIterator.h"

#include <cstddef>
#include <cstdint>

// Polymorphic root: the object handed to Create_New_Inspector_Expression and
// Clear_Inspector_Caches.
class InspectorContext {
public:
    virtual ~InspectorContext() {}
};

// Plain tables of host call-backs, all plain functions.
struct InspectorStorageContext {
    typedef uint32_t (*DataFolderUser)(const FileLocation* folder, uint32_t userValue);
    typedef uint32_t (*LocalFolderNameUser)(uint32_t userValue, const char* name);
    typedef uint64_t (*SiteLocationUser)(const FileLocation* folder, const char* name);

    // The client folder, or null when none is set.
    const FileLocation* (*GetClientFolder)() = nullptr;
    const FileLocation* (*GetGlobalDataFolder)() = nullptr;
    const FileLocation* (*GetLibraryFolder)() = nullptr;
    const FileLocation* (*GetInspectorsFolder)() = nullptr;
    // Calls user with the data folder and userValue; returns its result.
    uint32_t (*WithDataFolder)(DataFolderUser user, uint32_t userValue) = nullptr;
    // Calls user with userValue and the local folder's name ("__Local").
    uint32_t (*WithLocalFolderName)(LocalFolderNameUser user, uint32_t userValue) = nullptr;
    // Call user with the site's "__Local" folder and "SiteVars", or with the
    // site's folder and "Profile.htm"; return the low 32 bits of its result.
    uint32_t (*WithSiteVarsFolder)(SiteLocationUser user, const SiteRecord* site) = nullptr;
    uint32_t (*WithSiteProfileFile)(SiteLocationUser user, const SiteRecord* site) = nullptr;
};

struct InspectorSiteContext {
    // The head of the ordered site list; null when it is empty.
    const SiteRecord* (*GetFirstSiteRecord)() = nullptr;
    const SiteRecord* (*GetSecondarySiteRecord)() = nullptr;
    // Raised by one on every insertion into and removal from the list.
    uint32_t (*GetSiteListGeneration)() = nullptr;
    void* unused = nullptr; // stays null
    // Copies the custom site setting of that name with its NUL into out (one
    // NUL when there is none); LookupCustomSiteResultBufTooSmall when it does
    // not fit.
    void (*LookupCustomSite)(const ConstData* name, char* out, uint32_t outSize) = nullptr;
};

// What the usage-summary call-back allocates its buffer with: the engine's
// allocator, which takes a byte count.
typedef void* (*InspectorAllocator)(uint32_t byteCount);

struct InspectorProcessTableContext {
    // Path buffers hold at least 260 bytes.
    bool (*GetProcessEntryPath)(uint32_t index, char* path, bool* isFirst) = nullptr;
    bool (*FindExecutablePathByName)(const char* name, uint32_t length, char* path) = nullptr;
    bool (*IsProcessEntryRunning)(uint32_t index) = nullptr;
    bool (*FindRunningExecutablePathByName)(const char* name, uint32_t length, char* path) = nullptr;
    // state: the engine's iteration state, opaque to the host.
    bool (*InspectApplicationUsage)(const char* name, uint32_t length, void* state) = nullptr;
    // Fills *buffer with memory from allocate laid out as a version-4 usage
    // file (a 32-bit 4, then 76-byte records), *records with the record count
    // and *running with the number of running instances.
    bool (*InspectApplicationUsageSummary)(const ConstData& name, char** buffer, uint32_t* records, uint32_t* running,
                                           InspectorAllocator allocate) = nullptr;
    uint32_t (*GetProcessTableChangeCount)() = nullptr;
};

// Module handles are passed as opaque pointers (HMODULE on the host's side).
struct InspectorLibraryContext {
    void* (*FindInspectorLibraryByName)(const char* name, uint32_t length) = nullptr;
    // Null when index is not below the number of loaded libraries.
    void* (*GetInspectorLibraryByIndex)(uint32_t index) = nullptr;
};

// Polled by long-running work. Interrupt throws InspectorInterruption.
class InspectorInterrupter {
public:
    virtual ~InspectorInterrupter() {}
    virtual bool ShouldContinue() = 0;
    virtual void Interrupt() = 0;
};

// Filled for the engine; offsets are fixed (32-bit layout).
struct CertificateInfo {
    FixedText<40> fingerprint; // SHA-1 of the DER encoding, 40 lower-case hex digits
    Time validityStart;        // notBefore
};
static_assert(sizeof(void*) != 4 || offsetof(CertificateInfo, validityStart) == 48, "CertificateInfo layout");

class CryptoInspectorContext {
public:
    // SHA-1 of the file's bytes as 40 lower-case hexadecimal digits.
    virtual FixedText<40>& HashFile(FixedText<40>& out, const FileLocation& path) = 0;
    // Reads a PEM certificate.
    virtual CertificateInfo& ReadCertificateInfo(CertificateInfo& out, const FileLocation& path) = 0;

protected:
    ~CryptoInspectorContext() {}
};

typedef SettingStore<WindowsPlatform::WindowsSettingIterator> InspectorSettingStore;

class InspectorSettingsContext {
public:
    virtual ~InspectorSettingsContext() {}
    // The client settings store.
    virtual InspectorSettingStore* GetSettingStore() = 0;

    InspectorSettingStore* (*GetClientSettingStore)() = nullptr;
    InspectorSettingStore* (*GetSiteSettingStore)() = nullptr;
};

// Layout fixed: offsets 0, 1, 4, 8, 9, 10, 12.
struct FipsStatus {
    bool active = false;
    bool requested = false;
    const char* text = nullptr;
    bool hasDetails = false;
    unsigned char detail1 = 0;
    unsigned char detail2 = 0;
    const char* detailText = nullptr;
};
static_assert(sizeof(void*) != 4 || (offsetof(FipsStatus, text) == 4 && offsetof(FipsStatus, hasDetails) == 8 &&
                                     offsetof(FipsStatus, detail2) == 10 && offsetof(FipsStatus, detailText) == 12),
              "FipsStatus layout");

class InspectorFipsContext {
public:
    virtual FipsStatus& GetFipsStatus(FipsStatus& out) = 0;

protected:
    ~InspectorFipsContext() {}
};

// The RSoP WMI namespaces of the host's snapshots. The out text receives the
// namespace's name. userSid is the SID of the user (a PSID on the host's
// side).
class RSoPWMIInspectorContext {
public:
    virtual ~RSoPWMIInspectorContext() {}
    virtual void ComputerNamespace(Stringy& out) = 0;
    virtual void UserNamespace(Stringy& out, void* userSid) = 0;
};

// Looks a parameter of the running action up: true and the value copied into
// *value when the name is known.
typedef bool (*ActionParameterLookup)(ConstData name, OwnedData* value);

// The engine's record of the running action, filled by the action context's
// first entry. Offsets are fixed; the host writes only the named fields.
struct InspectorActionInfo {
    unsigned char running; // 0: 1 when an action runs
    unsigned char reserved1[45];
    uint16_t currentLine; // 46: the line being carried out
    unsigned char reserved2[32];
    unsigned char waitingForCommand; // 80: the evaluator waits for a command's worker
    unsigned char reserved3[19];
    unsigned char valid; // 100: 1 when filled
    unsigned char reserved4[19];
    ActionParameterLookup lookupParameter; // 120
};
static_assert(sizeof(void*) != 4 ||
                  (sizeof(InspectorActionInfo) == 124 && offsetof(InspectorActionInfo, currentLine) == 46 &&
                   offsetof(InspectorActionInfo, waitingForCommand) == 80 &&
                   offsetof(InspectorActionInfo, valid) == 100 &&
                   offsetof(InspectorActionInfo, lookupParameter) == 120),
              "action record layout");

// Describes the running action (added by the action script engine's context).
struct InspectorActionContext {
    // Fill the record; false when no action runs.
    bool (*GetActionInfo)(InspectorActionInfo* info) = nullptr;
    bool (*GetActionInfoAgain)(InspectorActionInfo* info) = nullptr;
    // Always false in this system.
    bool (*ActionPredicate)() = nullptr;
};

// Errors of the host's call-backs that the engine passes on unchanged.
class UnsetStorageLocation : public DebuggableException {};
class UnsetLibLocation : public DebuggableException {};
class LookupCustomSiteResultBufTooSmall : public DebuggableException {};
class auInspectorDefinedError : public InspectorDefinedError {
public:
    ConstData Message() const override { return ConstData("application usage inspector is disabled"); }
};
class ausInspectorDefinedError : public InspectorDefinedError {
public:
    ConstData Message() const override { return ConstData("application usage summary inspector is disabled"); }
};
class ausNameInspectorDefinedError : public InspectorDefinedError {
public:
    ConstData Message() const override {
        return ConstData("application usage summary <name> not configured for tracking");
    }
};
