#pragma once
// The executable form of an action command: the parser extended by one
// handler per keyword, the completion step of commands that leave a worker
// thread behind, and the reporting operations every handler uses. One per
// evaluator, reused for every command of every run; used on the evaluator's
// thread. No handler lets an exception escape Execute.
#include "action/ActionShellParser.h"
#include "action/BaseLog.h"
#include "action/DownloadCommands.h"
#include "action/DownloadItemList.h"
#include "action/EvaluationContext.h"
#include "foundation/FileLocation.h"
#include "foundation/Stringy.h"
#include "foundation/WindowsSettingStore.h"

#include <cstdint>
#include <string>

// What the evaluator hands Execute besides the current command.
struct ExecuteArguments {
    void** threadSlot = nullptr; // receives the handle of a worker thread a handler starts
    bool* pausedWhile = nullptr; // the evaluator's "pause while" flag
    uint32_t restartDelay = 5;   // seconds, for "restart" and "shutdown"
    bool restartFlag = true;
    bool restartOption = false;
    // When given, receive the delay and flag that "restart" and "shutdown" read.
    uint32_t* restartDelayOut = nullptr;
    bool* restartFlagOut = nullptr;
    ActionScript* remainingScript = nullptr; // for "exit" and "createfile until"
    uint16_t* linesConsumed = nullptr;       // body lines a "createfile until" took
};

class ActionShellCommand : public ActionShellParser {
public:
    // context must outlive the command; items may be null. The action id and
    // the two context arguments are passed with every log call and context
    // operation (all 0 in the debugger). Nothing on disk is touched: the
    // evaluator clears the staging folder at the start of its run.
    ActionShellCommand(EvaluationContext* context, int32_t actionId, int32_t firstContextArgument,
                       int32_t secondContextArgument, DownloadItemList* items);
    ~ActionShellCommand() override;

    // Substitutes the argument and compares it with "true" without case;
    // SubstitutionError when the substitution fails.
    bool EvaluateCondition(const Stringy& argument) override;
    // The parser's Reset, then the context's ResetForRun and the run state of
    // the command object.
    void Reset() override;

    // Removes the staging folder of the data folder with all it holds. The
    // evaluator calls it at the start of a run while it holds the evaluator
    // lock, so no other run's staged files are lost.
    static void ClearStageFolder();

    // Runs the current command; true when it succeeded or needed no work.
    bool Execute(const ExecuteArguments& arguments);
    // The completion step of a command whose worker thread has ended.
    bool Finish();

    // Reporting, each with the current command's keyword.
    void LogCommandLine(const std::string& prefix, const std::string& text);
    void LogSucceeded(const std::string& text);
    void LogSucceededWithNote(const std::string& note, const std::string& text);
    void LogPaused(const std::string& text);
    void LogNotPaused(const std::string& text);
    // Records the message as the run's failure text and logs it.
    void Fail(const std::string& message, const std::string& text);
    // Records "Invalid Relevance Clause" as a substitution failure.
    void FailSubstitution(const std::string& text);
    std::string TakeFailureText();

    // "<no path>" for null; else the path as a location gives it (trailing
    // separators dropped), or the text unchanged when it makes no location.
    static std::string PathText(const char* path);

    void SetDataFolder(const FileLocation& folder) { dataFolder = folder; }
    const FileLocation& DataFolder() const { return dataFolder; }
    bool DisablesWow64Redirection() const { return disableWow64Redirection; }
    bool LaunchesLowPriority() const { return lowPriorityLaunch; }
    int32_t LastExitCode() const { return lastExitCode; }
    bool HasLastExitCode() const { return lastExitCodeValid; }
    EvaluationContext* Context() const { return context; }
    CommandWords Words() const;

    // Handlers; each reads the current command's argument.
    bool DeleteCommand();
    bool CopyCommand();
    bool MoveCommand();
    bool FolderCreateCommand();
    bool FolderDeleteCommand();
    bool PauseWhile(bool* pausedWhile);
    bool ContinueIf();
    // The registry commands: the handler starts the import's worker, the
    // completion checks that the import took effect.
    bool RegistryCommand(void** threadSlot, bool remove, bool wow64);
    bool RegistryCompletion(bool remove, bool wow64);
    // The process and shell commands; wait, dos and script start a worker.
    bool RunCommand(uint32_t creationFlags, bool hidden);
    bool WaitCommand(void** threadSlot, uint32_t creationFlags, bool hidden);
    bool DosCommand(void** threadSlot);
    bool ScriptCommand(void** threadSlot, bool disableWow64);
    bool OpenCommand();
    // Completion of wait and its forms: the exit code becomes the last one.
    bool WaitCompletion();
    // Completion of dos, script and script64.
    bool WorkerCompletion();
    // The download commands: the collected forms find their file fetched by
    // the pre-run fetch, the immediate forms start a download worker.
    bool DownloadCommand(void** threadSlot, bool named, bool immediate);
    bool PrefetchCommand();
    // Completion of "download", "download as" and "download now as".
    bool DownloadCompletion();
    // Starts the pre-run fetch of one collected item on a prefetch worker.
    PrefetchStart StartPrefetchDownload(void** threadSlot, const DownloadItem& item);

    // Module, site, setting and administrator commands.
    bool AppendFile();
    // The first step of a run's first "appendfile": removes the old file.
    bool StartAppendFile();
    bool Subscribe();
    bool Unsubscribe();
    bool ModuleDelete();
    bool ModuleAdd();
    bool ModuleCommit();
    bool SiteForceEvaluation();
    bool ParameterQuery();
    bool Setting();
    bool SettingDelete();
    bool AdministratorAdd();
    bool AdministratorDelete();
    bool SetAdministrativeRights(const char* value);
    bool Parameter();
    bool CustomSiteSubscribe();
    bool CustomSiteUnsubscribe();
    // Run control, lock, createfile, extract and launch commands.
    bool Exit(const ActionScript* remainingScript);
    // Reads the delay word; a set option makes the command succeed right
    // after PrepareForShutdown.
    bool ReadShutdownDelay(uint32_t& delay, bool& flag, bool option);
    bool Restart(uint32_t& delay, bool& flag, bool option);
    bool Shutdown(uint32_t& delay, bool& flag, bool option);
    bool WriteLockState(const char* value, const char* effectiveDate);
    bool LockIndefinite();
    bool Unlock();
    bool LockUntil();
    bool RequiresRestart();
    bool MayRequireRestart();
    bool RequiresLogin();
    bool NotifyClient();
    bool Extract();
    bool Utility();
    bool CreateFileUntil(ActionScript* remainingScript, uint16_t* linesConsumed);
    bool Wow64Redirection();
    bool LaunchLowPriority();
    bool LaunchNormalPriority();

    // The client settings store the commands write; the process-wide one
    // unless replaced. The store must outlive the command.
    void SetSettingStore(WindowsPlatform::WindowsSettingStore* store) { settingStore = store; }

private:
    // Substitutes the argument into text; false after FailSubstitution.
    bool SubstitutedArgument(std::string& text);
    bool CopyOrMove(bool move);
    // Runs a file command's work with the command's Wow64 switch applied and
    // answers its result; a FileIOError fails the command with the failure
    // text and the error's code in parentheses, any other exception with the
    // failure text alone.
    template <typename Work> bool FileWork(const std::string& failure, const std::string& text, Work work);
    // A folder command on the argument's one path: "Missing destination"
    // without one, else FileWork with "<what> of '<path>' failed"; the work
    // is given the path and the substituted argument.
    template <typename Work> bool FolderCommand(const char* what, Work work);
    // True for the console; otherwise the lock commands' failure.
    bool LockController();
    bool WriteLockCommand(const char* value);
    void ResetBody();

    DownloadItemList* items;
    FileLocation moduleLocation;
    FileLocation dataFolder;
    int32_t actionId;
    int32_t firstContextArgument;
    int32_t secondContextArgument;
    EvaluationContext* context;
    FileLocation appendFileLocation;
    bool appendFileStarted = false;
    WindowsPlatform::WindowsSettingStore* settingStore;
    bool disableWow64Redirection = false;
    bool lowPriorityLaunch = false;
    int32_t lastExitCode = 0;
    bool lastExitCodeValid = false;
};
