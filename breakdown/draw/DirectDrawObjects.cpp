#include "breakdown/draw/DirectDrawObjects.h"

#include "Shared/Windows/MFC/RuntimeFunction.h"
#include "breakdown/draw/DrawingGeometry.h"

#include <exception>

namespace {
using CreateFunction = HRESULT(WINAPI*)(GUID*, void**, REFIID, IUnknown*);

DirectDrawWrapper directDrawWrapper = nullptr;

RuntimeLibrary& DirectDrawLibrary() {
    static RuntimeLibrary library("ddraw.dll");
    return library;
}
} // namespace

bool CreateDirectDraw7(DirectDrawHolder& object) {
    static RuntimeFunction<CreateFunction> create(DirectDrawLibrary(), "DirectDrawCreateEx");
    try {
        if (FAILED(create(nullptr, reinterpret_cast<void**>(object.Receive()), IID_IDirectDraw7, nullptr)) || !object)
            return false;
        if (directDrawWrapper)
            directDrawWrapper(object);
        return static_cast<bool>(object);
    } catch (const NoSuchProcAddress&) {
        return false;
    }
}

bool ReadPixelFormat(IDirectDrawSurface7* surface, SurfacePixelFormat& format) {
    DDPIXELFORMAT pixel = {};
    pixel.dwSize = sizeof pixel;
    if (!surface || FAILED(surface->GetPixelFormat(&pixel)) || !(pixel.dwFlags & DDPF_RGB))
        return false;
    format = SurfacePixelFormat::FromMasks(pixel.dwRGBBitCount, pixel.dwRBitMask, pixel.dwGBitMask, pixel.dwBBitMask);
    return true;
}

SurfaceHolder CreateOffScreenSurface(IDirectDraw7* directDraw, const SurfacePixelFormat& format, std::int32_t width,
                                     std::int32_t height) {
    SurfaceHolder surface;
    if (!directDraw || width <= 0 || height <= 0)
        return surface;
    DDSURFACEDESC2 description = {};
    description.dwSize = sizeof description;
    description.dwFlags = DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT | DDSD_PIXELFORMAT;
    description.ddsCaps.dwCaps = DDSCAPS_OFFSCREENPLAIN;
    description.dwWidth = static_cast<DWORD>(width);
    description.dwHeight = static_cast<DWORD>(height);
    description.ddpfPixelFormat.dwSize = sizeof(DDPIXELFORMAT);
    description.ddpfPixelFormat.dwFlags = DDPF_RGB;
    description.ddpfPixelFormat.dwRGBBitCount = format.bitCount;
    description.ddpfPixelFormat.dwRBitMask = format.redMask;
    description.ddpfPixelFormat.dwGBitMask = format.greenMask;
    description.ddpfPixelFormat.dwBBitMask = format.blueMask;
    if (FAILED(directDraw->CreateSurface(&description, surface.Receive(), nullptr)))
        surface.Reset();
    return surface;
}

BreakdownRect SurfaceRect(IDirectDrawSurface7* surface) {
    DDSURFACEDESC2 description = {};
    description.dwSize = sizeof description;
    if (!surface || FAILED(surface->GetSurfaceDesc(&description)))
        return BreakdownRect{0, 0, 0, 0};
    return BreakdownRect{0, 0, static_cast<std::int32_t>(description.dwWidth),
                         static_cast<std::int32_t>(description.dwHeight)};
}

HRESULT FillSurface(IDirectDrawSurface7* surface, const BreakdownRect& rect, std::uint32_t pixel) {
    BreakdownRect bounded = Intersect(rect, SurfaceRect(surface));
    if (IsEmpty(bounded))
        return DD_OK;
    RECT target = {bounded.left, bounded.top, bounded.right, bounded.bottom};
    DDBLTFX effects = {};
    effects.dwSize = sizeof effects;
    effects.dwFillColor = pixel;
    return surface->Blt(&target, nullptr, nullptr, DDBLT_COLORFILL | DDBLT_WAIT, &effects);
}

void SetDirectDrawWrapper(DirectDrawWrapper wrapper) {
    directDrawWrapper = wrapper;
}
