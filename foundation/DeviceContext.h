#pragma once
// Owners of device contexts and GDI objects and the checked GDI calls.
#include "foundation/WindowsError.h"

#include <cstddef>

struct HDC__;
struct HWND__;

// DeleteObject of a non-null object; failure throws Windows::Error.
void DeleteGdiObject(void* object);

// An HGDIOBJ; the destructor deletes it with DeleteGdiObject and so may throw.
class GdiObjectHolder {
public:
    GdiObjectHolder() = default;
    explicit GdiObjectHolder(void* object) : object(object) {}
    GdiObjectHolder(GdiObjectHolder&& other) noexcept : object(other.Release()) {}
    GdiObjectHolder(const GdiObjectHolder&) = delete;
    GdiObjectHolder& operator=(const GdiObjectHolder&) = delete;
    ~GdiObjectHolder() noexcept(false) { DeleteGdiObject(Release()); }

    void* Release() noexcept {
        void* held = object;
        object = nullptr;
        return held;
    }
    void* Get() const { return object; }

private:
    void* object = nullptr;
};

// A device context: either a window's (released with ReleaseDC, unchecked) or
// a created one (deleted with DeleteDC; a failure throws).
class DeviceContext {
public:
    DeviceContext() = default;
    DeviceContext(HWND__* window, bool isWindowDC, HDC__* dc) : window(window), isWindowDC(isWindowDC), dc(dc) {}
    DeviceContext(DeviceContext&& other) noexcept : window(other.window), isWindowDC(other.isWindowDC), dc(other.dc) {
        other.dc = nullptr;
    }
    DeviceContext(const DeviceContext&) = delete;
    DeviceContext& operator=(const DeviceContext&) = delete;
    ~DeviceContext() noexcept(false) { Release(); }

    // Gives the context back to the system; the holder is empty afterwards.
    void Release();
    HDC__* Get() const { return dc; }

private:
    HWND__* window = nullptr;
    bool isWindowDC = false;
    HDC__* dc = nullptr;
};

// Each throws Windows::Error with the last error when the call gives null.
GdiObjectHolder CreateCompatibleBitmapChecked(HDC__* dc, int width, int height);
DeviceContext CreateCompatibleDCChecked(HDC__* dc);
DeviceContext GetWindowDCChecked(HWND__* window);
// SystemParametersInfoA; false throws.
void SystemParametersInfoChecked(unsigned action, unsigned parameter, void* data, unsigned flags);
// Copies at most count bytes of source into a 32-byte LOGFONT face name with
// strncpy_s, truncating what does not fit; the result is always terminated.
void CopyFaceName(char* destination, const char* source, size_t count);
