#include "jinter/PrintLayout.h"

#include "foundation/Windows.h"

#include <richedit.h>

namespace {

int ToTwips(int pixels, int pixelsPerInch) {
    return pixelsPerInch > 0 ? MulDiv(pixels, 1440, pixelsPerInch) : 0;
}

} // namespace

PrintGeometry ComputePrintGeometry(const PrinterMeasures& measures) {
    PrintGeometry geometry;
    if (!measures.hasPhysicalSize) {
        geometry.page = TwipsRect{0, 0, ToTwips(measures.horizontalResolution, measures.pixelsPerInchX),
                                  ToTwips(measures.verticalResolution, measures.pixelsPerInchY)};
        geometry.print = geometry.page;
        return geometry;
    }
    geometry.page = TwipsRect{0, 0, ToTwips(measures.physicalWidth, measures.pixelsPerInchX),
                              ToTwips(measures.physicalHeight, measures.pixelsPerInchY)};
    geometry.print = geometry.page;
    if (geometry.page.right > 5039) {
        geometry.print.left += 1800;
        geometry.print.right -= 1800;
    }
    if (geometry.page.bottom >= 4320) {
        geometry.print.top += 1440;
        geometry.print.bottom -= 1440;
    }
    return geometry;
}

PrinterMeasures MeasurePrinter(HDC dc) {
    PrinterMeasures measures = {};
    POINT size = {};
    measures.hasPhysicalSize = Escape(dc, GETPHYSPAGESIZE, 0, nullptr, &size) > 0;
    measures.physicalWidth = size.x;
    measures.physicalHeight = size.y;
    measures.horizontalResolution = GetDeviceCaps(dc, HORZRES);
    measures.verticalResolution = GetDeviceCaps(dc, VERTRES);
    measures.pixelsPerInchX = GetDeviceCaps(dc, LOGPIXELSX);
    measures.pixelsPerInchY = GetDeviceCaps(dc, LOGPIXELSY);
    return measures;
}

long EditorPageFormatter::FormatPage(const PrintGeometry& geometry, long first, long last) {
    FORMATRANGE range = {};
    range.hdc = dc;
    range.hdcTarget = nullptr;
    range.rc = RECT{geometry.print.left, geometry.print.top, geometry.print.right, geometry.print.bottom};
    range.rcPage = RECT{geometry.page.left, geometry.page.top, geometry.page.right, geometry.page.bottom};
    range.chrg.cpMin = first;
    range.chrg.cpMax = last;
    return static_cast<long>(SendMessageA(editor, EM_FORMATRANGE, TRUE, reinterpret_cast<LPARAM>(&range)));
}

void EditorPageFormatter::ReleaseLayout() {
    SendMessageA(editor, EM_FORMATRANGE, FALSE, 0);
}

bool PrintPages(PageFormatter& formatter, const PrintGeometry& geometry, long textLength, PageDevice& device) {
    bool printed = false;
    long first = 0;
    for (;;) {
        if (!device.StartPage())
            break;
        long next = formatter.FormatPage(geometry, first, textLength);
        if (!device.EndPage() || next < 0)
            break;
        if (next >= textLength) {
            printed = true;
            break;
        }
        if (next <= first)
            break;
        first = next;
    }
    formatter.ReleaseLayout();
    return printed;
}
