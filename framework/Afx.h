#pragma once
// The framework's free functions, window messages and ids.
#include "framework/CWinApp.h"

// Sent by the modal loop of a dialog when its queue is empty: wParam
// MSGF_DIALOGBOX, lParam the idle count (0, 1, 2, ... since the last message
// that was not idle); a true result asks for more idle calls.
const UINT WM_KICKIDLE = 0x036A;
// Sent to a view once it is created in its frame: runs OnInitialUpdate.
const UINT WM_INITIALUPDATE = 0x0364;

// The control bar ids lie in [AFX_IDW_CONTROLBAR_FIRST, AFX_IDW_CONTROLBAR_LAST].
const UINT AFX_IDW_CONTROLBAR_FIRST = 0xE800;
const UINT AFX_IDW_CONTROLBAR_LAST = 0xE8FF;
const UINT AFX_IDW_TOOLBAR = 0xE800;
// The first pane of a frame or a splitter; pane (row, column) of a splitter is
// AFX_IDW_PANE_FIRST + row * 16 + column.
const UINT AFX_IDW_PANE_FIRST = 0xE900;
const UINT AFX_IDW_PANE_LAST = 0xE9FF;
const UINT ID_HELP = 0xE146;

// A message box owned by the main window (or none) with the application's
// name as its caption.
int AfxMessageBox(const char* text, UINT type = MB_OK);
// Loads the rich-edit library "RICHED32.DLL" once; false when it is missing.
BOOL AfxInitRichEdit();
// Does nothing: the framework hosts no control containers.
inline void AfxEnableControlContainer() {}
