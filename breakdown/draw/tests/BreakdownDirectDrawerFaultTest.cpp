// The drawer on a DirectDraw object whose surfaces fail on command: surfaces
// lost and restored (in place, one by one, or made again), atlases that
// cannot be built leaving the previous ones, atlases bounded by their pixels,
// and atlases built only for a scale or style that changed.
#include "FaultyDirectDraw.h"
#include "SurfacePixels.h"

#include "breakdown/draw/BreakdownDirectDrawer.h"

#include <gtest/gtest.h>

#include <string>

namespace {
const SurfacePixelFormat xrgb = SurfacePixelFormat::FromMasks(32, 0xFF0000, 0xFF00, 0xFF);
const BreakdownRect client{100, 50, 220, 130};
const BreakdownRect overview{100, 90, 160, 130};

std::vector<ColorRun> OneRun(const StringPL& label) {
    return std::vector<ColorRun>{ColorRun{0, 0, 0, static_cast<int>(label.Length())}};
}

// Pixels of the colour restored surfaces are filled with.
int CountMagenta(const SurfacePixels& pixels) {
    int count = 0;
    for (std::int32_t y = 0; y < pixels.Height(); ++y)
        for (std::int32_t x = 0; x < pixels.Width(); ++x)
            count += pixels.At(x, y) == 0xFF00FF ? 1 : 0;
    return count;
}

class FaultyDrawerTest : public ::testing::Test {
protected:
    void SetUp() override {
        FaultyDirectDraw::Install();
        ASSERT_TRUE(drawer.InitializeOffScreen(nullptr, xrgb));
        fake = FaultyDirectDraw::Last();
        ASSERT_NE(nullptr, fake);
        drawer.CreateBackSurface(client);
        drawer.CreateOverviewSurface(client, overview);
        ASSERT_NE(nullptr, drawer.BackSurface());
    }
    void TearDown() override {
        drawer.Release();
        FaultyDirectDraw::Uninstall();
    }
    // A frame with a word in it; true when it reached the back surface
    // whole (ink in the word's place, none of the restored colour).
    bool DrawWord() {
        if (!drawer.BeginFrame())
            return false;
        StringPL label("WWW");
        drawer.DrawText(label, BreakdownRect{0, 0, 120, 40}, OneRun(label));
        drawer.Present();
        SurfacePixels back(drawer.BackSurface(), drawer.PixelFormat());
        return back.Read() && back.CountNotWhite(BreakdownRect{0, 0, 120, 40}) > 0 && CountMagenta(back) == 0;
    }

    BreakdownDirectDrawer drawer;
    FaultyDirectDraw* fake = nullptr;
};

TEST_F(FaultyDrawerTest, LostSurfacesAreRestoredAndTheAtlasesRenderedAgain) {
    struct LostCase {
        const char* name;
        bool restoreAllFails;
        bool restoreFails;
    } cases[] = {
        {"all restored at once", false, false},
        {"each restored on its own", true, false},
        {"each made again", true, true},
    };
    for (const LostCase& c : cases) {
        ASSERT_TRUE(DrawWord()) << c.name;
        EXPECT_FALSE(drawer.RestoreLost()) << c.name;
        fake->restoreAllFails = c.restoreAllFails;
        fake->restoreFails = c.restoreFails;
        const int builds = drawer.AtlasBuilds();
        fake->Lose();
        // The frame meets the lost surfaces; restoring mends them.
        EXPECT_FALSE(DrawWord()) << c.name;
        EXPECT_TRUE(drawer.RestoreLost()) << c.name;
        EXPECT_EQ(0, fake->LostCount()) << c.name;
        EXPECT_EQ(builds + 1, drawer.AtlasBuilds()) << c.name;
        const GlyphAtlas& atlas = drawer.Atlas(0);
        SurfacePixels glyphs(atlas.surface.Get(), drawer.PixelFormat());
        ASSERT_TRUE(glyphs.Read()) << c.name;
        EXPECT_EQ(0, CountMagenta(glyphs)) << c.name;
        EXPECT_GT(glyphs.CountNotWhite(atlas.cells['W']), 0) << c.name;
        ASSERT_NE(nullptr, drawer.OverviewSurface());
        SurfacePixels picture(drawer.OverviewSurface(), drawer.PixelFormat());
        EXPECT_EQ(0, CountMagenta(picture)) << c.name;
        EXPECT_TRUE(DrawWord()) << c.name;
        EXPECT_FALSE(drawer.RestoreLost()) << c.name;
    }
}

TEST_F(FaultyDrawerTest, SurfacesThatCanNeitherBeRestoredNorMadeThrow) {
    fake->restoreAllFails = true;
    fake->restoreFails = true;
    fake->refuse = [](const DDSURFACEDESC2&) { return true; };
    fake->Lose();
    EXPECT_THROW(drawer.RestoreLost(), FailedSurfaceCreation);
    fake->refuse = nullptr;
    // Once surfaces can be made again, the next attempt succeeds.
    EXPECT_TRUE(drawer.RestoreLost());
    EXPECT_TRUE(DrawWord());
}

TEST_F(FaultyDrawerTest, SurfacesThatCannotBeMadeThrow) {
    fake->refuse = [](const DDSURFACEDESC2&) { return true; };
    EXPECT_THROW(drawer.CreateBackSurface(BreakdownRect{100, 50, 300, 200}), FailedSurfaceCreation);
    EXPECT_EQ(nullptr, drawer.BackSurface());
    EXPECT_FALSE(drawer.BeginFrame());
    EXPECT_THROW(drawer.CreateOverviewSurface(client, BreakdownRect{100, 80, 170, 130}), FailedSurfaceCreation);
}

// Atlases are built aside: when one of them fails (the first, a middle one,
// the last), the scale or styles and every atlas stay as they were.
TEST_F(FaultyDrawerTest, AtlasesThatFailLeaveThePreviousOnes) {
    const std::int32_t height = drawer.Atlas(0).cellHeight;
    TextStyleArray red;
    for (int i = 0; i < TextStyleArray::Count; ++i)
        red.At(i).text = 0x0000FF;
    for (int failing : {0, 6, BreakdownDirectDrawer::AtlasCount - 1}) {
        const int allowed = fake->created + failing;
        fake->refuse = [this, allowed](const DDSURFACEDESC2&) { return fake->created >= allowed; };
        EXPECT_FALSE(drawer.SetScale(2.0f)) << failing;
        EXPECT_EQ(1.0f, drawer.Scale()) << failing;
        fake->refuse = [this, allowed](const DDSURFACEDESC2&) { return fake->created >= allowed; };
        EXPECT_FALSE(drawer.SetTextStyles(red)) << failing;
        fake->refuse = nullptr;
        for (int i = 0; i < BreakdownDirectDrawer::AtlasCount; ++i) {
            const GlyphAtlas& atlas = drawer.Atlas(i);
            ASSERT_NE(nullptr, atlas.surface.Get()) << failing << " " << i;
            EXPECT_EQ(16 * atlas.cellHeight, atlas.height) << failing << " " << i;
            EXPECT_EQ(16 * atlas.cellHeight, SurfaceRect(atlas.surface.Get()).bottom) << failing << " " << i;
        }
        EXPECT_EQ(height, drawer.Atlas(0).cellHeight) << failing;
        // Still in black: the red styles were not taken.
        SurfacePixels glyphs(drawer.Atlas(0).surface.Get(), drawer.PixelFormat());
        EXPECT_EQ(std::string::npos, glyphs.Picture(drawer.Atlas(0).cells['W']).find('r')) << failing;
        EXPECT_TRUE(DrawWord()) << failing;
    }
    ASSERT_TRUE(drawer.SetScale(2.0f));
    EXPECT_GT(drawer.Atlas(0).cellHeight, height);
}

// Atlases are built for a new scale or new styles only: not again for the
// scale they have, nor for the other kept scale, nor below the smallest
// scale that shows text.
TEST_F(FaultyDrawerTest, AtlasesAreBuiltOnlyForAScaleOrStylesThatChanged) {
    struct ScaleCase {
        float scale;
        int builds;
    } steps[] = {{1.0f, 0}, {0.1f, 0}, {1.0f, 0}, {2.0f, 1}, {1.0f, 0}, {2.0f, 0}, {0.01f, 0}, {3.0f, 1}, {1.0f, 1}};
    for (const ScaleCase& step : steps) {
        const int before = drawer.AtlasBuilds();
        ASSERT_TRUE(drawer.SetScale(step.scale));
        EXPECT_EQ(step.builds, drawer.AtlasBuilds() - before) << step.scale;
        EXPECT_EQ(step.scale, drawer.Scale());
    }
    TextStyleArray styles;
    const int before = drawer.AtlasBuilds();
    ASSERT_TRUE(drawer.SetTextStyles(styles));
    EXPECT_EQ(before + 1, drawer.AtlasBuilds());
    // The other scale's atlases had the old styles: they are built again.
    ASSERT_TRUE(drawer.SetScale(3.0f));
    EXPECT_EQ(before + 2, drawer.AtlasBuilds());
}

// However large the size or wide the face, an atlas stays within its bytes
// and still holds the font.
TEST(GlyphAtlasSize, IsBoundedByItsPixels) {
    DirectDrawHolder directDraw;
    ASSERT_TRUE(CreateDirectDraw7(directDraw));
    ASSERT_TRUE(SUCCEEDED(directDraw->SetCooperativeLevel(nullptr, DDSCL_NORMAL)));
    struct SizeCase {
        const char* face;
        int size;
    } cases[] = {
        {"Courier New", 200}, {"Courier New", 8000}, {"Arial", 8000}, {"Times New Roman", 5000}, {"Tahoma", 3000}};
    std::int32_t normal = 0;
    for (const SizeCase& c : cases) {
        TextStyle style;
        style.face = c.face;
        style.size = c.size;
        GlyphAtlas atlas;
        ASSERT_TRUE(BuildGlyphAtlas(atlas, style, nullptr, directDraw.Get(), xrgb)) << c.face << " " << c.size;
        EXPECT_LE(std::int64_t(atlas.width) * atlas.height * 4, GlyphAtlas::LargestBytes) << c.face << " " << c.size;
        EXPECT_EQ(atlas.width, SurfaceRect(atlas.surface.Get()).right);
        EXPECT_GT(atlas.CellWidth('W'), 0) << c.face;
        // Still far larger than at 10 points.
        if (c.size == 200)
            normal = atlas.cellHeight;
        else
            EXPECT_GT(atlas.cellHeight, 2 * normal) << c.face;
    }
}
} // namespace
