#pragma once
// Resource and control ids of the find dialog (shared by FindDialog.rc and
// FindDialog.cpp; no Win32 header needed).
#define IDD_FIND_REPLACE 131
#define IDC_FIND_WHAT 1003
#define IDC_REPLACE_WITH 1004
#define IDC_FIND_BUTTON 1015
#define IDC_MATCH_CASE 1019
#define IDC_REPLACE_BUTTON 1026
#define IDC_REPLACE_ALL_BUTTON 1027
