#include "Shared/Windows/MFC/VisualStyles.h"

#include "Shared/Windows/MFC/RuntimeFunction.h"

namespace VisualStyles {

namespace {

RuntimeLibrary& Library() {
    static RuntimeLibrary library("UxTheme.dll");
    return library;
}

} // namespace

HTHEME OpenThemeData(HWND window, LPCWSTR classList) {
    static RuntimeFunction<HTHEME(WINAPI*)(HWND, LPCWSTR)> function(Library(), "OpenThemeData");
    return function(window, classList);
}

HRESULT CloseThemeData(HTHEME theme) {
    static RuntimeFunction<HRESULT(WINAPI*)(HTHEME)> function(Library(), "CloseThemeData");
    return function(theme);
}

HRESULT DrawThemeBackground(HTHEME theme, HDC dc, int part, int state, const RECT* rect, const RECT* clip) {
    static RuntimeFunction<HRESULT(WINAPI*)(HTHEME, HDC, int, int, const RECT*, const RECT*)> function(
        Library(), "DrawThemeBackground");
    return function(theme, dc, part, state, rect, clip);
}

HRESULT BufferedPaintInit() {
    static RuntimeFunction<HRESULT(WINAPI*)()> function(Library(), "BufferedPaintInit");
    return function();
}

HRESULT BufferedPaintUnInit() {
    static RuntimeFunction<HRESULT(WINAPI*)()> function(Library(), "BufferedPaintUnInit");
    return function();
}

HPAINTBUFFER BeginBufferedPaint(HDC target, const RECT* rect, BP_BUFFERFORMAT format, BP_PAINTPARAMS* parameters,
                                HDC* paintDC) {
    static RuntimeFunction<HPAINTBUFFER(WINAPI*)(HDC, const RECT*, BP_BUFFERFORMAT, BP_PAINTPARAMS*, HDC*)> function(
        Library(), "BeginBufferedPaint");
    return function(target, rect, format, parameters, paintDC);
}

HRESULT EndBufferedPaint(HPAINTBUFFER buffer, BOOL updateTarget) {
    static RuntimeFunction<HRESULT(WINAPI*)(HPAINTBUFFER, BOOL)> function(Library(), "EndBufferedPaint");
    return function(buffer, updateTarget);
}

} // namespace VisualStyles
