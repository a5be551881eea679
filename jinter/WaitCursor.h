#pragma once
// Shows the wait cursor for the life of the object and restores the cursor
// that was shown before.
#include "foundation/Windows.h"

class WaitCursor {
public:
    WaitCursor() : previous(SetCursor(LoadCursor(nullptr, IDC_WAIT))) {}
    ~WaitCursor() { SetCursor(previous); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;

private:
    HCURSOR previous;
};
