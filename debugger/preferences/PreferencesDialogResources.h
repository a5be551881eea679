#pragma once
// Resource and control ids of the preferences dialog (shared by
// PreferencesDialog.rc and PreferencesDialog.cpp; no Win32 header needed).
#define IDD_PREFERENCES 107
#define IDC_STARTUP_RESTORE_ALL 1098
#define IDC_STARTUP_RECENT_TYPE 1099
#define IDC_STARTUP_EACH_TYPE 1100
#define IDC_STARTUP_WELCOME 1101
#define IDC_STARTUP_NOTHING 1104
#define IDC_SET_FILE_ASSOCIATIONS 1105
#define IDC_PERCENT_ENCODE 1106
#define IDC_INSERT_NEWLINES 1107
#define IDC_ENABLE_SCRIPTING 1108
#define IDC_SCRIPT_TIMEOUT 1110
#define IDC_COLORIZATION_PREFERENCES 1111
#define IDC_RESTORE_DEFAULTS 1112
