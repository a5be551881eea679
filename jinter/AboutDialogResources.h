#pragma once
// Resource and control ids of the About box (shared by AboutDialog.rc and
// AboutDialog.cpp; no Win32 header needed).
#define IDD_ABOUTBOX 103
#define IDC_VERSION 1004
