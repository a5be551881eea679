#pragma once
// Resource and command ids of the Jinter window (shared by Jinter.rc and the
// window code; no Win32 header needed), with those of its dialogs.
#include "jinter/AboutDialogResources.h"
#include "jinter/FindDialogResources.h"

#define IDM_ABOUT 105
#define IDM_EXIT 106
#define IDC_JINTER 110
#define IDC_EDITOR 111
#define IDI_JINTER 128
#define IDI_SMALL 129
#define IDB_TOOLBAR 130
#define IDC_TOOLBAR 132
#define ID_STRIP_ANSWERS 134
#define ID_FILE_NEW 32771
#define ID_FILE_OPEN 32772
#define ID_FILE_SAVE 32773
#define ID_FILE_SAVE_AS 32774
#define ID_FILE_MAIL_FORM 32775
#define ID_FILE_PRINT 32776
#define ID_FILE_PRINT_SETUP 32778
#define ID_EDIT_UNDO 32779
#define ID_EDIT_CUT 32780
#define ID_EDIT_COPY 32781
#define ID_EDIT_PASTE 32782
#define ID_QUESTION_ANSWER 32783
#define ID_POST_ERRORS 32784
#define ID_POST_TIMES 32786
#define ID_FIND 32787
#define ID_POST_TYPES 32788
#define ID_FIND_NEXT 32790
#define ID_QUESTION_ANSWER_T 32791
