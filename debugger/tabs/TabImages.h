#pragma once
// Ids of the program's pictures (shared by SarnicDebugger.rc, the main window
// and the tabs; no Win32 header needed): the tab kinds', the toolbar's, the
// action result tree's and the caption panes'.

// Tab kinds' images.
#define IDB_TAB_SINGLE_CLAUSE 156
#define IDB_TAB_QUESTION_AND_ANSWER 157
#define IDB_TAB_GRAPHICAL_BREAKDOWN 158
#define IDB_TAB_ACTION 187

// Toolbar images, normal and disabled.
#define IDB_NEW 159
#define IDB_NEW_DISABLED 160
#define IDB_OPEN 161
#define IDB_OPEN_DISABLED 162
#define IDB_SAVE 163
#define IDB_SAVE_DISABLED 164
#define IDB_CLOSE 165
#define IDB_CLOSE_DISABLED 166
#define IDB_EVALUATE 167
#define IDB_EVALUATE_DISABLED 168
#define IDB_FIND 171
#define IDB_FIND_DISABLED 172
#define IDB_CUT 173
#define IDB_CUT_DISABLED 174
#define IDB_COPY 175
#define IDB_COPY_DISABLED 176
#define IDB_PASTE 177
#define IDB_PASTE_DISABLED 178
#define IDB_INDENT 179
#define IDB_INDENT_DISABLED 180
#define IDB_FLATTEN 181
#define IDB_FLATTEN_DISABLED 182
#define IDB_ZOOM_OUT_DISABLED 183
#define IDB_ZOOM_IN 184
#define IDB_ZOOM_IN_DISABLED 185
#define IDB_ZOOM_OUT 186
#define IDB_START_DISABLED 207
#define IDB_RUN 208
#define IDB_RUN_DISABLED 209
#define IDB_PAUSE 210
#define IDB_PAUSE_DISABLED 211
#define IDB_CLEAR_BREAKPOINTS 212
#define IDB_CLEAR_BREAKPOINTS_DISABLED 213
#define IDB_STOP 214
#define IDB_STOP_DISABLED 215
#define IDB_BREAKPOINT 216
#define IDB_BREAKPOINT_DISABLED 217
#define IDB_START 218
#define IDB_STEP 219
#define IDB_STEP_DISABLED 220
#define IDB_CLOSE_TAB 221

// Tree images of the action result pane (with 187, 165, 208, 210, 214, 216, 219).
#define IDB_RESULT_SUCCESS 192
#define IDB_RESULT_NOTE 193
#define IDB_RESULT_CONDITION 197
#define IDB_RESULT_RUN 198

// Caption-pane icons: the default, output panes, editor panes.
#define IDI_PANE 199
#define IDI_OUTPUT_PANE 200
#define IDI_EDITOR_PANE 201
#define IDI_GRAPH_PANE 202
