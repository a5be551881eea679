#pragma once
// Resource and control ids of the Find dialog (shared by FindDialog.rc and
// FindDialog.cpp; no Win32 header needed).
#define IDD_FIND 135
#define IDC_FIND_TEXT 1000
#define IDC_MATCH_CASE 1003
