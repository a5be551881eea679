#pragma once
// The host interface through which action commands reach the client agent's
// state, and the debugger's context, which answers most of it with harmless
// stubs, keeps the run's parameters and owns the inspector context that
// evaluates the run's relevance. One context per evaluator, used on the
// evaluator's thread.
#include "action/ActionParameterList.h"
#include "action/BaseLog.h"
#include "engine/abi/InspectorContext.h"
#include "enginehost/EvalContext.h"
#include "foundation/FileLocation.h"
#include "foundation/Stopwatch.h"
#include "foundation/Stringy.h"

#include <cstdint>
#include <memory>
#include <string>

// Filled by the function that GetTimerFactory returns.
struct SubstitutionTimer {
    const char* name = nullptr;
    Stopwatch stopwatch;
    uint32_t count = 0;
    uint32_t total = 0;
    uint32_t maximum = 0;
    const char* category = nullptr;
};
using TimerFactory = void (*)(SubstitutionTimer& timer);
// Called before each braced evaluation.
using EvaluationHook = void (*)();
// Polled by downloads; true cancels.
using StopPredicate = bool (*)();

// The current command's argument as substituted in the current step; the
// command's handler, its condition test and its progress report all use this
// one evaluation.
struct ArgumentSubstitution {
    enum Outcome { NotMade, Substituted, Failed, TooLarge };
    Outcome outcome = NotMade;
    Stringy argument; // the text that was substituted
    Stringy text;     // the result, when Substituted
};

class EvaluationContext {
public:
    EvaluationContext() = default;
    EvaluationContext(const EvaluationContext&) = delete;
    EvaluationContext& operator=(const EvaluationContext&) = delete;
    virtual ~EvaluationContext() {}

    // Keeps the message as the failure text, sets the failure flag, clears
    // the substitution-failure flag and writes BaseLog::Failed.
    void ReportCommandFailure(const std::string& message, const std::string& argument, const CommandWords& words);
    // Keeps "Invalid Relevance Clause", sets both flags and writes
    // BaseLog::SubstitutionFailed.
    void ReportSubstitutionFailure(const std::string& argument, const CommandWords& words);
    // The kept failure text; clears the failure flag (the text stays).
    std::string TakeFailureText();
    bool HasFailure() const { return failed; }
    bool IsSubstitutionFailure() const { return substitutionFailed; }
    // The substitution of the step's argument; forgotten at every step.
    ArgumentSubstitution& StepSubstitution() { return stepSubstitution; }
    void ForgetStepSubstitution() { stepSubstitution = ArgumentSubstitution(); }

    virtual TimerFactory GetTimerFactory() = 0;
    virtual void SpareSlot2() = 0;
    virtual EvalContext* GetInspectorContext() = 0;
    virtual void SpareSlot4(int32_t, int32_t) = 0;
    // May fill moduleName with the name of the module it inspected.
    virtual bool IsModuleCompatible(const FileLocation& moduleFile, Stringy& moduleName, const Stringy& version) = 0;
    virtual bool ReloadInspectors(const Stringy& version) = 0;
    virtual bool PrepareModuleCommit() = 0;
    virtual void NotifySettingsChanged() = 0;
    virtual EvaluationHook GetEvaluationHook() = 0;
    virtual void NotifySitesChanged() = 0;
    virtual void SpareSlot11() = 0;
    virtual void SpareSlot12() = 0;
    virtual void NotifyCustomSitesChanged() = 0;
    virtual void SetGatheringEnabled(bool enabled) = 0;
    virtual void SpareSlot15(int32_t) = 0;
    virtual void RequestRelaySelect() = 0;
    virtual bool SpareSlot17() = 0;
    virtual void PrepareForShutdown() = 0;
    virtual bool SpareSlot19() = 0;
    virtual void SpareSlot20() = 0;
    virtual void TraceCheckpoint(const std::string& text) = 0;
    virtual void DownloadSucceeded(const std::string& status, const std::string& url) = 0;
    virtual void DownloadFailed(const std::string& status, const std::string& url) = 0;
    virtual void ReportExecuteException(const std::string& text) = 0;
    virtual bool SpareSlot25(int32_t, int32_t, int32_t, int32_t) = 0;
    virtual bool SpareSlot26(int32_t) = 0;
    virtual void SpareSlot27(int32_t) = 0;
    virtual void InspectorsReloaded() = 0;
    virtual bool SetClock() = 0;
    virtual uint64_t SpareSlot30() = 0;
    virtual void SetGatherSuspended(bool suspended) = 0;
    virtual uint64_t GetDownloadBytesPerSecond() = 0;
    virtual std::string GetDownloadThrottleGroup() = 0;
    virtual bool IsDynamicThrottleEnabled() = 0;
    virtual uint64_t GetDynamicMaxBytesPerSecond() = 0;
    virtual uint64_t GetDynamicMinBytesPerSecond() = 0;
    virtual uint32_t GetDynamicPercentage() = 0;
    virtual void SpareSlot38(int32_t) = 0;
    // 1 means the console.
    virtual int32_t GetLockController() = 0;
    virtual const char* GetProxyUser() = 0;
    virtual const char* GetProxyPassword() = 0;
    virtual const char* GetProxyHost() = 0;
    virtual const char* GetProxyDomain() = 0;
    virtual bool GetProxyBasicFlag() = 0;
    virtual uint16_t GetProxyPort() = 0;
    virtual int32_t GetProxyKind() = 0;
    virtual int32_t SpareSlot47() = 0;
    virtual bool Subscribe(Stringy argument, const CommandWords& words) = 0;
    virtual bool Unsubscribe(Stringy argument, const CommandWords& words) = 0;
    virtual bool NotifyClient(Stringy argument, const CommandWords& words) = 0;
    virtual bool ForceSiteEvaluation() = 0;
    virtual bool SetSetting(Stringy argument, const CommandWords& words) = 0;
    virtual bool DeleteSetting(Stringy argument, const CommandWords& words) = 0;
    virtual bool RequireRestart(Stringy argument, const CommandWords& words) = 0;
    virtual bool RequireLogin(Stringy argument, const CommandWords& words) = 0;
    virtual bool AddModule(Stringy argument, const CommandWords& words) = 0;
    virtual bool SiteExists(const Stringy& siteTag, int32_t) = 0;
    virtual bool AddAdministrator(Stringy argument, const CommandWords& words) = 0;
    virtual bool DeleteAdministrator(Stringy argument, const CommandWords& words) = 0;
    virtual bool AddParameter(Stringy argument, const CommandWords& words) = 0;
    virtual void ResetForRun() = 0;
    virtual bool SetGatherInterval(Stringy argument, const CommandWords& words) = 0;
    // 0 publisher, 2 manual, 3 disable.
    virtual void SetGatherSchedule(int32_t mode) = 0;
    virtual bool Archive(Stringy argument, const CommandWords& words) = 0;
    virtual StopPredicate GetStopPredicate() = 0;
    virtual FileLocation GetWorkingFolder() = 0;
    virtual BaseLog* GetLog() = 0;

private:
    ArgumentSubstitution stepSubstitution;
    std::string failureText;
    bool failed = false;
    bool substitutionFailed = false;
};

// The inspector context of an action run: the host context, and the action
// call-backs through which the engine learns of the run that holds the
// evaluator lock (its line, whether it waits for a worker, its parameters).
class DebuggerInspectorContext : public EvalContext, public InspectorActionContext {
public:
    // Call-backs initialised with the site list; when building that list
    // fails, once more without it (a second failure passes on).
    DebuggerInspectorContext();
    // Initialises the call-back tables again, the same way.
    void InitializeCallbacks();
    // The three action call-backs: the run that holds the evaluator lock.
    void InstallActionCallbacks();
};

// Answers the engine's action-information call-back from the evaluator
// lock's owner: false when no run holds the lock or the holder is idle.
bool FillActionInfo(InspectorActionInfo* info);
// The holder's parameter value; false when no run holds the lock or the name
// is unknown.
bool LookupActionParameter(ConstData name, OwnedData* value);

class DebuggerEvaluationContext : public EvaluationContext {
public:
    // log must outlive the context.
    explicit DebuggerEvaluationContext(DebuggerLog* log);
    ~DebuggerEvaluationContext() override;

    const ActionParameterList* Parameters() const { return parameters.get(); }

    TimerFactory GetTimerFactory() override;
    void SpareSlot2() override {}
    EvalContext* GetInspectorContext() override { return inspectorContext.get(); }
    void SpareSlot4(int32_t, int32_t) override {}
    bool IsModuleCompatible(const FileLocation&, Stringy&, const Stringy&) override { return false; }
    bool ReloadInspectors(const Stringy&) override { return false; }
    bool PrepareModuleCommit() override { return false; }
    void NotifySettingsChanged() override {}
    // Marks the process table for a refresh.
    EvaluationHook GetEvaluationHook() override;
    void NotifySitesChanged() override {}
    void SpareSlot11() override {}
    void SpareSlot12() override {}
    void NotifyCustomSitesChanged() override {}
    void SetGatheringEnabled(bool) override {}
    void SpareSlot15(int32_t) override {}
    void RequestRelaySelect() override {}
    bool SpareSlot17() override { return false; }
    void PrepareForShutdown() override {}
    bool SpareSlot19() override { return false; }
    void SpareSlot20() override {}
    void TraceCheckpoint(const std::string&) override {}
    void DownloadSucceeded(const std::string&, const std::string&) override {}
    void DownloadFailed(const std::string&, const std::string&) override {}
    void ReportExecuteException(const std::string&) override {}
    bool SpareSlot25(int32_t, int32_t, int32_t, int32_t) override { return false; }
    bool SpareSlot26(int32_t) override { return false; }
    void SpareSlot27(int32_t) override {}
    void InspectorsReloaded() override {}
    bool SetClock() override { return false; }
    uint64_t SpareSlot30() override { return 0; }
    void SetGatherSuspended(bool) override {}
    uint64_t GetDownloadBytesPerSecond() override { return 1048576; }
    std::string GetDownloadThrottleGroup() override { return std::string(); }
    bool IsDynamicThrottleEnabled() override { return false; }
    uint64_t GetDynamicMaxBytesPerSecond() override { return 1048576; }
    uint64_t GetDynamicMinBytesPerSecond() override { return 1048576; }
    uint32_t GetDynamicPercentage() override { return 0; }
    void SpareSlot38(int32_t) override {}
    int32_t GetLockController() override { return 1; }
    const char* GetProxyUser() override { return nullptr; }
    const char* GetProxyPassword() override { return nullptr; }
    const char* GetProxyHost() override { return nullptr; }
    const char* GetProxyDomain() override { return nullptr; }
    bool GetProxyBasicFlag() override { return false; }
    uint16_t GetProxyPort() override { return 0; }
    int32_t GetProxyKind() override { return 0; }
    int32_t SpareSlot47() override { return 0; }
    bool Subscribe(Stringy argument, const CommandWords& words) override;
    bool Unsubscribe(Stringy argument, const CommandWords& words) override;
    bool NotifyClient(Stringy argument, const CommandWords& words) override;
    bool ForceSiteEvaluation() override { return false; }
    bool SetSetting(Stringy argument, const CommandWords& words) override;
    bool DeleteSetting(Stringy argument, const CommandWords& words) override;
    // Both mark a restart as pending and succeed.
    bool RequireRestart(Stringy argument, const CommandWords& words) override;
    bool RequireLogin(Stringy argument, const CommandWords& words) override;
    bool AddModule(Stringy argument, const CommandWords& words) override;
    bool SiteExists(const Stringy&, int32_t) override { return false; }
    bool AddAdministrator(Stringy argument, const CommandWords& words) override;
    bool DeleteAdministrator(Stringy argument, const CommandWords& words) override;
    // Substitutes the argument's relevance and adds it as "name"="value".
    bool AddParameter(Stringy argument, const CommandWords& words) override;
    // A new empty parameter list and freshly initialised call-backs.
    void ResetForRun() override;
    bool SetGatherInterval(Stringy, const CommandWords&) override { return false; }
    void SetGatherSchedule(int32_t) override {}
    bool Archive(Stringy argument, const CommandWords& words) override;
    StopPredicate GetStopPredicate() override;
    FileLocation GetWorkingFolder() override { return FileLocation(); }
    BaseLog* GetLog() override { return log; }

private:
    bool Unimplemented(const char* message, const Stringy& argument, const CommandWords& words);

    std::unique_ptr<DebuggerInspectorContext> inspectorContext;
    DebuggerLog* log;
    std::unique_ptr<ActionParameterList> parameters;
};
