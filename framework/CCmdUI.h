#pragma once
// CCmdUI: the state of one command's user interface item (a menu item, a
// toolbar button, or nothing when the framework only asks whether a command
// may run), set by the command's update handler.
#include "foundation/Windows.h"

#include <cstddef>

class CWnd;

class CCmdUI {
public:
    // A probe: records the state and changes no item.
    explicit CCmdUI(UINT id) : m_nID(id) {}
    // The item at index of a pop-up menu.
    CCmdUI(UINT id, HMENU menu, UINT index) : m_nID(id), m_pMenu(menu), m_nIndex(index) {}
    // The button with the command's id of a toolbar.
    CCmdUI(UINT id, CWnd* toolBar) : m_nID(id), m_pOther(toolBar) {}

    void Enable(bool on = true);
    // 0 clear, 1 ticked, 2 indeterminate (shown ticked on a menu).
    void SetCheck(int check = 1);

    // The state last set; enabled and unchecked until set.
    bool IsEnabled() const { return enabled; }
    int GetCheck() const { return check; }

    UINT m_nID;
    HMENU m_pMenu = nullptr;
    UINT m_nIndex = 0;
    CWnd* m_pOther = nullptr;

private:
    bool enabled = true;
    int check = 0;
};

// One entry of a window's command table: the handler that carries the
// command out and the update handler that enables and ticks its items;
// either may be null.
template <class Target> struct CommandEntry {
    UINT id;
    void (Target::*handler)();
    void (Target::*update)(CCmdUI*);
};

// Routes id through a command table, for OnCmdMsg overrides. With an update
// request, runs the entry's update handler (an entry without one is enabled
// when it has a handler). Without, carries the command out unless its update
// handler disables it: a disabled command is refused from a menu, an
// accelerator and a toolbar alike. Returns whether the table has the id.
template <class Target, size_t N>
bool RouteCommand(Target& target, const CommandEntry<Target> (&table)[N], UINT id, CCmdUI* update) {
    for (const CommandEntry<Target>& entry : table) {
        if (entry.id != id)
            continue;
        if (update) {
            if (entry.update)
                (target.*entry.update)(update);
            else
                update->Enable(entry.handler != nullptr);
            return true;
        }
        if (entry.update) {
            CCmdUI probe(id);
            (target.*entry.update)(&probe);
            if (!probe.IsEnabled())
                return true;
        }
        if (entry.handler)
            (target.*entry.handler)();
        return true;
    }
    return false;
}
