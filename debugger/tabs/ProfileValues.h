#pragma once
// Integer values directly under the program's profile key (the application
// object's profile), where the main window and the tabs keep their sizes and
// options. Without an application object reads give the default and writes
// do nothing.
int ProfileIntValue(const char* entry, int defaultValue);
void WriteProfileIntValue(const char* entry, int value);

class CSplitterWnd;

// Writes the size of the splitter's upper pane, its caption included, which
// is the size a tab asks the splitter for when it is made: so a new tab's
// pane keeps the size the last one had. Nothing when the pane is gone.
void WriteUpperPaneSize(const CSplitterWnd& splitter, const char* widthEntry, const char* heightEntry);
