#pragma once
// Integer values directly under the program's profile key (the application
// object's profile), where the main window and the tabs keep their sizes and
// options. Without an application object reads give the default and writes
// do nothing.
int ProfileIntValue(const char* entry, int defaultValue);
void WriteProfileIntValue(const char* entry, int value);
