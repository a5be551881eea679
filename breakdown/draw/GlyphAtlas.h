#pragma once
// A glyph atlas: the 256 characters of one text style's font rendered once
// onto an off-screen surface, 16 to a row, from which each character is
// copied with one fast blit.
#include "breakdown/draw/DirectDrawObjects.h"
#include "editors/TextStyle.h"

#include <cstdint>

struct GlyphAtlas {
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
// resolution; the screen's without a window) into a new surface of the
// format, with the style's text and background colours. False on the first
// failing step; the atlas's previous surface is gone then.
bool BuildGlyphAtlas(GlyphAtlas& atlas, const TextStyle& style, HWND window, IDirectDraw7* directDraw,
                     const SurfacePixelFormat& format);
