#include "jinter/PrintLayout.h"

#include "JinterTestSupport.h"
#include "jinter/JinterResources.h"
#include "jinter/JinterWindow.h"

#include <richedit.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

struct GeometryCase {
    PrinterMeasures measures;
    TwipsRect page, print;
};

// At 1440 pixels per inch a pixel is a twip.
const GeometryCase geometryCases[] = {
    {{false, 0, 0, 600, 300, 300, 150}, {0, 0, 2880, 2880}, {0, 0, 2880, 2880}},
    {{true, 5039, 4319, 0, 0, 1440, 1440}, {0, 0, 5039, 4319}, {0, 0, 5039, 4319}},
    {{true, 5040, 4320, 0, 0, 1440, 1440}, {0, 0, 5040, 4320}, {1800, 1440, 3240, 2880}},
    {{true, 2550, 3300, 2400, 3150, 300, 300}, {0, 0, 12240, 15840}, {1800, 1440, 10440, 14400}},
};

bool operator==(const TwipsRect& a, const TwipsRect& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

TEST(PrintGeometry, MarginsApplyOnlyToPagesLargeEnough) {
    for (const GeometryCase& item : geometryCases) {
        PrintGeometry geometry = ComputePrintGeometry(item.measures);
        EXPECT_TRUE(geometry.page == item.page) << item.measures.physicalWidth;
        EXPECT_TRUE(geometry.print == item.print) << item.measures.physicalWidth;
    }
}

class CountingPages : public PageDevice {
public:
    bool StartPage() override {
        ++started;
        return started <= limit;
    }
    bool EndPage() override {
        ++ended;
        return true;
    }
    int started = 0, ended = 0;
    int limit = 1000;
};

// Prints a fixed number of characters per page; after stallAfter pages it
// prints none (a line taller than the page) or reports an error.
class SteppingFormatter : public PageFormatter {
public:
    long FormatPage(const PrintGeometry&, long first, long last) override {
        starts.push_back(first);
        if (static_cast<int>(starts.size()) > stallAfter)
            return stallResult < 0 ? stallResult : first;
        return std::min(first + step, last);
    }
    void ReleaseLayout() override { ++releases; }

    long step = 100;
    int stallAfter = 1000;
    long stallResult = 0;
    std::vector<long> starts;
    int releases = 0;
};

const PrintGeometry letter = {{0, 0, 12240, 15840}, {1800, 1440, 10440, 14400}};

struct PageLoopCase {
    long textLength;
    int stallAfter;
    long stallResult;
    bool printed;
    std::vector<long> starts;
};

const PageLoopCase pageLoopCases[] = {
    {0, 1000, 0, true, {0}},
    {250, 1000, 0, true, {0, 100, 200}},
    {300, 1000, 0, true, {0, 100, 200}},
    // A page that prints nothing although text is left ends the loop instead
    // of printing blank pages without end.
    {250, 0, 0, false, {0}},
    {250, 1, 0, false, {0, 100}},
    {250, 1, -1, false, {0, 100}},
};

TEST(PageLoop, PrintsUntilTheTextEndsOrAPageMakesNoProgress) {
    for (const PageLoopCase& item : pageLoopCases) {
        SteppingFormatter formatter;
        formatter.stallAfter = item.stallAfter;
        formatter.stallResult = item.stallResult;
        CountingPages pages;
        EXPECT_EQ(item.printed, PrintPages(formatter, letter, item.textLength, pages)) << item.textLength;
        EXPECT_EQ(item.starts, formatter.starts) << item.textLength;
        EXPECT_EQ(pages.started, pages.ended);
        EXPECT_EQ(1, formatter.releases);
    }
}

TEST(PageLoop, AFailingPageEndsTheLoop) {
    SteppingFormatter formatter;
    CountingPages pages;
    pages.limit = 1;
    EXPECT_FALSE(PrintPages(formatter, letter, 250, pages));
    EXPECT_EQ(std::vector<long>{0}, formatter.starts);
    EXPECT_EQ(1, formatter.releases);
}

// The editor's own layout rendered into an enhanced metafile, the printer's
// stand-in: the loop ends whatever the editor reports (under Wine its range
// formatting prints nothing).
TEST(PageLoop, TheEditorsLayoutOnAMetafileEnds) {
    LoadLibraryA("Riched32.dll");
    HWND editor = CreateWindowExA(0, "RichEdit", "", WS_POPUP | ES_MULTILINE, 0, 0, 400, 300, nullptr, nullptr,
                                  GetModuleHandleA(nullptr), nullptr);
    ASSERT_NE(nullptr, editor);
    HDC dc = CreateEnhMetaFileA(nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(nullptr, dc);
    std::string text;
    for (int line = 0; line < 200; ++line)
        text += "Q: line " + std::to_string(line) + "\r\n";
    SetWindowTextA(editor, text.c_str());
    EditorPageFormatter formatter(editor, dc);
    CountingPages pages;
    pages.limit = 500;
    bool printed = PrintPages(formatter, letter, GetWindowTextLengthA(editor), pages);
    EXPECT_LT(pages.started, 500);
    EXPECT_EQ(printed, pages.started > 1 || text.empty());
    DeleteEnhMetaFile(CloseEnhMetaFile(dc));
    DestroyWindow(editor);
}

// The print command deletes the device context that the print dialog made,
// whatever the outcome.
TEST(PrintDocument, FreesThePrinterDeviceContext) {
    FakeServices services;
    FakePrompter prompter;
    HDC made = nullptr;
    prompter.printer = [&](PRINTDLGA& request) {
        if (!(request.Flags & PD_RETURNDC))
            return false;
        made = CreateEnhMetaFileA(nullptr, nullptr, nullptr, nullptr);
        request.hDC = made;
        return true;
    };
    JinterWindow window(GetModuleHandleA(nullptr), services, prompter);
    ASSERT_TRUE(window.Create());
    SetWindowTextA(window.Editor(), "Q: printed\r\n");
    SendMessageA(window.Window(), WM_COMMAND, ID_FILE_PRINT, 0);
    ASSERT_NE(nullptr, made);
    EXPECT_EQ(0u, GetObjectType(made));
    SendMessageA(window.Editor(), EM_SETMODIFY, FALSE, 0);
    DestroyWindow(window.Window());
    DrainMessages();
}

TEST(PrintDocument, ACancelledDialogPrintsAndShowsNothing) {
    FakeServices services;
    FakePrompter prompter;
    JinterWindow window(GetModuleHandleA(nullptr), services, prompter);
    ASSERT_TRUE(window.Create());
    SendMessageA(window.Window(), WM_COMMAND, ID_FILE_PRINT, 0);
    EXPECT_TRUE(prompter.messages.empty());
    DestroyWindow(window.Window());
    DrainMessages();
}

} // namespace
