#pragma once
// The Print and Print Setup commands: the editor's whole text page by page on
// a printer chosen in the common print dialog.
#include "foundation/Windows.h"

#include <commdlg.h>

class JinterPrompter;

class DocumentPrinter {
public:
    explicit DocumentPrinter(JinterPrompter& prompter) : prompter(prompter) {}
    DocumentPrinter(const DocumentPrinter&) = delete;
    DocumentPrinter& operator=(const DocumentPrinter&) = delete;

    // Takes the default printer's settings, without showing anything.
    void PrepareDefaults(HWND owner);
    // The print setup dialog; what is chosen is offered by the next print.
    void Setup(HWND owner);
    // The print dialog, then every page of the editor's text titled with the
    // owner's window text. A cancelled dialog prints and shows nothing; any
    // failure of the spooler shows "An error occurred while printing".
    void Print(HWND owner, HWND editor);

private:
    JinterPrompter& prompter;
    // Shared by Print and Print Setup so that the printer chosen once is
    // offered again.
    PRINTDLGA record = {};
};
