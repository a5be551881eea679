#include "debugger/MainWindowServices.h"

#include "framework/CWinApp.h"

void WriteProfileIntValue(const char* entry, int value) {
    AfxGetApp()->WriteProfileInt("", entry, value);
}
