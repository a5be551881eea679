// The handlers of the commands that end or restart a run, the action lock,
// the restart and login requirements, "createfile until", "extract",
// "utility", the Wow64 switch, the launch priority switch and "notify
// client".
#include "action/ActionShellCommand.h"

#include "action/ActionCommandTable.h"
#include "action/ArgumentTokens.h"
#include "action/ClientSettingsCatalogue.h"
#include "action/DownloadCommands.h"
#include "action/PendingRestart.h"
#include "action/RelevanceSubstitution.h"
#include "enginehost/ClientStorage.h"
#include "foundation/Ascii.h"
#include "foundation/ExtractArchive.h"
#include "foundation/FileItem.h"
#include "foundation/FileName.h"
#include "foundation/FileOperations.h"
#include "foundation/FileReader.h"
#include "foundation/FileReadingPath.h"
#include "foundation/Numerals.h"
#include "foundation/TimeParser.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace {

const char* const CreateFileName = "__createfile";
const char* const DownloadPrefix = "__Download";

std::string Text(const Stringy& text) {
    return std::string(text.CStr(), text.Length());
}

std::string TrimmedText(const std::string& text) {
    Stringy trimmed(text.c_str(), static_cast<uint32_t>(text.size()));
    trimmed.Trim();
    return Text(trimmed);
}

Stringy StringyOf(ConstData range) {
    return Stringy(range.begin, static_cast<uint32_t>(range.Size()));
}

} // namespace

bool ActionShellCommand::Exit(const ActionScript* remainingScript) {
    std::string text;
    if (!SubstitutedArgument(text))
        return false;
    const std::string trimmed = TrimmedText(text);
    try {
        lastExitCode = NumeralToInteger(ConstDataOfStdString(trimmed));
        lastExitCodeValid = true;
        LogSucceededWithNote(trimmed, Text(Argument()));
        ActionShellParser rest;
        ActionScript script = remainingScript ? *remainingScript : ActionScript();
        while (rest.NextCommand(script)) {
            if (rest.CommandId() != ActionCommandId::Comment)
                return false;
        }
        return true;
    } catch (...) {
        Fail("Exit code is not a number", text);
        return false;
    }
}

bool ActionShellCommand::ReadShutdownDelay(uint32_t& delay, bool& flag, bool option) {
    context->PrepareForShutdown();
    if (option)
        return true;
    std::string text;
    if (!SubstitutedArgument(text))
        return false;
    flag = false;
    ArgumentTokens tokens(text);
    if (const char* word = tokens.First()) {
        // As strtoul reads it: a sign is accepted and a negative number wraps.
        const unsigned long long value = static_cast<uint32_t>(std::strtoul(word, nullptr, 10));
        delay = value > 2147483647ull ? 2147483647u : static_cast<uint32_t>(value);
        flag = true;
    }
    return true;
}

bool ActionShellCommand::Restart(uint32_t& delay, bool& flag, bool option) {
    return ReadShutdownDelay(delay, flag, option);
}

bool ActionShellCommand::Shutdown(uint32_t& delay, bool& flag, bool option) {
    return ReadShutdownDelay(delay, flag, option);
}

bool ActionShellCommand::WriteLockState(const char* value, const char* effectiveDate) {
    if (!effectiveDate)
        return false;
    bool result = false;
    try {
        bool storedIsLater = false;
        const bool written =
            settingStore->WriteDated(ConstData("Client"), ConstData("__LockState"), ConstData(value),
                                     TimeFromDateTime(ParseTimeText(ConstData(effectiveDate))), &storedIsLater);
        result = written || storedIsLater;
        ForgetClientSetting("__LockState");
    } catch (...) {
    }
    return result;
}

bool ActionShellCommand::LockController() {
    if (context->GetLockController() == 1)
        return true;
    Fail("Lock controller is not console", Text(Argument()));
    return false;
}

bool ActionShellCommand::WriteLockCommand(const char* value) {
    if (!LockController())
        return false;
    std::string text;
    if (!SubstitutedArgument(text))
        return false;
    ArgumentTokens tokens(text);
    if (!WriteLockState(value, tokens.First())) {
        Fail("Failed setting action lock", text);
        return false;
    }
    LogSucceeded(text);
    return true;
}

bool ActionShellCommand::LockIndefinite() {
    return WriteLockCommand("true");
}

bool ActionShellCommand::Unlock() {
    return WriteLockCommand("false");
}

bool ActionShellCommand::LockUntil() {
    if (!LockController())
        return false;
    std::string text;
    if (!SubstitutedArgument(text))
        return false;
    ArgumentTokens tokens(text);
    const char* expiration = tokens.First();
    const char* effective = expiration ? tokens.Next() : nullptr;
    if (!effective) {
        Fail("Missing expiration or effective dates", text);
        return false;
    }
    try {
        ParseTimeText(ConstData(expiration));
        ParseTimeText(ConstData(effective));
        if (WriteLockState(expiration, effective)) {
            LogSucceeded(text);
            return true;
        }
    } catch (...) {
    }
    Fail("Error parsing or writing to registry", text);
    return false;
}

bool ActionShellCommand::RequiresRestart() {
    return context->RequireRestart(Argument(), Words());
}

bool ActionShellCommand::RequiresLogin() {
    return context->RequireLogin(Argument(), Words());
}

bool ActionShellCommand::MayRequireRestart() {
    if (IsRestartPending())
        return RequiresRestart();
    LogSucceededWithNote("No pending restart", Text(Argument()));
    return true;
}

bool ActionShellCommand::NotifyClient() {
    return context->NotifyClient(Argument(), Words());
}

bool ActionShellCommand::Extract() {
    const std::string argument = Text(Argument());
    const FileLocation folder = DownloadFolder(dataFolder);
    FileName name;
    try {
        name = FileName(argument.c_str());
    } catch (const DebuggableException&) {
        // An illegal or empty name ends the command through Execute's
        // catch-all, which the run reports as an unknown error; the log line
        // says which name and why.
        context->GetLog()->Failed(IllegalNameText(argument), argument, Words());
        throw;
    }
    const FileLocation archive = folder.Child(name);
    // The entries would be written wherever the link leads.
    if (FileAttributes::IsReparsePoint(FileAttributes::Read(folder))) {
        Fail("Unable to extract archive file. " + DownloadFolderRefusal(dataFolder, name), argument);
        return false;
    }
    FileItem item;
    if (!item.RefreshAt(archive)) {
        Fail("Unable to extract file.  Named file not found in __Download folder", argument);
        return false;
    }
    try {
        ExtractArchiveFile(archive, folder, 0);
        LogSucceeded(argument);
        return true;
    } catch (...) {
        Fail("Unable to extract archive file.", argument);
        return false;
    }
}

bool ActionShellCommand::Utility() {
    const char* word = FirstArgumentToken(false);
    const std::string text = word ? word : "";
    const size_t prefixLength = std::strlen(DownloadPrefix);
    if (items && text.compare(0, prefixLength, DownloadPrefix) == 0 && text.size() > prefixLength &&
        (text[prefixLength] == '\\' || text[prefixLength] == '/')) {
        const std::string name = text.substr(prefixLength + 1);
        for (size_t i = 0; i < items->Count(); ++i) {
            Stringy itemName;
            if (items->At(i).EffectiveName(itemName) && Text(itemName) == name) {
                items->MarkUtilityCommand(i);
                return true;
            }
        }
    }
    Fail("Unable to mark download as utility.", text);
    return false;
}

bool ActionShellCommand::CreateFileUntil(ActionScript* remainingScript, uint16_t* linesConsumed) {
    const std::string argument = Text(Argument());
    ArgumentTokens tokens(argument);
    const char* first = tokens.First(true);
    const std::string delimiter = first ? first : "";
    if (delimiter.empty()) {
        Fail("Missing delimiter in command", argument);
        return false;
    }
    // The rest of the script is read where it lies, never copied.
    const ConstData script = remainingScript ? remainingScript->Rest() : ConstData();
    const char* const delimiterAt = std::search(script.begin, script.end, delimiter.begin(), delimiter.end());
    if (delimiterAt == script.end) {
        Fail("Missing delimiter in script", argument);
        return false;
    }
    const FileLocation output = dataFolder.Child(CreateFileName);
    try {
        if (FileAttributes::Exist(FileAttributes::Read(output)))
            RemoveNonEmptyLocation(output);
    } catch (...) {
        Fail(std::string("Can't remove old '") + CreateFileName + "'", argument);
        return false;
    }
    ConstData rest = script;
    auto shorten = [&]() {
        if (remainingScript)
            remainingScript->DropTo(rest.begin);
    };
    try {
        WindowsPlatform::FileWritingPath file;
        file.OpenForWritingNew(output);
        ConstData line;
        while (NextBodyLine(rest, line)) {
            if (linesConsumed)
                ++*linesConsumed;
            // The first line whose end passes the delimiter holds it.
            const bool last = delimiterAt < rest.begin;
            if (last && delimiterAt < line.end)
                line = ConstData(line.begin, delimiterAt);
            Stringy substituted;
            if (!SubstituteArgument(*context, StringyOf(line), substituted)) {
                file.Close();
                Fail("Substitution failed while writing file", argument);
                shorten();
                return false;
            }
            FileWriter writer(file, file.Size());
            writer.Write(substituted.CStr(), substituted.CStr() + substituted.Length());
            if (last) {
                LogSucceeded(argument);
                file.Close();
                shorten();
                return true;
            }
            const char lineEnd[] = "\r\n";
            writer.Write(lineEnd, lineEnd + 2);
        }
    } catch (...) {
    }
    shorten();
    Fail("Unable to create file", delimiter);
    return false;
}

bool ActionShellCommand::Wow64Redirection() {
    std::string text;
    if (!SubstitutedArgument(text))
        return false;
    const std::string trimmed = TrimmedText(text);
    if (Ascii::EqualNoCase(ConstDataOfStdString(trimmed), ConstData("true"))) {
        disableWow64Redirection = false;
        LogCommandLine("Wow64 redirection enabled.", Text(Argument()));
        return true;
    }
    if (Ascii::EqualNoCase(ConstDataOfStdString(trimmed), ConstData("false"))) {
        disableWow64Redirection = true;
        LogCommandLine("Wow64 redirection disabled.", Text(Argument()));
        return true;
    }
    LogCommandLine("Command parameter must evaluate to 'true' or 'false'.", Text(Argument()));
    return false;
}

bool ActionShellCommand::LaunchLowPriority() {
    lowPriorityLaunch = true;
    LogSucceeded(Text(Argument()));
    return true;
}

bool ActionShellCommand::LaunchNormalPriority() {
    lowPriorityLaunch = false;
    LogSucceeded(Text(Argument()));
    return true;
}
