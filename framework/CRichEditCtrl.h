#pragma once
// CRichEditCtrl: the system's rich-edit control (version 2.0 or later, class
// "RichEdit20A", narrow text in the ANSI code page).
#include "framework/CWnd.h"

#include <richedit.h>

struct IRichEditOle;

class CRichEditCtrl : public CWnd {
public:
    // Loads the rich-edit library when needed.
    BOOL Create(DWORD style, const CRect& rect, CWnd* parent, UINT id);

    void SetSel(long start, long end) const {
        CHARRANGE range = {start, end};
        SendMessage(EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&range));
    }
    void GetSel(long& start, long& end) const {
        CHARRANGE range = {};
        SendMessage(EM_EXGETSEL, 0, reinterpret_cast<LPARAM>(&range));
        start = range.cpMin;
        end = range.cpMax;
    }
    void ReplaceSel(const char* text, BOOL canUndo = FALSE) const {
        SendMessage(EM_REPLACESEL, canUndo, reinterpret_cast<LPARAM>(text));
    }
    // The selected text in the ANSI code page (paragraphs ending in CR).
    CString GetSelText() const;
    long GetTextLength() const { return static_cast<long>(SendMessage(WM_GETTEXTLENGTH)); }
    DWORD SetEventMask(DWORD mask) const { return static_cast<DWORD>(SendMessage(EM_SETEVENTMASK, 0, mask)); }
    DWORD GetEventMask() const { return static_cast<DWORD>(SendMessage(EM_GETEVENTMASK)); }
    BOOL SetDefaultCharFormat(CHARFORMATA& format) const {
        format.cbSize = sizeof format;
        return static_cast<BOOL>(SendMessage(EM_SETCHARFORMAT, SCF_DEFAULT, reinterpret_cast<LPARAM>(&format)));
    }
    BOOL SetSelectionCharFormat(CHARFORMATA& format) const {
        format.cbSize = sizeof format;
        return static_cast<BOOL>(SendMessage(EM_SETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&format)));
    }
    COLORREF SetBackgroundColor(BOOL system, COLORREF color) const {
        return static_cast<COLORREF>(SendMessage(EM_SETBKGNDCOLOR, system, static_cast<LPARAM>(color)));
    }
    BOOL SetReadOnly(BOOL readOnly = TRUE) const { return static_cast<BOOL>(SendMessage(EM_SETREADONLY, readOnly)); }
    void LimitText(long limit = 0) const { SendMessage(EM_EXLIMITTEXT, 0, limit); }
    int GetLineCount() const { return static_cast<int>(SendMessage(EM_GETLINECOUNT)); }
    int LineIndex(int line = -1) const {
        return static_cast<int>(SendMessage(EM_LINEINDEX, static_cast<WPARAM>(line)));
    }
    int LineLength(int index = -1) const {
        return static_cast<int>(SendMessage(EM_LINELENGTH, static_cast<WPARAM>(index)));
    }
    long LineFromChar(long index) const { return static_cast<long>(SendMessage(EM_EXLINEFROMCHAR, 0, index)); }
    int GetFirstVisibleLine() const { return static_cast<int>(SendMessage(EM_GETFIRSTVISIBLELINE)); }
    void LineScroll(int lines, int characters = 0) const {
        SendMessage(EM_LINESCROLL, static_cast<WPARAM>(characters), lines);
    }
    BOOL GetModify() const { return static_cast<BOOL>(SendMessage(EM_GETMODIFY)); }
    void SetModify(BOOL modified = TRUE) const { SendMessage(EM_SETMODIFY, modified); }
    BOOL CanUndo() const { return static_cast<BOOL>(SendMessage(EM_CANUNDO)); }
    BOOL Undo() const { return static_cast<BOOL>(SendMessage(EM_UNDO)); }
    void EmptyUndoBuffer() const { SendMessage(EM_EMPTYUNDOBUFFER); }
    void Cut() const { SendMessage(WM_CUT); }
    void Copy() const { SendMessage(WM_COPY); }
    void Paste() const { SendMessage(WM_PASTE); }
    void Clear() const { SendMessage(WM_CLEAR); }
    void HideSelection(BOOL hide, BOOL permanent) const { SendMessage(EM_HIDESELECTION, hide, permanent); }
    long FindText(DWORD flags, FINDTEXTEXA* find) const {
        return static_cast<long>(SendMessage(EM_FINDTEXTEX, flags, reinterpret_cast<LPARAM>(find)));
    }
    // The control's OLE interface with a reference the caller releases; null
    // when the control has none.
    IRichEditOle* GetIRichEditOle() const;
};
