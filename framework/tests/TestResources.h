#pragma once
// Resource ids of the framework tests' templates, menu and accelerators.
#define IDD_EXTENDED 100
#define IDD_PLAIN 101
#define IDD_PLAIN_WITHOUT_FONT 102
#define IDD_EMPTY 103
#define IDR_TEST_MENU 200
#define IDR_TEST_ACCELERATORS 201
#define IDC_EDIT 1001
#define IDC_TABS 1002
#define IDC_LABEL 1003
#define ID_TEST_RUN 40001
#define ID_TEST_OTHER 40002
#define IDD_SHOWCASE 104
