// The registry commands of ActionShellCommand: each writes a one-key import
// file, lets the registry editor import it silently on a worker thread, and at
// completion checks in the registry that the import took effect.
#include "action/ActionCommandState.h"
#include "action/ActionProcesses.h"
#include "action/ActionShellCommand.h"
#include "action/ArgumentTokenizer.h"
#include "action/RegistryImportFile.h"
#include "enginehost/ClientStorage.h"
#include "foundation/FileOperations.h"
#include "foundation/FileReader.h"
#include "foundation/FileReadingPath.h"
#include "foundation/Windows.h"
#include "foundation/Wow64RedirectionGuard.h"

#include <cstring>
#include <vector>

namespace {

std::string Text(const Stringy& text) {
    return std::string(text.CStr(), text.Length());
}

// The key token without quotes and the data token with its quotes.
bool KeyAndData(const std::string& text, std::string& key, std::string& data) {
    std::vector<char> buffer(text.begin(), text.end());
    buffer.push_back('\0');
    ArgumentTokenizer tokenizer;
    const char* first = tokenizer.First(buffer.data(), false);
    const char* second = first ? tokenizer.Next(true) : nullptr;
    if (!first || !second)
        return false;
    key = first;
    data = second;
    return true;
}

RegistryHandle RootNamed(const std::string& name) {
    struct Root {
        const char* name;
        RegistryHandle root;
    };
    const Root roots[] = {
        {"HKEY_LOCAL_MACHINE", HKEY_LOCAL_MACHINE},
        {"HKEY_CURRENT_USER", HKEY_CURRENT_USER},
        {"HKEY_CLASSES_ROOT", HKEY_CLASSES_ROOT},
        {"HKEY_USERS", HKEY_USERS},
        {"HKEY_CURRENT_CONFIG", HKEY_CURRENT_CONFIG},
        {"HKLM", HKEY_LOCAL_MACHINE},
        {"HKCU", HKEY_CURRENT_USER},
        {"HKCR", HKEY_CLASSES_ROOT},
        {"HKU", HKEY_USERS},
        {"HKCC", HKEY_CURRENT_CONFIG},
    };
    for (const Root& root : roots)
        if (_stricmp(root.name, name.c_str()) == 0)
            return root.root;
    return nullptr;
}

// A string type's bytes without the NULs that end them: the editor and the
// registry's narrow view may each add or drop a terminating NUL.
std::string WithoutEndingNuls(std::string bytes, uint32_t type) {
    if (type == REG_SZ || type == REG_EXPAND_SZ || type == REG_MULTI_SZ)
        while (!bytes.empty() && bytes.back() == '\0')
            bytes.pop_back();
    return bytes;
}

// Whether the registry now holds what the import was to leave: the value
// with the type and data of its notation, or no such value, or no such key.
bool ImportTookEffect(const RegistryImportEffect& effect, bool wow64) {
    const RegistryHandle root = RootNamed(effect.rootName);
    if (!root)
        return false;
    const bool removal = effect.kind != RegistryImportEffect::WriteValue;
    RegistryKey opened;
    const long openCode =
        TryOpenRegistryKey(root, effect.subkey.c_str(), opened, KEY_QUERY_VALUE | (wow64 ? KEY_WOW64_64KEY : 0));
    if (openCode != ERROR_SUCCESS)
        return removal && openCode == ERROR_FILE_NOT_FOUND;
    if (effect.kind == RegistryImportEffect::DeleteKey)
        return false;
    DWORD type = 0;
    DWORD size = 0;
    LONG code = RegQueryValueExA(opened.Get(), effect.valueName.c_str(), nullptr, &type, nullptr, &size);
    if (removal)
        return code == ERROR_FILE_NOT_FOUND;
    if (code != ERROR_SUCCESS)
        return false;
    std::string bytes(size, '\0');
    code = RegQueryValueExA(opened.Get(), effect.valueName.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(&bytes[0]),
                            &size);
    if (code != ERROR_SUCCESS || type != effect.type)
        return false;
    bytes.resize(size);
    return WithoutEndingNuls(bytes, type) == WithoutEndingNuls(effect.bytes, type);
}

// What the registry does not show although the import was to leave it.
std::string MissedEffectText(const RegistryImportEffect& effect) {
    const std::string keyName = effect.rootName + (effect.subkey.empty() ? "" : "\\" + effect.subkey);
    const std::string valueName =
        effect.valueName.empty() ? "the default value" : "the value \"" + effect.valueName + "\"";
    switch (effect.kind) {
    case RegistryImportEffect::DeleteKey:
        return "the key \"" + keyName + "\" is still there";
    case RegistryImportEffect::DeleteValue:
        return valueName + " of the key \"" + keyName + "\" is still there";
    case RegistryImportEffect::WriteValue:
        break;
    }
    return valueName + " of the key \"" + keyName + "\" does not hold what the import was to write";
}

// The argument is non-null for the 64-bit forms.
unsigned __stdcall RegistryWorker(void* argument) {
    ActionCommandState& state = ActionCommandState::Instance();
    const bool wow64 = argument != nullptr;
    try {
        const std::string commandLine = "regedit /S \"" + Text(state.registryFilePath) + "\"";
        {
            Wow64RedirectionGuard guard(wow64);
            void* process = nullptr;
            if (StartActionProcess(commandLine, 0, false, process)) {
                state.workerStatus = WaitForActionProcess(process);
                CloseActionHandle(process);
            } else {
                state.workerStatus = static_cast<int32_t>(GetLastError());
            }
        }
        state.workerStatus = ActionCommandState::WorkerStatusOf(state.workerStatus);
        RemoveNonEmptyLocation(FileLocation(state.registryFilePath.CStr()));
    } catch (...) {
        state.workerStatus = -1;
    }
    return static_cast<unsigned>(state.workerStatus);
}

} // namespace

bool ActionShellCommand::RegistryCommand(void** threadSlot, bool remove, bool wow64) {
    ActionCommandState& state = ActionCommandState::Instance();
    state.workerStatus = 0;
    std::string text;
    if (!SubstitutedArgument(text))
        return false;
    state.commandText = Stringy(text.c_str(), static_cast<uint32_t>(text.size()));
    if (HoldsLineBreakOrNul(text)) {
        Fail("Registry key or data holds a line break or NUL", text);
        return false;
    }
    std::string key;
    std::string data;
    if (!KeyAndData(text, key, data)) {
        Fail("Missing key or data", text);
        return false;
    }
    // The editor reports nothing: what it would not import is refused here,
    // with the reason, before it runs.
    RegistryImportEffect effect;
    std::string why;
    if (!ReadRegistryImport(key, data, remove, effect, why)) {
        Fail("Registry key or data is not in the import notation: " + why, text);
        return false;
    }
    const FileLocation file = GetGlobalDataFolder().Child("regset.reg");
    try {
        WindowsPlatform::FileWritingPath writing(file);
        const std::string content = RegistryImportText(key, data, remove);
        FileWriter(writing, 0).Write(content.data(), content.data() + content.size());
        writing.Close();
    } catch (...) {
        try {
            RemoveNonEmptyLocation(file);
        } catch (...) {
        }
        Fail("Can't create temporary registry file " + file.ToStdString(), text);
        return false;
    }
    state.registryFilePath = file.ToStringy();
    if (!StartActionWorker(&RegistryWorker, wow64 ? &state : nullptr, threadSlot)) {
        Fail("Thread creation failed", text);
        return false;
    }
    return true;
}

bool ActionShellCommand::RegistryCompletion(bool remove, bool wow64) {
    ActionCommandState& state = ActionCommandState::Instance();
    const std::string text = Text(state.commandText);
    std::string key;
    std::string data;
    RegistryImportEffect effect;
    std::string why;
    if (state.workerStatus != 0) {
        Fail("regedit process failed: the registry editor could not be run (" + std::to_string(state.workerStatus) +
                 ")",
             text);
        return false;
    }
    if (!KeyAndData(text, key, data) || !ReadRegistryImport(key, data, remove, effect, why) ||
        !ImportTookEffect(effect, wow64)) {
        Fail("regedit process failed: " + MissedEffectText(effect), text);
        return false;
    }
    LogSucceeded(text);
    return true;
}
