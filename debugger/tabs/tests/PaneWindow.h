#pragma once
// The window that the view tests share (each destroyed top-level window costs
// seconds under Wine): a modeless dialog, as the main window is, holding a
// splitter of two caption panes as a tab has them, a relevance editor above
// and an action editor below.
#include "debugger/tabs/TitlePanes.h"

#include "framework/CDialog.h"
#include "framework/CSplitterWnd.h"

#define IDD_PANE_WINDOW 900

class PaneWindow {
public:
    static constexpr int UpperHeight = 200;

    // Made on first use and kept until the process ends.
    static PaneWindow& Shared();

    CDialog frame;
    CSplitterWnd splitter;
    CRelevanceTitlePane* upper = nullptr;
    CActionTitlePane* lower = nullptr;

    CRelevanceRichEditCtrl& UpperEditor() { return upper->GetHostedView()->GetEditCtrl(); }
    CActionRichEditCtrl& LowerEditor() { return lower->GetHostedView()->GetEditCtrl(); }
    // With KVE_VIEWS_SHOW_MS set, keeps the window on the screen, handling its
    // messages, for that many milliseconds, so that it can be looked at.
    void Showcase();
};
