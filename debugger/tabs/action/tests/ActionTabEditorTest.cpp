// The action tab's editor around runs in the real main window: no edit of
// any kind while a run holds it read-only, the marks' painting never marks
// the tab modified, and typing fast into a long script paints every line it
// wrote or moved.
#include "ActionTabTestSupport.h"

#include <algorithm>
#include <functional>
#include <numeric>

namespace {

// The pixels of the window's client area as the screen shows them.
std::vector<COLORREF> ClientPixels(HWND window) {
    RECT client = {};
    GetClientRect(window, &client);
    POINT origin = {0, 0};
    ClientToScreen(window, &origin);
    const int width = client.right;
    const int height = client.bottom;
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, width, height);
    HGDIOBJ previous = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, width, height, screen, origin.x, origin.y, SRCCOPY);
    SelectObject(memory, previous);
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    std::vector<COLORREF> pixels(static_cast<size_t>(width) * static_cast<size_t>(height));
    GetDIBits(memory, bitmap, 0, static_cast<UINT>(height), pixels.data(), &info, DIB_RGB_COLORS);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    return pixels;
}

} // namespace

// While a run holds the editor read-only, neither Ctrl+Z nor Ctrl+Y, nor the
// undo and redo messages that the Edit menu sends, change the script (the
// control's own undo ignores read-only); the result tree's lines stay right,
// and once the run has ended the editor undoes again.
TEST_F(ActionTabTest, NothingEditsTheScriptWhileARunHoldsItReadOnly) {
    Type("folder create " + Path("a") + "\nfolder create " + Path("b") + "\nfolder create " + Path("c"));
    const std::string script = editor->GetText(false).GetString();
    Press(VK_F10);
    ASSERT_TRUE(WaitUntil([&] { return tab->IsPaused(); })) << Describe();
    Click(editor->GetSafeHwnd());
    struct Attempt {
        const char* what;
        std::function<void()> make;
    } attempts[] = {
        {"Ctrl+Z", [&] { Press('Z', {VK_CONTROL}); }},      {"Ctrl+Y", [&] { Press('Y', {VK_CONTROL}); }},
        {"EM_UNDO", [&] { editor->SendMessage(EM_UNDO); }}, {"WM_UNDO", [&] { editor->SendMessage(WM_UNDO); }},
        {"EM_REDO", [&] { editor->SendMessage(EM_REDO); }}, {"typing", [&] { Type("x\n"); }},
    };
    for (const Attempt& attempt : attempts) {
        SCOPED_TRACE(attempt.what);
        attempt.make();
        Settle();
        EXPECT_EQ(script, editor->GetText(false).GetString());
    }
    EXPECT_FALSE(editor->SendMessage(EM_CANUNDO)) << "nothing to undo while read-only";
    Press(VK_F5);
    ASSERT_TRUE(WaitForIdle()) << Describe();
    EXPECT_EQ("Evaluation completed successfully!", Status());
    const std::vector<std::string> tree = TreeLines();
    EXPECT_TRUE(std::any_of(tree.begin(), tree.end(), [](const std::string& line) {
        return line.find("\\c (Line 3,") != std::string::npos;
    })) << Describe();
    EXPECT_EQ(script, editor->GetText(false).GetString());
    Press('Z', {VK_CONTROL});
    Settle();
    EXPECT_NE(script, editor->GetText(false).GetString()) << "writable: the typing is undone";
}

// A just-saved tab stays unmodified through a debug run: the execution
// marker, the breakpoints and the error lines are painted, never edited in.
TEST_F(ActionTabTest, PaintingTheMarksNeverMarksTheTabModified) {
    Type("folder create " + Path("a") + "\ncontinue if {1 = 2}\nfolder create " + Path("never"));
    tab->ClearModified();
    struct Step {
        const char* what;
        std::function<void()> take;
    } steps[] = {
        {"a breakpoint",
         [&] {
             CaretToLine(2);
             Press(VK_F9);
         }},
        {"the marker before the first command",
         [&] {
             Press(VK_F10);
             ASSERT_TRUE(WaitUntil([&] { return tab->IsPaused(); })) << Describe();
         }},
        {"the marker after a step",
         [&] {
             Press(VK_F10);
             ASSERT_TRUE(WaitUntil([&] { return tab->IsPaused() && !tab->IsRequestPending(); })) << Describe();
         }},
        {"the error line",
         [&] {
             Press(VK_F5);
             ASSERT_TRUE(WaitForIdle()) << Describe();
             EXPECT_EQ("Evaluation failed!", Status());
             EXPECT_EQ(CActionRichEditCtrl::ErrorColor, LineBackground(1));
         }},
        {"the breakpoint cleared",
         [&] {
             CaretToLine(2);
             Press(VK_F9);
         }},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.take();
        Settle();
        EXPECT_FALSE(tab->IsModified());
    }
    Type("x");
    EXPECT_TRUE(tab->IsModified()) << "an edit still marks it";
}

// Keystrokes that come faster than the window handles them, in a long
// script: every line they wrote or moved is painted at once, as a full
// repaint would paint it.
TEST_F(ActionTabTest, FastTypingInALongScriptPaintsEveryLineItMoved) {
    std::string script;
    for (int line = 0; line < 2000; ++line)
        script += "folder create line" + std::to_string(line) + "\n";
    tab->SetText(script.c_str());
    CaretToLine(2);
    CaretToLine(2);
    Settle();
    // Queued all at once, as a fast typist's keys are.
    Type("// a\n// b\n// c\n");
    Settle();
    const HWND window = editor->GetSafeHwnd();
    const std::vector<COLORREF> shown = ClientPixels(window);
    RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    Settle();
    const std::vector<COLORREF> repainted = ClientPixels(window);
    ASSERT_EQ(repainted.size(), shown.size());
    const size_t differing = static_cast<size_t>(
        std::inner_product(shown.begin(), shown.end(), repainted.begin(), 0, std::plus<>(), std::not_equal_to<>()));
    EXPECT_EQ(0u, differing) << "pixels left unpainted";
    EXPECT_NE(std::string::npos, std::string(editor->GetText(true).GetString()).find("line1\n// a"))
        << "the typing went in";
}
