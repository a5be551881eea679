#pragma once
// EvalContext: the host side of evaluation, whose InspectorContext facet is
// handed to the engine. The engine reaches every facet by its class, so the
// order of the bases below is fixed.
//
// A context belongs to one thread and lives longer than every expression made
// on it. Its tables hold null entries until InitInspectorCallbacks fills them.
// Building one touches no registry key: the RSoP facet opens its key only when
// a namespace is first asked for.
#include "engine/abi/InspectorContext.h"
#include "enginehost/OpenSSLCryptoInspectorContext.h"
#include "enginehost/OpenSSLStartup.h"
#include "enginehost/RSoPWMIInspectorContext.h"

// The settings facet: the client settings store, also through its table.
class KVESettingsContext : public InspectorSettingsContext {
public:
    InspectorSettingStore* GetSettingStore() override;
};

class EvalContext : public InspectorContext,
                    public InspectorStorageContext,
                    public InspectorSiteContext,
                    public InspectorProcessTableContext,
                    public InspectorLibraryContext,
                    public OpenSSLCryptoInspectorContext,
                    public KVESettingsContext,
                    public EvalFipsContext,
                    public RSoPWMIInspectorContextImpl {
public:
    // Every table entry null; interrupter may be null (a file hash then runs
    // to its end).
    explicit EvalContext(InspectorInterrupter* interrupter);
    EvalContext(const EvalContext&) = delete;
    EvalContext& operator=(const EvalContext&) = delete;
    ~EvalContext() override;
};

// Fills the tables in this order: storage; when initSites, BuildSiteList
// (whose exception passes on and leaves the later tables null); site (the
// fourth entry stays null), process table, library and settings entries.
void InitInspectorCallbacks(EvalContext& context, bool initSites);
