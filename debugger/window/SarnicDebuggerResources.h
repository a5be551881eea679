#pragma once
// Resource and command ids of the debugger's main window (shared by
// SarnicDebugger.rc and the window code; no Win32 header needed), with those
// of its dialogs.
#include "debugger/tabs/TabImages.h"
#include "debugger/window/AboutDlgResources.h"
#include "debugger/window/FindDialogResources.h"
#include "debugger/window/WelcomeDlgResources.h"

#define IDD_SARNICDEBUGGER_DIALOG 102
#define IDR_MAINFRAME 128
#define IDR_ACCELERATORS 128
#define IDR_MAINMENU 130

// Controls of the main dialog.
#define IDC_EVALUATE 1049
#define IDC_LINE_PANE 1077
#define IDC_COLUMN_PANE 1079
#define IDC_STATUS_PANE 1080
#define IDC_TABS 1081
#define IDC_CLOSE_TAB 1088

// Commands.
#define ID_APP_ABOUT 32779
#define ID_NEW_SINGLE_CLAUSE_TAB 32801
#define ID_VIEW_SHOW_TIME 32802
#define ID_PREFERENCES 32803
#define ID_FILE_SAVE_AS 32813
#define IDM_EDIT_SELECT_ALL 32819
#define ID_EVALUATE_RELEVANCE 32829
#define ID_VIEW_SHOW_TYPES 32830
#define ID_VIEW_SHOW_FINGERPRINT 32831
#define ID_REMOVE_ANSWERS 32833
#define ID_REMOVE_LINE_BREAKS 32790
#define ID_INDENT_RELEVANCE 32791
#define ID_LOAD_AND_RUN_SCRIPT 32842
#define ID_RUN_LAST_SCRIPT 32843
#define ID_GENERATE_XML_TEST_FILE 32847
#define ID_NEW_GRAPHICAL_TAB 32850
#define ID_FILE_SAVE_ALL 32851
#define ID_APP_EXIT 32856
#define ID_NEW_JINTER_TAB 32857
#define ID_FILE_NEW 32858
#define ID_NEXT_TAB 32860
#define ID_PREVIOUS_TAB 32861
#define ID_SWALLOWED_KEY 32879
#define ID_ZOOM_IN 32890
#define ID_ZOOM_OUT 32891
#define ID_NEW_ACTION_TAB 32892
#define ID_CONTINUE_DEBUGGING 32893
#define ID_PAUSE_DEBUGGING 32894
#define ID_STOP_DEBUGGING 32895
#define ID_STEP_OVER 32896
#define ID_TOGGLE_BREAKPOINT 32897
#define ID_CLEAR_BREAKPOINTS 32898
#define ID_START_DEBUGGING 32908
#define ID_START_WITHOUT_DEBUGGING 32909
#define ID_EVALUATE_OR_CONTINUE 32910
#define ID_PARSE_WITHOUT_EVALUATING 32926
#define ID_FILE_OPEN 57601
#define ID_FILE_CLOSE 57602
#define ID_FILE_SAVE 57603
#define ID_FILE_PRINT 57607
#define IDM_EDIT_COPY 57634
#define IDM_EDIT_CUT 57635
#define IDM_EDIT_FIND 57636
#define IDM_EDIT_PASTE 57637
#define IDM_EDIT_UNDO 57643
#define IDM_EDIT_REDO 57644
