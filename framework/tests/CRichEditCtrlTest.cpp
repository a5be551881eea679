#include "framework/CRichEditCtrl.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <tuple>

namespace {

// A control in a double-byte code page, which the tests' prefix cannot run:
// its selection of four characters is eight bytes, which it writes (as the
// real control does) up to the size it is told, or all of them when told
// none.
const char doubleByteSelection[] = "\x82\xa0\x82\xa2\x82\xa4\x82\xa6";
const long selectedCharacters = 4;
DWORD toldSize = 0;

LRESULT CALLBACK DoubleByteControl(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case EM_EXGETSEL: {
        CHARRANGE* range = reinterpret_cast<CHARRANGE*>(lParam);
        range->cpMin = 10;
        range->cpMax = 10 + selectedCharacters;
        return 0;
    }
    case EM_GETSELTEXT:
        std::memcpy(reinterpret_cast<char*>(lParam), doubleByteSelection, sizeof doubleByteSelection);
        return sizeof doubleByteSelection - 1;
    case EM_GETTEXTEX: {
        const GETTEXTEX* request = reinterpret_cast<const GETTEXTEX*>(wParam);
        toldSize = request->cb;
        if (!(request->flags & GT_SELECTION) || request->cb == 0)
            return 0;
        const size_t copied = std::min<size_t>(request->cb - 1, sizeof doubleByteSelection - 1);
        std::memcpy(reinterpret_cast<char*>(lParam), doubleByteSelection, copied);
        reinterpret_cast<char*>(lParam)[copied] = '\0';
        return static_cast<LRESULT>(copied);
    }
    default:
        return DefWindowProcA(window, message, wParam, lParam);
    }
}

TEST(CRichEditCtrlSelection, ADoubleByteSelectionComesWholeThroughABufferOfItsSize) {
    WNDCLASSA windowClass = {};
    windowClass.lpfnWndProc = DoubleByteControl;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.lpszClassName = "KorvaneDoubleByteControl";
    RegisterClassA(&windowClass);
    HWND window = CreateWindowExA(0, windowClass.lpszClassName, "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                  windowClass.hInstance, nullptr);
    ASSERT_NE(nullptr, window);
    CRichEditCtrl control;
    ASSERT_TRUE(control.SubclassWindow(window));
    const CString selected = control.GetSelText();
    EXPECT_EQ(std::string(doubleByteSelection), selected.GetString());
    EXPECT_GE(toldSize, sizeof doubleByteSelection);
    control.UnsubclassWindow();
    DestroyWindow(window);
}

TEST(CRichEditCtrlSelection, TheSelectionOfARealControlComesAsItsBytes) {
    HWND parent = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 200, 100, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(nullptr, parent);
    CRichEditCtrl control;
    ASSERT_TRUE(control.Create(ES_MULTILINE, CRect(0, 0, 200, 100), CWnd::FromHandle(parent), 1));
    control.SetWindowText("first line\r\nsecond \xe9line");
    for (auto [start, end, expected] : {std::tuple<long, long, const char*>{0, 5, "first"},
                                        {6, 13, "line\rse"},
                                        {11, 23, "second \xe9line"},
                                        {3, 3, ""}}) {
        control.SetSel(start, end);
        EXPECT_STREQ(expected, control.GetSelText().GetString()) << start << "-" << end;
    }
    control.DestroyWindow();
    DestroyWindow(parent);
}

} // namespace
