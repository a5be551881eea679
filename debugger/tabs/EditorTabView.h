#pragma once
// CEditorTabView: the tab operations that go to the editor holding a tab's
// document (its colours, its text, its modified state and the caret status),
// for the tab kinds to derive from in place of CRelevanceView. Without the
// editor (before the tab is made) they do nothing and the tab is unmodified
// and empty.
#include "debugger/tabs/RelevanceView.h"

#include "foundation/Windows.h"

class CEditorTabView : public CRelevanceView {
public:
    using CRelevanceView::CRelevanceView;

    void SetColorScheme(const TextStyleArray& scheme) override;
    bool IsModified() override;
    void GetText(CString& text) override;
    void SetStatusWindows(HWND line, HWND column) override;
    void ClearModified() override;

protected:
    // The editor of the tab's document; null until the tab is made.
    virtual CColorizedRichEditCtrl* DocumentEditor() const = 0;
};
