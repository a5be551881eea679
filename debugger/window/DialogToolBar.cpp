#include "debugger/window/DialogToolBar.h"

void CDialogToolBar::UpdateFromOwner(CWnd* owner) {
    if (GetSafeHwnd() && IsWindowVisible())
        OnUpdateCmdUI(owner, FALSE);
}
