#include "Shared/Windows/MFC/ResizableDialog.h"

#include "LayoutResources.h"
#include "LayoutTestSupport.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdlib>
#include <iterator>
#include <string>

namespace {

// The anchored dialog: every control of the template with its anchors.
class AnchoredDialog : public CResizableDialog {
public:
    explicit AnchoredDialog(UINT id = IDD_LAYOUT) : CResizableDialog(id) {}
    BOOL OnInitDialog() override {
        CResizableDialog::OnInitDialog();
        if (id == IDD_LAYOUT) {
            AnchorChild(::GetDlgItem(m_hWnd, IDC_FILL), AnchorTopLeft, AnchorBottomRight);
            AnchorChild(::GetDlgItem(m_hWnd, IDC_CENTRE), AnchorMiddleCentre, AnchorMiddleCentre);
            AnchorChild(::GetDlgItem(m_hWnd, IDC_TOPRIGHT), AnchorTopRight, AnchorTopRight);
            AnchorChild(::GetDlgItem(m_hWnd, IDC_BOTTOMRIGHT), AnchorBottomRight, AnchorBottomRight);
            AnchorChild(::GetDlgItem(m_hWnd, IDC_BOTTOMSTRETCH), AnchorBottomLeft, AnchorBottomRight);
            AnchorChild(::GetDlgItem(m_hWnd, IDC_LEFTSTRETCH), AnchorTopLeft, AnchorBottomLeft);
        }
        return TRUE;
    }
    using CResizableGrip::sizeGrip;
    UINT id = IDD_LAYOUT;
};

class ResizableDialogTest : public LayoutTest {
protected:
    void SetUp() override {
        LayoutTest::SetUp();
        ASSERT_TRUE(dialog.Create(IDD_LAYOUT));
        dialog.ShowWindow(SW_SHOWNORMAL);
        baseWindow = WindowRect(dialog);
        baseClient = ClientRect(dialog);
    }
    void TearDown() override {
        if (dialog.GetSafeHwnd())
            dialog.DestroyWindow();
        LayoutTest::TearDown();
    }
    HWND Item(int id) { return ::GetDlgItem(dialog, id); }

    AnchoredDialog dialog;
    CRect baseWindow;
    CRect baseClient;
};

struct AnchorCase {
    int id;
    // How much of the growth each edge follows, in percent.
    long left, top, right, bottom;
};

const AnchorCase anchorCases[] = {
    {IDC_FILL, 0, 0, 100, 100},
    {IDC_CENTRE, 50, 50, 50, 50},
    {IDC_TOPRIGHT, 100, 0, 100, 0},
    {IDC_BOTTOMRIGHT, 100, 100, 100, 100},
    {IDC_BOTTOMSTRETCH, 0, 100, 100, 100},
    {IDC_LEFTSTRETCH, 0, 0, 0, 100},
};

// Growths of the client area, applied in turn: growing, shrinking back part
// of the way and returning to the first size. Even values keep the centre
// anchor's half growth exact.
const CSize growths[] = {{120, 80}, {40, 20}, {200, 0}, {0, 60}, {0, 0}};

TEST_F(ResizableDialogTest, AnchoredChildrenFollowTheirAnchorsThroughResizes) {
    CRect initial[sizeof(anchorCases) / sizeof(anchorCases[0])];
    for (size_t i = 0; i < std::size(anchorCases); ++i)
        initial[i] = ChildRect(Item(anchorCases[i].id));
    for (const CSize& growth : growths) {
        GrowClient(dialog, baseWindow, growth.cx, growth.cy);
        const CRect client = ClientRect(dialog);
        ASSERT_EQ(baseClient.Width() + growth.cx, client.Width());
        ASSERT_EQ(baseClient.Height() + growth.cy, client.Height());
        for (size_t i = 0; i < std::size(anchorCases); ++i) {
            const AnchorCase& c = anchorCases[i];
            const CRect expected(initial[i].left + growth.cx * c.left / 100, initial[i].top + growth.cy * c.top / 100,
                                 initial[i].right + growth.cx * c.right / 100,
                                 initial[i].bottom + growth.cy * c.bottom / 100);
            const CRect actual = ChildRect(Item(c.id));
            EXPECT_EQ(expected, actual) << "control " << c.id << " growth " << growth.cx << "x" << growth.cy << ": "
                                        << actual.left << "," << actual.top << "," << actual.right << ","
                                        << actual.bottom;
        }
    }
}

TEST_F(ResizableDialogTest, GainsAResizingFrameKeepingItsClientSizeAndMinimum) {
    CUIFontDialog plain(IDD_LAYOUT);
    ASSERT_TRUE(plain.Create(IDD_LAYOUT));
    const CRect plainWindow = WindowRect(plain);
    const CRect plainClient = ClientRect(plain);
    EXPECT_FALSE(plain.GetStyle() & WS_THICKFRAME);
    plain.DestroyWindow();

    EXPECT_TRUE(dialog.GetStyle() & WS_THICKFRAME);
    EXPECT_FALSE(dialog.GetStyle() & DS_MODALFRAME);
    EXPECT_EQ(plainClient.Size(), baseClient.Size());
    EXPECT_GT(baseWindow.Width(), plainWindow.Width());

    MINMAXINFO info = {};
    info.ptMinTrackSize = {1, 1};
    info.ptMaxTrackSize = {5000, 4000};
    dialog.SendMessage(WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
    EXPECT_EQ(plainWindow.Width(), info.ptMinTrackSize.x);
    EXPECT_EQ(plainWindow.Height(), info.ptMinTrackSize.y);
    EXPECT_EQ(5000, info.ptMaxTrackSize.x);
    EXPECT_EQ(4000, info.ptMaxTrackSize.y);
}

TEST_F(ResizableDialogTest, AnAlreadyResizableDialogKeepsItsWindowSize) {
    AnchoredDialog sizable(IDD_SIZABLE);
    sizable.id = IDD_SIZABLE;
    ASSERT_TRUE(sizable.Create(IDD_SIZABLE));
    CUIFontDialog plain(IDD_SIZABLE);
    ASSERT_TRUE(plain.Create(IDD_SIZABLE));
    EXPECT_EQ(WindowRect(plain).Size(), WindowRect(sizable).Size());
    plain.DestroyWindow();
    sizable.DestroyWindow();
}

TEST_F(ResizableDialogTest, TheGripSitsInTheCornerAndHidesWhileMaximised) {
    HWND grip = dialog.sizeGrip.GetSafeHwnd();
    ASSERT_TRUE(grip);
    EXPECT_TRUE(::GetWindowLongPtrA(grip, GWL_STYLE) & SBS_SIZEGRIP);
    const CSize size(GetSystemMetrics(SM_CXVSCROLL), GetSystemMetrics(SM_CYHSCROLL));
    auto expectInCorner = [&] {
        const CRect client = ClientRect(dialog);
        EXPECT_EQ(CRect(CPoint(client.right - size.cx, client.bottom - size.cy), size), ChildRect(grip));
    };
    expectInCorner();
    EXPECT_TRUE(::IsWindowVisible(grip));
    CRect gripRect = WindowRect(grip);
    EXPECT_EQ(HTBOTTOMRIGHT, ::SendMessageA(grip, WM_NCHITTEST, 0, MAKELPARAM(gripRect.left + 2, gripRect.top + 2)));
    EXPECT_EQ(DLGC_STATIC, ::SendMessageA(grip, WM_GETDLGCODE, 0, 0));
    ::SetWindowLongPtrA(grip, GWL_EXSTYLE, ::GetWindowLongPtrA(grip, GWL_EXSTYLE) | WS_EX_LAYOUTRTL);
    EXPECT_EQ(HTBOTTOMLEFT, ::SendMessageA(grip, WM_NCHITTEST, 0, MAKELPARAM(gripRect.left + 2, gripRect.top + 2)));
    ::SetWindowLongPtrA(grip, GWL_EXSTYLE, ::GetWindowLongPtrA(grip, GWL_EXSTYLE) & ~WS_EX_LAYOUTRTL);

    GrowClient(dialog, baseWindow, 60, 30);
    expectInCorner();

    dialog.ShowWindow(SW_MAXIMIZE);
    EXPECT_FALSE(::IsWindowVisible(grip));
    dialog.ShowWindow(SW_RESTORE);
    EXPECT_TRUE(::IsWindowVisible(grip));
    expectInCorner();
    // Maximising twice and restoring once more keeps the count in step.
    dialog.ShowWindow(SW_MAXIMIZE);
    dialog.SendMessage(WM_SIZE, SIZE_MAXIMIZED, 0);
    dialog.ShowWindow(SW_RESTORE);
    EXPECT_TRUE(::IsWindowVisible(grip));
}

class WindowStateTest : public LayoutTest {
protected:
    std::string Stored(const char* entry) {
        DWORD type = 0;
        std::string data;
        if (!GetRaw("shared_mfc_tests\\ResizableState", entry, type, data))
            return "(missing)";
        return data.c_str();
    }
    void Store(const char* entry, const char* text) {
        ASSERT_TRUE(application.WriteProfileString("ResizableState", entry, text));
    }
};

TEST_F(WindowStateTest, PlacementIsSavedOnDestroyAndRestoredOnRemember) {
    {
        AnchoredDialog dialog;
        ASSERT_TRUE(dialog.Create(IDD_LAYOUT));
        EXPECT_FALSE(dialog.RememberWindowState("Find", false));
        ::SetWindowPos(dialog, nullptr, 30, 40, 420, 310, SWP_NOZORDER | SWP_NOACTIVATE);
        dialog.DestroyWindow();
    }
    EXPECT_EQ("30,40,450,350,", Stored("FindWindowPlacement").substr(0, 14));

    AnchoredDialog again;
    ASSERT_TRUE(again.Create(IDD_LAYOUT));
    EXPECT_TRUE(again.RememberWindowState("Find", true));
    EXPECT_EQ(CRect(30, 40, 450, 350), WindowRect(again));
    again.DestroyWindow();
    EXPECT_EQ("30,40,450,350,1,0,0,0", Stored("FindWindowPlacement"));
}

TEST_F(WindowStateTest, TheEmptyPrefixIsThePlainEntry) {
    Store("WindowPlacement", "15,25,415,325,1,0,0,0");
    AnchoredDialog dialog;
    ASSERT_TRUE(dialog.Create(IDD_LAYOUT));
    EXPECT_TRUE(dialog.RememberWindowState("", false));
    EXPECT_EQ(CRect(15, 25, 415, 325), WindowRect(dialog));
    dialog.DestroyWindow();
}

TEST_F(WindowStateTest, TextsThatDoNotScanToEightNumbersLeaveTheWindowAlone) {
    const char* const texts[] = {"", "10,20,410,320,1,0,0", "10,20,410,320,1,0,0,x", "a,b,c,d,e,f,g,h",
                                 "10;20;410;320;1;0;0;0"};
    for (const char* text : texts) {
        Store("BadWindowPlacement", text);
        AnchoredDialog dialog;
        ASSERT_TRUE(dialog.Create(IDD_LAYOUT));
        const CRect before = WindowRect(dialog);
        EXPECT_FALSE(dialog.RememberWindowState("Bad", false)) << text;
        EXPECT_EQ(before, WindowRect(dialog)) << text;
        dialog.DestroyWindow();
    }
}

// The font a dialog's controls were given.
LOGFONTA DialogFont(HWND dialog) {
    LOGFONTA font = {};
    HFONT handle = reinterpret_cast<HFONT>(::SendMessageA(dialog, WM_GETFONT, 0, 0));
    GetObjectA(handle, sizeof(font), &font);
    return font;
}

LOGFONTA MessageFont() {
    NONCLIENTMETRICSA metrics = {};
    metrics.cbSize = offsetof(NONCLIENTMETRICSA, iPaddedBorderWidth);
    SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, metrics.cbSize, &metrics, 0);
    return metrics.lfMessageFont;
}

TEST(UIFontDialogTest, TheTemplateIsShownInTheMessageFontAtItsPointSize) {
    const LOGFONTA message = MessageFont();
    ASSERT_STRNE("MS Sans Serif", message.lfFaceName);
    HDC screen = GetDC(nullptr);
    const int pixelsPerInch = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    const int points = MulDiv(std::abs(message.lfHeight), 72, pixelsPerInch);

    for (UINT id : {IDD_LAYOUT, IDD_TABHOST}) {
        CUIFontDialog dialog(id);
        ASSERT_TRUE(dialog.Create(id));
        const LOGFONTA font = DialogFont(dialog);
        EXPECT_STREQ(message.lfFaceName, font.lfFaceName);
        EXPECT_EQ(-MulDiv(points, pixelsPerInch, 72), font.lfHeight);
        dialog.DestroyWindow();

        CDialog framework(id);
        ASSERT_TRUE(framework.Create(id));
        EXPECT_STREQ("MS Sans Serif", DialogFont(framework).lfFaceName);
        framework.DestroyWindow();
    }
}

TEST(UIFontDialogTest, AMissingTemplateIsMinusOneOrFalse) {
    CUIFontDialog modal(IDD_MISSING);
    EXPECT_EQ(-1, modal.DoModal());
    CUIFontDialog modeless(IDD_MISSING);
    EXPECT_FALSE(modeless.Create(IDD_MISSING));
    EXPECT_EQ(static_cast<UINT>(IDD_MISSING), modeless.m_nIDHelp);
}

// The modal run over the rewritten template: the dialog ends itself at its
// first idle time with a code of its own.
class EndingDialog : public CUIFontDialog {
public:
    EndingDialog() : CUIFontDialog(IDD_LAYOUT) {}
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == 0x036A) {
            face = DialogFont(m_hWnd).lfFaceName;
            EndDialog(42);
            return FALSE;
        }
        return CUIFontDialog::WindowProc(message, wParam, lParam);
    }
    std::string face;
};

TEST(UIFontDialogTest, DoModalRunsTheRewrittenTemplate) {
    EndingDialog dialog;
    EXPECT_EQ(42, dialog.DoModal());
    EXPECT_EQ(MessageFont().lfFaceName, dialog.face);
}

} // namespace
