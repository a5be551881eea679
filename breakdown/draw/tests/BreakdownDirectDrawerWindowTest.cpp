// The drawer on a real view window: the frame reaches the screen through the
// primary surface, inside the view's client area only (the clipper bound to
// the child window), and a graph painted by the viewport shows at three zoom
// levels with its overview. Screens are read back with GDI; with
// BREAKDOWN_DRAW_SHOTS naming a folder they are also written there as BMP
// files for looking at.
#include "breakdown/draw/BreakdownDirectDrawer.h"
#include "breakdown/tree/BreakdownAutomaton.h"
#include "breakdown/tree/BreakdownGraphBuilder.h"
#include "breakdown/tree/BreakdownNodeArena.h"
#include "breakdown/tree/BreakdownViewport.h"
#include "enginehost/EngineLoader.h"
#include "enginehost/tests/EngineTesting.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {
constexpr COLORREF FrameColour = RGB(0, 0, 255);

// The screen's pixels in a rectangle, as COLORREF values.
class ScreenPixels {
public:
    explicit ScreenPixels(const RECT& rect) : rect(rect) {
        int width = rect.right - rect.left, height = rect.bottom - rect.top;
        HDC screen = GetDC(nullptr);
        HDC memory = CreateCompatibleDC(screen);
        HBITMAP bitmap = CreateCompatibleBitmap(screen, width, height);
        HGDIOBJ previous = SelectObject(memory, bitmap);
        BitBlt(memory, 0, 0, width, height, screen, rect.left, rect.top, SRCCOPY);
        SelectObject(memory, previous);
        header.biSize = sizeof header;
        header.biWidth = width;
        header.biHeight = -height;
        header.biPlanes = 1;
        header.biBitCount = 32;
        bits.resize(static_cast<std::size_t>(width) * height);
        GetDIBits(memory, bitmap, 0, static_cast<UINT>(height), bits.data(), reinterpret_cast<BITMAPINFO*>(&header),
                  DIB_RGB_COLORS);
        DeleteObject(bitmap);
        DeleteDC(memory);
        ReleaseDC(nullptr, screen);
    }
    // At screen coordinates.
    COLORREF At(int x, int y) const {
        DWORD v = bits[static_cast<std::size_t>(y - rect.top) * (rect.right - rect.left) + (x - rect.left)];
        return RGB((v >> 16) & 0xFF, (v >> 8) & 0xFF, v & 0xFF);
    }
    int Count(const RECT& area, COLORREF colour) const {
        int count = 0;
        for (int y = area.top; y < area.bottom; ++y)
            for (int x = area.left; x < area.right; ++x)
                count += At(x, y) == colour ? 1 : 0;
        return count;
    }
    // Writes a BMP file into the folder that BREAKDOWN_DRAW_SHOTS names.
    void Keep(const char* name) const {
        const char* folder = std::getenv("BREAKDOWN_DRAW_SHOTS");
        if (!folder)
            return;
        std::string path = std::string(folder) + "\\" + name + ".bmp";
        BITMAPINFOHEADER bottomUp = header;
        BITMAPFILEHEADER file = {};
        file.bfType = 0x4D42;
        file.bfOffBits = sizeof file + sizeof bottomUp;
        file.bfSize = file.bfOffBits + static_cast<DWORD>(bits.size() * 4);
        if (FILE* out = std::fopen(path.c_str(), "wb")) {
            std::fwrite(&file, sizeof file, 1, out);
            std::fwrite(&bottomUp, sizeof bottomUp, 1, out);
            std::fwrite(bits.data(), 4, bits.size(), out);
            std::fclose(out);
        }
    }

private:
    RECT rect;
    BITMAPINFOHEADER header = {};
    std::vector<DWORD> bits;
};

// Wine's DirectDraw hands blits to a worker of its own, so a presented
// frame reaches the screen a little later: the screen is read until the
// pixel at (x, y) has the colour, for at most 10 seconds, waiting on the
// message queue in between.
ScreenPixels ScreenOnceShown(const RECT& rect, int x, int y, COLORREF colour) {
    DWORD start = GetTickCount();
    for (;;) {
        ScreenPixels pixels(rect);
        if (pixels.At(x, y) == colour || GetTickCount() - start > 10000)
            return pixels;
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
        MSG message;
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE))
            DispatchMessageA(&message);
    }
}

LRESULT CALLBACK ViewProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_PAINT) {
        // The drawer paints the view; the system's request is only answered.
        PAINTSTRUCT paint;
        BeginPaint(window, &paint);
        EndPaint(window, &paint);
        return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

// Lets queued messages through, so that the windows are shown.
void PumpMessages() {
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
}

// One frame window with a child view, shared by every case: a frame's
// client area in blue with the view inset by 20 pixels.
class DrawerWindowTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        HINSTANCE instance = GetModuleHandleA(nullptr);
        WNDCLASSA frameClass = {};
        frameClass.lpfnWndProc = DefWindowProcA;
        frameClass.hInstance = instance;
        frameClass.hbrBackground = CreateSolidBrush(FrameColour);
        frameClass.lpszClassName = "BreakdownDrawTestFrame";
        RegisterClassA(&frameClass);
        WNDCLASSA viewClass = {};
        viewClass.lpfnWndProc = ViewProcedure;
        viewClass.hInstance = instance;
        viewClass.lpszClassName = "BreakdownDrawTestView";
        RegisterClassA(&viewClass);
        frame = CreateWindowA("BreakdownDrawTestFrame", "Breakdown", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN | WS_VISIBLE,
                              40, 30, 760, 560, nullptr, nullptr, instance, nullptr);
        RECT client;
        GetClientRect(frame, &client);
        view = CreateWindowA("BreakdownDrawTestView", "", WS_CHILD | WS_VISIBLE, 20, 20, client.right - 40,
                             client.bottom - 40, frame, nullptr, instance, nullptr);
        UpdateWindow(frame);
        PumpMessages();
    }
    static void TearDownTestSuite() {
        DestroyWindow(frame);
        frame = view = nullptr;
    }

    static RECT ViewOnScreen() {
        RECT rect;
        GetClientRect(view, &rect);
        MapWindowPoints(view, nullptr, reinterpret_cast<POINT*>(&rect), 2);
        return rect;
    }
    static RECT FrameClientOnScreen() {
        RECT rect;
        GetClientRect(frame, &rect);
        MapWindowPoints(frame, nullptr, reinterpret_cast<POINT*>(&rect), 2);
        return rect;
    }
    static BreakdownRect ToBreakdown(const RECT& rect) {
        return BreakdownRect{rect.left, rect.top, rect.right, rect.bottom};
    }

    static HWND frame;
    static HWND view;
};

HWND DrawerWindowTest::frame = nullptr;
HWND DrawerWindowTest::view = nullptr;

TEST_F(DrawerWindowTest, APresentedFrameReachesTheScreenInsideTheViewOnly) {
    BreakdownDirectDrawer drawer;
    ASSERT_TRUE(drawer.Initialize(view));
    RECT screen = ViewOnScreen();
    drawer.CreateBackSurface(ToBreakdown(screen));
    ASSERT_TRUE(drawer.BeginFrame());
    int width = screen.right - screen.left, height = screen.bottom - screen.top;
    // A red frame along the view's edges and a box that reaches past them.
    drawer.DrawSelectedBox(BreakdownRect{0, 0, width, height});
    drawer.DrawHoverBox(BreakdownRect{width - 50, height - 40, width + 100, height + 100});
    drawer.Present();
    ScreenPixels pixels = ScreenOnceShown(FrameClientOnScreen(), screen.left, screen.top, RGB(255, 0, 0));
    pixels.Keep("present");
    EXPECT_EQ(RGB(255, 0, 0), pixels.At(screen.left, screen.top));
    EXPECT_EQ(RGB(255, 0, 0), pixels.At(screen.right - 1, screen.top));
    EXPECT_EQ(RGB(255, 255, 255), pixels.At(screen.left + 10, screen.top + 10));
    EXPECT_EQ(RGB(128, 128, 128), pixels.At(screen.right - 50, screen.bottom - 40));
    // The frame window's blue all around the view is untouched.
    RECT client = FrameClientOnScreen();
    EXPECT_EQ(0, pixels.Count(RECT{client.left, client.top, client.right, screen.top}, RGB(255, 0, 0)));
    EXPECT_EQ(20 * (client.right - client.left),
              pixels.Count(RECT{client.left, screen.bottom, client.right, client.bottom}, FrameColour));
    EXPECT_EQ(20 * (client.bottom - client.top),
              pixels.Count(RECT{screen.right, client.top, client.right, client.bottom}, FrameColour));
}

// A sum of 40 terms, each a property of a folder or a whose filter, drawn
// by the viewport at its first scale, zoomed in twice and zoomed out twice,
// with the overview in the bottom-left corner.
TEST_F(DrawerWindowTest, AGraphIsPaintedAtThreeZoomLevelsWithItsOverview) {
    ASSERT_TRUE(BindEngineTypeApi(TestEnginePath()));
    std::string text = "name of file \"a.txt\" of folder \"c:\\\" & \"x\"";
    for (int i = 1; i < 40; ++i)
        text += i % 3 ? " & (if exists file \"" + std::to_string(i) + "\" then \"y\" else \"n\")"
                      : " & concatenation of names of files whose (size of it > " + std::to_string(i) +
                            ") of folder \"c:\\\"";
    BreakdownNodeArena arena;
    BreakdownGraphBuilder builder(arena);
    BreakdownErrorList errors;
    ParseBreakdown(arena, text.c_str(), &builder, &errors);
    ASSERT_NE(nullptr, builder.Root());

    BreakdownDirectDrawer drawer;
    ASSERT_TRUE(drawer.Initialize(view));
    BreakdownViewport viewport;
    viewport.SetDrawer(&drawer);
    RECT screen = ViewOnScreen();
    viewport.OnSize(ToBreakdown(screen));
    viewport.SetRoot(builder.Root());
    ASSERT_TRUE(viewport.OverviewRendered());

    struct Level {
        const char* name;
        int zoomIn;
        int zoomOut;
    };
    const Level levels[] = {{"graph-scale-1", 0, 0}, {"graph-zoomed-in", 2, 0}, {"graph-zoomed-out", 0, 4}};
    const RECT overviewArea{screen.left, screen.bottom - 200, screen.left + 200, screen.bottom};
    for (const Level& level : levels) {
        for (int i = 0; i < level.zoomIn; ++i)
            viewport.ZoomInAtCentre();
        for (int i = 0; i < level.zoomOut; ++i)
            viewport.ZoomOut();
        // A red frame first, so that the graph's frame is known to have
        // reached the screen once the red corner is white again.
        ASSERT_TRUE(drawer.BeginFrame());
        drawer.DrawSelectedBox(BreakdownRect{0, 0, screen.right - screen.left, screen.bottom - screen.top});
        drawer.Present();
        ScreenOnceShown(FrameClientOnScreen(), screen.left, screen.top, RGB(255, 0, 0));
        viewport.Paint();
        ScreenPixels pixels = ScreenOnceShown(FrameClientOnScreen(), screen.left, screen.top, RGB(255, 255, 255));
        pixels.Keep(level.name);
        RECT graphArea{screen.left + 200, screen.top, screen.right, screen.bottom};
        EXPECT_GT(pixels.Count(graphArea, RGB(0, 0, 0)), 100) << level.name;
        EXPECT_GT(pixels.Count(graphArea, RGB(255, 255, 255)), 1000) << level.name;
        // The overview's visible-area frame in green.
        EXPECT_GT(pixels.Count(overviewArea, RGB(0, 150, 0)), 20) << level.name;
        // Nothing but the view's area changed.
        RECT client = FrameClientOnScreen();
        EXPECT_EQ(20 * (client.right - client.left),
                  pixels.Count(RECT{client.left, client.top, client.right, screen.top}, FrameColour))
            << level.name;
        viewport.ZoomInAtCentre();
        for (int i = 0; i < level.zoomIn + 1; ++i)
            viewport.ZoomOut();
        for (int i = 0; i < level.zoomOut; ++i)
            viewport.ZoomInAtCentre();
    }
}
} // namespace
