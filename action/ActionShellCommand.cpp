#include "action/ActionShellCommand.h"

#include "action/ActionCommandTable.h"
#include "action/ActionProcesses.h"
#include "action/ActionSyntaxError.h"
#include "action/ArgumentTokens.h"
#include "action/RelevanceSubstitution.h"
#include "enginehost/ClientStorage.h"
#include "enginehost/DebuggerServices.h"
#include "foundation/FileIOError.h"
#include "foundation/FileItem.h"
#include "foundation/FileOperations.h"
#include "foundation/Wow64RedirectionGuard.h"

#include <new>
#include <vector>

namespace {

std::string Text(const Stringy& text) {
    return std::string(text.CStr(), text.Length());
}

std::string NothingToDelete(const char* path) {
    return "No '" + ActionShellCommand::PathText(path) + "' exists to delete, no failure reported";
}

} // namespace

ActionShellCommand::ActionShellCommand(EvaluationContext* context, int32_t actionId, int32_t firstContextArgument,
                                       int32_t secondContextArgument, DownloadItemList* items)
    : items(items), actionId(actionId), firstContextArgument(firstContextArgument),
      secondContextArgument(secondContextArgument), context(context), settingStore(&ClientSettingStore()) {
    ResetBody();
}

ActionShellCommand::~ActionShellCommand() {}

void ActionShellCommand::ClearStageFolder() {
    const FileLocation& stage = GetStageFolder();
    if (FileAttributes::Exist(FileAttributes::Read(stage)))
        RemoveDataSubfolderTree(stage);
}

void ActionShellCommand::Reset() {
    ActionShellParser::Reset();
    ResetBody();
}

void ActionShellCommand::ResetBody() {
    context->ResetForRun();
    disableWow64Redirection = false;
    lowPriorityLaunch = false;
    appendFileStarted = false;
    lastExitCodeValid = false;
    lastExitCode = 0;
    ClearArgument();
}

CommandWords ActionShellCommand::Words() const {
    CommandWords words;
    words.actionId = actionId;
    words.firstContextArgument = firstContextArgument;
    words.secondContextArgument = secondContextArgument;
    words.commandId = CommandId();
    return words;
}

bool ActionShellCommand::EvaluateCondition(const Stringy& argument) {
    const ArgumentSubstitution& substitution = SubstituteStepArgument(*context, argument);
    if (substitution.outcome == ArgumentSubstitution::TooLarge) {
        Fail(SubstitutionTooLargeText, Text(argument));
        throw std::bad_alloc();
    }
    if (substitution.outcome != ArgumentSubstitution::Substituted)
        throw SubstitutionError(LineNumber());
    return ClassifyConditionText(substitution.text) == ConditionText::True;
}

bool ActionShellCommand::Execute(const ExecuteArguments& arguments) {
    using namespace ActionCommandId;
    try {
        switch (CommandId()) {
        case Delete:
            return DeleteCommand();
        case Copy:
            return CopyCommand();
        case Move:
            return MoveCommand();
        case FolderCreate:
            return FolderCreateCommand();
        case FolderDelete:
            return FolderDeleteCommand();
        case EnableGathering:
            context->SetGatherSuspended(false);
            context->SetGatheringEnabled(true);
            LogSucceeded(Text(Argument()));
            return true;
        case ActionCommandId::PauseWhile:
            return this->PauseWhile(arguments.pausedWhile);
        case ActionCommandId::ContinueIf:
            return this->ContinueIf();
        case Regset:
        case Regdelete:
        case Regset64:
        case Regdelete64:
            return RegistryCommand(arguments.threadSlot, CommandId() == Regdelete || CommandId() == Regdelete64,
                                   CommandId() == Regset64 || CommandId() == Regdelete64);
        case Run:
            return RunCommand(0, false);
        case Rundetached:
            return RunCommand(DetachedProcessFlag, false);
        case Runhidden:
            return RunCommand(0, true);
        case Wait:
            return WaitCommand(arguments.threadSlot, 0, false);
        case Waitdetached:
            return WaitCommand(arguments.threadSlot, DetachedProcessFlag, false);
        case Waithidden:
            return WaitCommand(arguments.threadSlot, 0, true);
        case Dos:
            return DosCommand(arguments.threadSlot);
        case Script:
            return ScriptCommand(arguments.threadSlot, false);
        case Script64:
            return ScriptCommand(arguments.threadSlot, true);
        case Open:
        case BrowseTo:
            return OpenCommand();
        case Download:
            return DownloadCommand(arguments.threadSlot, false, false);
        case DownloadAs:
            return DownloadCommand(arguments.threadSlot, true, false);
        case DownloadNowAs:
            return DownloadCommand(arguments.threadSlot, true, true);
        case Prefetch:
            return PrefetchCommand();
        case SiteGatherSchedulePublisher:
            context->SetGatherSchedule(0);
            return true;
        case SiteGatherScheduleManual:
            context->SetGatherSchedule(2);
            return true;
        case SiteGatherScheduleDisable:
            context->SetGatherSchedule(3);
            return true;
        case SiteGatherScheduleSeconds:
            context->SetGatherInterval(Argument(), Words());
            return true;
        case Comment:
            return true;
        case SetClock:
            return context->SetClock();
        case RelaySelect:
            context->RequestRelaySelect();
            LogSucceeded(Text(Argument()));
            return true;
        case ArchiveNow:
            return context->Archive(Argument(), Words());
        case ActionCommandId::Parameter:
            return this->Parameter();
        case ActionCommandId::Restart:
        case ActionCommandId::Shutdown: {
            uint32_t delay = arguments.restartDelay;
            bool flag = arguments.restartFlag;
            const bool result = ReadShutdownDelay(delay, flag, arguments.restartOption);
            if (arguments.restartDelayOut)
                *arguments.restartDelayOut = delay;
            if (arguments.restartFlagOut)
                *arguments.restartFlagOut = flag;
            return result;
        }
        case ActionCommandId::Exit:
            return this->Exit(arguments.remainingScript);
        case ActionLockIndefinite:
            return LockIndefinite();
        case ActionUnlock:
            return Unlock();
        case ActionLockUntil:
            return LockUntil();
        case ActionRequiresRestart:
            return RequiresRestart();
        case ActionMayRequireRestart:
            return MayRequireRestart();
        case ActionRequiresLogin:
            return RequiresLogin();
        case ActionCommandId::NotifyClient:
            return this->NotifyClient();
        case ActionCommandId::Extract:
            return this->Extract();
        case ActionCommandId::Utility:
            return this->Utility();
        case CreatefileUntil:
            return CreateFileUntil(arguments.remainingScript, arguments.linesConsumed);
        case ActionUsesWow64Redirection:
            return Wow64Redirection();
        case ActionLaunchPreferenceLowPriority:
            return LaunchLowPriority();
        case ActionLaunchPreferenceNormalPriority:
            return LaunchNormalPriority();
        case Appendfile:
            return AppendFile();
        case ActionCommandId::Subscribe:
            return this->Subscribe();
        case ActionCommandId::Unsubscribe:
            return this->Unsubscribe();
        case ActionCommandId::ModuleDelete:
            return this->ModuleDelete();
        case ActionCommandId::ModuleAdd:
            return this->ModuleAdd();
        case ActionCommandId::ModuleCommit:
            return this->ModuleCommit();
        case ActionCommandId::SiteForceEvaluation:
            return this->SiteForceEvaluation();
        case ActionParameterQuery:
            return ParameterQuery();
        case ActionCommandId::Setting:
            return this->Setting();
        case ActionCommandId::SettingDelete:
            return this->SettingDelete();
        case ActionCommandId::AdministratorAdd:
            return this->AdministratorAdd();
        case ActionCommandId::AdministratorDelete:
            return this->AdministratorDelete();
        case AdministrativeRightsEnable:
            return SetAdministrativeRights("enabled");
        case AdministrativeRightsDisable:
            return SetAdministrativeRights("disabled");
        case ActionCommandId::CustomSiteSubscribe:
            return this->CustomSiteSubscribe();
        case ActionCommandId::CustomSiteUnsubscribe:
            return this->CustomSiteUnsubscribe();
        case BeginPrefetchBlock:
        case AddNohashPrefetchItem:
        case AddPrefetchItem:
        case EndPrefetchBlock:
        case CollectPrefetchItems:
        case ExecutePrefetchPlugIn:
            return true;
        default:
            // "sarnic delete", "sarnic close", "sarnic restore", the
            // conditionals (the evaluator handles them) and every command
            // without a handler here.
            return false;
        }
    } catch (...) {
        try {
            context->ReportExecuteException("Execute catch: " + Text(Argument()));
        } catch (...) {
        }
        return false;
    }
}

bool ActionShellCommand::Finish() {
    using namespace ActionCommandId;
    switch (CommandId()) {
    case Regset:
    case Regdelete:
    case Regset64:
    case Regdelete64:
        return RegistryCompletion(CommandId() == Regdelete || CommandId() == Regdelete64,
                                  CommandId() == Regset64 || CommandId() == Regdelete64);
    case Wait:
    case Waitdetached:
    case Waithidden:
        return WaitCompletion();
    case Dos:
    case Script:
    case Script64:
        return WorkerCompletion();
    case Download:
    case DownloadAs:
    case DownloadNowAs:
        return DownloadCompletion();
    default:
        return true;
    }
}

void ActionShellCommand::LogCommandLine(const std::string& prefix, const std::string& text) {
    context->GetLog()->CommandLine(prefix, text, Words());
}

void ActionShellCommand::LogSucceeded(const std::string& text) {
    context->GetLog()->Succeeded(text, Words());
}

void ActionShellCommand::LogSucceededWithNote(const std::string& note, const std::string& text) {
    context->GetLog()->SucceededWithText(note, text, Words());
}

void ActionShellCommand::LogPaused(const std::string& text) {
    context->GetLog()->Paused(text, Words());
}

void ActionShellCommand::LogNotPaused(const std::string& text) {
    context->GetLog()->NotPaused(text, Words());
}

void ActionShellCommand::Fail(const std::string& message, const std::string& text) {
    context->ReportCommandFailure(message, text, Words());
}

void ActionShellCommand::FailSubstitution(const std::string& text) {
    context->ReportSubstitutionFailure(text, Words());
}

std::string ActionShellCommand::TakeFailureText() {
    return context->TakeFailureText();
}

std::string ActionShellCommand::PathText(const char* path) {
    if (!path)
        return "<no path>";
    try {
        return FileLocation(path).CStr();
    } catch (...) {
        return path;
    }
}

bool ActionShellCommand::SubstitutedArgument(std::string& text) {
    const ArgumentSubstitution& substitution = SubstituteStepArgument(*context, Argument());
    if (substitution.outcome == ArgumentSubstitution::TooLarge) {
        Fail(SubstitutionTooLargeText, Text(Argument()));
        return false;
    }
    if (substitution.outcome != ArgumentSubstitution::Substituted) {
        FailSubstitution(Text(Argument()));
        return false;
    }
    text = Text(substitution.text);
    return true;
}

template <typename Work>
bool ActionShellCommand::FileWork(const std::string& failure, const std::string& text, Work work) {
    try {
        Wow64RedirectionGuard guard(disableWow64Redirection);
        return work();
    } catch (const FileIOError& error) {
        Fail(failure + " (" + std::to_string(error.Code()) + ")", text);
    } catch (...) {
        Fail(failure, text);
    }
    return false;
}

bool ActionShellCommand::DeleteCommand() {
    std::string text;
    if (!SubstitutedArgument(text))
        return false;
    ArgumentTokens tokens(text);
    const char* path = tokens.First();
    if (!path) {
        LogSucceeded(NothingToDelete(nullptr));
        return true;
    }
    return FileWork("Delete of '" + PathText(path) + "' failed", text, [&] {
        FileLocation location(path);
        if (!FileAttributes::Exist(FileAttributes::Read(location))) {
            LogSucceeded(NothingToDelete(path));
            return true;
        }
        RemoveNonEmptyLocation(location);
        LogSucceeded(text);
        return true;
    });
}

bool ActionShellCommand::CopyCommand() {
    return CopyOrMove(false);
}

bool ActionShellCommand::MoveCommand() {
    return CopyOrMove(true);
}

bool ActionShellCommand::CopyOrMove(bool move) {
    std::string text;
    if (!SubstitutedArgument(text))
        return false;
    ArgumentTokens tokens(text);
    const char* source = tokens.First();
    const char* destination = source ? tokens.Next() : nullptr;
    if (!source || !destination) {
        Fail("Missing source '" + PathText(source) + "' or destination '" + PathText(destination) + "'", text);
        return false;
    }
    std::string failure = std::string(move ? "Move of '" : "Copy of '") + PathText(source) + "' to '" +
                          PathText(destination) + "' failed";
    return FileWork(failure, text, [&] {
        FileLocation target(destination);
        FileLocation from(source);
        target.RequireNonEmpty();
        from.RequireNonEmpty();
        if (move)
            MoveFileLocation(from, target);
        else
            CopyFileNoReplace(from, target);
        LogSucceeded(text);
        return true;
    });
}

template <typename Work> bool ActionShellCommand::FolderCommand(const char* what, Work work) {
    std::string text;
    if (!SubstitutedArgument(text))
        return false;
    ArgumentTokens tokens(text);
    const char* path = tokens.First();
    if (!path) {
        Fail("Missing destination '" + PathText(nullptr) + "'", text);
        return false;
    }
    return FileWork(std::string(what) + " of '" + PathText(path) + "' failed", text, [&] { return work(path, text); });
}

bool ActionShellCommand::FolderCreateCommand() {
    return FolderCommand("Folder create", [&](const char* path, const std::string& text) {
        CreateFolderWithParents(FileLocation(path));
        LogSucceeded(text);
        return true;
    });
}

bool ActionShellCommand::FolderDeleteCommand() {
    return FolderCommand("Folder delete", [&](const char* path, const std::string& text) {
        FileLocation location(path);
        FileItem item;
        if (!item.RefreshAt(location)) {
            LogSucceeded(NothingToDelete(path));
            return true;
        }
        if (item.IsFile()) {
            Fail("Destination '" + PathText(path) + "' is not a directory", text);
            return false;
        }
        if (FileAttributes::Exist(FileAttributes::Read(location)))
            RemoveFolderTree(location);
        return true;
    });
}

bool ActionShellCommand::PauseWhile(bool* pausedWhile) {
    std::string text;
    if (!SubstitutedArgument(text))
        return false;
    switch (ClassifyConditionText(Stringy(text.c_str()))) {
    case ConditionText::True:
        if (pausedWhile)
            *pausedWhile = true;
        LogPaused(text);
        return true;
    case ConditionText::False:
        if (pausedWhile)
            *pausedWhile = false;
        LogNotPaused(text);
        return true;
    default:
        return false;
    }
}

bool ActionShellCommand::ContinueIf() {
    std::string text;
    if (!SubstitutedArgument(text))
        return false;
    if (ClassifyConditionText(Stringy(text.c_str())) == ConditionText::True) {
        LogSucceededWithNote("evaluated true", text);
        return true;
    }
    LogSucceededWithNote("evaluated false", text);
    return false;
}
