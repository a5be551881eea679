#pragma once
// Page geometry and the page loop of the Print command.
struct HWND__;
struct HDC__;

// A rectangle in twips (1/1440 inch).
struct TwipsRect {
    int left, top, right, bottom;
};

struct PrintGeometry {
    TwipsRect page;
    TwipsRect print;
};

// The device's measures in its own pixels: the physical page (valid only when
// hasPhysicalSize), the printable area and the pixels per inch.
struct PrinterMeasures {
    bool hasPhysicalSize;
    int physicalWidth, physicalHeight;
    int horizontalResolution, verticalResolution;
    int pixelsPerInchX, pixelsPerInchY;
};

// Without the physical size, page and print rectangle are the printable area.
// Otherwise the page is the physical page, and the print rectangle is narrowed
// by 1800 twips on either side when the page is wider than 5039 twips and by
// 1440 twips at top and bottom when it is at least 4320 twips high.
PrintGeometry ComputePrintGeometry(const PrinterMeasures& measures);
// The measures of a device context (GETPHYSPAGESIZE and GetDeviceCaps).
PrinterMeasures MeasurePrinter(HDC__* dc);

// The page frame of the device.
class PageDevice {
public:
    virtual ~PageDevice() {}
    virtual bool StartPage() = 0;
    virtual bool EndPage() = 0;
};

// Lays out and renders one page of text.
class PageFormatter {
public:
    virtual ~PageFormatter() {}
    // Renders the characters from first up to last that fit the page and
    // returns the first character not printed; below 0 on error.
    virtual long FormatPage(const PrintGeometry& geometry, long first, long last) = 0;
    // Drops the layout that FormatPage kept.
    virtual void ReleaseLayout() = 0;
};

// The editor control's own layout (EM_FORMATRANGE) onto a device context.
class EditorPageFormatter : public PageFormatter {
public:
    EditorPageFormatter(HWND__* editor, HDC__* dc) : editor(editor), dc(dc) {}
    long FormatPage(const PrintGeometry& geometry, long first, long last) override;
    void ReleaseLayout() override;

private:
    HWND__* editor;
    HDC__* dc;
};

// Prints the text page by page. False when a page call fails, the formatter
// reports an error, or a page prints no character although text is left (a
// line taller than the page). Always releases the formatter's layout. An empty
// text prints one empty page.
bool PrintPages(PageFormatter& formatter, const PrintGeometry& geometry, long textLength, PageDevice& device);
