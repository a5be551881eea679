#pragma once
// RSoP namespaces for the engine: WMI snapshots of the computer's or a user's
// Resultant Set of Policy, made on demand through the provider
// "RsopLoggingModeProvider" of "\\.\root\rsop", kept for the refresh interval
// and shared by every context of the process.
#include "engine/abi/InspectorContext.h"
#include "foundation/CountedPtr.h"
#include "foundation/Mutex.h"
#include "foundation/RegistryKey.h"
#include "foundation/Stopwatch.h"
#include "foundation/Time.h"

#include <cstdint>
#include <map>
#include <string>

class SubsectionStore;

// The snapshot kinds of the provider's "flags".
namespace RsopSnapshot {
constexpr uint32_t computer = 1;
constexpr uint32_t user = 2;
} // namespace RsopSnapshot

// The two WMI operations of the provider. Every failure throws
// Windows::Error with its HRESULT. The calling thread has initialised COM.
class RsopProvider {
public:
    virtual ~RsopProvider() {}
    // "RsopCreateSession" with the flags and, when userSid is not null, the
    // user's SID text; the namespace of the new snapshot.
    virtual std::string CreateSession(uint32_t flags, const char* userSid) = 0;
    // "RsopDeleteSession" of the namespace.
    virtual void DeleteSession(const std::string& nameSpace) = 0;
};

// The provider through WMI (COM), with error texts from "wmiutils.dll".
class WmiRsopProvider : public RsopProvider {
public:
    std::string CreateSession(uint32_t flags, const char* userSid) override;
    void DeleteSession(const std::string& nameSpace) override;
};

// One snapshot and its age.
class RsopSession {
public:
    RsopSession(RsopProvider& provider, uint32_t flags, const char* userSid);
    RsopSession(const RsopSession&) = delete;
    RsopSession& operator=(const RsopSession&) = delete;
    // Makes no WMI call: a snapshot not deleted through Delete stays.
    ~RsopSession() = default;

    const std::string& NameSpace() const { return nameSpace; }
    uint64_t AgeMicroseconds() const { return age.Elapsed(); }
    // Deletes the snapshot once; later calls do nothing.
    void Delete(RsopProvider& provider);

private:
    std::string nameSpace;
    Stopwatch age;
};

// The process-wide cache: key "Computer" or a user's SID text, guarded by the
// session lock, which also serialises every session creation.
class RsopSessionCache {
public:
    static RsopSessionCache& Instance();

    // settings may be null: the client settings are read then.
    RsopSessionCache(RsopProvider& provider, SubsectionStore* settings);
    RsopSessionCache(const RsopSessionCache&) = delete;
    RsopSessionCache& operator=(const RsopSessionCache&) = delete;
    // Makes no WMI call and never throws: by then COM may be gone. Programs
    // call DeleteSessions while COM is up.
    ~RsopSessionCache();

    // The namespace for the key: the cached one while its age is within the
    // refresh interval, else a new snapshot, recorded under the key's name in
    // namespaces (a REG_SZ value) and cached in place of the old one, which
    // is then deleted (its failure throws after the new one is stored).
    std::string GetNamespace(const std::string& key, uint32_t flags, const char* userSid, RegistryHandle namespaces);

    // Deletes every snapshot and empties the cache. Every session is tried;
    // the first failure is thrown afterwards.
    void DeleteSessions();

    size_t Count();
    // The setting "_KVEClient_Inspector_RSoP_WMI_Refresh_Seconds" (0 to
    // 4294967295, default 3600) in seconds; one hour on any failure. With 0
    // every request makes a new snapshot.
    Duration RefreshInterval();

private:
    Mutex lock;
    RsopProvider* provider;
    SubsectionStore* settings;
    std::map<std::string, CountedPtr<RsopSession>> sessions;
};

// DeleteSessions of the process-wide cache, for a program's shutdown while
// COM is still initialised.
void DeleteRsopSessions();
// DeleteRsopSessions with every failure ignored, for a program that is
// ending (ProgramComApartment's end, or a program that ends its process
// itself while COM is up).
void DeleteRsopSessionsAtExit() noexcept;

// Replaces the provider of the process-wide cache (null gives back the WMI
// provider) and returns the one it replaces (null for the WMI provider); the
// provider must outlive its
// use. For tests of what programs do with the process-wide cache.
RsopProvider* ReplaceRsopProvider(RsopProvider* provider);

// A program's COM apartment on its main thread: initialised when made; when
// it ends, the RSoP snapshots the run made are deleted (DeleteRsopSessions,
// failures ignored: the program is ending) and then COM is shut down.
class ProgramComApartment {
public:
    ProgramComApartment();
    ProgramComApartment(const ProgramComApartment&) = delete;
    ProgramComApartment& operator=(const ProgramComApartment&) = delete;
    ~ProgramComApartment();

private:
    bool initialised;
};

// The local machine's key of the namespace values, opened (and created when
// missing) with full access. Windows::Error on failure.
RegistryKey OpenRsopNamespacesKey();

// Opens its namespaces key when a namespace is first asked for, so that a
// context can be built without the rights to that key; the key is closed with
// the context.
class RSoPWMIInspectorContextImpl : public RSoPWMIInspectorContext {
public:
    // The process-wide cache and the local machine's key.
    RSoPWMIInspectorContextImpl();
    // A cache and a key root\keyPath of the caller's.
    RSoPWMIInspectorContextImpl(RsopSessionCache& cache, RegistryHandle root, std::string keyPath);

    void ComputerNamespace(Stringy& out) override;
    void UserNamespace(Stringy& out, void* userSid) override;

private:
    RegistryHandle Namespaces();

    RsopSessionCache* cache;
    RegistryHandle root;
    std::string keyPath;
    RegistryKey namespaces;
};
