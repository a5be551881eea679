#include "action/PendingRestart.h"

#include "enginehost/ClientStorage.h"
#include "foundation/FileOperations.h"
#include "foundation/ReadFileToReceiver.h"
#include "foundation/RegistryHelpers.h"
#include "foundation/StringReceiver.h"
#include "foundation/Windows.h"
#include "foundation/XMLTreeElement.h"
#include "foundation/XMLTreeParser.h"

const char* const PendingRestartAtomName = "__KorvanePendingRestartAtom__";
const char* const PendingRestartMarkKey = "Software\\Korvane\\Ostrival\\KVEPendingRestart";
const char* const PendingRestartExclusionsKey =
    "Software\\Korvane\\Ostrival\\Settings\\Client\\_KVEClient_ActionManager_PendingRestartExclusions";
const char* const PendingFileRenameOperationsKey = "System\\CurrentControlSet\\Control\\Session Manager";

namespace {

const char* const MarkValueName = "KVEPendingRestart";

} // namespace

bool PendingRestartState::IsRestartPending() {
    LoadPendingRestartState();
    return CheckRestartPending();
}

void PendingRestartState::MarkRestartPending() {
    LoadPendingRestartState();
    AddPendingRestartMarks();
}

void PendingRestartState::LoadPendingRestartState() {
    if (!loadPending)
        return;
    loadPending = false;
    try {
        names.clear();
        listFile = GetGlobalDataFolder().Child("__PendingRestartList");
        if (CheckRestartPending()) {
            ReadPendingRestartList();
        } else {
            RemoveNonEmptyLocation(listFile);
            ClearPendingRestartRegistryMark();
        }
    } catch (...) {
        names.clear();
    }
}

void PendingRestartState::ReadPendingRestartList() {
    std::string text;
    StringReceiver receiver(&text);
    ReadFileToReceiver(listFile, &receiver, 0);
    if (text.empty())
        return;
    std::unique_ptr<XMLTreeElement> root = ParseXMLTree(ConstData(text.data(), text.size()));
    for (const XMLTreeElement& child : root->Children())
        if (child.Name() == "Name")
            names.push_back(child.TextUTF8());
}

PendingRestartState& ProcessPendingRestartState() {
    static PendingRestartState state;
    return state;
}

bool IsRestartPending() {
    return ProcessPendingRestartState().IsRestartPending();
}

void MarkRestartPending() {
    ProcessPendingRestartState().MarkRestartPending();
}

bool CheckRestartPending() {
    if (GlobalFindAtomA(PendingRestartAtomName) != 0)
        return true;
    std::vector<std::string> renames =
        ReadRegistryMultiString(HKEY_LOCAL_MACHINE, PendingFileRenameOperationsKey, "PendingFileRenameOperations", {});
    if (renames.empty())
        return false;
    std::vector<std::string> exclusions = PendingRestartExclusions(
        ReadRegistryStringWithDefault(HKEY_LOCAL_MACHINE, PendingRestartExclusionsKey, "value", ""));
    for (const std::string& entry : renames)
        if (!IsRenameExcluded(entry, exclusions))
            return true;
    return false;
}

void AddPendingRestartMarks() {
    GlobalAddAtomA(PendingRestartAtomName);
    CreatedRegistryKey mark = CreateRegistryKey(HKEY_LOCAL_MACHINE, PendingRestartMarkKey, 0, KEY_WRITE);
    WriteRegistryStringFromStdString(mark.key.Get(), MarkValueName, "");
}

void ClearPendingRestartRegistryMark() {
    RegistryKey parent;
    if (TryOpenRegistryKey(HKEY_LOCAL_MACHINE, "Software\\Korvane\\Ostrival", parent, KEY_READ) != ERROR_SUCCESS)
        return;
    if (RegistryKeyExists(parent.Get(), MarkValueName, KEY_WRITE))
        DeleteRegistryKey(parent.Get(), MarkValueName);
}

std::vector<std::string> PendingRestartExclusions(const std::string& settingText) {
    std::vector<std::string> exclusions{"hpqwmi.events"};
    size_t itemStart = 0;
    for (size_t i = 0; i < settingText.size(); ++i)
        if (settingText[i] == ';' && i != itemStart) {
            exclusions.push_back(settingText.substr(itemStart, i - itemStart));
            itemStart = i + 1;
        }
    return exclusions;
}

bool IsRenameExcluded(const std::string& entry, const std::vector<std::string>& exclusions) {
    if (entry.empty() || (entry.size() == 1 && entry[0] == '\0'))
        return true;
    for (const std::string& exclusion : exclusions)
        if (entry.find(exclusion) != std::string::npos)
            return true;
    return false;
}
