#pragma once
// Resource ids of the About box.
#define IDD_ABOUTBOX 100
#define IDC_ABOUT_SECOND_LINE 1083
#define IDC_ABOUT_VERSION 1087
