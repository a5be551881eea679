// The save rules of a tab: when saving asks first, and when it falls back to
// the file dialog.
#include "debugger/SarnicDebuggerDlg.h"

#include "debugger/MainWindowServices.h"

#include <commdlg.h>
#include <direct.h>

#include <cstdio>

namespace {

const char* const documentExtension = ".jinter";

// The caption without the modified mark.
CString CaptionWithoutMark(CRelevanceView& tab, const CString& caption) {
    if (!tab.HasModifiedMark())
        return caption;
    const int mark = caption.ReverseFind('*');
    return mark < 0 ? caption : caption.Left(mark);
}

} // namespace

bool CSarnicDebuggerDlg::SaveTab(CRelevanceView* tab) {
    if (!tab->HasPath())
        return SaveTabAs(tab);
    CString name;
    NameOfPath(name, tab->Path());
    const int dot = name.ReverseFind('.');
    if (dot >= 0 && name.Mid(dot) != documentExtension &&
        Ask("This file will be saved in xml format, do you want to continue?", "Confirm File Save", MB_YESNO) ==
            IDNO)
        return SaveTabAs(tab);
    CString caption;
    tabs.GetTabCaption(tab, caption);
    if (tab->IsModified())
        caption = CaptionWithoutMark(*tab, caption);
    if (!SaveDocumentFile(this, *tab))
        return false;
    tabs.SetTabCaption(tab, caption);
    UpdateTitle();
    return true;
}

bool CSarnicDebuggerDlg::SaveTabAs(CRelevanceView* tab) {
    char folder[MAX_PATH] = {};
    const bool haveFolder = _getcwd(folder, sizeof folder) != nullptr;
    struct Restore {
        const char* folder;
        bool have;
        ~Restore() {
            if (have)
                _chdir(folder);
        }
    } restore{folder, haveFolder};

    CString caption;
    CString title = "Save As";
    if (tabs.GetTabCaption(tab, caption)) {
        char text[MAX_PATH + 16];
        std::snprintf(text, sizeof text, "Save \"%s\" As", static_cast<const char*>(CaptionWithoutMark(*tab, caption)));
        title = text;
    }
    CString path;
    if (!ChooseDocumentFile(path, this, title, DocumentFilter(), lastDocumentFolder, true, OFN_OVERWRITEPROMPT))
        return false;
    CString name;
    NameOfPath(name, path);
    if (name.Find('.') < 0) {
        name += documentExtension;
        path += documentExtension;
    }
    tab->SetPath(path);
    if (!SaveDocumentFile(this, *tab)) {
        tab->ClearPath();
        return false;
    }
    tabs.SetTabCaption(tab, name);
    UpdateTitle();
    return true;
}

int CSarnicDebuggerDlg::AskToSaveTab(CRelevanceView* tab) {
    if (!tab->IsModified())
        return IDNO;
    CString caption;
    if (!tabs.GetTabCaption(tab, caption))
        return IDNO;
    caption = CaptionWithoutMark(*tab, caption);
    const CString quoted = CString("\"") + caption + "\"";
    return Ask(CString("Save changes to ") + quoted + "?", quoted + " has been modified", MB_YESNOCANCEL);
}
