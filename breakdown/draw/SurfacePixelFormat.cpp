#include "breakdown/draw/SurfacePixelFormat.h"

namespace {
SurfacePixelFormat::Channel ChannelOf(std::uint32_t mask) {
    SurfacePixelFormat::Channel channel;
    if (!mask)
        return channel;
    while (!(mask & (1u << channel.shift)))
        ++channel.shift;
    channel.maximum = mask >> channel.shift;
    return channel;
}

std::uint32_t Scaled(std::uint32_t value, const SurfacePixelFormat::Channel& channel) {
    std::uint64_t scaled = (static_cast<std::uint64_t>(value) * channel.maximum + 127) / 255;
    return static_cast<std::uint32_t>(scaled << channel.shift);
}
} // namespace

SurfacePixelFormat SurfacePixelFormat::FromMasks(std::uint32_t bitCount, std::uint32_t redMask, std::uint32_t greenMask,
                                                 std::uint32_t blueMask) {
    SurfacePixelFormat format;
    format.bitCount = bitCount;
    format.bytesPerPixel = (bitCount + 7) / 8;
    format.redMask = redMask;
    format.greenMask = greenMask;
    format.blueMask = blueMask;
    format.red = ChannelOf(redMask);
    format.green = ChannelOf(greenMask);
    format.blue = ChannelOf(blueMask);
    return format;
}

std::uint32_t SurfacePixelFormat::Pixel(std::uint32_t colour) const {
    return Scaled(colour & 0xFF, red) | Scaled((colour >> 8) & 0xFF, green) | Scaled((colour >> 16) & 0xFF, blue);
}
