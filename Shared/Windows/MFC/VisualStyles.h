#pragma once
// The visual-styles functions of "UxTheme.dll", bound by name on first use.
// A missing library or function throws NoSuchProcAddress, now and on every
// later call; the results are the system's own.
#include "foundation/Windows.h"

#include <uxtheme.h>

namespace VisualStyles {

HTHEME OpenThemeData(HWND window, LPCWSTR classList);
HRESULT CloseThemeData(HTHEME theme);
HRESULT DrawThemeBackground(HTHEME theme, HDC dc, int part, int state, const RECT* rect, const RECT* clip);
HRESULT BufferedPaintInit();
HRESULT BufferedPaintUnInit();
HPAINTBUFFER BeginBufferedPaint(HDC target, const RECT* rect, BP_BUFFERFORMAT format, BP_PAINTPARAMS* parameters,
                                HDC* paintDC);
HRESULT EndBufferedPaint(HPAINTBUFFER buffer, BOOL updateTarget);

} // namespace VisualStyles
