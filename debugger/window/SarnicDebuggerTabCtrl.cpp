#include "debugger/window/SarnicDebuggerTabCtrl.h"

#include "debugger/window/SarnicDebuggerResources.h"

#include "framework/CFrameWnd.h"
#include "framework/Win32Geometry.h"

#include "editors/ColorSchemeStorage.h"
#include "editors/controls/CColorizedRichEditCtrl.h"

#include <algorithm>
#include <cstdio>

namespace {

int KindIndex(TabKind kind) {
    return TabKindNumber(kind) - 1;
}

} // namespace

CSarnicDebuggerTabCtrl::CSarnicDebuggerTabCtrl() : makeTab(MakeTabFrame) {
    LoadColorScheme(scheme);
}

void CSarnicDebuggerTabCtrl::LoadTabImages() {
    images.Create(16, 16, ILC_COLOR32, 4, 0);
    const struct {
        TabKind kind;
        UINT bitmap;
    } kinds[] = {
        {TabKind::QuestionAndAnswer, IDB_TAB_QUESTION_AND_ANSWER},
        {TabKind::SingleClause, IDB_TAB_SINGLE_CLAUSE},
        {TabKind::GraphicalBreakdown, IDB_TAB_GRAPHICAL_BREAKDOWN},
        {TabKind::Action, IDB_TAB_ACTION},
    };
    for (const auto& entry : kinds) {
        HBITMAP bitmap = static_cast<HBITMAP>(LoadImageA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(entry.bitmap),
                                                         IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
        if (!bitmap)
            continue;
        imageOfKind[KindIndex(entry.kind)] = images.Add(bitmap);
        DeleteObject(bitmap);
    }
    SetImageList(images.GetSafeHandle());
}

CRelevanceView* CSarnicDebuggerTabCtrl::AddTab(TabKind kind, const CString& caption, bool select) {
    CRelevanceView* view = makeTab ? makeTab(kind) : nullptr;
    if (!view)
        return nullptr;
    CRect client;
    GetClientRect(&client);
    if (!view->Create(owner, *AsRect(&client))) {
        // A frame whose window was never made is freed here; one that was
        // made frees itself when its window goes.
        if (CFrameWnd* frame = view->Frame(); frame && frame->GetSafeHwnd())
            frame->DestroyWindow();
        else
            delete view;
        return nullptr;
    }
    // The strip focuses a page with a tab stop itself, and a frame hands the
    // focus on to its editor; without one the strip would look for a tab
    // stop among the frame's children and, finding none, keep the focus.
    view->Frame()->ModifyStyle(0, WS_TABSTOP);
    view->SetTabNumber(tabNumber++);
    view->SetColorScheme(scheme);
    view->SetStatusWindows(lineWindow, columnWindow);
    view->SetStatusWindow(statusWindow);
    view->SetShowTime(showTime);
    view->SetShowTypes(showTypes);
    view->SetShowFingerprint(showFingerprint);
    view->SetPercentEncodeResults(percentEncodeResults);
    view->SetInsertNewlines(insertNewlines);
    view->SetScriptTimeout(scriptTimeout);

    AddPage(caption, view->Frame());
    TCITEMA item = {};
    item.mask = TCIF_IMAGE;
    item.iImage = imageOfKind[KindIndex(kind)];
    SetItem(GetItemCount() - 1, &item);
    tabs.push_back(view);
    if (select)
        SetCurrentPage(static_cast<unsigned>(tabs.size() - 1), true);
    return view;
}

CString CSarnicDebuggerTabCtrl::MakeTabCaption() const {
    char caption[32];
    std::snprintf(caption, sizeof caption, "Edit %d", tabNumber);
    return caption;
}

int CSarnicDebuggerTabCtrl::IndexOfView(const CRelevanceView* view) const {
    for (size_t index = 0; index < tabs.size(); ++index)
        if (tabs[index] == view)
            return static_cast<int>(index);
    return -1;
}

void CSarnicDebuggerTabCtrl::SetTabCaption(CRelevanceView* view, const CString& caption) {
    const int index = IndexOfView(view);
    if (index >= 0)
        SetPageTitle(index, caption);
}

bool CSarnicDebuggerTabCtrl::GetTabCaption(CRelevanceView* view, CString& caption) {
    const int index = IndexOfView(view);
    if (index < 0)
        return false;
    char text[MAX_PATH] = {};
    TCITEMA item = {};
    item.mask = TCIF_TEXT;
    item.pszText = text;
    item.cchTextMax = MAX_PATH;
    if (!GetItem(index, &item))
        return false;
    caption = item.pszText;
    return true;
}

void CSarnicDebuggerTabCtrl::SetTabModified(CRelevanceView* view) {
    if (IndexOfView(view) < 0)
        return;
    if (CColorizedRichEditCtrl* editor = view->GetEditCtrl())
        editor->SetModify(TRUE);
}

bool CSarnicDebuggerTabCtrl::HasCurrentTab() const {
    const int selection = GetCurSel();
    return selection >= 0 && static_cast<size_t>(selection) < tabs.size();
}

CRelevanceView* CSarnicDebuggerTabCtrl::GetCurrentView() const {
    if (!HasCurrentTab())
        throw NoRelevanceTabSelectedException();
    return tabs[static_cast<size_t>(GetCurSel())];
}

void CSarnicDebuggerTabCtrl::CloseCurrentTab() {
    if (HasCurrentTab())
        CloseTab(GetCurrentView());
}

void CSarnicDebuggerTabCtrl::CloseTab(CRelevanceView* view) {
    const int index = IndexOfView(view);
    if (index < 0)
        return;
    if (index == GetCurSel() && tabs.size() > 1) {
        // The tab that takes its place is selected first: removing the
        // selected item would make the strip fall back on its first tab, and
        // that selection would put the first tab into the history.
        const size_t next = static_cast<size_t>(index) + 1 < tabs.size() ? static_cast<size_t>(index) + 1
                                                                         : static_cast<size_t>(index) - 1;
        SetCurrentPage(static_cast<unsigned>(next), true);
    }
    // Out of the list first, so that the selection signal of the removal
    // never finds the closing tab.
    tabs.erase(tabs.begin() + index);
    DeletePage(static_cast<unsigned>(index));
    view->Frame()->DestroyWindow();
    if (tabs.empty()) {
        // Listeners hear that the selection changed; index 0 names no page
        // then, which they must ignore.
        pageSelected(0);
    }
}

void CSarnicDebuggerTabCtrl::ForEachTab(const std::function<void(CRelevanceView&)>& action) const {
    for (CRelevanceView* view : tabs)
        action(*view);
}

void CSarnicDebuggerTabCtrl::SetColorScheme(const TextStyleArray& newScheme) {
    scheme = newScheme;
    ForEachTab([this](CRelevanceView& view) { view.SetColorScheme(scheme); });
}

void CSarnicDebuggerTabCtrl::SetDisplayOptions(bool time, bool types, bool fingerprint) {
    showTime = time;
    showTypes = types;
    showFingerprint = fingerprint;
    ForEachTab([&](CRelevanceView& view) {
        view.SetShowTime(time);
        view.SetShowTypes(types);
        view.SetShowFingerprint(fingerprint);
    });
}

void CSarnicDebuggerTabCtrl::SetPercentEncodeResults(bool encode) {
    percentEncodeResults = encode;
    ForEachTab([&](CRelevanceView& view) { view.SetPercentEncodeResults(encode); });
}

void CSarnicDebuggerTabCtrl::SetInsertNewlines(bool insert) {
    insertNewlines = insert;
    ForEachTab([&](CRelevanceView& view) { view.SetInsertNewlines(insert); });
}

void CSarnicDebuggerTabCtrl::SetScriptTimeout(int seconds) {
    scriptTimeout = seconds;
    ForEachTab([&](CRelevanceView& view) { view.SetScriptTimeout(seconds); });
}
