#pragma once
// EvalContext: the host side of evaluation, whose InspectorContext facet is
// handed to the engine. The engine reaches every facet by its class, so the
// order of the bases below is fixed.
//
// A context belongs to one thread and lives longer than every expression made
// on it. Its tables hold null entries until InitInspectorCallbacks fills them.
#include "engine/abi/InspectorContext.h"

// The settings facet: the client settings store, also through its table.
class KVESettingsContext : public InspectorSettingsContext {
public:
    InspectorSettingStore* GetSettingStore() override;
};

// The crypto facet. Its interrupter (may be null) is polled between the
// chunks of a file hash.
class EvalCryptoContext : public CryptoInspectorContext {
public:
    explicit EvalCryptoContext(InspectorInterrupter* interrupter) : interrupter(interrupter) {}
    virtual ~EvalCryptoContext() {}
    FixedText<40>& HashFile(FixedText<40>& out, const FileLocation& path) override;
    CertificateInfo& ReadCertificateInfo(CertificateInfo& out, const FileLocation& path) override;

    InspectorInterrupter* Interrupter() const { return interrupter; }

private:
    InspectorInterrupter* interrupter;
};

// The FIPS facet.
class EvalFipsStatusContext : public InspectorFipsContext {
public:
    virtual ~EvalFipsStatusContext() {}
    FipsStatus& GetFipsStatus(FipsStatus& out) override;
};

// The RSoP facet. The namespaces key of the local machine is opened only when
// a namespace is first asked for, so a user who may not open it can still
// evaluate everything but RSoP questions.
class EvalRSoPContext : public RSoPWMIInspectorContext {
public:
    EvalRSoPContext() = default;
    EvalRSoPContext(const EvalRSoPContext&) = delete;
    EvalRSoPContext& operator=(const EvalRSoPContext&) = delete;
    ~EvalRSoPContext() override;
    void ComputerNamespace(Stringy& out) override;
    void UserNamespace(Stringy& out, void* userSid) override;

    // The namespaces key, opened (and created when missing) on first use;
    // Windows::Error when that fails, and the next call tries again.
    void* NamespacesKey();
    bool HasOpenedKey() const { return namespacesKey != nullptr; }

private:
    void* namespacesKey = nullptr;
};

class EvalContext : public InspectorContext,
                    public InspectorStorageContext,
                    public InspectorSiteContext,
                    public InspectorProcessTableContext,
                    public InspectorLibraryContext,
                    public EvalCryptoContext,
                    public KVESettingsContext,
                    public EvalFipsStatusContext,
                    public EvalRSoPContext {
public:
    // Every table entry null; interrupter may be null.
    explicit EvalContext(InspectorInterrupter* interrupter);
    EvalContext(const EvalContext&) = delete;
    EvalContext& operator=(const EvalContext&) = delete;
    ~EvalContext() override;
};

// Fills the tables: storage; then, when initSites, builds the site list
// (whose failure passes on and leaves the later tables null); site, process
// table, library and settings entries.
void InitInspectorCallbacks(EvalContext& context, bool initSites);
