#include "action/BaseLog.h"

#include "action/ActionCommandTable.h"

namespace {

std::string WithNote(const char* prefix, const std::string& note) {
    std::string text = prefix;
    if (!note.empty())
        text += " (" + note + ")";
    return text;
}

} // namespace

void DebuggerLog::WriteLine(const std::string& text) {
    pausedReported = false;
    if (!output)
        return;
    try {
        output->Output(text, 0);
    } catch (...) {
    }
}

void DebuggerLog::ClientShutdown(const std::string& reason) {
    WriteLine("Client shutdown (" + reason + ")");
}

void DebuggerLog::CommandLine(const std::string& prefix, const std::string& argument, const CommandWords& words) {
    pausedReported = false;
    const char* keyword = KeywordOfCommand(words.commandId);
    if (!keyword)
        return;
    std::string line = prefix;
    if (!line.empty())
        line += " ";
    line += keyword;
    line += " ";
    line += argument;
    WriteLine(line);
}

void DebuggerLog::SucceededWithText(const std::string& text, const std::string& argument, const CommandWords& words) {
    CommandLine(WithNote("Command succeeded", text), argument, words);
}

void DebuggerLog::Succeeded(const std::string& argument, const CommandWords& words) {
    pausedReported = false;
    CommandLine("Command succeeded", argument, words);
}

void DebuggerLog::Paused(const std::string& argument, const CommandWords& words) {
    if (pausedReported)
        return;
    CommandLine("Paused", argument, words);
    pausedReported = true;
}

void DebuggerLog::NotPaused(const std::string& argument, const CommandWords& words) {
    pausedReported = false;
    CommandLine("Not paused", argument, words);
}

void DebuggerLog::Failed(const std::string& text, const std::string& argument, const CommandWords& words) {
    pausedReported = false;
    CommandLine(WithNote("Command failed", text), argument, words);
}

void DebuggerLog::SubstitutionFailed(const std::string& argument, const CommandWords& words) {
    Failed("Relevance substitution failed", argument, words);
}
