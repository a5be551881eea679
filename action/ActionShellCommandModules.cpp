// The handlers of the commands that touch the client agent's own
// configuration: the append file, subscriptions, inspector modules, site
// evaluation, client settings, administrators, administrative rights, custom
// sites and action parameters.
#include "action/ActionShellCommand.h"

#include "action/ArgumentTokens.h"
#include "enginehost/ClientStorage.h"
#include "foundation/DirectoryIterator.h"
#include "foundation/FileItem.h"
#include "foundation/FileOperations.h"
#include "foundation/FileReader.h"
#include "foundation/FileReadingPath.h"
#include "foundation/TimeParser.h"
#include "foundation/URLCoder.h"

#include <cstring>

namespace {

const char* const ProgramVersion = "8.0.584.0";
const char* const AppendFileName = "__appendfile";
const char* const DeletionMarkerPrefix = "__del";

std::string Text(const Stringy& text) {
    return std::string(text.CStr(), text.Length());
}

bool IsDeletionMarker(const FileName& name) {
    return name.StartsWith(DeletionMarkerPrefix, true);
}

// A dated store write counts when it wrote, and when it was refused because
// the store holds a later date.
bool Counts(bool written, bool storedIsLater) {
    return written || storedIsLater;
}

Time EffectiveTime(const char* word) {
    return TimeFromDateTime(ParseTimeText(ConstData(word)));
}

// The word after "on" (which is the given word, compared with case);
// null after the command's failure when either is missing.
const char* EffectiveDateWord(ActionShellCommand& command, const char* on, ArgumentTokens& tokens,
                              const std::string& text) {
    if (!on || std::strcmp(on, "on") != 0) {
        command.Fail("Missing 'on' keyword", text);
        return nullptr;
    }
    const char* date = tokens.Next();
    if (!date)
        command.Fail("Missing effective date", text);
    return date;
}

} // namespace

bool ActionShellCommand::StartAppendFile() {
    appendFileLocation = dataFolder.Child(AppendFileName);
    try {
        if (FileAttributes::Exist(FileAttributes::Read(appendFileLocation)))
            RemoveNonEmptyLocation(appendFileLocation);
    } catch (...) {
        Fail(std::string("Can't remove old '") + AppendFileName + "'", Text(Argument()));
        return false;
    }
    LogSucceeded(Text(Argument()));
    return true;
}

bool ActionShellCommand::AppendFile() {
    std::string text;
    if (!SubstitutedArgument(text))
        return false;
    if (!appendFileStarted && !StartAppendFile())
        return false;
    try {
        WindowsPlatform::FileWritingPath file(appendFileLocation,
                                              WindowsPlatform::FileWritingPath::OpenOrCreateRequest());
        FileWriter writer(file, file.Size());
        writer.Write(text.data(), text.data() + text.size());
        const char lineEnd[] = "\r\n";
        writer.Write(lineEnd, lineEnd + 2);
        file.Close();
        if (!appendFileStarted) {
            LogSucceededWithNote("file created", text);
            appendFileStarted = true;
        }
        LogSucceeded(text);
        return true;
    } catch (...) {
        Fail("Failed writing to file", text);
        return false;
    }
}

bool ActionShellCommand::Subscribe() {
    return context->Subscribe(Argument(), Words());
}

bool ActionShellCommand::Unsubscribe() {
    return context->Unsubscribe(Argument(), Words());
}

bool ActionShellCommand::ModuleAdd() {
    return context->AddModule(Argument(), Words());
}

bool ActionShellCommand::Setting() {
    return context->SetSetting(Argument(), Words());
}

bool ActionShellCommand::SettingDelete() {
    return context->DeleteSetting(Argument(), Words());
}

bool ActionShellCommand::AdministratorAdd() {
    return context->AddAdministrator(Argument(), Words());
}

bool ActionShellCommand::AdministratorDelete() {
    return context->DeleteAdministrator(Argument(), Words());
}

bool ActionShellCommand::Parameter() {
    return context->AddParameter(Argument(), Words());
}

bool ActionShellCommand::ModuleDelete() {
    std::string text;
    if (!SubstitutedArgument(text))
        return false;
    ArgumentTokens tokens(text);
    const char* first = tokens.First();
    const std::string name = first ? first : "";
    // Outside the guard: a client without a library folder has no modules.
    const FileLocation& inspectors = GetInspectorsFolder();
    try {
        FileLocation module = name.empty() ? inspectors : inspectors.Child(name.c_str());
        FileItem present(module);
        const FileLocation& stage = GetStageFolder();
        if (!FileAttributes::Exist(FileAttributes::Read(stage)))
            CreateFolderOf(stage);
        WindowsPlatform::FileWritingPath marker;
        marker.OpenForWritingNew(stage.Child((DeletionMarkerPrefix + name).c_str()));
        marker.Close();
    } catch (...) {
        Fail("Failed writing to stage file", text);
        return false;
    }
    LogSucceeded(text);
    return true;
}

bool ActionShellCommand::ModuleCommit() {
    const Stringy version(ProgramVersion);
    DottedVersion::Parse(ConstData(ProgramVersion));
    const FileLocation& stage = GetStageFolder();
    const FileLocation& inspectors = GetInspectorsFolder();
    Stringy moduleName;
    for (DirectoryItemIterator walk(stage, "*.*"); walk.IsValid(); walk.Next()) {
        const FileItem& item = walk.CurrentItem();
        if (!item.IsFile() || IsDeletionMarker(item.GetFileName()))
            continue;
        if (!context->IsModuleCompatible(walk.CurrentPath(), moduleName, version)) {
            Fail("Incompatible module '" + Text(moduleName) + "'", Text(Argument()));
            return false;
        }
    }
    if (!context->PrepareModuleCommit())
        return false;
    bool result = true;
    LogCommandLine(std::string(), std::string());
    BaseLog* log = context->GetLog();
    for (DirectoryItemIterator walk(stage, "*.*"); walk.IsValid(); walk.Next()) {
        const FileItem& item = walk.CurrentItem();
        if (!item.IsFile() || !IsDeletionMarker(item.GetFileName()))
            continue;
        const FileName module = item.GetFileName().WithoutPrefix(DeletionMarkerPrefix, true);
        try {
            RemoveNonEmptyLocation(inspectors.Child(module));
            log->WriteLine(std::string("  deleted module ") + module.CStr());
        } catch (...) {
            log->WriteLine(std::string("  failed to deleted module ") + module.CStr());
            result = false;
        }
    }
    for (DirectoryItemIterator walk(stage, "*.*"); walk.IsValid(); walk.Next()) {
        const FileItem& item = walk.CurrentItem();
        if (!item.IsFile() || IsDeletionMarker(item.GetFileName()))
            continue;
        const FileName module = item.GetFileName();
        try {
            CopyFileReplacing(walk.CurrentPath(), inspectors.Child(module));
            log->WriteLine(std::string("  added module ") + module.CStr());
        } catch (...) {
            log->WriteLine(std::string("  failed to add module ") + module.CStr());
            result = false;
        }
    }
    if (!context->ReloadInspectors(version)) {
        Fail("Inspector load failed", Text(Argument()));
        result = false;
    }
    context->InspectorsReloaded();
    if (result)
        LogSucceeded(Text(Argument()));
    return result;
}

bool ActionShellCommand::SiteForceEvaluation() {
    if (!context->ForceSiteEvaluation()) {
        Fail("Site not found", Text(Argument()));
        return false;
    }
    LogSucceeded(Text(Argument()));
    return true;
}

bool ActionShellCommand::ParameterQuery() {
    LogSucceeded(Text(Argument()));
    return true;
}

bool ActionShellCommand::SetAdministrativeRights(const char* value) {
    std::string text;
    if (!SubstitutedArgument(text))
        return false;
    ArgumentTokens tokens(text);
    const char* date = EffectiveDateWord(*this, tokens.First(), tokens, text);
    if (!date)
        return false;
    try {
        bool storedIsLater = false;
        const bool written = settingStore->WriteDated(ConstData("Client"), ConstData("__AdministrativeRights"),
                                                      ConstData(value), EffectiveTime(date), &storedIsLater);
        if (Counts(written, storedIsLater)) {
            context->NotifySettingsChanged();
            LogSucceeded(text);
            return true;
        }
    } catch (...) {
    }
    Fail("Error writing setting to settings store", text);
    return false;
}

bool ActionShellCommand::CustomSiteSubscribe() {
    std::string text;
    if (!SubstitutedArgument(text))
        return false;
    ArgumentTokens tokens(text);
    const char* tag = tokens.First();
    if (!tag)
        return false;
    const std::string siteTag = tag;
    const char* as = tokens.Next();
    if (!as || std::strcmp(as, "as") != 0) {
        Fail("Missing 'as' keyword", text);
        return false;
    }
    if (!context->SiteExists(Stringy(siteTag.c_str()), 0)) {
        Fail("Invalid sitetag", text);
        return false;
    }
    const char* name = tokens.Next();
    if (!name || !*name) {
        Fail("Missing sitename", text);
        return false;
    }
    const std::string siteName = URLDecodeString(ConstData(name));
    const char* date = EffectiveDateWord(*this, tokens.Next(), tokens, text);
    if (!date)
        return false;
    try {
        bool storedIsLater = false;
        const bool written =
            settingStore->WriteDated(ConstData("CustomSites"), ConstDataOfStdString(siteTag),
                                     ConstDataOfStdString(siteName), EffectiveTime(date), &storedIsLater);
        if (Counts(written, storedIsLater)) {
            context->NotifyCustomSitesChanged();
            context->NotifySitesChanged();
            LogSucceeded(text);
            return true;
        }
    } catch (...) {
    }
    Fail("Error writing custom site designator to registry", text);
    return false;
}

bool ActionShellCommand::CustomSiteUnsubscribe() {
    std::string text;
    if (!SubstitutedArgument(text))
        return false;
    ArgumentTokens tokens(text);
    const char* tag = tokens.First();
    if (!tag)
        return false;
    const std::string siteTag = tag;
    if (!context->SiteExists(Stringy(siteTag.c_str()), 0)) {
        Fail("Invalid sitetag", text);
        return false;
    }
    const char* date = EffectiveDateWord(*this, tokens.Next(), tokens, text);
    if (!date)
        return false;
    try {
        bool storedIsLater = false;
        const bool done = settingStore->DeleteDated(ConstData("CustomSites"), ConstDataOfStdString(siteTag),
                                                    EffectiveTime(date), &storedIsLater);
        if (Counts(done, storedIsLater)) {
            context->NotifyCustomSitesChanged();
            context->NotifySitesChanged();
            LogSucceeded(text);
            return true;
        }
    } catch (...) {
    }
    Fail("Error writing custom site setting to registry", text);
    return false;
}
