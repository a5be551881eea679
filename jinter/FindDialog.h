#pragma once
// The Find dialog and the forward search in the editor that Find and Find
// Next start.
#include "foundation/Windows.h"

#include <string>

class JinterPrompter;

// What Find Next looks for; kept for the whole run.
struct FindSettings {
    std::string text;
    bool matchCase = false;
};

class FindDialog {
public:
    // Runs the modal dialog over the owner. It offers the editor's selection
    // when 1 to 63 characters are selected, otherwise the previous text; the
    // Match case box changes settings.matchCase at once, whatever the dialog
    // ends with. True when Find was pressed with a text, which then becomes
    // settings.text.
    static bool Run(JinterPrompter& prompter, HINSTANCE instance, HWND owner, HWND editor, FindSettings& settings);

private:
    FindDialog(HWND editor, FindSettings& settings) : editor(editor), settings(settings) {}
    static INT_PTR CALLBACK Procedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
    void OnInitDialog(HWND dialog);
    bool OnCommand(HWND dialog, int id, int code);

    HWND editor;
    FindSettings& settings;
    bool accepted = false;
};

// Searches the editor forward from the end of its selection, without wrapping;
// selects the match and scrolls it to the middle of the editor unless it is
// already fully visible. Beeps and is false when there is no match.
bool FindNextInEditor(HWND editor, const FindSettings& settings);
