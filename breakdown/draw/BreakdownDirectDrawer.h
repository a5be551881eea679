#pragma once
// The breakdown graph's drawer on DirectDraw 7. A frame is composed on an
// off-screen back surface the size of the view and reaches the screen in one
// blit through a clipper bound to the view's window; the overview picture
// lives on a second off-screen surface. Text is copied character by
// character from glyph atlases rendered once per style and scale: the
// atlases of the last two scales are kept (the view's and the overview's),
// so that going between them builds nothing, and below the smallest scale
// that shows text none are built.
//
// A lost surface (a display-mode change, a locked screen) is noted by the
// blit that meets it; RestoreLost then restores or recreates every surface
// and renders the atlases again. Failing that, it throws
// FailedSurfaceCreation, as a surface that cannot be made does.
//
// Every write lands inside its surface: fills and blits are cut to the
// target rectangle, which never reaches past the target surface, and pixels
// written through a locked surface are checked against it one by one.
#include "breakdown/draw/DirectDrawObjects.h"
#include "breakdown/draw/GlyphAtlas.h"
#include "breakdown/draw/SurfacePixelFormat.h"
#include "breakdown/tree/BreakdownDrawerInterface.h"
#include "editors/TextStyle.h"
#include "foundation/DebuggableException.h"

#include <cstdint>
#include <memory>

class FailedSurfaceCreation : public ExceptionPL {
public:
    FailedSurfaceCreation() : ExceptionPL("Failed to create back surface") {}
    explicit FailedSurfaceCreation(const char* text) : ExceptionPL(text) {}
};

class BreakdownDirectDrawer : public BreakdownDrawerInterface {
public:
    static constexpr int AtlasCount = TextStyleArray::Count + 2;
    static constexpr int ErrorAtlas = TextStyleArray::Count;
    static constexpr int PendingAtlas = TextStyleArray::Count + 1;

    BreakdownDirectDrawer();
    BreakdownDirectDrawer(const BreakdownDirectDrawer&) = delete;
    BreakdownDirectDrawer& operator=(const BreakdownDirectDrawer&) = delete;
    ~BreakdownDirectDrawer() override;

    // DirectDraw for the window: the object, the primary surface with a
    // clipper bound to the window, and the atlases. False at the first
    // failing step; what was made stays until Release.
    bool Initialize(HWND window);
    // DirectDraw without a primary surface, drawing on surfaces of the given
    // format that are read back rather than shown (Present shows nothing).
    // The window, which may be null, only lends its resolution to the fonts.
    bool InitializeOffScreen(HWND window, const SurfacePixelFormat& format);
    // Takes the styles and the atlases rendered from them; when one atlas
    // fails, false, and the previous styles and atlases stay.
    bool SetTextStyles(const TextStyleArray& styles);

    void Release() override;
    void CreateBackSurface(const BreakdownRect& client) override;
    void CreateOverviewSurface(const BreakdownRect& client, const BreakdownRect& overview) override;
    bool BeginFrame() override;
    void Present() override;
    bool BeginOverview() override;
    void EndOverview() override;
    // Nothing is built for the current scale, for the other kept one, or
    // below the smallest scale that shows text; when an atlas fails, false,
    // and the previous scale and atlases stay.
    bool SetScale(float scale) override;
    bool RestoreLost() override;
    void BlitOverview() override;
    void DrawOverviewBorder(const BreakdownRect& rect) override;
    void DrawViewportFrame(const BreakdownRect& rect) override;
    void DrawMidLine(const BreakdownRect& rect) override;
    void DrawSelectedBox(const BreakdownRect& rect) override;
    void DrawHoverBox(const BreakdownRect& rect) override;
    void DrawIndexJunction(const BreakdownRect& rect) override;
    void DrawWhoseJunction(const BreakdownRect& rect) override;
    void DrawText(const StringPL& label, const BreakdownRect& rect, const std::vector<ColorRun>& runs) override;
    void DrawResultSummary(BreakdownResults& results, const BreakdownRect& rect) override;
    void DrawSmoothEdge(const BreakdownRect& from, const BreakdownRect& to) override;
    void DrawLeftLink(const BreakdownRect& upper, const BreakdownRect& lower) override;
    void DrawCentreLink(const BreakdownRect& upper, const BreakdownRect& lower) override;
    void DrawVerticalLine(const BreakdownRect& rect, std::int32_t y1, std::int32_t y2) override;
    void DrawLineExtension(const BreakdownRect& rect, std::int32_t length) override;
    std::uint32_t MeasureText(const StringPL& label, const std::vector<ColorRun>& runs) override;
    std::uint32_t LineHeight() override;

    // For reading back what was drawn (lines drawn pixel by pixel are written
    // then); null when there is none.
    IDirectDrawSurface7* BackSurface() const {
        Unlock();
        return back.Get();
    }
    IDirectDrawSurface7* OverviewSurface() const {
        Unlock();
        return overview.Get();
    }
    const SurfacePixelFormat& PixelFormat() const { return format; }
    const GlyphAtlas& Atlas(int index) const { return current->atlases[index]; }
    // How many atlas sets were built since Initialize (for tests and the
    // benchmark).
    int AtlasBuilds() const { return atlasBuilds; }
    // The drawing area of the current target; empty without one.
    const BreakdownRect& TargetRect() const { return targetRect; }
    float Scale() const { return scale; }

private:
    struct AtlasSet {
        float scale = 1.0f;
        GlyphAtlas atlases[AtlasCount];
    };
    bool StartDirectDraw(HWND window);
    // The atlases of the text styles at scale 1, as a drawer starts with them.
    bool BuildFirstAtlases();
    bool CreatePrimary();
    // The atlases of the styles at the scale; null when one fails.
    std::unique_ptr<AtlasSet> BuildAtlases(const TextStyleArray& styles, float scale);
    void Note(HRESULT result);
    // The target locked for lines drawn pixel by pixel: the lock is held
    // across consecutive lines and given back before the next blit, target
    // change or frame; null when it cannot be locked.
    class LockedSurface;
    LockedSurface* Pixels();
    void Unlock() const;
    void SetTarget(IDirectDrawSurface7* surface, const BreakdownRect& rect);
    void Fill(const BreakdownRect& rect, std::uint32_t colour);
    void PlainLine(BreakdownPoint from, BreakdownPoint to, std::uint32_t colour);
    void SmoothLine(BreakdownPoint from, BreakdownPoint to);
    void FramedBox(const BreakdownRect& rect, std::uint32_t colour);
    void Dot(BreakdownPoint centre, const BreakdownRect& rect);
    void DrawString(const GlyphAtlas& atlas, const char* begin, const char* end, const BreakdownRect& rect);
    void CopyCell(const GlyphAtlas& atlas, BreakdownRect cell, std::int32_t x, std::int32_t y);
    const GlyphAtlas& RunAtlas(int style) const;

    DirectDrawHolder directDraw;
    SurfaceHolder primary;
    SurfaceHolder back;
    SurfaceHolder overview;
    IDirectDrawSurface7* target = nullptr;
    BreakdownRect targetRect{0, 0, 0, 0};
    ClipperHolder clipper;
    SurfacePixelFormat format;
    float scale = 1.0f;
    TextStyleArray styles;
    std::unique_ptr<AtlasSet> current = std::make_unique<AtlasSet>();
    std::unique_ptr<AtlasSet> spare;
    int atlasBuilds = 0;
    // A blit or lock met a lost surface since the last RestoreLost.
    bool lost = false;
    // Initialize made a primary surface, which RestoreLost makes again.
    bool onScreen = false;
    mutable std::unique_ptr<LockedSurface> pixels;
    // The greys of smooth lines in the format greysFormat.
    std::uint32_t greys[256] = {};
    SurfacePixelFormat greysFormat;
    bool greysMade = false;
    BreakdownRect backRect{0, 0, 0, 0};
    BreakdownRect overviewRect{0, 0, 0, 0};
    HWND window = nullptr;
};
