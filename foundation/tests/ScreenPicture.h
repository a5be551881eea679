#pragma once
// Pictures of what the screen shows, for the window tests' screenshots.
#include <string>

// Writes the screen area {left, top, right, bottom} as a 24-bit BMP file at
// path; false when it could not be read or written.
bool SaveScreenArea(int left, int top, int right, int bottom, const std::string& path);
// The same for the area of a window (its frame included).
bool SaveWindowPicture(void* window, const std::string& path);
// path for name.bmp in the folder named by the environment variable, or an
// empty text when the variable is not set (no picture is wanted).
std::string PicturePath(const char* folderVariable, const char* name);
