#pragma once
// The views that host the editor controls of the tabs, so that an editor can
// live in a splitter pane: each embeds one editor that fills it, takes the
// focus it is given, is initialised by the view's first update, and gets a
// tab character for Tab (without Ctrl or Shift) instead of a focus move.
#include "framework/CView.h"

#include "editors/controls/CActionRichEditCtrl.h"
#include "editors/controls/CColorizedRichEditCtrl.h"
#include "editors/controls/CJINTERRichEditCtrl.h"
#include "editors/controls/CRelevanceRichEditCtrl.h"

class CRichEditHostView : public CView {
public:
    // The embedded editor's control id.
    static constexpr UINT EditorId = 0;

    virtual CColorizedRichEditCtrl& Editor() = 0;

    void OnInitialUpdate() override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    BOOL PreTranslateMessage(MSG* message) override;
};

class CActionRichEditView : public CRichEditHostView {
public:
    CActionRichEditCtrl& GetEditCtrl() { return editor; }
    CColorizedRichEditCtrl& Editor() override { return editor; }

private:
    CActionRichEditCtrl editor;
};

class CJINTERRichEditView : public CRichEditHostView {
public:
    CJINTERRichEditCtrl& GetEditCtrl() { return editor; }
    CColorizedRichEditCtrl& Editor() override { return editor; }

private:
    CJINTERRichEditCtrl editor;
};

class CRelevanceRichEditView : public CRichEditHostView {
public:
    CRelevanceRichEditCtrl& GetEditCtrl() { return editor; }
    CColorizedRichEditCtrl& Editor() override { return editor; }

private:
    CRelevanceRichEditCtrl editor;
};
