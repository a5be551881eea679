#include "SurfacePixels.h"

#include <cstring>

namespace {
std::uint32_t Widened(std::uint32_t pixel, const SurfacePixelFormat::Channel& channel) {
    if (!channel.maximum)
        return 0;
    return ((pixel >> channel.shift) & channel.maximum) * 255 / channel.maximum;
}
} // namespace

SurfacePixels::SurfacePixels(IDirectDrawSurface7* surface, const SurfacePixelFormat& format) {
    if (!surface)
        return;
    DDSURFACEDESC2 description = {};
    description.dwSize = sizeof description;
    if (FAILED(surface->Lock(nullptr, &description, DDLOCK_WAIT | DDLOCK_READONLY, nullptr)))
        return;
    width = static_cast<std::int32_t>(description.dwWidth);
    height = static_cast<std::int32_t>(description.dwHeight);
    pixels.resize(static_cast<std::size_t>(width) * height);
    const unsigned char* bytes = static_cast<const unsigned char*>(description.lpSurface);
    for (std::int32_t y = 0; y < height; ++y)
        for (std::int32_t x = 0; x < width; ++x) {
            std::uint32_t pixel = 0;
            std::memcpy(&pixel, bytes + y * description.lPitch + x * format.bytesPerPixel, format.bytesPerPixel);
            pixels[static_cast<std::size_t>(y) * width + x] =
                Widened(pixel, format.red) | Widened(pixel, format.green) << 8 | Widened(pixel, format.blue) << 16;
        }
    surface->Unlock(nullptr);
    read = true;
}

std::uint32_t SurfacePixels::At(std::int32_t x, std::int32_t y) const {
    if (x < 0 || y < 0 || x >= width || y >= height)
        return 0xFFFFFFFF;
    return pixels[static_cast<std::size_t>(y) * width + x];
}

int SurfacePixels::CountNotWhite(const BreakdownRect& rect) const {
    int count = 0;
    for (std::int32_t y = rect.top; y < rect.bottom; ++y)
        for (std::int32_t x = rect.left; x < rect.right; ++x)
            count += IsWhite(x, y) ? 0 : 1;
    return count;
}

std::string SurfacePixels::Picture(const BreakdownRect& rect) const {
    std::string out;
    for (std::int32_t y = rect.top; y < rect.bottom; ++y) {
        for (std::int32_t x = rect.left; x < rect.right; ++x) {
            std::uint32_t c = At(x, y);
            // Greys and colours are compared loosely: 16-bit formats round.
            std::int32_t r = c & 0xFF, g = (c >> 8) & 0xFF, b = (c >> 16) & 0xFF;
            auto close = [](std::int32_t v, std::int32_t w) { return v - w < 8 && w - v < 8; };
            char shown = '+';
            if (c == 0xFFFFFF)
                shown = '.';
            else if (c == 0)
                shown = '#';
            else if (close(r, 255) && close(g, 0) && close(b, 0))
                shown = 'r';
            else if (close(r, 128) && close(g, 128) && close(b, 128))
                shown = 'g';
            else if (close(r, 0) && close(g, 150) && close(b, 0))
                shown = 'G';
            out += shown;
        }
        out += '\n';
    }
    return out;
}
