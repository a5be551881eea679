#include "action/EvaluationContext.h"

#include "action/ActionRunOwner.h"
#include "action/PendingRestart.h"
#include "action/RelevanceSubstitution.h"
#include "enginehost/EngineLock.h"
#include "enginehost/ProcessTable.h"
#include "foundation/ScopedLock.h"

void EvaluationContext::ReportCommandFailure(const std::string& message, const std::string& argument,
                                             const CommandWords& words) {
    failureText = message;
    failed = true;
    substitutionFailed = false;
    GetLog()->Failed(message, argument, words);
}

void EvaluationContext::ReportSubstitutionFailure(const std::string& argument, const CommandWords& words) {
    failureText = "Invalid Relevance Clause";
    failed = true;
    substitutionFailed = true;
    GetLog()->SubstitutionFailed(argument, words);
}

std::string EvaluationContext::TakeFailureText() {
    failed = false;
    return failureText;
}

namespace {

bool NoActionPredicate() {
    return false;
}

bool FillActionInfoAgain(InspectorActionInfo* info) {
    return FillActionInfo(info);
}

void FillSubstitutionTimer(SubstitutionTimer& timer) {
    timer = SubstitutionTimer();
    timer.name = "RelevanceSubstitution";
    timer.category = "Debugger Timer";
}

void MarkProcessTableDirty() {
    ProcessTable::Instance().MarkDirty();
}

bool NeverStop() {
    return false;
}

std::string Text(const Stringy& text) {
    return std::string(text.CStr(), text.Length());
}

} // namespace

bool FillActionInfo(InspectorActionInfo* info) {
    ActionRunView* run = EvaluatorLockOwner();
    if (!run || run->RunState() == 0)
        return false;
    info->running = 1;
    info->currentLine = run->CurrentLine();
    info->waitingForCommand = run->IsWaitingForWorker() ? 1 : 0;
    info->valid = 1;
    info->lookupParameter = &LookupActionParameter;
    return true;
}

bool LookupActionParameter(ConstData name, OwnedData* value) {
    ActionRunView* run = EvaluatorLockOwner();
    if (!run || !run->Parameters())
        return false;
    ConstData found;
    if (!run->Parameters()->Find(name, found))
        return false;
    value->Assign(found);
    return true;
}

DebuggerInspectorContext::DebuggerInspectorContext() : EvalContext(nullptr) {
    GetActionInfo = nullptr;
    GetActionInfoAgain = nullptr;
    ActionPredicate = nullptr;
    InitializeCallbacks();
}

void DebuggerInspectorContext::InstallActionCallbacks() {
    GetActionInfo = &FillActionInfo;
    GetActionInfoAgain = &FillActionInfoAgain;
    ActionPredicate = &NoActionPredicate;
}

void DebuggerInspectorContext::InitializeCallbacks() {
    // Building the site list changes process-wide state that evaluations on
    // other threads read.
    ScopedLock lock = AcquireLock(EngineLock());
    try {
        InitInspectorCallbacks(*this, true);
    } catch (...) {
        InitInspectorCallbacks(*this, false);
    }
}

DebuggerEvaluationContext::DebuggerEvaluationContext(DebuggerLog* log)
    : inspectorContext(new DebuggerInspectorContext), log(log), parameters(new ActionParameterList) {
    inspectorContext->InstallActionCallbacks();
}

DebuggerEvaluationContext::~DebuggerEvaluationContext() {}

TimerFactory DebuggerEvaluationContext::GetTimerFactory() {
    return &FillSubstitutionTimer;
}

EvaluationHook DebuggerEvaluationContext::GetEvaluationHook() {
    return &MarkProcessTableDirty;
}

StopPredicate DebuggerEvaluationContext::GetStopPredicate() {
    return &NeverStop;
}

bool DebuggerEvaluationContext::Unimplemented(const char* message, const Stringy& argument, const CommandWords& words) {
    ReportCommandFailure(message, Text(argument), words);
    return false;
}

bool DebuggerEvaluationContext::Subscribe(Stringy argument, const CommandWords& words) {
    return Unimplemented("Unimplemented command 'subscribe'.", argument, words);
}

bool DebuggerEvaluationContext::Unsubscribe(Stringy argument, const CommandWords& words) {
    return Unimplemented("Unimplemented command 'unsubscribe'.", argument, words);
}

bool DebuggerEvaluationContext::NotifyClient(Stringy argument, const CommandWords& words) {
    return Unimplemented("Unimplemented command 'notify client'.", argument, words);
}

bool DebuggerEvaluationContext::SetSetting(Stringy argument, const CommandWords& words) {
    return Unimplemented("Unimplemented command 'setting'.", argument, words);
}

bool DebuggerEvaluationContext::DeleteSetting(Stringy argument, const CommandWords& words) {
    return Unimplemented("Unimplemented command 'setting delete'.", argument, words);
}

bool DebuggerEvaluationContext::RequireRestart(Stringy, const CommandWords&) {
    MarkRestartPending();
    return true;
}

bool DebuggerEvaluationContext::RequireLogin(Stringy, const CommandWords&) {
    MarkRestartPending();
    return true;
}

bool DebuggerEvaluationContext::AddModule(Stringy argument, const CommandWords& words) {
    return Unimplemented("Unimplemented command 'module add'", argument, words);
}

bool DebuggerEvaluationContext::AddAdministrator(Stringy argument, const CommandWords& words) {
    return Unimplemented("Unimplemented command 'administrator add'", argument, words);
}

bool DebuggerEvaluationContext::DeleteAdministrator(Stringy argument, const CommandWords& words) {
    return Unimplemented("Unimplemented command 'administrator delete'", argument, words);
}

bool DebuggerEvaluationContext::Archive(Stringy argument, const CommandWords& words) {
    return Unimplemented("Unimplemented command 'archive'", argument, words);
}

bool DebuggerEvaluationContext::AddParameter(Stringy argument, const CommandWords& words) {
    Stringy substituted;
    if (!SubstituteArgument(*this, argument, substituted)) {
        ReportSubstitutionFailure(Text(argument), words);
        return false;
    }
    if (!parameters->AddQuoted(substituted.CStr(), false)) {
        ReportCommandFailure("parameter add failed", Text(substituted), words);
        return false;
    }
    log->Succeeded(Text(substituted), words);
    return true;
}

void DebuggerEvaluationContext::ResetForRun() {
    // A fresh list first: a failure below never leaves the run without one.
    parameters.reset(new ActionParameterList);
    inspectorContext->InitializeCallbacks();
}
