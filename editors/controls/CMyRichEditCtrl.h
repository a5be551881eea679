#pragma once
// The base of every editor: a rich-edit control that shows its caret position
// in two status windows, offers the edit commands on a context menu and pastes
// plain text only.
#include "framework/CCmdUI.h"
#include "framework/CRichEditCtrl.h"

// The edit commands of the context menu.
constexpr UINT ID_EDIT_CLEAR = 57632;
constexpr UINT ID_EDIT_COPY = 57634;
constexpr UINT ID_EDIT_CUT = 57635;
constexpr UINT ID_EDIT_PASTE = 57637;
constexpr UINT ID_EDIT_SELECT_ALL = 57642;

class CMyRichEditCtrl : public CRichEditCtrl {
public:
    // Either handle may be null; the windows belong to the owning tab.
    void SetStatusWindows(HWND line, HWND column) {
        lineStatus = line;
        columnStatus = column;
    }
    // Writes "Ln %d" and "Ch %d" (1-based) of the selection's end into the
    // status windows that are set.
    void UpdateCaretStatus() const;
    // The window text; with lineFeedsOnly every CR LF becomes LF.
    CString GetText(bool lineFeedsOnly) const;
    // The 0-based line holding a character position.
    int LineOfChar(long position) const;
    // The 0-based column of a character position in its line.
    int ColumnOfChar(long position) const;

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    bool OnCmdMsg(UINT id, CCmdUI* update) override;

    // Handles a selection change: the caret status; the notification's result.
    LRESULT OnSelectionChange();
    // Replaces the selection by the clipboard's plain text.
    // Pastes the clipboard's plain text; virtual, so that an editor can paste
    // in its own way.
    virtual void PastePlainText();

    // The edit commands and their enabling rules.
    void OnCut();
    void OnCopy();
    void OnClear();
    void OnSelectAll();
    void OnUpdatePaste(CCmdUI* update);
    void OnUpdateCutOrClear(CCmdUI* update);
    void OnUpdateCopy(CCmdUI* update);

protected:
    // Shows the context menu at a point in client coordinates.
    void ShowContextMenu(CPoint point);

private:
    HWND lineStatus = nullptr;
    HWND columnStatus = nullptr;
};
