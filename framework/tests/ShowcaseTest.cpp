// A dialog with a toolbar above a frame whose splitter holds a rich-edit
// pane and a drawn pane. With KVE_FRAMEWORK_SCREENSHOT set to a file name,
// the test also writes what the screen shows of the dialog there as a BMP,
// to be looked at.
#include "foundation/tests/ScreenPicture.h"
#include "framework/Afx.h"
#include "framework/CDC.h"
#include "framework/CFrameWnd.h"
#include "framework/CImageList.h"
#include "framework/CRichEditCtrl.h"
#include "framework/CSplitterWnd.h"
#include "framework/CToolBar.h"
#include "framework/CView.h"

#include "ScriptedDialog.h"
#include "TestResources.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

// A view that keeps one rich-edit control filling it.
class RichEditView : public CView {
public:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        switch (message) {
        case WM_CREATE: {
            LRESULT result = Default();
            CRect client;
            GetClientRect(&client);
            if (!editor.Create(WS_VISIBLE | WS_VSCROLL | ES_MULTILINE | ES_AUTOVSCROLL | ES_NOHIDESEL | ES_WANTRETURN,
                               client, this, 0))
                return -1;
            return result;
        }
        case WM_SIZE:
            editor.MoveWindow(0, 0, LOWORD(lParam), HIWORD(lParam));
            return 0;
        default:
            return CView::WindowProc(message, wParam, lParam);
        }
    }
    CRichEditCtrl editor;
};

class OutputView : public CView {
public:
    void OnDraw(CDC* dc) override {
        CRect client;
        GetClientRect(&client);
        dc->FillSolidRect(client, RGB(255, 255, 240));
        dc->SetBkMode(TRANSPARENT);
        dc->TextOut(8, 8, "Output pane drawn by OnDraw");
    }
};

HBITMAP SolidBitmap(int width, COLORREF color) {
    HDC screen = ::GetDC(nullptr);
    HBITMAP bitmap = ::CreateCompatibleBitmap(screen, width, 16);
    HDC memory = ::CreateCompatibleDC(screen);
    HGDIOBJ previous = ::SelectObject(memory, bitmap);
    CDC dc(memory);
    dc.FillSolidRect(CRect(0, 0, width, 16), RGB(255, 0, 255));
    for (int i = 0; i < width / 16; ++i)
        dc.FillSolidRect(CRect(i * 16 + 3, 3, i * 16 + 13, 13), color + RGB(0, 60 * i, 0));
    ::SelectObject(memory, previous);
    ::DeleteDC(memory);
    ::ReleaseDC(nullptr, screen);
    return bitmap;
}

void WriteScreenshot(HWND window, const char* fileName) {
    SaveWindowPicture(window, fileName);
}

TEST(Showcase, ToolBarSplitterAndRichEditPane) {
    ScriptedDialog dialog(IDD_SHOWCASE);
    CToolBar toolBar;
    CImageList images;
    CSplitterWnd* splitter = new CSplitterWnd;
    CFrameWnd* frame = nullptr;
    dialog.runEnabled = true;
    dialog.onInit = [&](ScriptedDialog& self) {
        ASSERT_TRUE(toolBar.CreateEx(&self, TBSTYLE_FLAT | TBSTYLE_TRANSPARENT | TBSTYLE_TOOLTIPS,
                                     WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP | CBRS_BORDER_BOTTOM));
        ASSERT_TRUE(images.Create(16, 16, ILC_COLOR32 | ILC_MASK, 3, 10));
        HBITMAP bitmap = SolidBitmap(32, RGB(200, 40, 40));
        images.Add(bitmap, RGB(255, 0, 255));
        ::DeleteObject(bitmap);
        toolBar.SetImageList(&images);
        const UINT buttons[] = {ID_TEST_RUN, 0, ID_TEST_OTHER};
        ASSERT_TRUE(toolBar.SetButtons(buttons, 3));
        CRect free;
        self.RepositionBars(AFX_IDW_CONTROLBAR_FIRST, AFX_IDW_CONTROLBAR_LAST, 0, true, &free);
        self.RepositionBars(AFX_IDW_CONTROLBAR_FIRST, AFX_IDW_CONTROLBAR_LAST, 0);
        frame = new CFrameWnd;
        ASSERT_TRUE(frame->Create(nullptr, "Frame", WS_CHILD | WS_VISIBLE, free, &self));
        ASSERT_TRUE(splitter->CreateStatic(frame, 2, 1));
        ASSERT_TRUE(splitter->CreateView(0, 0, MakeView<RichEditView>, CSize(free.Width(), free.Height() / 2)));
        ASSERT_TRUE(splitter->CreateView(1, 0, MakeView<OutputView>, CSize(free.Width(), free.Height() / 2)));
        frame->RecalcLayout();
        auto* editorView = dynamic_cast<RichEditView*>(splitter->GetPane(0, 0));
        ASSERT_NE(nullptr, editorView);
        editorView->editor.SetWindowText("exists file \"c:\\windows\"\r\nand name of operating system");
    };
    dialog.steps = {[&](ScriptedDialog& self) {
                        toolBar.OnUpdateCmdUI(&self, TRUE);
                        self.UpdateWindow();
                        ::RedrawWindow(self.GetSafeHwnd(), nullptr, nullptr,
                                       RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
                    },
                    [&](ScriptedDialog& self) {
                        if (const char* fileName = std::getenv("KVE_FRAMEWORK_SCREENSHOT"))
                            WriteScreenshot(self.GetSafeHwnd(), fileName);
                        CRect bar;
                        toolBar.GetWindowRect(&bar);
                        CRect editor;
                        dynamic_cast<RichEditView*>(splitter->GetPane(0, 0))->editor.GetWindowRect(&editor);
                        EXPECT_LE(bar.bottom, editor.top);
                        EXPECT_GT(editor.Height(), 20);
                        EXPECT_TRUE(splitter->GetPane(1, 0)->IsWindowVisible());
                        self.EndDialog(IDOK);
                    }};
    EXPECT_EQ(IDOK, dialog.DoModal());
    delete splitter;
}

} // namespace
