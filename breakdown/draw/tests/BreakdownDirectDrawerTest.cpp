// The drawer on off-screen surfaces of a 32-bit and a 16-bit format, read
// back through Lock: boxes, lines at each slope, glyph cells and text,
// clipping at every edge, the overview surface and its blit.
#include "SurfacePixels.h"

#include "breakdown/draw/BreakdownDirectDrawer.h"
#include "breakdown/draw/DrawingGeometry.h"
#include "breakdown/tree/BreakdownResults.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <limits>
#include <string>

namespace {
struct FormatCase {
    const char* name;
    SurfacePixelFormat format;
};

void PrintTo(const FormatCase& c, std::ostream* os) {
    *os << c.name;
}

const FormatCase formats[] = {
    {"Xrgb32", SurfacePixelFormat::FromMasks(32, 0xFF0000, 0xFF00, 0xFF)},
    {"Rgb565", SurfacePixelFormat::FromMasks(16, 0xF800, 0x7E0, 0x1F)},
};

std::string FormatName(const ::testing::TestParamInfo<FormatCase>& info) {
    return info.param.name;
}

// The client area: 120 × 80 at (100, 50) of the screen.
const BreakdownRect client{100, 50, 220, 130};
const BreakdownRect whole{0, 0, 120, 80};

class DrawerTest : public ::testing::TestWithParam<FormatCase> {
protected:
    void SetUp() override {
        ASSERT_TRUE(drawer.InitializeOffScreen(nullptr, GetParam().format));
        drawer.CreateBackSurface(client);
        ASSERT_NE(nullptr, drawer.BackSurface());
        ASSERT_TRUE(drawer.BeginFrame());
    }
    SurfacePixels Back() { return SurfacePixels(drawer.BackSurface(), drawer.PixelFormat()); }

    BreakdownDirectDrawer drawer;
};

std::vector<ColorRun> OneRun(const StringPL& label, int style = 0) {
    return std::vector<ColorRun>{ColorRun{style, 0, 0, static_cast<int>(label.Length())}};
}

struct PictureCase {
    const char* name;
    std::function<void(BreakdownDirectDrawer&)> draw;
    BreakdownRect shown;
    const char* picture;
};

void PrintTo(const PictureCase& c, std::ostream* os) {
    *os << c.name;
}

const PictureCase pictureCases[] = {
    {"SelectedBox",
     [](BreakdownDirectDrawer& d) {
         d.DrawSelectedBox(BreakdownRect{2, 2, 12, 8});
     },
     BreakdownRect{1, 1, 13, 9},
     "............\n"
     ".rrrrrrrrrr.\n"
     ".r........r.\n"
     ".r........r.\n"
     ".r########r.\n"
     ".r........r.\n"
     ".rrrrrrrrrr.\n"
     "............\n"},
    {"HoverBox",
     [](BreakdownDirectDrawer& d) {
         d.DrawHoverBox(BreakdownRect{2, 2, 8, 6});
     },
     BreakdownRect{1, 1, 9, 7},
     "........\n"
     ".gggggg.\n"
     ".g....g.\n"
     ".g####g.\n"
     ".gggggg.\n"
     "........\n"},
    {"MidLineLeavesTheRightEndOut",
     [](BreakdownDirectDrawer& d) {
         d.DrawMidLine(BreakdownRect{2, 2, 8, 6});
     },
     BreakdownRect{1, 3, 9, 6},
     "........\n"
     ".######.\n"
     "........\n"},
    {"VerticalLinkLeavesTheLowerEndOut",
     [](BreakdownDirectDrawer& d) {
         d.DrawLeftLink(BreakdownRect{2, 1, 6, 3}, BreakdownRect{2, 5, 6, 7});
     },
     BreakdownRect{1, 1, 4, 7},
     "...\n"
     ".#.\n"
     ".#.\n"
     ".#.\n"
     ".#.\n"
     "...\n"},
    {"FallingDiagonal",
     [](BreakdownDirectDrawer& d) {
         d.DrawSmoothEdge(BreakdownRect{0, 1, 1, 3}, BreakdownRect{5, 5, 6, 7});
     },
     BreakdownRect{0, 1, 7, 7},
     ".......\n"
     ".#.....\n"
     "..#....\n"
     "...#...\n"
     "....#..\n"
     ".......\n"},
    {"RisingDiagonal",
     [](BreakdownDirectDrawer& d) {
         d.DrawSmoothEdge(BreakdownRect{0, 5, 1, 7}, BreakdownRect{5, 1, 6, 3});
     },
     BreakdownRect{0, 1, 7, 7},
     ".......\n"
     ".......\n"
     "....#..\n"
     "...#...\n"
     "..#....\n"
     ".#.....\n"},
    {"HorizontalEdge",
     [](BreakdownDirectDrawer& d) {
         d.DrawSmoothEdge(BreakdownRect{0, 2, 2, 4}, BreakdownRect{6, 2, 8, 4});
     },
     BreakdownRect{1, 2, 8, 4},
     ".......\n"
     ".####..\n"},
    {"ViewportFrame",
     [](BreakdownDirectDrawer& d) {
         d.DrawViewportFrame(BreakdownRect{1, 1, 7, 7});
     },
     BreakdownRect{0, 0, 9, 9},
     ".........\n"
     ".GGGGGGG.\n"
     ".GGGGGGG.\n"
     ".GG...GG.\n"
     ".GG...GG.\n"
     ".GG...GG.\n"
     ".GGGGGGG.\n"
     ".GGGGGG..\n"
     ".........\n"},
    {"WhoseJunction",
     [](BreakdownDirectDrawer& d) {
         d.DrawWhoseJunction(BreakdownRect{1, 1, 8, 8});
     },
     BreakdownRect{0, 2, 9, 7},
     ".........\n"
     "...###...\n"
     ".#######.\n"
     "...###...\n"
     ".........\n"},
    {"IndexJunction",
     [](BreakdownDirectDrawer& d) {
         d.DrawIndexJunction(BreakdownRect{1, 1, 8, 11});
     },
     BreakdownRect{0, 2, 9, 8},
     ".........\n"
     "...###...\n"
     "...###...\n"
     "...###...\n"
     ".#######.\n"
     ".........\n"},
    {"OverviewBorderAboveAndRight",
     [](BreakdownDirectDrawer& d) {
         d.DrawOverviewBorder(BreakdownRect{1, 3, 5, 6});
     },
     BreakdownRect{0, 1, 8, 7},
     "........\n"
     ".#####..\n"
     ".....#..\n"
     ".....#..\n"
     ".....#..\n"
     "........\n"},
};

class DrawnPictures : public ::testing::TestWithParam<std::tuple<FormatCase, PictureCase>> {};

TEST_P(DrawnPictures, AreTheExpectedPixels) {
    const PictureCase& c = std::get<1>(GetParam());
    BreakdownDirectDrawer drawer;
    ASSERT_TRUE(drawer.InitializeOffScreen(nullptr, std::get<0>(GetParam()).format));
    drawer.CreateBackSurface(client);
    ASSERT_TRUE(drawer.BeginFrame());
    c.draw(drawer);
    SurfacePixels pixels(drawer.BackSurface(), drawer.PixelFormat());
    ASSERT_TRUE(pixels.Read());
    EXPECT_EQ(c.picture, pixels.Picture(c.shown));
    // Nothing outside the picture.
    EXPECT_EQ(pixels.CountNotWhite(whole), pixels.CountNotWhite(c.shown));
}

INSTANTIATE_TEST_SUITE_P(Drawer, DrawnPictures,
                         ::testing::Combine(::testing::ValuesIn(formats), ::testing::ValuesIn(pictureCases)),
                         [](const ::testing::TestParamInfo<std::tuple<FormatCase, PictureCase>>& info) {
                             return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name;
                         });

// Smooth edges at slopes other than 0 and ±1: black ends, and along the way
// one or two grey pixels a step of the major axis, beside the ideal line.
struct SlopeCase {
    const char* name;
    BreakdownPoint from, to;
};

void PrintTo(const SlopeCase& c, std::ostream* os) {
    *os << c.name;
}

const SlopeCase slopeCases[] = {
    {"ShallowFalling", {5, 5}, {45, 20}},       {"ShallowRising", {5, 40}, {60, 20}},
    {"SteepFalling", {10, 5}, {20, 60}},        {"SteepRising", {30, 70}, {40, 10}},
    {"LeftToRightSwapped", {80, 10}, {20, 30}},
};

class SmoothEdges : public ::testing::TestWithParam<std::tuple<FormatCase, SlopeCase>> {};

TEST_P(SmoothEdges, RunAlongTheIdealLine) {
    const SlopeCase& c = std::get<1>(GetParam());
    BreakdownDirectDrawer drawer;
    ASSERT_TRUE(drawer.InitializeOffScreen(nullptr, std::get<0>(GetParam()).format));
    drawer.CreateBackSurface(client);
    ASSERT_TRUE(drawer.BeginFrame());
    drawer.DrawSmoothEdge(BreakdownRect{c.from.x - 4, c.from.y, c.from.x, c.from.y + 1},
                          BreakdownRect{c.to.x, c.to.y, c.to.x + 4, c.to.y + 1});
    SurfacePixels pixels(drawer.BackSurface(), drawer.PixelFormat());
    ASSERT_TRUE(pixels.Read());
    EXPECT_EQ(0u, pixels.At(c.from.x, c.from.y));
    EXPECT_EQ(0u, pixels.At(c.to.x, c.to.y));
    double dx = c.to.x - c.from.x, dy = c.to.y - c.from.y;
    double length = std::sqrt(dx * dx + dy * dy);
    bool steep = std::abs(dy) > std::abs(dx);
    int lowMajor = steep ? std::min(c.from.y, c.to.y) : std::min(c.from.x, c.to.x);
    int highMajor = steep ? std::max(c.from.y, c.to.y) : std::max(c.from.x, c.to.x);
    for (int t = lowMajor; t <= highMajor; ++t) {
        int marked = 0;
        for (int m = 0; m < (steep ? whole.right : whole.bottom); ++m) {
            int x = steep ? m : t, y = steep ? t : m;
            if (pixels.IsWhite(x, y))
                continue;
            ++marked;
            double distance = std::fabs(dy * (x - c.from.x) - dx * (y - c.from.y)) / length;
            EXPECT_LT(distance, 2.0) << x << "," << y;
        }
        EXPECT_GE(marked, 1) << "at " << t;
        EXPECT_LE(marked, 2) << "at " << t;
    }
    EXPECT_EQ(pixels.CountNotWhite(whole),
              pixels.CountNotWhite(BreakdownRect{std::min(c.from.x, c.to.x) - 1, std::min(c.from.y, c.to.y) - 1,
                                                 std::max(c.from.x, c.to.x) + 2, std::max(c.from.y, c.to.y) + 2}));
}

INSTANTIATE_TEST_SUITE_P(Drawer, SmoothEdges,
                         ::testing::Combine(::testing::ValuesIn(formats), ::testing::ValuesIn(slopeCases)),
                         [](const ::testing::TestParamInfo<std::tuple<FormatCase, SlopeCase>>& info) {
                             return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name;
                         });

// Drawing across each edge of the 120 × 80 back surface: the part inside is
// drawn, and nothing spills over (a write past the right edge would land in
// the next row's first pixels, one past the bottom outside the surface).
struct EdgeCase {
    const char* name;
    std::function<void(BreakdownDirectDrawer&)> draw;
    BreakdownRect drawn;     // some pixels here are drawn
    BreakdownRect untouched; // every pixel here stays white
};

void PrintTo(const EdgeCase& c, std::ostream* os) {
    *os << c.name;
}

const EdgeCase edgeCases[] = {
    {"BoxOverTheLeftEdge",
     [](BreakdownDirectDrawer& d) {
         d.DrawSelectedBox(BreakdownRect{-10, 10, 10, 20});
     },
     BreakdownRect{0, 10, 10, 20}, BreakdownRect{10, 0, 120, 80}},
    {"BoxOverTheRightEdge",
     [](BreakdownDirectDrawer& d) {
         d.DrawSelectedBox(BreakdownRect{110, 10, 130, 20});
     },
     BreakdownRect{110, 10, 120, 20}, BreakdownRect{0, 0, 110, 80}},
    {"BoxOverTheTopEdge",
     [](BreakdownDirectDrawer& d) {
         d.DrawHoverBox(BreakdownRect{10, -10, 30, 10});
     },
     BreakdownRect{10, 0, 30, 10}, BreakdownRect{0, 10, 120, 80}},
    {"BoxOverTheBottomEdge",
     [](BreakdownDirectDrawer& d) {
         d.DrawHoverBox(BreakdownRect{10, 70, 30, 90});
     },
     BreakdownRect{10, 70, 30, 80}, BreakdownRect{0, 0, 120, 70}},
    {"BoxOverEveryEdge",
     [](BreakdownDirectDrawer& d) {
         d.DrawSelectedBox(BreakdownRect{-5, -5, 125, 85});
     },
     BreakdownRect{0, 0, 120, 80}, BreakdownRect{0, 0, 0, 0}},
    {"DiagonalToTheRightEdge",
     [](BreakdownDirectDrawer& d) {
         d.DrawSmoothEdge(BreakdownRect{0, 9, 90, 11}, BreakdownRect{120, 40, 130, 40});
     },
     BreakdownRect{90, 10, 118, 40}, BreakdownRect{0, 0, 90, 80}},
    {"DiagonalOverTheRightEdge",
     [](BreakdownDirectDrawer& d) {
         d.DrawSmoothEdge(BreakdownRect{0, 9, 100, 11}, BreakdownRect{160, 70, 170, 70});
     },
     BreakdownRect{100, 10, 118, 30}, BreakdownRect{0, 0, 100, 80}},
    {"DiagonalToTheBottomEdge",
     [](BreakdownDirectDrawer& d) {
         d.DrawSmoothEdge(BreakdownRect{0, 49, 10, 51}, BreakdownRect{40, 80, 50, 80});
     },
     BreakdownRect{10, 50, 40, 78}, BreakdownRect{40, 0, 120, 80}},
    {"DiagonalOverTheTopEdge",
     [](BreakdownDirectDrawer& d) {
         d.DrawSmoothEdge(BreakdownRect{0, 29, 10, 31}, BreakdownRect{60, -20, 70, -20});
     },
     BreakdownRect{10, 2, 40, 30}, BreakdownRect{0, 31, 120, 80}},
    {"DiagonalFromLeftOfTheLeftEdge",
     [](BreakdownDirectDrawer& d) {
         d.DrawSmoothEdge(BreakdownRect{-30, 9, -20, 11}, BreakdownRect{20, 50, 30, 50});
     },
     BreakdownRect{2, 30, 20, 50}, BreakdownRect{21, 0, 120, 80}},
    {"ShallowOverTheRightEdge",
     [](BreakdownDirectDrawer& d) {
         d.DrawSmoothEdge(BreakdownRect{0, 9, 80, 11}, BreakdownRect{200, 40, 210, 40});
     },
     BreakdownRect{80, 10, 118, 22}, BreakdownRect{0, 0, 80, 80}},
    {"SteepOverTheBottomEdge",
     [](BreakdownDirectDrawer& d) {
         d.DrawSmoothEdge(BreakdownRect{0, 39, 50, 41}, BreakdownRect{60, 140, 70, 140});
     },
     BreakdownRect{50, 40, 60, 78}, BreakdownRect{0, 0, 50, 80}},
    {"HorizontalOnTheBottomEdge",
     [](BreakdownDirectDrawer& d) {
         d.DrawMidLine(BreakdownRect{-10, 79, 130, 81});
     },
     BreakdownRect{0, 0, 0, 0}, BreakdownRect{0, 0, 120, 80}},
    {"HorizontalOnTheLastRow",
     [](BreakdownDirectDrawer& d) {
         d.DrawMidLine(BreakdownRect{-10, 78, 130, 81});
     },
     BreakdownRect{0, 79, 120, 80}, BreakdownRect{0, 0, 120, 79}},
    {"VerticalOnTheRightEdge",
     [](BreakdownDirectDrawer& d) {
         d.DrawVerticalLine(BreakdownRect{120, 0, 130, 10}, -10, 90);
     },
     BreakdownRect{0, 0, 0, 0}, BreakdownRect{0, 0, 120, 80}},
    {"FrameAroundEverything",
     [](BreakdownDirectDrawer& d) {
         d.DrawViewportFrame(BreakdownRect{-1, -1, 120, 80});
     },
     BreakdownRect{0, 0, 120, 80}, BreakdownRect{1, 1, 118, 78}},
    {"TextOverTheLeftEdge",
     [](BreakdownDirectDrawer& d) {
         StringPL label("WWWWWWWWWW");
         d.DrawText(label, BreakdownRect{-50, 10, 30, 40}, OneRun(label));
     },
     BreakdownRect{0, 10, 30, 40}, BreakdownRect{30, 0, 120, 80}},
    {"TextOverTheRightEdge",
     [](BreakdownDirectDrawer& d) {
         StringPL label("WWWWWWWWWW");
         d.DrawText(label, BreakdownRect{100, 10, 160, 40}, OneRun(label));
     },
     BreakdownRect{100, 10, 120, 40}, BreakdownRect{0, 0, 100, 80}},
    {"TextOverTheTopEdge",
     [](BreakdownDirectDrawer& d) {
         StringPL label("WWW");
         d.DrawText(label, BreakdownRect{10, -8, 110, 40}, OneRun(label));
     },
     BreakdownRect{10, 0, 110, 20}, BreakdownRect{0, 30, 120, 80}},
    {"TextOverTheBottomEdge",
     [](BreakdownDirectDrawer& d) {
         StringPL label("WWW");
         d.DrawText(label, BreakdownRect{10, 72, 110, 100}, OneRun(label));
     },
     BreakdownRect{10, 72, 110, 80}, BreakdownRect{0, 0, 120, 72}},
};

class EdgeClipping : public ::testing::TestWithParam<std::tuple<FormatCase, EdgeCase>> {};

TEST_P(EdgeClipping, DrawsThePartInsideAndNothingElse) {
    const EdgeCase& c = std::get<1>(GetParam());
    BreakdownDirectDrawer drawer;
    ASSERT_TRUE(drawer.InitializeOffScreen(nullptr, std::get<0>(GetParam()).format));
    drawer.CreateBackSurface(client);
    ASSERT_TRUE(drawer.BeginFrame());
    c.draw(drawer);
    SurfacePixels pixels(drawer.BackSurface(), drawer.PixelFormat());
    ASSERT_TRUE(pixels.Read());
    if (!IsEmpty(c.drawn))
        EXPECT_GT(pixels.CountNotWhite(c.drawn), 0) << pixels.Picture(whole);
    else
        EXPECT_EQ(0, pixels.CountNotWhite(whole)) << pixels.Picture(whole);
    EXPECT_EQ(0, pixels.CountNotWhite(c.untouched)) << pixels.Picture(whole);
}

INSTANTIATE_TEST_SUITE_P(Drawer, EdgeClipping,
                         ::testing::Combine(::testing::ValuesIn(formats), ::testing::ValuesIn(edgeCases)),
                         [](const ::testing::TestParamInfo<std::tuple<FormatCase, EdgeCase>>& info) {
                             return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name;
                         });

// Glyph atlases and text.

TEST_P(DrawerTest, GlyphCellsTileTheAtlasSixteenToARow) {
    for (int i = 0; i < BreakdownDirectDrawer::AtlasCount; ++i) {
        const GlyphAtlas& atlas = drawer.Atlas(i);
        ASSERT_NE(nullptr, atlas.surface.Get()) << i;
        ASSERT_GT(atlas.cellHeight, 0);
        std::int32_t column = atlas.width / 16;
        EXPECT_EQ(16 * atlas.cellHeight, atlas.height);
        for (int c = 0; c < 256; ++c) {
            const BreakdownRect& cell = atlas.cells[c];
            EXPECT_EQ((c % 16) * column, cell.left) << c;
            EXPECT_EQ((c / 16) * atlas.cellHeight, cell.top) << c;
            EXPECT_EQ(cell.top + atlas.cellHeight, cell.bottom) << c;
            EXPECT_LE(cell.right, cell.left + column) << c;
        }
    }
    EXPECT_EQ(static_cast<std::uint32_t>(drawer.Atlas(0).cellHeight), drawer.LineHeight());
    // A letter's cell holds ink, a blank's none.
    const GlyphAtlas& atlas = drawer.Atlas(0);
    SurfacePixels glyphs(atlas.surface.Get(), drawer.PixelFormat());
    ASSERT_TRUE(glyphs.Read());
    EXPECT_GT(glyphs.CountNotWhite(atlas.cells['W']), 0);
    EXPECT_EQ(0, glyphs.CountNotWhite(atlas.cells[' ']));
    // The error atlas draws in red.
    const GlyphAtlas& errorAtlas = drawer.Atlas(BreakdownDirectDrawer::ErrorAtlas);
    SurfacePixels red(errorAtlas.surface.Get(), drawer.PixelFormat());
    EXPECT_NE(std::string::npos, red.Picture(errorAtlas.cells['W']).find('r'));
}

// Blue on white: a black pixel in the keywords' atlas is one that no glyph
// and no background ever covered.
TEST_P(DrawerTest, EveryPixelOfAnAtlasIsDrawn) {
    for (float scale : {1.0f, 2.25f, 5.0625f}) {
        ASSERT_TRUE(drawer.SetScale(scale));
        const GlyphAtlas& keywords = drawer.Atlas(1);
        SurfacePixels glyphs(keywords.surface.Get(), drawer.PixelFormat());
        ASSERT_TRUE(glyphs.Read());
        int black = 0;
        for (std::int32_t y = 0; y < glyphs.Height(); ++y)
            for (std::int32_t x = 0; x < glyphs.Width(); ++x)
                black += glyphs.At(x, y) == 0 ? 1 : 0;
        EXPECT_EQ(0, black) << "at " << scale;
    }
}

TEST_P(DrawerTest, MeasuresEachRunInItsStyleAndBoundsRunsToTheLabel) {
    StringPL label("abc de");
    const char* text = label.CStr();
    std::int32_t all = drawer.Atlas(0).Width(text, text + 6);
    ASSERT_GT(all, 0);
    EXPECT_EQ(static_cast<std::uint32_t>(all), drawer.MeasureText(label, OneRun(label)));
    // An empty run adds nothing; each run counts in its own style's atlas.
    std::vector<ColorRun> runs{ColorRun{0, 0, 0, 3}, ColorRun{1, 0, 3, 3}, ColorRun{2, 0, 4, 6}};
    EXPECT_EQ(
        static_cast<std::uint32_t>(drawer.Atlas(0).Width(text, text + 3) + drawer.Atlas(2).Width(text + 4, text + 6)),
        drawer.MeasureText(label, runs));
    // Runs past the label's end or with styles out of range do not reach
    // outside it.
    std::vector<ColorRun> wild{ColorRun{0, 0, 4, 60}, ColorRun{99, 0, -5, 2}};
    EXPECT_EQ(
        static_cast<std::uint32_t>(drawer.Atlas(0).Width(text + 4, text + 6) + drawer.Atlas(0).Width(text, text + 2)),
        drawer.MeasureText(label, wild));
}

TEST_P(DrawerTest, TextIsCentredInItsBox) {
    StringPL label("W");
    std::int32_t w = drawer.Atlas(0).CellWidth('W');
    ASSERT_GT(w, 0);
    BreakdownRect box{10, 10, 10 + 5 * w, 10 + drawer.Atlas(0).cellHeight};
    drawer.DrawText(label, box, OneRun(label));
    SurfacePixels pixels = Back();
    BreakdownRect middle{10 + 2 * w, box.top, 10 + 3 * w, box.bottom};
    EXPECT_GT(pixels.CountNotWhite(middle), 0);
    EXPECT_EQ(pixels.CountNotWhite(whole), pixels.CountNotWhite(middle));
}

TEST_P(DrawerTest, ALabelWiderThanItsBoxEndsInDotsWithinTheBox) {
    const GlyphAtlas& atlas = drawer.Atlas(0);
    std::int32_t wide = atlas.CellWidth('W'), dot = atlas.CellWidth('.');
    ASSERT_GT(dot, 1);
    // Room for two letters and three dots, and a pixel more.
    std::int32_t room = 2 * wide + 3 * dot;
    StringPL label("WWWWWWWWWWWW");
    drawer.DrawText(label, BreakdownRect{4, 2, 4 + room + 1, 2 + atlas.cellHeight}, OneRun(label));
    StringPL shortened("WW...");
    drawer.DrawText(shortened, BreakdownRect{4, 40, 4 + room, 40 + atlas.cellHeight}, OneRun(shortened));
    SurfacePixels pixels = Back();
    BreakdownRect first{0, 2, 120, 2 + atlas.cellHeight}, second{0, 40, 120, 40 + atlas.cellHeight};
    EXPECT_EQ(pixels.Picture(second), pixels.Picture(first));
    EXPECT_EQ(0, pixels.CountNotWhite(BreakdownRect{4 + room + 1, 0, 120, 80}));
}

TEST_P(DrawerTest, BelowAQuarterScaleNoTextIsDrawn) {
    ASSERT_TRUE(drawer.SetScale(0.2f));
    ASSERT_TRUE(drawer.BeginFrame());
    StringPL label("WWW");
    drawer.DrawText(label, BreakdownRect{0, 0, 120, 40}, OneRun(label));
    BreakdownResults results;
    drawer.DrawResultSummary(results, BreakdownRect{0, 40, 120, 80});
    drawer.DrawMidLine(BreakdownRect{0, 60, 120, 62});
    SurfacePixels pixels = Back();
    EXPECT_EQ(120, pixels.CountNotWhite(whole));
}

TEST_P(DrawerTest, UnevaluatedResultsShowQuestionMarksInGrey) {
    BreakdownResults results;
    drawer.DrawResultSummary(results, BreakdownRect{0, 10, 120, 60});
    SurfacePixels pixels = Back();
    std::string picture = pixels.Picture(whole);
    EXPECT_NE(std::string::npos, picture.find('g'));
    EXPECT_EQ(std::string::npos, picture.find('#'));
    EXPECT_EQ(std::string::npos, picture.find('r'));
}

TEST_P(DrawerTest, ScalingRebuildsTheAtlasesLarger) {
    std::int32_t height = drawer.Atlas(0).cellHeight;
    ASSERT_TRUE(drawer.SetScale(2.0f));
    EXPECT_GT(drawer.Atlas(0).cellHeight, height + height / 2);
    EXPECT_EQ(static_cast<std::uint32_t>(drawer.Atlas(0).cellHeight), drawer.LineHeight());
}

// An overview of a graph without extent asks for an infinite scale; none of
// these may give an undefined font size, and the atlases recover.
TEST_P(DrawerTest, ScalesThatAreNoSizesStillGiveFonts) {
    const float odd[] = {
        std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN(), -1.0f, 0.0f, 1e-30f, 1e30f};
    for (float scale : odd) {
        drawer.SetScale(scale);
        StringPL label("W");
        drawer.MeasureText(label, OneRun(label));
    }
    ASSERT_TRUE(drawer.SetScale(1.0f));
    EXPECT_GT(drawer.LineHeight(), 0u);
}

// Surfaces, frames and the overview.

TEST_P(DrawerTest, AnEmptyClientAreaHasNoBackSurfaceAndNoFrame) {
    drawer.CreateBackSurface(BreakdownRect{100, 50, 100, 130});
    EXPECT_EQ(nullptr, drawer.BackSurface());
    EXPECT_FALSE(drawer.BeginFrame());
    drawer.DrawSelectedBox(BreakdownRect{0, 0, 10, 10});
    drawer.Present();
    drawer.CreateBackSurface(client);
    EXPECT_TRUE(drawer.BeginFrame());
}

TEST_P(DrawerTest, EachFrameStartsWhiteAndPresentEndsIt) {
    drawer.DrawSelectedBox(BreakdownRect{0, 0, 60, 60});
    drawer.Present();
    EXPECT_TRUE(IsEmpty(drawer.TargetRect()));
    ASSERT_TRUE(drawer.BeginFrame());
    EXPECT_EQ(whole, drawer.TargetRect());
    EXPECT_EQ(0, Back().CountNotWhite(whole));
}

TEST_P(DrawerTest, TheOverviewTargetStaysInsideItsSurface) {
    // A 40 × 30 overview in the bottom-left corner of the client area.
    drawer.CreateOverviewSurface(client, BreakdownRect{100, 100, 140, 130});
    ASSERT_NE(nullptr, drawer.OverviewSurface());
    ASSERT_TRUE(drawer.BeginOverview());
    EXPECT_EQ((BreakdownRect{0, 0, 40, 30}), drawer.TargetRect());
    // Every line touches or crosses an edge of the overview.
    drawer.DrawOverviewBorder(BreakdownRect{0, 0, 40, 30});
    drawer.DrawViewportFrame(BreakdownRect{0, 0, 40, 30});
    drawer.DrawSmoothEdge(BreakdownRect{-10, 9, 10, 11}, BreakdownRect{50, 60, 60, 60});
    drawer.DrawSmoothEdge(BreakdownRect{-10, 19, 20, 21}, BreakdownRect{40, -1, 60, -1});
    drawer.EndOverview();
    SurfacePixels pixels(drawer.OverviewSurface(), drawer.PixelFormat());
    ASSERT_TRUE(pixels.Read());
    EXPECT_GT(pixels.CountNotWhite(BreakdownRect{0, 0, 40, 2}), 70);
    EXPECT_EQ(30, pixels.CountNotWhite(BreakdownRect{39, 0, 40, 30}));
    // Nothing ran on past the surface's right edge into the next rows.
    EXPECT_EQ(0, Back().CountNotWhite(whole));
}

TEST_P(DrawerTest, TheOverviewIsCopiedIntoItsCornerWithItsBorder) {
    drawer.CreateOverviewSurface(client, BreakdownRect{100, 100, 140, 130});
    ASSERT_TRUE(drawer.BeginOverview());
    drawer.DrawSelectedBox(BreakdownRect{10, 10, 20, 20});
    drawer.EndOverview();
    ASSERT_TRUE(drawer.BeginFrame());
    drawer.BlitOverview();
    SurfacePixels pixels = Back();
    // The overview rectangle is (0, 50, 40, 80) in the client area.
    EXPECT_EQ(0xFFu, pixels.At(10, 60));
    EXPECT_EQ(0xFFu, pixels.At(19, 69));
    EXPECT_EQ(0u, pixels.At(0, 49));
    EXPECT_EQ(0u, pixels.At(40, 49));
    EXPECT_EQ(0u, pixels.At(40, 79));
    EXPECT_EQ(pixels.CountNotWhite(whole), pixels.CountNotWhite(BreakdownRect{0, 49, 42, 80}));
}

TEST_P(DrawerTest, AnOverviewTallerAndWiderThanTheViewShowsItsLowerLeftPart) {
    // A 30 × 20 client area with a 40 × 30 overview: 10 rows stand above the
    // view, 10 columns right of it.
    const BreakdownRect small{100, 50, 130, 70};
    drawer.CreateBackSurface(small);
    drawer.CreateOverviewSurface(small, BreakdownRect{100, 40, 140, 70});
    ASSERT_TRUE(drawer.BeginOverview());
    drawer.DrawSelectedBox(BreakdownRect{2, 0, 8, 8});   // above the view
    drawer.DrawSelectedBox(BreakdownRect{2, 20, 8, 26}); // in the view
    drawer.EndOverview();
    ASSERT_TRUE(drawer.BeginFrame());
    drawer.BlitOverview();
    SurfacePixels pixels = Back();
    EXPECT_EQ(0xFFu, pixels.At(2, 10));
    EXPECT_EQ(0xFFu, pixels.At(7, 15));
    EXPECT_TRUE(pixels.IsWhite(2, 0));
    EXPECT_EQ(0, pixels.CountNotWhite(BreakdownRect{0, 0, 30, 10}));
}

INSTANTIATE_TEST_SUITE_P(Drawer, DrawerTest, ::testing::ValuesIn(formats), FormatName);
} // namespace
