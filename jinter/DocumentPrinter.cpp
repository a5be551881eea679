#include "jinter/DocumentPrinter.h"

#include "jinter/JinterPrompter.h"
#include "jinter/PrintLayout.h"
#include "jinter/WaitCursor.h"

#include <richedit.h>

namespace {

// A device context made by the print dialog; deleted at the end of the print.
class PrinterContext {
public:
    explicit PrinterContext(HDC dc) : dc(dc) {}
    ~PrinterContext() {
        if (dc)
            DeleteDC(dc);
    }
    PrinterContext(const PrinterContext&) = delete;
    PrinterContext& operator=(const PrinterContext&) = delete;
    HDC Get() const { return dc; }

private:
    HDC dc;
};

class PrinterPages : public PageDevice {
public:
    explicit PrinterPages(HDC dc) : dc(dc) {}
    bool StartPage() override { return ::StartPage(dc) > 0; }
    bool EndPage() override { return ::EndPage(dc) > 0; }

private:
    HDC dc;
};

} // namespace

void DocumentPrinter::PrepareDefaults(HWND owner) {
    record = PRINTDLGA();
    record.lStructSize = sizeof record;
    record.hwndOwner = owner;
    record.Flags = PD_RETURNDEFAULT;
    if (!prompter.ChoosePrinter(record) && CommDlgExtendedError() != 0)
        record = PRINTDLGA();
}

void DocumentPrinter::Setup(HWND owner) {
    record.lStructSize = sizeof record;
    record.hwndOwner = owner;
    record.Flags = PD_PRINTSETUP;
    prompter.ChoosePrinter(record);
}

void DocumentPrinter::Print(HWND owner, HWND editor) {
    long length = GetWindowTextLengthA(editor);
    record.lStructSize = sizeof record;
    record.hwndOwner = owner;
    record.nFromPage = record.nToPage = record.nMinPage = record.nMaxPage = 0;
    record.nCopies = 1;
    record.Flags = PD_USEDEVMODECOPIESANDCOLLATE | PD_RETURNDC | PD_COLLATE | PD_NOPAGENUMS | PD_NOSELECTION;
    record.hDC = nullptr;
    if (!prompter.ChoosePrinter(record))
        return;
    PrinterContext printer(record.hDC);
    record.hDC = nullptr;
    bool printed = false;
    {
        WaitCursor waiting;
        char title[MAX_PATH] = {};
        GetWindowTextA(owner, title, sizeof title);
        PrintGeometry geometry = ComputePrintGeometry(MeasurePrinter(printer.Get()));
        DOCINFOA document = {};
        document.cbSize = sizeof document;
        document.lpszDocName = title;
        if (printer.Get() && StartDocA(printer.Get(), &document) > 0) {
            SetBkMode(printer.Get(), TRANSPARENT);
            PrinterPages pages(printer.Get());
            EditorPageFormatter formatter(editor, printer.Get());
            printed = PrintPages(formatter, geometry, length, pages) && EndDoc(printer.Get()) > 0;
            if (!printed)
                AbortDoc(printer.Get());
        } else {
            SendMessageA(editor, EM_FORMATRANGE, FALSE, 0);
        }
    }
    if (!printed)
        prompter.ShowMessage(owner, "An error occurred while printing", "Jinter", MB_OK | MB_ICONERROR);
}
