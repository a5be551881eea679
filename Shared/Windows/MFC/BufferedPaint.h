#pragma once
// BufferedPaint: the paint buffer of one WM_PAINT. Painting goes into DC()
// and reaches the target at End (or destruction): through the visual-styles
// paint buffer on Windows 6.0 and later, through a memory bitmap before, and
// straight into the target for an empty rectangle or a remote session.
#include "foundation/Windows.h"

#include <uxtheme.h>

class BufferedPaint {
public:
    BufferedPaint(HDC target, const RECT& rect);
    BufferedPaint(const BufferedPaint&) = delete;
    BufferedPaint& operator=(const BufferedPaint&) = delete;
    ~BufferedPaint();

    HDC DC() const { return paintDC; }
    // True when painting goes straight into the target.
    bool IsDirect() const { return direct; }
    void End();

private:
    HDC target;
    RECT rect;
    HDC paintDC = nullptr;
    HPAINTBUFFER buffer = nullptr;
    HDC memoryDC = nullptr;
    HBITMAP bitmap = nullptr;
    HGDIOBJ oldBitmap = nullptr;
    bool direct = false;
    bool done = false;
};
