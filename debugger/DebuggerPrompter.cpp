#include "debugger/DebuggerPrompter.h"

namespace {
DebuggerPrompter defaultPrompter;
DebuggerPrompter* currentPrompter = &defaultPrompter;
} // namespace

int DebuggerPrompter::ShowMessage(HWND owner, const char* text, const char* caption, UINT type) {
    return MessageBoxA(owner, text, caption, type);
}

bool DebuggerPrompter::ChooseFile(OPENFILENAMEA& request, bool save) {
    return (save ? GetSaveFileNameA(&request) : GetOpenFileNameA(&request)) != FALSE;
}

DebuggerPrompter& DebuggerPrompter::Current() {
    return *currentPrompter;
}

void DebuggerPrompter::Replace(DebuggerPrompter* prompter) {
    currentPrompter = prompter ? prompter : &defaultPrompter;
}
