#include "foundation/DeviceContext.h"

#include "foundation/Windows.h"

#include <cstring>

void DeleteGdiObject(void* object) {
    if (object)
        CheckWin32(DeleteObject(object));
}

void DeviceContext::Release() {
    HDC held = dc;
    dc = nullptr;
    if (!held)
        return;
    if (isWindowDC)
        ReleaseDC(window, held);
    else
        CheckWin32(DeleteDC(held));
}

GdiObjectHolder CreateCompatibleBitmapChecked(HDC__* dc, int width, int height) {
    HBITMAP bitmap = CreateCompatibleBitmap(dc, width, height);
    if (!bitmap)
        ThrowLastError();
    return GdiObjectHolder(bitmap);
}

DeviceContext CreateCompatibleDCChecked(HDC__* dc) {
    HDC created = CreateCompatibleDC(dc);
    if (!created)
        ThrowLastError();
    return DeviceContext(nullptr, false, created);
}

DeviceContext GetWindowDCChecked(HWND__* window) {
    HDC dc = GetDC(window);
    if (!dc)
        ThrowLastError();
    return DeviceContext(window, true, dc);
}

void SystemParametersInfoChecked(unsigned action, unsigned parameter, void* data, unsigned flags) {
    CheckWin32(SystemParametersInfoA(action, parameter, data, flags));
}

void CopyFaceName(char* destination, const char* source, size_t count) {
    // LF_FACESIZE bytes; _TRUNCATE keeps an over-long name from failing.
    strncpy_s(destination, LF_FACESIZE, source, count < LF_FACESIZE ? count : _TRUNCATE);
}
