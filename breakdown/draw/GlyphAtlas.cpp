#include "breakdown/draw/GlyphAtlas.h"

#include "foundation/DeviceContext.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>

std::int32_t GlyphAtlas::Width(const char* begin, const char* end) const {
    std::int32_t width = 0;
    for (const char* c = begin; c < end; ++c)
        width += CellWidth(static_cast<unsigned char>(*c));
    return width;
}

namespace {
// The font of a style, selected into a device context for as long as it lives.
class SelectedFont {
public:
    SelectedFont(HDC dc, HFONT font) : dc(dc), font(font), previous(font ? SelectObject(dc, font) : nullptr) {}
    SelectedFont(const SelectedFont&) = delete;
    SelectedFont& operator=(const SelectedFont&) = delete;
    ~SelectedFont() {
        if (previous)
            SelectObject(dc, previous);
        if (font)
            DeleteObject(font);
    }
    bool Selected() const { return previous != nullptr; }
    HFONT Font() const { return font; }

private:
    HDC dc;
    HFONT font;
    HGDIOBJ previous;
};

HFONT CreateStyleFont(HDC dc, const TextStyle& style) {
    LOGFONTA font = {};
    font.lfHeight = -MulDiv(GetDeviceCaps(dc, LOGPIXELSY), style.size, 1440);
    font.lfWeight = style.bold ? FW_BOLD : FW_NORMAL;
    font.lfItalic = style.italic ? TRUE : FALSE;
    font.lfCharSet = DEFAULT_CHARSET;
    font.lfOutPrecision = OUT_DEFAULT_PRECIS;
    font.lfClipPrecision = CLIP_DEFAULT_PRECIS;
    font.lfQuality = DEFAULT_QUALITY;
    font.lfPitchAndFamily = DEFAULT_PITCH;
    CopyFaceName(font.lfFaceName, style.face.c_str(), 31);
    return CreateFontIndirectA(&font);
}

// The window's device context, given back on every path.
class WindowDC {
public:
    explicit WindowDC(HWND window) : window(window), dc(GetDC(window)) {}
    WindowDC(const WindowDC&) = delete;
    WindowDC& operator=(const WindowDC&) = delete;
    ~WindowDC() {
        if (dc)
            ReleaseDC(window, dc);
    }
    HDC Get() const { return dc; }

private:
    HWND window;
    HDC dc;
};

// The surface's device context, given back on every path.
class SurfaceDC {
public:
    explicit SurfaceDC(IDirectDrawSurface7* surface) : surface(surface) {
        if (FAILED(surface->GetDC(&dc)))
            dc = nullptr;
    }
    SurfaceDC(const SurfaceDC&) = delete;
    SurfaceDC& operator=(const SurfaceDC&) = delete;
    ~SurfaceDC() {
        if (dc)
            surface->ReleaseDC(dc);
    }
    HDC Get() const { return dc; }

private:
    IDirectDrawSurface7* surface;
    HDC dc = nullptr;
};
} // namespace

bool BuildGlyphAtlas(GlyphAtlas& result, const TextStyle& requested, HWND window, IDirectDraw7* directDraw,
                     const SurfacePixelFormat& format) {
    WindowDC windowDC(window);
    if (!windowDC.Get())
        return false;
    // The font at the style's size, or smaller until its atlas fits.
    TextStyle style = requested;
    const std::int64_t bytesPerPixel = std::max<std::int64_t>(format.bytesPerPixel, 1);
    std::unique_ptr<SelectedFont> measured;
    TEXTMETRICA metrics;
    for (int attempt = 0;; ++attempt) {
        measured.reset();
        measured = std::make_unique<SelectedFont>(windowDC.Get(), CreateStyleFont(windowDC.Get(), style));
        if (!measured->Selected())
            return false;
        if (!GetTextMetricsA(windowDC.Get(), &metrics) || metrics.tmHeight <= 0 || metrics.tmMaxCharWidth <= 0)
            return false;
        const std::int64_t bytes = 256 * std::int64_t(metrics.tmMaxCharWidth) * metrics.tmHeight * bytesPerPixel;
        if (bytes <= GlyphAtlas::LargestBytes)
            break;
        if (attempt == 8 || style.size <= 20)
            return false;
        // The area grows with the square of the size.
        const double shrink = std::sqrt(double(GlyphAtlas::LargestBytes) / double(bytes)) * 0.95;
        style.size = std::max(20, static_cast<int>(style.size * shrink));
    }
    bool trueType = (metrics.tmPitchAndFamily & TMPF_TRUETYPE) != 0;
    ABC abc[256];
    INT plain[256];
    if (trueType ? !GetCharABCWidthsA(windowDC.Get(), 0, 255, abc) : !GetCharWidth32A(windowDC.Get(), 0, 255, plain))
        return false;

    // Built aside: the atlas given changes only when all succeeded.
    GlyphAtlas atlas;
    std::int32_t cellWidth = metrics.tmMaxCharWidth;
    atlas.cellHeight = metrics.tmHeight;
    atlas.width = 16 * cellWidth;
    atlas.height = 16 * atlas.cellHeight;
    atlas.surface = CreateOffScreenSurface(directDraw, format, atlas.width, atlas.height);
    if (!atlas.surface)
        return false;

    // A glyph's visible extent can reach past the area its character's
    // background covers (a negative C width): the whole surface starts in
    // the style's background, so that no cell holds a pixel never drawn.
    if (FAILED(FillSurface(atlas.surface.Get(), BreakdownRect{0, 0, atlas.width, atlas.height},
                           format.Pixel(style.background))))
        return false;
    bool drawn = false;
    {
        SurfaceDC surfaceDC(atlas.surface.Get());
        if (!surfaceDC.Get())
            return false;
        HGDIOBJ previous = SelectObject(surfaceDC.Get(), measured->Font());
        SetBkMode(surfaceDC.Get(), OPAQUE);
        SetBkColor(surfaceDC.Get(), style.background);
        SetTextColor(surfaceDC.Get(), style.text);
        drawn = previous != nullptr;
        for (int c = 0; c < 256 && drawn; ++c) {
            std::int32_t x = (c % 16) * cellWidth;
            std::int32_t y = (c / 16) * atlas.cellHeight;
            std::int32_t w =
                trueType ? std::max(abc[c].abcA, 0) + static_cast<std::int32_t>(abc[c].abcB) + std::max(abc[c].abcC, 0)
                         : plain[c];
            w = std::max(0, std::min(w, cellWidth));
            atlas.cells[c] = BreakdownRect{x, y, x + w, y + atlas.cellHeight};
            char character = static_cast<char>(c);
            std::int32_t drawX = trueType ? x + std::max(-abc[c].abcA, 0) : x;
            drawn = TextOutA(surfaceDC.Get(), drawX, y, &character, 1) != FALSE;
        }
        if (previous)
            SelectObject(surfaceDC.Get(), previous);
    }
    if (!drawn)
        return false;
    result = std::move(atlas);
    return true;
}
