#pragma once
// CSyntaxColorizationTextSample: a child window that shows "AaBbCcXxYyZz"
// centred in one text style, on a white client area.
#include "framework/CWnd.h"

#include <string>

class CSyntaxColorizationTextSample : public CWnd {
public:
    // The style shown from the next paint on; the window is invalidated.
    void SetStyle(const char* face, int points, bool bold, bool italic, COLORREF text, COLORREF background);

    const std::string& Face() const { return face; }
    int Points() const { return points; }
    bool Bold() const { return bold; }
    bool Italic() const { return italic; }
    COLORREF TextColour() const { return text; }
    COLORREF BackgroundColour() const { return background; }

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void Draw(HDC dc);

    std::string face = "Courier New";
    int points = 10;
    bool bold = false;
    bool italic = false;
    COLORREF text = 0x000000;
    COLORREF background = 0xFFFFFF;
};
