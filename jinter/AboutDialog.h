#pragma once
// The About box: the program icon, its name and its version.
#include "foundation/Windows.h"

class JinterPrompter;

class AboutDialog {
public:
    // Runs the box modally over the owner until OK or Cancel closes it.
    static void Run(JinterPrompter& prompter, HINSTANCE instance, HWND owner);

private:
    static INT_PTR CALLBACK Procedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
};
