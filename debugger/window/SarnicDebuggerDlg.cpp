#include "debugger/window/SarnicDebuggerDlg.h"

#include "debugger/tabs/ProfileValues.h"

#include "debugger/preferences/FileAssociation.h"
#include "debugger/window/SarnicDebuggerResources.h"

#include "framework/Afx.h"
#include "framework/CCmdUI.h"
#include "framework/CDC.h"
#include "framework/CDataExchange.h"
#include "framework/CRichEditCtrl.h"
#include "framework/ExceptionBarrier.h"

#include "editors/controls/CColorizedRichEditCtrl.h"

#include "enginehost/OpenSSLStartup.h"
#include "foundation/LogManager.h"
#include "foundation/RegistryControlledLogWriter.h"
#include "foundation/RegistryKey.h"

#include <shellapi.h>

#include <functional>

namespace {

const char* const programTitle = "Sarnic Debugger";
const char* const profileKey = "Software\\Korvane\\SarnicDebugger";

// The toolbar's commands, 0 for a separator, and each button's normal and
// disabled bitmap.
const UINT toolBarButtons[] = {
    ID_FILE_NEW,
    ID_FILE_OPEN,
    ID_FILE_SAVE,
    ID_FILE_CLOSE,
    0,
    IDM_EDIT_FIND,
    0,
    IDM_EDIT_CUT,
    IDM_EDIT_COPY,
    IDM_EDIT_PASTE,
    0,
    ID_INDENT_RELEVANCE,
    ID_REMOVE_LINE_BREAKS,
    0,
    ID_ZOOM_IN,
    ID_ZOOM_OUT,
    0,
    ID_EVALUATE_RELEVANCE,
    0,
    ID_START_DEBUGGING,
    ID_START_WITHOUT_DEBUGGING,
    0,
    ID_CONTINUE_DEBUGGING,
    ID_PAUSE_DEBUGGING,
    ID_STOP_DEBUGGING,
    ID_STEP_OVER,
    0,
    ID_TOGGLE_BREAKPOINT,
    ID_CLEAR_BREAKPOINTS,
};
const UINT toolBarBitmaps[][2] = {
    {IDB_NEW, IDB_NEW_DISABLED},
    {IDB_OPEN, IDB_OPEN_DISABLED},
    {IDB_SAVE, IDB_SAVE_DISABLED},
    {IDB_CLOSE, IDB_CLOSE_DISABLED},
    {IDB_FIND, IDB_FIND_DISABLED},
    {IDB_CUT, IDB_CUT_DISABLED},
    {IDB_COPY, IDB_COPY_DISABLED},
    {IDB_PASTE, IDB_PASTE_DISABLED},
    {IDB_INDENT, IDB_INDENT_DISABLED},
    {IDB_FLATTEN, IDB_FLATTEN_DISABLED},
    {IDB_ZOOM_IN, IDB_ZOOM_IN_DISABLED},
    {IDB_ZOOM_OUT, IDB_ZOOM_OUT_DISABLED},
    {IDB_EVALUATE, IDB_EVALUATE_DISABLED},
    {IDB_START, IDB_START_DISABLED},
    {IDB_RUN, IDB_RUN_DISABLED},
    {IDB_START, IDB_START_DISABLED},
    {IDB_PAUSE, IDB_PAUSE_DISABLED},
    {IDB_STOP, IDB_STOP_DISABLED},
    {IDB_STEP, IDB_STEP_DISABLED},
    {IDB_BREAKPOINT, IDB_BREAKPOINT_DISABLED},
    {IDB_CLEAR_BREAKPOINTS, IDB_CLEAR_BREAKPOINTS_DISABLED},
};

const int scriptsMenuPosition = 4;

HBITMAP LoadBitmapResource(UINT id) {
    return static_cast<HBITMAP>(
        LoadImageA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(id), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
}

void CheckMenuItem(HMENU menu, UINT id, bool checked) {
    ::CheckMenuItem(menu, id, MF_BYCOMMAND | (checked ? MF_CHECKED : MF_UNCHECKED));
}

} // namespace

CSarnicDebuggerDlg::LoggingGuard::LoggingGuard() {
    StartLogging();
}

CSarnicDebuggerDlg::LoggingGuard::~LoggingGuard() {
    StopLogging();
}

CSarnicDebuggerDlg::CSarnicDebuggerDlg(const CString& file, CWnd* parent)
    : CSarnicDebuggerDlg(file, parent, InitializeOpenSSL, SystemDocumentPrompter()) {}

CSarnicDebuggerDlg::CSarnicDebuggerDlg(const CString& file, CWnd* parent, CryptoInitializer initializeCrypto,
                                       DocumentPrompter& prompter)
    : CResizableDialog(IDD_SARNICDEBUGGER_DIALOG, parent), prompter(prompter),
      icon(LoadIconA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDR_MAINFRAME))), fileToOpen(file),
      saver(tabs, prompter), cryptoInitialization(initializeCrypto, true) {
    preferences.Reset();
    saver.SetLastFolder(&lastDocumentFolder);
    try {
        debugLogWriter = std::make_shared<RegistryControlledLogWriter>(
            HKEY_CURRENT_USER, profileKey, "DebugOut", "EnableLogging", "EnabledLogs", std::set<std::string>{"debug"});
        LogManager::Instance().AddWriter(*debugLogWriter);
    } catch (...) {
        // Without its key the program still runs; it only writes no log.
        debugLogWriter.reset();
    }
    cryptoThread = StartThreadHolder(cryptoInitialization);
}

CSarnicDebuggerDlg::~CSarnicDebuggerDlg() {
    if (closeTabBitmap)
        DeleteObject(closeTabBitmap);
    cryptoThread.Reset();
    if (debugLogWriter) {
        LogManager::Instance().RemoveWriter(*debugLogWriter);
        debugLogWriter.reset();
    }
}

void CSarnicDebuggerDlg::DoDataExchange(CDataExchange* exchange) {
    DDX_Control(exchange, IDC_TABS, tabs);
    DDX_Control(exchange, IDC_CLOSE_TAB, closeTabButton);
}

BOOL CSarnicDebuggerDlg::OnInitDialog() {
    CResizableDialog::OnInitDialog();
    SendMessage(WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icon));
    menu = GetMenu();
    scriptsMenu = menu ? GetSubMenu(menu, scriptsMenuPosition) : nullptr;
    saver.SetOwner(m_hWnd);
    const TabKind rememberedKind = LoadPreferences();
    if (FileAssociationMissing())
        RegisterFileAssociation(m_hWnd, prompter);

    closeTabBitmap = LoadBitmapResource(IDB_CLOSE_TAB);
    if (closeTabBitmap) {
        closeTabButton.SetBitmap(closeTabBitmap);
        BITMAP size = {};
        GetObjectA(closeTabBitmap, sizeof size, &size);
        CRect rect = ChildRect(closeTabButton);
        closeTabButton.MoveWindow(rect.right - size.bmWidth, rect.top, size.bmWidth, size.bmHeight);
    }
    BuildToolBar();

    AnchorChild(&tabs, AnchorTopLeft, AnchorBottomRight);
    AnchorChild(GetDlgItem(IDC_EVALUATE), AnchorBottomRight, AnchorBottomRight);
    AnchorChild(GetDlgItem(IDC_COLUMN_PANE), AnchorBottomLeft, AnchorBottomLeft);
    AnchorChild(GetDlgItem(IDC_LINE_PANE), AnchorBottomLeft, AnchorBottomLeft);
    AnchorChild(GetDlgItem(IDC_STATUS_PANE), AnchorBottomLeft, AnchorBottomLeft);
    AnchorChild(&closeTabButton, AnchorTopRight, AnchorTopRight);
    AnchorChild(&toolBar, AnchorTopLeft, AnchorTopRight);
    RememberWindowState("", false);

    tabs.SetResetFocusedEdit(false);
    tabs.SetOwner(this);
    tabs.LoadTabImages();
    tabs.pageSelected.connect([this](int index) { OnPageSelected(index); });
    welcome.SetTabControl(&tabs);
    tabs.SetStatusWindows(GetDlgItem(IDC_LINE_PANE)->GetSafeHwnd(), GetDlgItem(IDC_COLUMN_PANE)->GetSafeHwnd());
    tabs.SetStatusWindow(GetDlgItem(IDC_STATUS_PANE)->GetSafeHwnd());

    if (fileToOpen.IsEmpty() || !OpenDocument(m_hWnd, tabs, fileToOpen, prompter))
        ApplyStartupMode(rememberedKind);

    tabs.SetDisplayOptions(showTime, showTypes, showFingerprint);
    tabs.SetPercentEncodeResults(preferences.percentEncode);
    tabs.SetInsertNewlines(preferences.insertNewlines);
    tabs.SetScriptTimeout(preferences.scriptTimeout);
    return FALSE;
}

void CSarnicDebuggerDlg::ApplyStartupMode(TabKind rememberedKind) {
    switch (static_cast<StartupMode>(preferences.startup)) {
    case StartupMode::NewTabOfRecentType:
        tabs.AddTab(rememberedKind, tabs.MakeTabCaption(), true);
        break;
    case StartupMode::OneTabOfEachType: {
        tabs.AddTab(TabKind::QuestionAndAnswer, "(jinter)", false);
        tabs.AddTab(TabKind::SingleClause, "(single clause)", false);
        tabs.AddTab(TabKind::GraphicalBreakdown, "(graphical)", false);
        tabs.AddTab(TabKind::Action, "(action)", false);
        // Selected from the last to the first, so that the history holds them
        // in tab order with the first selected.
        for (int index = static_cast<int>(tabs.PageCount()) - 1; index >= 0; --index)
            tabs.SetCurrentPage(static_cast<unsigned>(index), true);
        break;
    }
    case StartupMode::WelcomeScreen:
        welcome.m_pParentWnd = this;
        welcome.DoModal();
        break;
    default:
        break;
    }
}

TabKind CSarnicDebuggerDlg::LoadPreferences() {
    preferences.Load(ApplicationPreferenceProfile());
    // The record holds the scheme in use, unchanged until the colour dialog
    // ends with OK.
    preferences.SetCurrentColorScheme(tabs.ColorScheme());
    if (!preferences.enableScripts && menu && scriptsMenu) {
        RemoveMenu(menu, scriptsMenuPosition, MF_BYPOSITION);
        DrawMenuBar(m_hWnd);
    }
    lastScriptPath = AfxGetApp()->GetProfileString("", "ScriptPath", "");
    if (!lastScriptPath.IsEmpty()) {
        lastScriptKnown = true;
        FolderOfPath(scriptFolder, lastScriptPath);
    }
    showTime = ProfileIntValue("ShowTime", 1) != 0;
    CheckMenuItem(menu, ID_VIEW_SHOW_TIME, showTime);
    showTypes = ProfileIntValue("ShowTypes", 0) != 0;
    CheckMenuItem(menu, ID_VIEW_SHOW_TYPES, showTypes);
    showFingerprint = ProfileIntValue("ShowFingerprint", 0) != 0;
    CheckMenuItem(menu, ID_VIEW_SHOW_FINGERPRINT, showFingerprint);
    TabKind kind = TabKind::QuestionAndAnswer;
    if (!TabKindFromNumber(static_cast<int>(ProfileIntValue("ViewType", -1)), kind))
        kind = TabKind::QuestionAndAnswer;
    return kind;
}

void CSarnicDebuggerDlg::BuildToolBar() {
    if (!toolBar.CreateEx(this, TBSTYLE_FLAT | TBSTYLE_TRANSPARENT | TBSTYLE_TOOLTIPS,
                          WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP | CBRS_BORDER_BOTTOM, CRect(), AFX_IDW_TOOLBAR))
        return;
    toolBarImages.Create(16, 16, ILC_COLOR32 | ILC_MASK, 14, 10);
    disabledToolBarImages.Create(16, 16, ILC_COLOR32 | ILC_MASK, 14, 10);
    for (const auto& pair : toolBarBitmaps) {
        for (int which = 0; which < 2; ++which) {
            HBITMAP bitmap = LoadBitmapResource(pair[which]);
            if (!bitmap)
                continue;
            (which == 0 ? toolBarImages : disabledToolBarImages).AddWithTopLeftMask(bitmap);
            DeleteObject(bitmap);
        }
    }
    toolBar.SetImageList(&toolBarImages);
    toolBar.SetDisabledImageList(&disabledToolBarImages);
    toolBar.SetButtons(toolBarButtons, static_cast<int>(sizeof toolBarButtons / sizeof toolBarButtons[0]));

    // Everything of the template moves down below the toolbar, and the
    // window grows by as much.
    CRect client;
    GetClientRect(&client);
    CRect free;
    RepositionBars(AFX_IDW_CONTROLBAR_FIRST, AFX_IDW_CONTROLBAR_LAST, 0, true, &free);
    const CPoint offset(free.left - client.left, free.top - client.top);
    for (HWND child = ::GetWindow(m_hWnd, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
        if (child == toolBar.GetSafeHwnd())
            continue;
        CRect rect = ChildRect(child);
        ::SetWindowPos(child, nullptr, rect.left + offset.x, rect.top + offset.y, 0, 0,
                       SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    CRect window;
    GetWindowRect(&window);
    ::SetWindowPos(m_hWnd, nullptr, 0, 0, window.Width() + client.Width() - free.Width(),
                   window.Height() + client.Height() - free.Height(), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    RepositionBars(AFX_IDW_CONTROLBAR_FIRST, AFX_IDW_CONTROLBAR_LAST, 0);
}

BOOL CSarnicDebuggerDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
    NMHDR* header = reinterpret_cast<NMHDR*>(lParam);
    if (header->code == TTN_GETDISPINFOA) {
        NMTTDISPINFOA* info = reinterpret_cast<NMTTDISPINFOA*>(lParam);
        LoadStringA(GetModuleHandleA(nullptr), static_cast<UINT>(header->idFrom), info->szText, sizeof info->szText);
        *result = TRUE;
        return TRUE;
    }
    if (header->code == TTN_GETDISPINFOW) {
        NMTTDISPINFOW* info = reinterpret_cast<NMTTDISPINFOW*>(lParam);
        LoadStringW(GetModuleHandleA(nullptr), static_cast<UINT>(header->idFrom), info->szText,
                    sizeof info->szText / sizeof info->szText[0]);
        *result = TRUE;
        return TRUE;
    }
    return CResizableDialog::OnNotify(wParam, lParam, result);
}

BOOL CSarnicDebuggerDlg::PreTranslateMessage(MSG* message) {
    if (message->message == WM_KEYDOWN && message->wParam == VK_ESCAPE) {
        PostMessage(WM_CLOSE);
        return TRUE;
    }
    if (message->message == WM_KEYUP && message->wParam == VK_CONTROL)
        history.EndNavigation();
    return CResizableDialog::PreTranslateMessage(message);
}

LRESULT CSarnicDebuggerDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_KICKIDLE:
        return OnKickIdle(static_cast<LONG>(lParam));
    case WM_INITMENUPOPUP: {
        const LRESULT result = CResizableDialog::WindowProc(message, wParam, lParam);
        UpdateMenuPopup(reinterpret_cast<HMENU>(wParam));
        return result;
    }
    case WM_CLOSE:
        OnClose();
        return 0;
    case WM_DESTROY:
        OnDestroy();
        break;
    case WM_DROPFILES:
        OnDropFiles(wParam);
        return 0;
    case WM_PAINT:
        if (::IsIconic(m_hWnd)) {
            CPaintDC dc(this);
            SendMessage(WM_ICONERASEBKGND, reinterpret_cast<WPARAM>(dc.GetSafeHdc()));
            CRect client;
            GetClientRect(&client);
            const int x = (client.Width() - GetSystemMetrics(SM_CXICON) + 1) / 2;
            const int y = (client.Height() - GetSystemMetrics(SM_CYICON) + 1) / 2;
            DrawIcon(dc.GetSafeHdc(), x, y, icon);
            return 0;
        }
        break;
    case WM_SIZE: {
        const LRESULT result = CResizableDialog::WindowProc(message, wParam, lParam);
        // Under Wine the children that a maximise moves are left undrawn at
        // their new place: they are drawn again.
        if (wParam == SIZE_MAXIMIZED)
            ::RedrawWindow(m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
        return result;
    }
    case WM_QUERYDRAGICON:
        return reinterpret_cast<LRESULT>(icon);
    default:
        break;
    }
    return CResizableDialog::WindowProc(message, wParam, lParam);
}

BOOL CSarnicDebuggerDlg::OnKickIdle(LONG count) {
    switch (count) {
    case 0:
        if (tabs.HasCurrentTab())
            MarkTabModified(tabs.GetCurrentView());
        return TRUE;
    case 1:
        toolBar.UpdateFromOwner(this);
        return TRUE;
    case 2:
        for (CRelevanceView* tab : tabs.Tabs())
            MarkTabModified(tab);
        return TRUE;
    default:
        return FALSE;
    }
}

void CSarnicDebuggerDlg::MarkTabModified(CRelevanceView* tab) {
    if (!tab->IsModified() || tab->HasModifiedMark())
        return;
    tab->SetModifiedMark(true);
    CString caption;
    if (tabs.GetTabCaption(tab, caption))
        tabs.SetTabCaption(tab, caption + "*");
    UpdateTitle();
}

void CSarnicDebuggerDlg::UpdateTitle() {
    if (!tabs.HasCurrentTab()) {
        SetWindowText(programTitle);
        return;
    }
    char text[MAX_PATH] = {};
    TCITEMA item = {};
    item.mask = TCIF_TEXT;
    item.pszText = text;
    item.cchTextMax = MAX_PATH;
    tabs.GetItem(tabs.GetCurSel(), &item);
    SetWindowText((CString(text) + " - " + programTitle));
}

void CSarnicDebuggerDlg::OnPageSelected(int index) {
    // Closing the last tab signals index 0 with no page left.
    if (index < 0 || static_cast<size_t>(index) >= tabs.PageCount()) {
        UpdateTitle();
        return;
    }
    CWnd* page = tabs.GetCurrentPage();
    if (page) {
        if (::GetFocus() != page->GetSafeHwnd() && !::IsChild(page->GetSafeHwnd(), ::GetFocus()))
            page->SetFocus();
        history.Touch(page);
    }
    UpdateTitle();
}

void CSarnicDebuggerDlg::OnCancel() {
    PostMessage(WM_CLOSE);
}

void CSarnicDebuggerDlg::OnClose() {
    // A running tab keeps the window open: its evaluator runs on a thread of
    // its own. The tab tells the user to stop the run first.
    // A copy: the boxes below run message loops of their own.
    const std::vector<CRelevanceView*> open = tabs.Tabs();
    for (CRelevanceView* tab : open)
        if (tab->IsRunning()) {
            tab->CanClose();
            return;
        }
    for (CRelevanceView* tab : open) {
        if (tabs.IndexOfView(tab) < 0)
            continue;
        const int answer = AskToSaveTab(tab);
        if (answer == IDCANCEL || (answer == IDYES && !SaveTab(tab)))
            return;
    }
    EndDialog(IDCANCEL);
}

void CSarnicDebuggerDlg::OnDestroy() {
    int kind = 0;
    if (tabs.HasCurrentTab())
        kind = TabKindNumber(tabs.GetCurrentView()->Kind());
    WriteProfileIntValue("ViewType", kind);
    WriteProfileIntValue("ShowTime", showTime);
    WriteProfileIntValue("ShowTypes", showTypes);
    WriteProfileIntValue("ShowFingerprint", showFingerprint);
    if (lastScriptKnown && !lastScriptPath.IsEmpty())
        AfxGetApp()->WriteProfileString("", "ScriptPath", lastScriptPath);
}

void CSarnicDebuggerDlg::OnDropFiles(WPARAM dropped) {
    HDROP drop = reinterpret_cast<HDROP>(dropped);
    char path[MAX_PATH] = {};
    if (DragQueryFileA(drop, 0, path, MAX_PATH))
        OpenFile(path);
    DragFinish(drop);
}

void CSarnicDebuggerDlg::OpenFile(const CString& path) {
    OpenDocument(m_hWnd, tabs, path, prompter);
}

bool CSarnicDebuggerDlg::SaveTab(CRelevanceView* tab) {
    const bool saved = saver.SaveTab(tab);
    UpdateTitle();
    return saved;
}

bool CSarnicDebuggerDlg::SaveTabAs(CRelevanceView* tab) {
    const bool saved = saver.SaveTabAs(tab);
    UpdateTitle();
    return saved;
}

int CSarnicDebuggerDlg::AskToSaveTab(CRelevanceView* tab) {
    return saver.AskToSaveTab(tab);
}

CColorizedRichEditCtrl* CSarnicDebuggerDlg::GetActiveEditor() {
    CRelevanceView* tab = CurrentTab();
    if (!tab || !tab->HasActiveEditor())
        return nullptr;
    return tab->GetEditCtrl();
}

CRelevanceView* CSarnicDebuggerDlg::CurrentTab() {
    return tabs.HasCurrentTab() ? tabs.GetCurrentView() : nullptr;
}

int CSarnicDebuggerDlg::Ask(const char* text, const char* caption, UINT type) {
    return prompter.ShowMessage(m_hWnd, text, caption, type);
}

void CSarnicDebuggerDlg::WaitForCryptoInit() {
    cryptoThread.Reset();
    cryptoInitialization.Failure().RethrowIfCaptured();
}
