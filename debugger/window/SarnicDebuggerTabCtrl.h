#pragma once
// CSarnicDebuggerTabCtrl: the main window's tab strip. It owns the list of
// open tabs (index = tab index), creates a tab of a given kind and prepares
// it through the tab interface, keeps the display options and the colour
// scheme and hands every change of them to all open tabs, and closes the
// selected tab. All on the window thread.
#include "debugger/documents/DocumentFiles.h"
#include "debugger/tabs/RelevanceView.h"

#include "Shared/Windows/MFC/UsefulTabCtrl.h"

#include "framework/CImageList.h"

#include "editors/TextStyle.h"

#include <functional>
#include <vector>

class CSarnicDebuggerTabCtrl : public CUsefulTabCtrl, public DocumentTabs {
public:
    // Makes the frame object of a tab kind, not yet created; null when the
    // kind has no frame.
    using TabFactory = std::function<CRelevanceView*(TabKind)>;

    // Loads the colour scheme from the profile; new tabs come from
    // MakeTabFrame.
    CSarnicDebuggerTabCtrl();

    // Replaces where new tabs come from (tests add fake tabs through it).
    void SetTabFactory(TabFactory factory) { makeTab = std::move(factory); }

    void SetOwner(CWnd* window) { owner = window; }
    void SetStatusWindows(HWND line, HWND column) {
        lineWindow = line;
        columnWindow = column;
    }
    void SetStatusWindow(HWND status) { statusWindow = status; }
    // The image of each tab kind, from bitmaps 157, 156, 158 and 187; a
    // bitmap that does not load leaves its kind without an image.
    void LoadTabImages();

    // Creates a tab of the kind over the strip's client area, hands it the
    // kept scheme, windows and options (the script time-out included), and
    // appends it; selected and focused when select. Null, and nothing
    // added, when the kind has no frame or its window cannot be created.
    CRelevanceView* AddTab(TabKind kind, const CString& caption, bool select) override;
    // "Edit %d" with the next tab number; numbers are never reused.
    CString MakeTabCaption() const;
    // Nothing happens for a view that is not in the list.
    void SetTabCaption(CRelevanceView* view, const CString& caption) override;
    // False, leaving caption unchanged, for a view that is not in the list.
    bool GetTabCaption(CRelevanceView* view, CString& caption) override;
    // Sets the modified flag of the tab's editor.
    void SetTabModified(CRelevanceView* view) override;
    bool HasCurrentTab() const;
    // Throws NoRelevanceTabSelectedException without a selected tab.
    CRelevanceView* GetCurrentView() const;
    // Removes the selected tab and destroys its window; as CloseTab.
    void CloseCurrentTab();
    // Removes the tab and destroys its window; asks nothing. When it was
    // selected, the tab after it (or the one before the last) is selected
    // first, and no other. After the last tab the selection signal fires
    // with index 0, which names no page. Nothing for a view that is not in
    // the list.
    void CloseTab(CRelevanceView* view);

    void SetColorScheme(const TextStyleArray& scheme);
    void SetDisplayOptions(bool showTime, bool showTypes, bool showFingerprint);
    void SetPercentEncodeResults(bool encode);
    void SetInsertNewlines(bool insert);
    void SetScriptTimeout(int seconds);

    // The open tabs in tab order.
    const std::vector<CRelevanceView*>& Tabs() const { return tabs; }
    // -1 for a view that is not in the list.
    int IndexOfView(const CRelevanceView* view) const;
    const TextStyleArray& ColorScheme() const { return scheme; }

private:
    void ForEachTab(const std::function<void(CRelevanceView&)>& action) const;

    TabFactory makeTab;
    std::vector<CRelevanceView*> tabs;
    TextStyleArray scheme;
    CWnd* owner = nullptr;
    HWND lineWindow = nullptr;
    HWND columnWindow = nullptr;
    HWND statusWindow = nullptr;
    bool showTime = false;
    bool showTypes = false;
    bool showFingerprint = false;
    bool percentEncodeResults = false;
    bool insertNewlines = false;
    int scriptTimeout = 0;
    CImageList images;
    int imageOfKind[4] = {-1, -1, -1, -1};
    int tabNumber = 1;
};
