#include "editors/controls/CSyntaxColorizationTextSample.h"

namespace {

const char SampleText[] = "AaBbCcXxYyZz";

} // namespace

void CSyntaxColorizationTextSample::SetStyle(const char* newFace, int newPoints, bool newBold, bool newItalic,
                                             COLORREF newText, COLORREF newBackground) {
    face = newFace;
    points = newPoints;
    bold = newBold;
    italic = newItalic;
    text = newText;
    background = newBackground;
    if (m_hWnd)
        Invalidate();
}

LRESULT CSyntaxColorizationTextSample::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_PAINT: {
        PAINTSTRUCT paint;
        HDC dc = BeginPaint(m_hWnd, &paint);
        if (dc)
            Draw(dc);
        EndPaint(m_hWnd, &paint);
        return 0;
    }
    case WM_PRINTCLIENT:
        Draw(reinterpret_cast<HDC>(wParam));
        return 0;
    case WM_ERASEBKGND:
        return 1;
    default:
        return CWnd::WindowProc(message, wParam, lParam);
    }
}

void CSyntaxColorizationTextSample::Draw(HDC dc) {
    RECT client;
    ::GetClientRect(m_hWnd, &client);
    HBRUSH white = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    FillRect(dc, &client, white);

    LOGFONTA font = {};
    font.lfHeight = -MulDiv(points, GetDeviceCaps(dc, LOGPIXELSY), 72);
    font.lfWeight = bold ? FW_BOLD : FW_NORMAL;
    font.lfItalic = italic ? TRUE : FALSE;
    font.lfCharSet = DEFAULT_CHARSET;
    lstrcpynA(font.lfFaceName, face.c_str(), LF_FACESIZE);
    HFONT created = CreateFontIndirectA(&font);
    HGDIOBJ previous = created ? SelectObject(dc, created) : nullptr;
    SetTextColor(dc, text);
    SetBkColor(dc, background);
    SetBkMode(dc, OPAQUE);
    DrawTextA(dc, SampleText, -1, &client, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    if (created) {
        SelectObject(dc, previous);
        DeleteObject(created);
    }
}
