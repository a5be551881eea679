#include "jinter/JinterPrompter.h"

int JinterPrompter::ShowMessage(HWND owner, const char* text, const char* caption, UINT flags) {
    return MessageBoxA(owner, text, caption, flags);
}

bool JinterPrompter::ChooseOpenFile(OPENFILENAMEA& request) {
    return GetOpenFileNameA(&request) != FALSE;
}

bool JinterPrompter::ChooseSaveFile(OPENFILENAMEA& request) {
    return GetSaveFileNameA(&request) != FALSE;
}

bool JinterPrompter::ChoosePrinter(PRINTDLGA& request) {
    return PrintDlgA(&request) != FALSE;
}

INT_PTR JinterPrompter::RunDialog(HINSTANCE instance, int resource, HWND owner, DLGPROC procedure, LPARAM parameter) {
    return DialogBoxParamA(instance, MAKEINTRESOURCEA(resource), owner, procedure, parameter);
}

JinterPrompter& SystemPrompter() {
    static JinterPrompter prompter;
    return prompter;
}
