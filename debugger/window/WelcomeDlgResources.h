#pragma once
// Resource ids of the welcome dialog.
#define IDD_WELCOME 101
#define IDC_WELCOME_GRAPHICAL 1094
#define IDC_WELCOME_SINGLE_CLAUSE 1096
#define IDC_WELCOME_ACTION 1097
#define IDC_WELCOME_JINTER 1098
