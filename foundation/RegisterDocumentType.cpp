#include "foundation/RegisterDocumentType.h"

#include "foundation/RegistryHelpers.h"
#include "foundation/Windows.h"

#include <string>

namespace {

std::string Quoted(const std::string& text) {
    return "\"" + text + "\"";
}

} // namespace

void RegisterDocumentType(const char* extension, const char* progId, const char* description, const char* commandPath,
                          const char* contentType, const char* iconIndex, bool useDde) {
    RegisterDocumentTypeUnder(HKEY_CLASSES_ROOT, extension, progId, description, commandPath, contentType, iconIndex,
                              useDde);
}

void RegisterDocumentTypeUnder(RegistryHandle root, const char* extension, const char* progId, const char* description,
                               const char* commandPath, const char* contentType, const char* iconIndex, bool useDde) {
    const std::string type = progId;
    const std::string command = commandPath;
    SetRegistryKeyDefault(root, progId, description);

    // An existing binary "EditFlags" of up to four bytes is the user's choice
    // and stays; anything else is replaced.
    unsigned char flags[4] = {};
    unsigned flagsSize = sizeof flags;
    if (!ReadRegistryBinary(root, progId, "EditFlags", flags, &flagsSize)) {
        static const unsigned char defaultFlags[4] = {0x00, 0x00, 0x01, 0x00};
        WriteRegistryBinary(root, progId, "EditFlags", defaultFlags, sizeof defaultFlags);
    }

    // The path is quoted in both forms: unquoted, a path with blanks would be
    // split into a program and arguments.
    const std::string openCommand = useDde ? Quoted(command) + " /dde" : Quoted(command) + " " + Quoted("%1");
    SetRegistryKeyDefault(root, (type + "\\shell\\open\\command").c_str(), openCommand.c_str());

    if (iconIndex)
        SetRegistryKeyDefault(root, (type + "\\DefaultIcon").c_str(), (command + "," + iconIndex).c_str());

    if (useDde) {
        const std::string ddeCommand = "[open(" + Quoted("%1") + ")]";
        SetRegistryKeyDefault(root, (type + "\\shell\\open\\ddeexec").c_str(), ddeCommand.c_str());
    }

    if (contentType) {
        WriteRegistryString(root, extension, "Content Type", contentType);
        const std::string mimeKey = std::string("MIME\\Database\\Content Type\\") + contentType;
        WriteRegistryString(root, mimeKey.c_str(), "Extension", extension);
    }
}
