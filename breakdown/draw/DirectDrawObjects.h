#pragma once
// Owners of DirectDraw 7 objects and the few calls that every user of them
// makes: the object bound at run time, off-screen surfaces of a pixel
// format, and colour fills.
#include "breakdown/draw/SurfacePixelFormat.h"
#include "breakdown/tree/BreakdownDrawerInterface.h"
#include "foundation/Windows.h"

#include <ddraw.h>

// <windows.h> maps DrawText to DrawTextA; the drawer interface has a DrawText
// of its own.
#ifdef DrawText
#undef DrawText
#endif

// One reference to a COM object, released by the destructor and by Reset.
template <typename Interface> class ComHolder {
public:
    ComHolder() = default;
    ComHolder(const ComHolder&) = delete;
    ComHolder& operator=(const ComHolder&) = delete;
    ComHolder(ComHolder&& other) noexcept : object(other.object) { other.object = nullptr; }
    ComHolder& operator=(ComHolder&& other) noexcept {
        if (this != &other) {
            Reset();
            object = other.object;
            other.object = nullptr;
        }
        return *this;
    }
    ~ComHolder() { Reset(); }

    void Reset() {
        if (object)
            object->Release();
        object = nullptr;
    }
    Interface* Get() const { return object; }
    Interface* operator->() const { return object; }
    explicit operator bool() const { return object != nullptr; }
    // For a call that returns a new reference; the held one is released first.
    Interface** Receive() {
        Reset();
        return &object;
    }

private:
    Interface* object = nullptr;
};

using DirectDrawHolder = ComHolder<IDirectDraw7>;
using SurfaceHolder = ComHolder<IDirectDrawSurface7>;
using ClipperHolder = ComHolder<IDirectDrawClipper>;

// DirectDrawCreateEx of ddraw.dll, bound on first use; false when the library,
// the function or the object is missing.
bool CreateDirectDraw7(DirectDrawHolder& object);
// The pixel format of a surface; false when it cannot be read.
bool ReadPixelFormat(IDirectDrawSurface7* surface, SurfacePixelFormat& format);
// An off-screen plain surface of that size and format; empty on failure.
SurfaceHolder CreateOffScreenSurface(IDirectDraw7* directDraw, const SurfacePixelFormat& format, std::int32_t width,
                                     std::int32_t height);
// The size of a surface, as (0, 0, width, height); empty when unknown.
BreakdownRect SurfaceRect(IDirectDrawSurface7* surface);
// Fills the part of rect that lies in the surface with the pixel, waiting
// until the fill can be done; the fill's result (DD_OK when nothing was to
// be filled).
HRESULT FillSurface(IDirectDrawSurface7* surface, const BreakdownRect& rect, std::uint32_t pixel);

// For tests: a function that each new DirectDraw object passes through, which
// may replace it (with one whose surfaces fail); null for none.
using DirectDrawWrapper = void (*)(DirectDrawHolder& object);
void SetDirectDrawWrapper(DirectDrawWrapper wrapper);
