#include "Shared/Windows/MFC/BufferedPaint.h"

#include "Shared/Windows/MFC/VisualStyles.h"

#include "foundation/PlatformHandles.h"
#include "foundation/WindowsError.h"

BufferedPaint::BufferedPaint(HDC target, const RECT& rect) : target(target), rect(rect) {
    if (IsRectEmpty(&rect) || GetSystemMetrics(SM_REMOTESESSION) != 0) {
        paintDC = target;
        direct = true;
        done = true;
        return;
    }
    if (!IsWindowsVersionAtLeast(6, 0)) {
        memoryDC = CreateCompatibleDC(target);
        if (!memoryDC)
            ThrowLastError();
        bitmap = CreateCompatibleBitmap(target, rect.right - rect.left, rect.bottom - rect.top);
        if (!bitmap) {
            const DWORD error = GetLastError();
            DeleteDC(memoryDC);
            memoryDC = nullptr;
            Windows::ThrowWindowsError(Windows::Error(error));
        }
        oldBitmap = SelectObject(memoryDC, bitmap);
        SetWindowOrgEx(memoryDC, rect.left, rect.top, nullptr);
        paintDC = memoryDC;
        return;
    }
    buffer = VisualStyles::BeginBufferedPaint(target, &rect, BPBF_COMPATIBLEBITMAP, nullptr, &paintDC);
    if (!buffer)
        ThrowLastError();
}

void BufferedPaint::End() {
    if (done)
        return;
    done = true;
    if (buffer)
        VisualStyles::EndBufferedPaint(buffer, TRUE);
    else if (memoryDC)
        BitBlt(target, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, memoryDC, rect.left,
               rect.top, SRCCOPY);
}

BufferedPaint::~BufferedPaint() {
    try {
        End();
    } catch (...) {
    }
    if (memoryDC) {
        SelectObject(memoryDC, oldBitmap);
        DeleteDC(memoryDC);
    }
    if (bitmap)
        DeleteObject(bitmap);
}
