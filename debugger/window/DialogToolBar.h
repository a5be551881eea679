#pragma once
// CDialogToolBar: a toolbar on a dialog, whose buttons its owner's update
// handlers enable and disable at idle time (a dialog gets no such update
// from the framework).
#include "framework/CToolBar.h"

class CDialogToolBar : public CToolBar {
public:
    // While the toolbar is visible, runs the owner's update handlers for its
    // buttons.
    void UpdateFromOwner(CWnd* owner);
};
