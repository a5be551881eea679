#pragma once
// Resource ids of the window-layout tests' templates.
#define IDD_LAYOUT 100
#define IDD_SIZABLE 101
#define IDD_TABHOST 102
#define IDD_PAGE 103
#define IDD_MISSING 199
#define IDC_FILL 1001
#define IDC_CENTRE 1002
#define IDC_TOPRIGHT 1003
#define IDC_BOTTOMRIGHT 1004
#define IDC_BOTTOMSTRETCH 1005
#define IDC_LEFTSTRETCH 1006
#define IDC_TABS 1010
#define IDC_PAGE_LABEL 1020
#define IDC_PAGE_EDIT 1021
#define IDC_PAGE_BUTTON 1022
