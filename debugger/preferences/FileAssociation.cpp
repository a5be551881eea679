#include "debugger/preferences/FileAssociation.h"

#include "foundation/RegisterDocumentType.h"
#include "foundation/RegistryHelpers.h"
#include "foundation/WindowsError.h"

#include <string>

const char* const DocumentTypeName = "SarnicDebugger.Document";

namespace {

const char* const Extension = ".jinter";

// Creates or opens the key with full access and sets its default value; false
// after telling the user when the registry refused.
bool WriteDefaultValue(HWND owner, DocumentPrompter& prompter, RegistryHandle root, const std::string& subkey,
                       const char* value) {
    try {
        CreatedRegistryKey created = CreateRegistryKey(root, subkey.c_str(), 0, KEY_ALL_ACCESS);
        WriteRegistryStringFromStdString(created.key.Get(), nullptr, value);
        return true;
    } catch (const Windows::Error& error) {
        std::string text = std::string("Failed to set file associations:\n\n") + error.what();
        prompter.ShowMessage(owner, text.c_str(), "Error", MB_OK);
        return false;
    }
}

} // namespace

void RegisterFileAssociation(HWND owner, DocumentPrompter& prompter, RegistryHandle root) {
    if (!WriteDefaultValue(owner, prompter, root, Extension, DocumentTypeName))
        return;
    char program[MAX_PATH] = "";
    GetModuleFileNameA(nullptr, program, MAX_PATH);
    RegisterDocumentTypeUnder(root, Extension, DocumentTypeName, "Korvane Sarnic Debugger Document", program,
                              "application/jinter-file", nullptr, false);
    WriteDefaultValue(owner, prompter, root, std::string(DocumentTypeName) + "\\shell\\open", "Sarnic Debugger");
}

bool FileAssociationMissing(RegistryHandle root) {
    HKEY key = nullptr;
    if (RegOpenKeyExA(root, Extension, 0, KEY_READ, &key) != ERROR_SUCCESS)
        return true;
    RegCloseKey(key);
    return false;
}
