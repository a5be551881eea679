#pragma once
// A glyph atlas: the 256 characters of one text style's font rendered once
// onto an off-screen surface, 16 to a row, from which each character is
// copied with one fast blit.
#include "breakdown/draw/DirectDrawObjects.h"
#include "editors/TextStyle.h"

#include <cstdint>

struct GlyphAtlas {
    // The most bytes of pixels an atlas holds: a font whose 16 × 16 cells
    // would need more (a large size at a high resolution, or a wide face) is
    // rendered smaller, so that the atlases of every style and two scales
    // stay within a few tens of megabytes of a 32-bit process.
    static constexpr std::int64_t LargestBytes = 4 * 1024 * 1024;

    SurfaceHolder surface;
    // 16 × the font's maximum character width and 16 × its height.
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::int32_t cellHeight = 0;
    // Character c's cell lies in row c / 16 and column c % 16; its width is
    // the character's advance (TrueType: the visible A-B-C extent), bounded to
    // the surface.
    BreakdownRect cells[256] = {};

    std::int32_t CellWidth(unsigned char c) const { return cells[c].right - cells[c].left; }
    // The sum of the cell widths of the characters.
    std::int32_t Width(const char* begin, const char* end) const;
};

// Renders the style's font (its size in twips at the window's vertical
// resolution; the screen's without a window, and smaller where its atlas
// would pass LargestBytes) into a new surface of the format, with the
// style's text and background colours. False on the first failing step; the
// atlas is changed only on success.
bool BuildGlyphAtlas(GlyphAtlas& atlas, const TextStyle& style, HWND window, IDirectDraw7* directDraw,
                     const SurfacePixelFormat& format);
