// The SarnicDebugger program: its one application object, run by the
// framework's WinMain.
#include "debugger/CSarnicDebuggerApp.h"

CSarnicDebuggerApp theApp;
