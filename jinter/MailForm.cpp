#include "jinter/MailForm.h"

#include "foundation/RegistryHelpers.h"
#include "jinter/JinterPrompter.h"
#include "jinter/WaitCursor.h"

#include <cstring>
#include <vector>

namespace {

bool IsRawInMailLink(unsigned char byte) {
    if ((byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') || (byte >= '0' && byte <= '9'))
        return true;
    return byte != 0 && std::strchr("-._~!$'()*+,;:@/", byte) != nullptr;
}

} // namespace

void PercentEncodeAppend(const char* text, std::string& destination) {
    static const char digits[] = "0123456789ABCDEF";
    if (!text)
        return;
    for (const unsigned char* next = reinterpret_cast<const unsigned char*>(text); *next; ++next) {
        if (IsRawInMailLink(*next)) {
            destination += static_cast<char>(*next);
        } else {
            destination += '%';
            destination += digits[*next >> 4];
            destination += digits[*next & 15];
        }
    }
}

std::string BuildMailLink(const char* address, const char* subject, const char* body) {
    std::string link = "mailto:";
    PercentEncodeAppend(address, link);
    link += "?subject=";
    PercentEncodeAppend(subject, link);
    if (body && *body) {
        link += "&body=";
        PercentEncodeAppend(body, link);
    }
    return link;
}

std::string BuildMailCommandLine(const std::string& command, const std::string& link) {
    size_t marker = command.find("%1");
    if (marker == std::string::npos)
        return command + " " + link;
    return command.substr(0, marker) + link + command.substr(marker + 2);
}

MailHandlerKey SystemMailHandlerKey() {
    return MailHandlerKey{HKEY_CLASSES_ROOT, "mailto\\shell\\open\\command"};
}

bool SendMailForm(HWND owner, const char* address, const char* subject, const char* body, JinterPrompter& prompter,
                  const MailHandlerKey& handler) {
    WaitCursor waiting;
    char command[MAX_PATH] = {};
    unsigned size = sizeof command;
    if (!ReadRegistryString(handler.root, handler.subkey, nullptr, command, &size) || command[0] == 0)
        return false;
    char expanded[MAX_PATH] = {};
    DWORD expandedLength = ExpandEnvironmentStringsA(command, expanded, sizeof expanded);
    const char* chosen = expandedLength >= 1 && expandedLength <= sizeof expanded ? expanded : command;
    std::string commandLine = BuildMailCommandLine(chosen, BuildMailLink(address, subject, body));
    if (commandLine.size() > MailCommandLineThreshold &&
        prompter.ShowMessage(owner, "The message length may exceed limits, send anyway?", "Mail Error", MB_YESNO) !=
            IDYES)
        return false;
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process = {};
    std::vector<char> writable(commandLine.begin(), commandLine.end());
    writable.push_back(0);
    if (!CreateProcessA(nullptr, writable.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process)) {
        prompter.ShowMessage(owner, "Unable to start mail application.", "Mail Error", MB_OK);
        return false;
    }
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return true;
}
