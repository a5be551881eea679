#pragma once
// The Mail Form command: hands the document to the program registered for
// mailto links, as a "mailto:" link on that program's command line.
#include "foundation/RegistryKey.h"

#include <string>

class JinterPrompter;
struct HWND__;

// The length of a command line above which the user is asked before sending.
const size_t MailCommandLineThreshold = 0x7C00;

// Appends the text with every byte that RFC 6068 does not allow raw in a
// mailto link written as "%" and two upper-case hexadecimal digits: only
// letters, digits, "-._~!$'()*+,;:@/" stay as they are. A null text appends
// nothing.
void PercentEncodeAppend(const char* text, std::string& destination);
// "mailto:" + address + "?subject=" + subject, then "&body=" + body when the
// body is not empty, each of the three encoded.
std::string BuildMailLink(const char* address, const char* subject, const char* body);
// The registered command with its first "%1" replaced by the link (quotes
// around it stay), or the command, a blank and the link when it has no "%1".
std::string BuildMailCommandLine(const std::string& command, const std::string& link);

// Where the mailto handler's command is registered (the key's default value).
struct MailHandlerKey {
    RegistryHandle root;
    const char* subkey;
};
// HKEY_CLASSES_ROOT "mailto\shell\open\command".
MailHandlerKey SystemMailHandlerKey();

// Starts the registered mail program with the link. False, with no message,
// when no command is registered; false after asking when the command line is
// longer than MailCommandLineThreshold and the answer is not Yes; false with
// "Unable to start mail application." when the program does not start.
bool SendMailForm(HWND__* owner, const char* address, const char* subject, const char* body, JinterPrompter& prompter,
                  const MailHandlerKey& handler);
