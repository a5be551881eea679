#pragma once
// What the main window's commands use of the preferences dialog and the
// file association, and the main window's profile writes.
#include "foundation/Windows.h"

class CWnd;
class DocumentPrompter;
class PreferenceSettings;

// Runs the preferences dialog on settings; true when it ended with OK.
bool RunPreferencesDialog(CWnd* owner, PreferenceSettings& settings, DocumentPrompter& prompter);
// Registers ".jinter" for the debugger (at start-up, when it is missing).
void RegisterFileAssociationAtStartUp(CWnd* owner);

// An integer value directly under the program's profile key.
void WriteProfileIntValue(const char* entry, int value);
