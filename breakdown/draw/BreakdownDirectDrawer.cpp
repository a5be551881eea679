#include "breakdown/draw/BreakdownDirectDrawer.h"

#include "breakdown/draw/DrawingGeometry.h"
#include "breakdown/tree/BreakdownResults.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace {
constexpr std::uint32_t White = 0xFFFFFF;
constexpr std::uint32_t Black = 0;
constexpr std::uint32_t Red = 0x0000FF;
constexpr std::uint32_t Grey = 0x808080;
constexpr std::uint32_t Green = 0x009600;
constexpr float SmallestTextScale = 0.25f;
// 400 points, in twips: a bound on the requested size only, so that the
// scaled size stays an int; each atlas is bounded by its pixels
// (GlyphAtlas::LargestBytes).
constexpr int LargestFontSize = 8000;

std::int32_t Middle(const BreakdownRect& rect) {
    return (rect.top + rect.bottom) / 2;
}

std::int32_t CentreX(const BreakdownRect& rect) {
    return (rect.left + rect.right) / 2;
}

std::uint32_t GreyOf(std::uint32_t level) {
    return level | level << 8 | level << 16;
}

} // namespace

// The target surface locked for writing; pixels outside the bounds are not
// written.
class BreakdownDirectDrawer::LockedSurface {
public:
    LockedSurface(IDirectDrawSurface7* surface, const BreakdownRect& bounds, const SurfacePixelFormat& format)
        : surface(surface), bounds(bounds), format(format) {
        description.dwSize = sizeof description;
        result = surface->Lock(nullptr, &description, DDLOCK_WAIT | DDLOCK_WRITEONLY | DDLOCK_NOSYSLOCK, nullptr);
        locked = SUCCEEDED(result) && description.lpSurface;
        if (locked)
            this->bounds = Intersect(bounds, BreakdownRect{0, 0, static_cast<std::int32_t>(description.dwWidth),
                                                           static_cast<std::int32_t>(description.dwHeight)});
    }
    LockedSurface(const LockedSurface&) = delete;
    LockedSurface& operator=(const LockedSurface&) = delete;
    ~LockedSurface() {
        if (locked)
            surface->Unlock(nullptr);
    }
    bool Locked() const { return locked; }
    HRESULT Result() const { return result; }

    void Put(std::int32_t x, std::int32_t y, std::uint32_t colour) { PutPixel(x, y, format.Pixel(colour)); }
    // A pixel value of the surface's format.
    void PutPixel(std::int32_t x, std::int32_t y, std::uint32_t pixel) {
        if (!bounds.Contains(x, y))
            return;
        unsigned char* at = static_cast<unsigned char*>(description.lpSurface) + y * description.lPitch +
                            x * static_cast<std::int32_t>(format.bytesPerPixel);
        switch (format.bytesPerPixel) {
        case 1:
            *at = static_cast<unsigned char>(pixel);
            break;
        case 2: {
            std::uint16_t value = static_cast<std::uint16_t>(pixel);
            std::memcpy(at, &value, 2);
            break;
        }
        case 3:
            at[0] = static_cast<unsigned char>(pixel);
            at[1] = static_cast<unsigned char>(pixel >> 8);
            at[2] = static_cast<unsigned char>(pixel >> 16);
            break;
        default:
            std::memcpy(at, &pixel, 4);
            break;
        }
    }

private:
    IDirectDrawSurface7* surface;
    BreakdownRect bounds;
    const SurfacePixelFormat& format;
    DDSURFACEDESC2 description = {};
    HRESULT result = DD_OK;
    bool locked = false;
};

namespace {

bool IsLost(const SurfaceHolder& surface) {
    return surface && surface->IsLost() == DDERR_SURFACELOST;
}

// Restored in place; false when it is still lost.
bool Restored(const SurfaceHolder& surface) {
    return !surface || surface->IsLost() != DDERR_SURFACELOST || SUCCEEDED(surface->Restore());
}

// The characters of a colour run of the label, bounded to the label.
struct RunText {
    const char* begin;
    const char* end;
};

RunText TextOf(const StringPL& label, const ColorRun& run) {
    std::int32_t length = static_cast<std::int32_t>(label.Length());
    std::int32_t begin = std::max(0, std::min(run.begin, length));
    std::int32_t end = std::max(begin, std::min(run.end, length));
    return RunText{label.CStr() + begin, label.CStr() + end};
}
} // namespace

BreakdownDirectDrawer::BreakdownDirectDrawer() = default;

BreakdownDirectDrawer::~BreakdownDirectDrawer() {
    Release();
}

// Set-up and surfaces

bool BreakdownDirectDrawer::StartDirectDraw(HWND window) {
    this->window = window;
    return CreateDirectDraw7(directDraw) && SUCCEEDED(directDraw->SetCooperativeLevel(window, DDSCL_NORMAL));
}

bool BreakdownDirectDrawer::BuildFirstAtlases() {
    std::unique_ptr<AtlasSet> built = BuildAtlases(styles, 1.0f);
    if (!built)
        return false;
    current = std::move(built);
    spare.reset();
    scale = 1.0f;
    return true;
}

bool BreakdownDirectDrawer::Initialize(HWND window) {
    if (!StartDirectDraw(window) || !CreatePrimary())
        return false;
    onScreen = true;
    return BuildFirstAtlases();
}

bool BreakdownDirectDrawer::CreatePrimary() {
    DDSURFACEDESC2 description = {};
    description.dwSize = sizeof description;
    description.dwFlags = DDSD_CAPS;
    description.ddsCaps.dwCaps = DDSCAPS_PRIMARYSURFACE;
    if (FAILED(directDraw->CreateSurface(&description, primary.Receive(), nullptr))) {
        primary.Reset();
        return false;
    }
    if (!ReadPixelFormat(primary.Get(), format))
        return false;
    if (FAILED(directDraw->CreateClipper(0, clipper.Receive(), nullptr))) {
        clipper.Reset();
        return false;
    }
    return SUCCEEDED(clipper->SetHWnd(0, window)) && SUCCEEDED(primary->SetClipper(clipper.Get()));
}

bool BreakdownDirectDrawer::InitializeOffScreen(HWND window, const SurfacePixelFormat& format) {
    if (!StartDirectDraw(window))
        return false;
    this->format = format;
    return BuildFirstAtlases();
}

bool BreakdownDirectDrawer::SetTextStyles(const TextStyleArray& newStyles) {
    std::unique_ptr<AtlasSet> built = BuildAtlases(newStyles, current->scale);
    if (!built)
        return false;
    styles = newStyles;
    current = std::move(built);
    spare.reset();
    return true;
}

namespace {
// The style's size at the scale, truncated, and at most LargestFontSize; a
// scale that is not a finite positive number gives the font's default size
// (0) rather than an undefined one.
int ScaledSize(int size, float scale) {
    double scaled = static_cast<double>(size) * scale;
    if (!std::isfinite(scaled) || scaled <= 0)
        return 0;
    return scaled >= LargestFontSize ? LargestFontSize : static_cast<int>(scaled);
}
} // namespace

std::unique_ptr<BreakdownDirectDrawer::AtlasSet> BreakdownDirectDrawer::BuildAtlases(const TextStyleArray& from,
                                                                                     float atScale) {
    auto built = std::make_unique<AtlasSet>();
    built->scale = atScale;
    for (int i = 0; i < TextStyleArray::Count; ++i) {
        TextStyle style = from.At(i);
        style.size = ScaledSize(style.size, atScale);
        if (!BuildGlyphAtlas(built->atlases[i], style, window, directDraw.Get(), format))
            return nullptr;
    }
    const std::uint32_t summaryColours[] = {Red, Grey};
    for (int i = 0; i < 2; ++i) {
        TextStyle style = from.At(0);
        style.size = ScaledSize(style.size, atScale);
        style.text = summaryColours[i];
        style.background = White;
        if (!BuildGlyphAtlas(built->atlases[ErrorAtlas + i], style, window, directDraw.Get(), format))
            return nullptr;
    }
    ++atlasBuilds;
    return built;
}

BreakdownDirectDrawer::LockedSurface* BreakdownDirectDrawer::Pixels() {
    if (!pixels && target) {
        pixels = std::make_unique<LockedSurface>(target, targetRect, format);
        if (!pixels->Locked()) {
            Note(pixels->Result());
            pixels.reset();
        }
    }
    return pixels.get();
}

void BreakdownDirectDrawer::Unlock() const {
    pixels.reset();
}

void BreakdownDirectDrawer::Note(HRESULT result) {
    if (result == DDERR_SURFACELOST)
        lost = true;
}

bool BreakdownDirectDrawer::RestoreLost() {
    if (!directDraw)
        return false;
    // A surface that an earlier attempt could not make again counts as lost.
    const bool missing = (onScreen && !primary) || (!back && !IsEmpty(backRect));
    if (!lost && !missing && !IsLost(primary) && !IsLost(back) && !IsLost(overview))
        return false;
    lost = false;
    SetTarget(nullptr, BreakdownRect{0, 0, 0, 0});
    // Whatever RestoreAllSurfaces leaves lost is restored on its own, and
    // made again when that fails too; a surface that cannot be made keeps
    // the lost one for the next attempt.
    directDraw->RestoreAllSurfaces();
    bool newFormat = false;
    if (onScreen && (!primary || !Restored(primary))) {
        const SurfacePixelFormat before = format;
        primary.Reset();
        clipper.Reset();
        if (!CreatePrimary())
            throw FailedSurfaceCreation("Failed to restore the primary surface");
        // A display of another depth: every surface is made in its format.
        newFormat = format.bitCount != before.bitCount || format.redMask != before.redMask ||
                    format.greenMask != before.greenMask || format.blueMask != before.blueMask;
    }
    if (newFormat || (back && !Restored(back)) || (!back && !IsEmpty(backRect))) {
        SurfaceHolder made = CreateOffScreenSurface(directDraw.Get(), format, backRect.right, backRect.bottom);
        if (!made)
            throw FailedSurfaceCreation();
        back = std::move(made);
    }
    if (overview) {
        if (newFormat || !Restored(overview)) {
            BreakdownRect size = SurfaceRect(overview.Get());
            SurfaceHolder made = CreateOffScreenSurface(directDraw.Get(), format, size.right, size.bottom);
            if (!made)
                throw FailedSurfaceCreation();
            overview = std::move(made);
        }
        FillSurface(overview.Get(), SurfaceRect(overview.Get()), format.Pixel(White));
    }
    // A restored surface has lost its pixels: the glyphs are rendered again.
    spare.reset();
    std::unique_ptr<AtlasSet> built = BuildAtlases(styles, current->scale);
    if (!built) {
        lost = true;
        throw FailedSurfaceCreation("Failed to render the fonts again");
    }
    current = std::move(built);
    return true;
}

void BreakdownDirectDrawer::Release() {
    Unlock();
    target = nullptr;
    targetRect = BreakdownRect{0, 0, 0, 0};
    overview.Reset();
    back.Reset();
    clipper.Reset();
    primary.Reset();
    current = std::make_unique<AtlasSet>();
    spare.reset();
    lost = false;
    onScreen = false;
    directDraw.Reset();
}

void BreakdownDirectDrawer::CreateBackSurface(const BreakdownRect& client) {
    Unlock();
    backRect = BreakdownRect{0, 0, client.right - client.left, client.bottom - client.top};
    if (target == back.Get())
        SetTarget(nullptr, BreakdownRect{0, 0, 0, 0});
    back.Reset();
    if (IsEmpty(backRect))
        return;
    back = CreateOffScreenSurface(directDraw.Get(), format, backRect.right, backRect.bottom);
    if (!back)
        throw FailedSurfaceCreation();
    ReadPixelFormat(back.Get(), format);
}

void BreakdownDirectDrawer::CreateOverviewSurface(const BreakdownRect& client, const BreakdownRect& overviewOnScreen) {
    Unlock();
    overviewRect = BreakdownRect{overviewOnScreen.left - client.left, overviewOnScreen.top - client.top,
                                 overviewOnScreen.right - client.left, overviewOnScreen.bottom - client.top};
    std::int32_t width = overviewRect.right - overviewRect.left;
    std::int32_t height = overviewRect.bottom - overviewRect.top;
    if (overview) {
        BreakdownRect existing = SurfaceRect(overview.Get());
        if (existing.right == width && existing.bottom == height)
            return;
    }
    if (target == overview.Get())
        SetTarget(nullptr, BreakdownRect{0, 0, 0, 0});
    overview.Reset();
    if (width <= 0 || height <= 0)
        return;
    overview = CreateOffScreenSurface(directDraw.Get(), format, width, height);
    if (!overview)
        throw FailedSurfaceCreation();
    Note(FillSurface(overview.Get(), BreakdownRect{0, 0, width, height}, format.Pixel(White)));
}

void BreakdownDirectDrawer::SetTarget(IDirectDrawSurface7* surface, const BreakdownRect& rect) {
    Unlock();
    target = surface;
    targetRect = surface ? Intersect(rect, SurfaceRect(surface)) : BreakdownRect{0, 0, 0, 0};
}

bool BreakdownDirectDrawer::BeginFrame() {
    Unlock();
    if (!back)
        return false;
    Note(FillSurface(back.Get(), backRect, format.Pixel(White)));
    SetTarget(back.Get(), backRect);
    return true;
}

void BreakdownDirectDrawer::Present() {
    Unlock();
    if (primary && back && window) {
        RECT client;
        GetClientRect(window, &client);
        MapWindowPoints(window, nullptr, reinterpret_cast<POINT*>(&client), 2);
        Note(primary->Blt(&client, back.Get(), nullptr, DDBLT_WAIT, nullptr));
    }
    SetTarget(nullptr, BreakdownRect{0, 0, 0, 0});
}

bool BreakdownDirectDrawer::BeginOverview() {
    Unlock();
    if (!overview)
        return false;
    BreakdownRect whole = SurfaceRect(overview.Get());
    Note(FillSurface(overview.Get(), whole, format.Pixel(White)));
    // The frame drawn around the overview picture reaches one pixel right of
    // and above it: the widened rectangle is cut back to the surface.
    SetTarget(overview.Get(), BreakdownRect{0, -1, whole.right + 1, whole.bottom});
    return true;
}

void BreakdownDirectDrawer::EndOverview() {
    SetTarget(nullptr, BreakdownRect{0, 0, 0, 0});
}

bool BreakdownDirectDrawer::SetScale(float newScale) {
    // Below the smallest text scale nothing is written: the atlases stay.
    if (!(newScale >= SmallestTextScale) || newScale == current->scale) {
        scale = newScale;
        return true;
    }
    if (spare && spare->scale == newScale) {
        std::swap(current, spare);
        scale = newScale;
        return true;
    }
    std::unique_ptr<AtlasSet> built = BuildAtlases(styles, newScale);
    if (!built)
        return false;
    spare = std::move(current);
    current = std::move(built);
    scale = newScale;
    return true;
}

void BreakdownDirectDrawer::BlitOverview() {
    DrawOverviewBorder(overviewRect);
    if (!overview || target != back.Get())
        return;
    BreakdownRect source = SurfaceRect(overview.Get());
    // The overview sits in the bottom-left corner: where the back surface is
    // lower than it, its lower part is shown from the top of the back
    // surface; where it is narrower, its right part is cut.
    std::int32_t x = overviewRect.left, y = overviewRect.top;
    if (y < targetRect.top) {
        source.top += targetRect.top - y;
        y = targetRect.top;
    }
    if (x < targetRect.left) {
        source.left += targetRect.left - x;
        x = targetRect.left;
    }
    source.right = std::min(source.right, source.left + targetRect.right - x);
    source.bottom = std::min(source.bottom, source.top + targetRect.bottom - y);
    if (IsEmpty(source))
        return;
    RECT from = {source.left, source.top, source.right, source.bottom};
    Unlock();
    Note(back->BltFast(x, y, overview.Get(), &from, DDBLTFAST_NOCOLORKEY | DDBLTFAST_WAIT));
}

// Lines, boxes and dots

void BreakdownDirectDrawer::Fill(const BreakdownRect& rect, std::uint32_t colour) {
    if (!target)
        return;
    BreakdownRect bounded = Intersect(rect, targetRect);
    if (IsEmpty(bounded))
        return;
    RECT area = {bounded.left, bounded.top, bounded.right, bounded.bottom};
    DDBLTFX effects = {};
    effects.dwSize = sizeof effects;
    effects.dwFillColor = format.Pixel(colour);
    Unlock();
    Note(target->Blt(&area, nullptr, nullptr, DDBLT_COLORFILL | DDBLT_WAIT, &effects));
}

void BreakdownDirectDrawer::PlainLine(BreakdownPoint from, BreakdownPoint to, std::uint32_t colour) {
    std::int32_t dx = to.x - from.x, dy = to.y - from.y;
    if (dx == 0) {
        Fill(BreakdownRect{from.x, std::min(from.y, to.y), from.x + 1, std::max(from.y, to.y)}, colour);
        return;
    }
    if (dy == 0) {
        Fill(BreakdownRect{std::min(from.x, to.x), from.y, std::max(from.x, to.x), from.y + 1}, colour);
        return;
    }
    if (std::abs(dx) != std::abs(dy) || !target)
        return;
    if (!ClipSlopedLine(targetRect, from, to))
        return;
    LockedSurface* pixels = Pixels();
    if (!pixels) {
        OutputDebugStringA("Failed to lock back surface in drawing a diagonal line\n");
        return;
    }
    std::int32_t length = std::abs(to.x - from.x);
    std::int32_t stepY = to.y < from.y ? -1 : 1;
    for (std::int32_t i = 0; i < length; ++i)
        pixels->Put(from.x + i, from.y + stepY * i, colour);
}

void BreakdownDirectDrawer::SmoothLine(BreakdownPoint from, BreakdownPoint to) {
    if (!target || !ClipSlopedLine(targetRect, from, to))
        return;
    if (to.x < from.x)
        std::swap(from, to);
    std::int32_t dx = to.x - from.x, dy = to.y - from.y;
    if (dx == 0 || dy == 0 || std::abs(dx) == std::abs(dy)) {
        PlainLine(from, to, Black);
        return;
    }
    bool steep = std::abs(dy) > std::abs(dx);
    // In (major, minor) coordinates: x and y, exchanged for a steep line.
    std::int32_t major0 = steep ? from.y : from.x, minor0 = steep ? from.x : from.y;
    std::int32_t major1 = steep ? to.y : to.x, minor1 = steep ? to.x : to.y;
    if (major1 < major0) {
        std::swap(major0, major1);
        std::swap(minor0, minor1);
    }
    double gradient = std::fabs(static_cast<double>(minor1 - minor0) / (major1 - major0));
    std::int32_t direction = minor1 < minor0 ? -1 : 1;
    LockedSurface* pixels = Pixels();
    if (!pixels) {
        OutputDebugStringA("Failed to lock back surface for drawing smooth line\n");
        return;
    }
    // The 256 greys in the surface's format, made once per format.
    if (!(greysFormat.bitCount == format.bitCount && greysFormat.redMask == format.redMask &&
          greysFormat.greenMask == format.greenMask && greysFormat.blueMask == format.blueMask && greysMade)) {
        for (std::uint32_t level = 0; level < 256; ++level)
            greys[level] = format.Pixel(GreyOf(level));
        greysFormat = format;
        greysMade = true;
    }
    auto put = [&](std::int32_t major, std::int32_t minor, std::uint32_t pixel) {
        if (steep)
            pixels->PutPixel(minor, major, pixel);
        else
            pixels->PutPixel(major, minor, pixel);
    };
    const std::uint32_t black = greys[0];
    put(major0, minor0, black);
    double error = gradient;
    std::int32_t minor = minor0;
    for (std::int32_t t = major0 + 1; t < major1; ++t) {
        if (error > 1) {
            minor += direction;
            error -= 1;
        }
        std::uint32_t level = std::min<std::uint32_t>(static_cast<std::uint32_t>(error * 255), 255);
        put(t, minor, greys[level]);
        put(t, minor + direction, greys[255 - level]);
        error += gradient;
    }
    put(major1, minor1, black);
}

void BreakdownDirectDrawer::FramedBox(const BreakdownRect& rect, std::uint32_t colour) {
    Fill(rect, colour);
    Fill(BreakdownRect{rect.left + 1, rect.top + 1, rect.right - 1, rect.bottom - 1}, White);
    PlainLine(BreakdownPoint{rect.left + 1, Middle(rect)}, BreakdownPoint{rect.right - 1, Middle(rect)}, Black);
}

void BreakdownDirectDrawer::Dot(BreakdownPoint centre, const BreakdownRect& rect) {
    Fill(BreakdownRect{centre.x - 1, centre.y - 1, centre.x + 2, centre.y + 2}, Black);
    DrawMidLine(rect);
}

void BreakdownDirectDrawer::DrawOverviewBorder(const BreakdownRect& rect) {
    PlainLine(BreakdownPoint{rect.left, rect.top - 1}, BreakdownPoint{rect.right + 1, rect.top - 1}, Black);
    PlainLine(BreakdownPoint{rect.right, rect.top - 1}, BreakdownPoint{rect.right, rect.bottom}, Black);
}

void BreakdownDirectDrawer::DrawViewportFrame(const BreakdownRect& rect) {
    for (std::int32_t y : {rect.top, rect.top + 1, rect.bottom - 1, rect.bottom})
        PlainLine(BreakdownPoint{rect.left, y}, BreakdownPoint{rect.right, y}, Green);
    for (std::int32_t x : {rect.left, rect.left + 1, rect.right - 1, rect.right})
        PlainLine(BreakdownPoint{x, rect.top}, BreakdownPoint{x, rect.bottom}, Green);
}

void BreakdownDirectDrawer::DrawMidLine(const BreakdownRect& rect) {
    PlainLine(BreakdownPoint{rect.left, Middle(rect)}, BreakdownPoint{rect.right, Middle(rect)}, Black);
}

void BreakdownDirectDrawer::DrawSelectedBox(const BreakdownRect& rect) {
    FramedBox(rect, Red);
}

void BreakdownDirectDrawer::DrawHoverBox(const BreakdownRect& rect) {
    FramedBox(rect, Grey);
}

void BreakdownDirectDrawer::DrawIndexJunction(const BreakdownRect& rect) {
    BreakdownPoint centre{CentreX(rect), Middle(rect)};
    std::int32_t quarter = (rect.bottom - rect.top) / 4;
    Dot(BreakdownPoint{centre.x, centre.y - quarter}, rect);
    PlainLine(centre, BreakdownPoint{centre.x, centre.y - quarter}, Black);
}

void BreakdownDirectDrawer::DrawWhoseJunction(const BreakdownRect& rect) {
    Dot(BreakdownPoint{CentreX(rect), Middle(rect)}, rect);
}

void BreakdownDirectDrawer::DrawSmoothEdge(const BreakdownRect& from, const BreakdownRect& to) {
    SmoothLine(BreakdownPoint{from.right, Middle(from)}, BreakdownPoint{to.left, Middle(to)});
}

void BreakdownDirectDrawer::DrawLeftLink(const BreakdownRect& upper, const BreakdownRect& lower) {
    PlainLine(BreakdownPoint{upper.left, Middle(upper)}, BreakdownPoint{upper.left, Middle(lower)}, Black);
}

void BreakdownDirectDrawer::DrawCentreLink(const BreakdownRect& upper, const BreakdownRect& lower) {
    PlainLine(BreakdownPoint{CentreX(upper), Middle(upper)}, BreakdownPoint{CentreX(upper), Middle(lower)}, Black);
}

void BreakdownDirectDrawer::DrawVerticalLine(const BreakdownRect& rect, std::int32_t y1, std::int32_t y2) {
    PlainLine(BreakdownPoint{rect.left, y1}, BreakdownPoint{rect.left, y2}, Black);
}

void BreakdownDirectDrawer::DrawLineExtension(const BreakdownRect& rect, std::int32_t length) {
    PlainLine(BreakdownPoint{rect.right, Middle(rect)}, BreakdownPoint{rect.left + length, Middle(rect)}, Black);
}

// Text

const GlyphAtlas& BreakdownDirectDrawer::RunAtlas(int style) const {
    return current->atlases[style >= 0 && style < TextStyleArray::Count ? style : 0];
}

void BreakdownDirectDrawer::CopyCell(const GlyphAtlas& atlas, BreakdownRect cell, std::int32_t x, std::int32_t y) {
    std::int32_t end = x + (cell.right - cell.left);
    if (x < targetRect.left) {
        cell.left += targetRect.left - x;
        x = targetRect.left;
    }
    if (end > targetRect.right)
        cell.right -= end - targetRect.right;
    if (IsEmpty(cell) || !atlas.surface)
        return;
    RECT source = {cell.left, cell.top, cell.right, cell.bottom};
    Unlock();
    Note(target->BltFast(x, y, atlas.surface.Get(), &source, DDBLTFAST_NOCOLORKEY | DDBLTFAST_WAIT));
}

void BreakdownDirectDrawer::DrawString(const GlyphAtlas& atlas, const char* begin, const char* end,
                                       const BreakdownRect& rect) {
    if (!target)
        return;
    const unsigned char dot = '.';
    std::int32_t width = atlas.Width(begin, end);
    std::int32_t limit = width > rect.right - rect.left ? rect.right - 3 * atlas.CellWidth(dot) : rect.right;
    std::int32_t y = std::max(rect.top, targetRect.top);
    std::int32_t topCut = std::max(0, targetRect.top - rect.top);
    std::int32_t bottomCut = std::min(0, targetRect.bottom - rect.top - atlas.cellHeight);
    auto cut = [&](unsigned char c) {
        BreakdownRect cell = atlas.cells[c];
        cell.top += topCut;
        cell.bottom += bottomCut;
        return cell;
    };
    std::int32_t x = rect.left;
    const char* c = begin;
    for (; c < end; ++c) {
        unsigned char character = static_cast<unsigned char>(*c);
        std::int32_t next = x + atlas.CellWidth(character);
        if (next > limit)
            break;
        if (next >= targetRect.left)
            CopyCell(atlas, cut(character), x, y);
        x = next;
    }
    if (c == end)
        return;
    std::int32_t dotWidth = atlas.CellWidth(dot);
    if (dotWidth <= 0)
        return;
    for (; x + dotWidth <= rect.right; x += dotWidth)
        if (x + dotWidth >= targetRect.left)
            CopyCell(atlas, cut(dot), x, y);
}

std::uint32_t BreakdownDirectDrawer::MeasureText(const StringPL& label, const std::vector<ColorRun>& runs) {
    std::int32_t width = 0;
    for (const ColorRun& run : runs) {
        if (run.end - run.begin < 1)
            continue;
        RunText text = TextOf(label, run);
        width += RunAtlas(run.style).Width(text.begin, text.end);
    }
    return static_cast<std::uint32_t>(width);
}

std::uint32_t BreakdownDirectDrawer::LineHeight() {
    std::int32_t height = 0;
    for (int i = 0; i < TextStyleArray::Count; ++i)
        height = std::max(height, current->atlases[i].cellHeight);
    return static_cast<std::uint32_t>(height);
}

void BreakdownDirectDrawer::DrawText(const StringPL& label, const BreakdownRect& rect,
                                     const std::vector<ColorRun>& runs) {
    if (scale < SmallestTextScale)
        return;
    std::int32_t total = static_cast<std::int32_t>(MeasureText(label, runs));
    BreakdownRect box = rect;
    box.right = std::min(rect.right, rect.left + total);
    std::int32_t shift = (rect.right - box.right) / 2;
    box.left += shift;
    box.right += shift;
    for (const ColorRun& run : runs) {
        if (box.right <= box.left)
            break;
        if (run.end - run.begin < 1)
            continue;
        RunText text = TextOf(label, run);
        const GlyphAtlas& atlas = RunAtlas(run.style);
        DrawString(atlas, text.begin, text.end, box);
        box.left += atlas.Width(text.begin, text.end);
    }
}

void BreakdownDirectDrawer::DrawResultSummary(BreakdownResults& results, const BreakdownRect& rect) {
    if (scale < SmallestTextScale)
        return;
    StringPL text("???");
    bool error = false, pending = true;
    if (results.IsEvaluated()) {
        const BreakdownResultSummary& summary = results.Summary();
        text = summary.text;
        error = summary.error;
        pending = summary.muted;
    }
    const char* begin = text.CStr();
    const char* end = begin + text.Length();
    const GlyphAtlas* atlases = current->atlases;
    std::int32_t width = atlases[0].Width(begin, end);
    BreakdownRect box = rect;
    box.right = std::min(rect.right, rect.left + width);
    std::int32_t shift = (rect.right - box.right) / 2;
    box = BreakdownRect{box.left + shift, box.top + 1, box.right + shift, box.bottom + 1};
    DrawString(atlases[error ? ErrorAtlas : pending ? PendingAtlas : 0], begin, end, box);
}
