#pragma once
// CUsefulTabCtrl: a tab control with one page window per tab. The selected
// tab's page is the only one shown, every page fills the display area, the
// focus moves into a page once it is selected, and listeners hear of each
// selection through pageSelected. The pages are not owned.
#include "Shared/Windows/MFC/ResizableLayout.h"

#include "framework/CTabCtrl.h"

#include "foundation/TextConversion.h"

#include <boost/signals2/signal.hpp>

#include <cstddef>
#include <vector>

class CUsefulTabCtrl : public CTabCtrl, public CResizableLayout {
public:
    // Moves the focus into the current page; posted after a selection.
    static const UINT WM_FOCUSPAGE = WM_USER + 1;

    // On Windows 6.0 and later initialises buffered painting; a missing
    // "UxTheme.dll" throws NoSuchProcAddress, a failure Windows::Error.
    CUsefulTabCtrl();
    ~CUsefulTabCtrl() override;

    void AddPage(const char* title, CWnd* page);
    void AddPage(const wchar_t* title, size_t length, CWnd* page);
    void InsertPage(int index, const char* title, CWnd* page);
    void InsertPage(int index, const wchar_t* title, size_t length, CWnd* page);
    void SetPageTitle(int index, const char* title);
    void SetPageTitle(int index, const wchar_t* title, size_t length);
    // Null without a selection or when the selection has no page.
    CWnd* GetCurrentPage() const;
    // -1 when the window is no page.
    int IndexOfPage(const CWnd* page) const;
    void SetCurrentPage(unsigned index, bool focus);
    // Removes the tab and forgets its page, which stays as it is.
    void DeletePage(unsigned index);
    void SetResetFocusedEdit(bool reset) { resetFocusedEdit = reset; }
    size_t PageCount() const { return m_wnds.size(); }

    // The page area inside the tabs' frame, in the parent's client coordinates.
    CRect DisplayArea() const;

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

    boost::signals2::signal<void(int)> pageSelected;

protected:
    CWnd* GetLayoutWnd() override { return this; }

    void HideCurrentPage();
    void ShowCurrentPage(bool focus);

private:
    void InsertTitledPage(int index, const NarrowOrWideText& title, CWnd* page);
    void PlacePages();
    void FocusPage();
    void Paint();

    std::vector<CWnd*> m_wnds;
    bool printing = false;
    bool resetFocusedEdit = true;
};
