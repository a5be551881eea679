// The main window's commands: one table of command, handler and enabling
// rule, and the handlers.
#include "debugger/window/SarnicDebuggerDlg.h"

#include "debugger/preferences/PreferencesDialog.h"
#include "debugger/tabs/TabCommands.h"
#include "debugger/tabs/clause/SingleClauseViewType.h"
#include "debugger/tabs/questions/JinterViewType.h"
#include "debugger/window/AboutDlg.h"
#include "debugger/window/FindDialog.h"
#include "debugger/window/SarnicDebuggerResources.h"

#include "framework/CCmdUI.h"
#include "framework/CFrameWnd.h"
#include "framework/CRichEditCtrl.h"

#include "editors/ColorSchemeStorage.h"
#include "editors/controls/CColorizedRichEditCtrl.h"
#include "enginehost/OpenSSLStartup.h"
#include "foundation/FileLocation.h"
#include "foundation/WindowsError.h"

#include <string>

namespace {

using Entry = CommandEntry<CSarnicDebuggerDlg>;

} // namespace

bool CSarnicDebuggerDlg::OnCmdMsg(UINT id, CCmdUI* update) {
    using D = CSarnicDebuggerDlg;
    static const Entry commands[] = {
        {ID_FILE_NEW, &D::OnFileNew, nullptr},
        {ID_NEW_JINTER_TAB, &D::OnNewJinterTab, nullptr},
        {ID_NEW_SINGLE_CLAUSE_TAB, &D::OnNewSingleClauseTab, nullptr},
        {ID_NEW_GRAPHICAL_TAB, &D::OnNewGraphicalTab, nullptr},
        {ID_NEW_ACTION_TAB, &D::OnNewActionTab, nullptr},
        {ID_FILE_OPEN, &D::OnFileOpen, nullptr},
        {ID_FILE_CLOSE, &D::OnFileClose, &D::OnUpdateAnyTab},
        {ID_FILE_SAVE, &D::OnFileSave, &D::OnUpdateAnyTab},
        {ID_FILE_SAVE_AS, &D::OnFileSaveAs, &D::OnUpdateAnyTab},
        {ID_FILE_SAVE_ALL, &D::OnFileSaveAll, &D::OnUpdateAnyTab},
        {ID_PREFERENCES, &D::OnPreferences, nullptr},
        {ID_APP_EXIT, &D::OnAppExit, nullptr},
        {IDM_EDIT_UNDO, &D::OnEditUndo, &D::OnUpdateUndo},
        {IDM_EDIT_REDO, &D::OnEditRedo, &D::OnUpdateRedo},
        {IDM_EDIT_CUT, &D::OnEditCut, &D::OnUpdateCut},
        {IDM_EDIT_COPY, &D::OnEditCopy, &D::OnUpdateCopy},
        {IDM_EDIT_PASTE, &D::OnEditPaste, &D::OnUpdatePaste},
        {IDM_EDIT_SELECT_ALL, &D::OnEditSelectAll, &D::OnUpdateActiveEditor},
        {IDM_EDIT_FIND, &D::OnEditFind, &D::OnUpdateActiveEditor},
        {ID_REMOVE_ANSWERS, &D::OnRemoveAnswers, &D::OnUpdateQuestionTab},
        {ID_REMOVE_LINE_BREAKS, &D::OnRemoveLineBreaks, &D::OnUpdateSingleClauseTab},
        {ID_INDENT_RELEVANCE, &D::OnIndentRelevance, &D::OnUpdateSingleClauseTab},
        {ID_VIEW_SHOW_TIME, &D::OnShowTime, &D::OnUpdateShowTime},
        {ID_VIEW_SHOW_TYPES, &D::OnShowTypes, &D::OnUpdateShowTypes},
        {ID_VIEW_SHOW_FINGERPRINT, &D::OnShowFingerprint, &D::OnUpdateShowFingerprint},
        {ID_ZOOM_IN, &D::OnZoomIn, &D::OnUpdateZoomIn},
        {ID_ZOOM_OUT, &D::OnZoomOut, &D::OnUpdateZoomOut},
        {ID_EVALUATE_RELEVANCE, &D::OnEvaluateRelevance, &D::OnUpdateEvaluateRelevance},
        {ID_EVALUATE_OR_CONTINUE, &D::OnEvaluateOrContinue, nullptr},
        {IDC_EVALUATE, &D::OnEvaluateOrContinue, nullptr},
        {ID_START_DEBUGGING, &D::OnDebugOrContinue, &D::OnUpdateStartDebugging},
        {ID_CONTINUE_DEBUGGING, &D::OnDebugOrContinue, &D::OnUpdateContinueDebugging},
        {ID_START_WITHOUT_DEBUGGING, &D::OnStartWithoutDebugging, &D::OnUpdateIdleActionTab},
        {ID_PARSE_WITHOUT_EVALUATING, &D::OnParseWithoutEvaluating, &D::OnUpdateIdleActionTab},
        {ID_PAUSE_DEBUGGING, &D::OnPauseDebugging, &D::OnUpdatePauseDebugging},
        {ID_STOP_DEBUGGING, &D::OnStopDebugging, &D::OnUpdateStopDebugging},
        {ID_STEP_OVER, &D::OnStepOver, &D::OnUpdateStepOver},
        {ID_TOGGLE_BREAKPOINT, &D::OnToggleBreakpoint, &D::OnUpdateBreakpoints},
        {ID_CLEAR_BREAKPOINTS, &D::OnClearBreakpoints, &D::OnUpdateBreakpoints},
        {ID_LOAD_AND_RUN_SCRIPT, &D::OnLoadAndRunScript, &D::OnUpdateQuestionTab},
        {ID_RUN_LAST_SCRIPT, &D::OnRunLastScript, &D::OnUpdateRunLastScript},
        {ID_GENERATE_XML_TEST_FILE, &D::OnGenerateXmlTestFile, &D::OnUpdateQuestionTab},
        {ID_APP_ABOUT, &D::OnAppAbout, nullptr},
        {ID_NEXT_TAB, &D::OnNextTab, nullptr},
        {ID_PREVIOUS_TAB, &D::OnPreviousTab, nullptr},
        {ID_FILE_PRINT, &D::OnFilePrint, &D::OnUpdatePrint},
    };
    return RouteCommand(*this, commands, id, update) || CResizableDialog::OnCmdMsg(id, update);
}

template <class Commands> Commands* CSarnicDebuggerDlg::CurrentTabAs() {
    return dynamic_cast<Commands*>(CurrentTab());
}

ActionTabCommands* CSarnicDebuggerDlg::CurrentActionTab() {
    CRelevanceView* tab = CurrentTab();
    return tab && tab->Kind() == TabKind::Action ? dynamic_cast<ActionTabCommands*>(tab) : nullptr;
}

bool CSarnicDebuggerDlg::CurrentTabIs(TabKind kind) {
    CRelevanceView* tab = CurrentTab();
    return tab && tab->Kind() == kind;
}

bool CSarnicDebuggerDlg::CurrentTabRunning() {
    CRelevanceView* tab = CurrentTab();
    return tab && tab->IsRunning();
}

// File commands.

void CSarnicDebuggerDlg::OnFileNew() {
    CWelcomeDlg dialog(this);
    dialog.SetTabControl(&tabs);
    dialog.DoModal();
}

void CSarnicDebuggerDlg::AddNewTab(TabKind kind) {
    tabs.AddTab(kind, tabs.MakeTabCaption(), true);
}

void CSarnicDebuggerDlg::OnNewJinterTab() {
    AddNewTab(TabKind::QuestionAndAnswer);
}

void CSarnicDebuggerDlg::OnNewSingleClauseTab() {
    AddNewTab(TabKind::SingleClause);
}

void CSarnicDebuggerDlg::OnNewGraphicalTab() {
    AddNewTab(TabKind::GraphicalBreakdown);
}

void CSarnicDebuggerDlg::OnNewActionTab() {
    AddNewTab(TabKind::Action);
}

void CSarnicDebuggerDlg::OnFileOpen() {
    CString path;
    if (!ChooseFile(path, m_hWnd, "Open", DocumentFileFilter, lastDocumentFolder, ChooseFileOpen,
                    OFN_FILEMUSTEXIST | OFN_HIDEREADONLY, prompter))
        return;
    OpenDocument(m_hWnd, tabs, path, prompter);
    FolderOfPath(lastDocumentFolder, path);
}

void CSarnicDebuggerDlg::OnFileClose() {
    CRelevanceView* tab = CurrentTab();
    if (!tab)
        return;
    // The tab asked about is the one that closes, whatever is selected when
    // the question ends; one closed meanwhile is left alone.
    const int answer = AskToSaveTab(tab);
    if (tabs.IndexOfView(tab) < 0 || answer == IDCANCEL || (answer == IDYES && !SaveTab(tab)))
        return;
    if (tabs.IndexOfView(tab) < 0 || !tab->CanClose())
        return;
    history.Remove(tab->Frame());
    tabs.CloseTab(tab);
}

void CSarnicDebuggerDlg::OnFileSave() {
    if (CRelevanceView* tab = CurrentTab())
        SaveTab(tab);
}

void CSarnicDebuggerDlg::OnFileSaveAs() {
    if (CRelevanceView* tab = CurrentTab())
        SaveTabAs(tab);
}

void CSarnicDebuggerDlg::OnFileSaveAll() {
    // A copy: saving never adds or removes tabs, but the list is the
    // control's own.
    const std::vector<CRelevanceView*> open = tabs.Tabs();
    for (CRelevanceView* tab : open)
        SaveTab(tab);
    UpdateTitle();
}

void CSarnicDebuggerDlg::OnPreferences() {
    PreferenceSettings copy = preferences;
    copy.SetCurrentColorScheme(tabs.ColorScheme());
    CPreferencesDialog dialog(&copy, this);
    if (dialog.DoModal() != IDOK)
        return;
    if (copy.colorsChanged) {
        SaveColorScheme(copy.colorScheme);
        tabs.SetColorScheme(copy.colorScheme);
    }
    if (copy.enableScripts != preferences.enableScripts)
        Ask("Please restart Sarnic Debugger to enable / disable scripting.", AfxGetApp()->m_pszAppName, MB_OK);
    // Both script values are written on every OK, so that a changed time-out
    // alone is kept for the next start too.
    copy.Save(ApplicationPreferenceProfile());
    preferences = copy;
    tabs.SetPercentEncodeResults(preferences.percentEncode);
    tabs.SetInsertNewlines(preferences.insertNewlines);
    tabs.SetScriptTimeout(preferences.scriptTimeout);
}

void CSarnicDebuggerDlg::OnAppExit() {
    PostMessage(WM_CLOSE);
}

void CSarnicDebuggerDlg::OnUpdateAnyTab(CCmdUI* update) {
    update->Enable(tabs.GetItemCount() > 0);
}

// Edit commands.

void CSarnicDebuggerDlg::SendToEditor(UINT message, WPARAM wParam, LPARAM lParam) {
    if (CRichEditCtrl* editor = GetActiveEditor())
        editor->SendMessage(message, wParam, lParam);
}

void CSarnicDebuggerDlg::OnEditUndo() {
    SendToEditor(EM_UNDO);
}

void CSarnicDebuggerDlg::OnEditRedo() {
    SendToEditor(EM_REDO);
}

void CSarnicDebuggerDlg::OnEditCut() {
    SendToEditor(WM_CUT);
}

void CSarnicDebuggerDlg::OnEditCopy() {
    SendToEditor(WM_COPY);
}

void CSarnicDebuggerDlg::OnEditPaste() {
    SendToEditor(WM_PASTE);
}

void CSarnicDebuggerDlg::OnEditSelectAll() {
    SendToEditor(EM_SETSEL, 0, -1);
}

void CSarnicDebuggerDlg::OnEditFind() {
    if (CColorizedRichEditCtrl* editor = GetActiveEditor()) {
        CFindDialog find(editor, this);
        find.DoModal();
        // Replace All may have put the editor in a fresh control: the focus
        // goes to that one, not to the window the dialog closed over.
        if (editor->GetSafeHwnd())
            editor->SetFocus();
    }
}

namespace {
bool HasSelection(CRichEditCtrl& editor) {
    CHARRANGE range = {};
    editor.SendMessage(EM_EXGETSEL, 0, reinterpret_cast<LPARAM>(&range));
    return range.cpMin != range.cpMax;
}
} // namespace

void CSarnicDebuggerDlg::OnUpdateUndo(CCmdUI* update) {
    CRichEditCtrl* editor = GetActiveEditor();
    update->Enable(editor && editor->SendMessage(EM_CANUNDO) && !CurrentTabRunning());
}

void CSarnicDebuggerDlg::OnUpdateRedo(CCmdUI* update) {
    CRichEditCtrl* editor = GetActiveEditor();
    update->Enable(editor && editor->SendMessage(EM_CANREDO) && !CurrentTabRunning());
}

void CSarnicDebuggerDlg::OnUpdateCut(CCmdUI* update) {
    CRichEditCtrl* editor = GetActiveEditor();
    update->Enable(editor && !(editor->SendMessage(EM_GETOPTIONS) & ECO_READONLY) && HasSelection(*editor));
}

void CSarnicDebuggerDlg::OnUpdateCopy(CCmdUI* update) {
    CRichEditCtrl* editor = GetActiveEditor();
    update->Enable(editor && HasSelection(*editor));
}

void CSarnicDebuggerDlg::OnUpdatePaste(CCmdUI* update) {
    CRichEditCtrl* editor = GetActiveEditor();
    update->Enable(editor && editor->SendMessage(EM_CANPASTE, 0));
}

void CSarnicDebuggerDlg::OnUpdateActiveEditor(CCmdUI* update) {
    update->Enable(GetActiveEditor() != nullptr);
}

// Commands of particular tab kinds.

void CSarnicDebuggerDlg::OnRemoveAnswers() {
    if (auto* tab = CurrentTabAs<CJinterViewType>())
        tab->RemoveAnswers();
}

void CSarnicDebuggerDlg::OnRemoveLineBreaks() {
    if (auto* tab = CurrentTabAs<CSingleClauseViewType>())
        tab->RemoveLineBreaks();
}

void CSarnicDebuggerDlg::OnIndentRelevance() {
    if (auto* tab = CurrentTabAs<CSingleClauseViewType>())
        tab->IndentText();
}

void CSarnicDebuggerDlg::OnUpdateQuestionTab(CCmdUI* update) {
    update->Enable(CurrentTabIs(TabKind::QuestionAndAnswer));
}

void CSarnicDebuggerDlg::OnUpdateSingleClauseTab(CCmdUI* update) {
    update->Enable(CurrentTabIs(TabKind::SingleClause));
}

void CSarnicDebuggerDlg::OnZoomIn() {
    if (auto* tab = CurrentTabAs<BreakdownTabCommands>())
        tab->ZoomIn();
}

void CSarnicDebuggerDlg::OnZoomOut() {
    if (auto* tab = CurrentTabAs<BreakdownTabCommands>())
        tab->ZoomOut();
}

void CSarnicDebuggerDlg::OnUpdateZoomIn(CCmdUI* update) {
    auto* tab = CurrentTabIs(TabKind::GraphicalBreakdown) ? CurrentTabAs<BreakdownTabCommands>() : nullptr;
    update->Enable(tab && tab->CanZoomIn());
}

void CSarnicDebuggerDlg::OnUpdateZoomOut(CCmdUI* update) {
    auto* tab = CurrentTabIs(TabKind::GraphicalBreakdown) ? CurrentTabAs<BreakdownTabCommands>() : nullptr;
    update->Enable(tab && tab->CanZoomOut());
}

// View options.

void CSarnicDebuggerDlg::SetViewOption(bool& option, UINT id) {
    option = !option;
    ::CheckMenuItem(menu, id, MF_BYCOMMAND | (option ? MF_CHECKED : MF_UNCHECKED));
    tabs.SetDisplayOptions(showTime, showTypes, showFingerprint);
}

void CSarnicDebuggerDlg::OnShowTime() {
    SetViewOption(showTime, ID_VIEW_SHOW_TIME);
}

void CSarnicDebuggerDlg::OnShowTypes() {
    SetViewOption(showTypes, ID_VIEW_SHOW_TYPES);
}

void CSarnicDebuggerDlg::OnShowFingerprint() {
    SetViewOption(showFingerprint, ID_VIEW_SHOW_FINGERPRINT);
}

void CSarnicDebuggerDlg::OnUpdateShowTime(CCmdUI* update) {
    update->Enable(CurrentTab() && !CurrentTabRunning());
    update->SetCheck(showTime ? 1 : 0);
}

void CSarnicDebuggerDlg::OnUpdateShowTypes(CCmdUI* update) {
    update->Enable(CurrentTab() && !CurrentTabIs(TabKind::Action));
    update->SetCheck(showTypes ? 1 : 0);
}

void CSarnicDebuggerDlg::OnUpdateShowFingerprint(CCmdUI* update) {
    update->Enable(CurrentTab() && !CurrentTabIs(TabKind::Action));
    update->SetCheck(showFingerprint ? 1 : 0);
}

// Evaluation and the action tab's run control.

void CSarnicDebuggerDlg::OnEvaluateRelevance() {
    try {
        WaitForCryptoInit();
    } catch (...) {
        const std::string text =
            "The cryptographic library could not be initialized, so nothing is evaluated:\r\n\r\n" +
            DescribeCurrentException();
        Ask(text.c_str(), "Sarnic Debugger", MB_OK | MB_ICONERROR);
        return;
    }
    SetFipsRequest(true, "");
    CRelevanceView* tab = CurrentTab();
    if (!tab)
        return;
    if (tab->Kind() == TabKind::Action) {
        if (ActionTabCommands* action = CurrentActionTab())
            action->DebugOrContinue();
        return;
    }
    tab->Evaluate();
}

void CSarnicDebuggerDlg::OnEvaluateOrContinue() {
    if (ActionTabCommands* action = CurrentActionTab()) {
        action->DebugOrContinue();
        return;
    }
    if (CurrentTab())
        OnEvaluateRelevance();
}

void CSarnicDebuggerDlg::OnDebugOrContinue() {
    if (ActionTabCommands* action = CurrentActionTab())
        action->DebugOrContinue();
}

void CSarnicDebuggerDlg::OnStartWithoutDebugging() {
    if (CurrentActionTab())
        CurrentTab()->Evaluate();
}

void CSarnicDebuggerDlg::OnParseWithoutEvaluating() {
    if (ActionTabCommands* action = CurrentActionTab())
        action->Parse();
}

void CSarnicDebuggerDlg::OnPauseDebugging() {
    if (ActionTabCommands* action = CurrentActionTab())
        action->PauseRun();
}

void CSarnicDebuggerDlg::OnStopDebugging() {
    if (ActionTabCommands* action = CurrentActionTab())
        action->StopRun();
}

void CSarnicDebuggerDlg::OnStepOver() {
    if (ActionTabCommands* action = CurrentActionTab())
        action->StepOver();
}

void CSarnicDebuggerDlg::OnToggleBreakpoint() {
    if (ActionTabCommands* action = CurrentActionTab())
        action->ToggleBreakpoint();
}

void CSarnicDebuggerDlg::OnClearBreakpoints() {
    ActionTabCommands* action = CurrentActionTab();
    if (action && Ask("Do you want to clear all breakpoints?", "Sarnic Debugger", MB_YESNO) == IDYES)
        action->ClearBreakpoints();
}

void CSarnicDebuggerDlg::OnUpdateEvaluateRelevance(CCmdUI* update) {
    update->Enable(CurrentTab() && !CurrentTabIs(TabKind::Action));
}

void CSarnicDebuggerDlg::OnUpdateStartDebugging(CCmdUI* update) {
    update->Enable(CurrentActionTab() && !CurrentTabRunning());
}

void CSarnicDebuggerDlg::OnUpdateContinueDebugging(CCmdUI* update) {
    ActionTabCommands* action = CurrentActionTab();
    update->Enable(action && CurrentTabRunning() && action->IsDebugging() && action->IsPaused());
}

void CSarnicDebuggerDlg::OnUpdateIdleActionTab(CCmdUI* update) {
    update->Enable(CurrentActionTab() && !CurrentTabRunning());
}

void CSarnicDebuggerDlg::OnUpdatePauseDebugging(CCmdUI* update) {
    ActionTabCommands* action = CurrentActionTab();
    update->Enable(action && CurrentTabRunning() && action->IsDebugging() && !action->IsPaused() &&
                   !action->IsRequestPending() && !action->IsRestartReported());
}

void CSarnicDebuggerDlg::OnUpdateStopDebugging(CCmdUI* update) {
    ActionTabCommands* action = CurrentActionTab();
    // Any run can be stopped, with or without debugging and whatever request
    // waits for an answer, except one that a Stop already ends.
    update->Enable(action && CurrentTabRunning() && !action->IsStopPending());
}

void CSarnicDebuggerDlg::OnUpdateStepOver(CCmdUI* update) {
    ActionTabCommands* action = CurrentActionTab();
    update->Enable(action && (!CurrentTabRunning() || (action->IsDebugging() && action->IsPaused())));
}

void CSarnicDebuggerDlg::OnUpdateBreakpoints(CCmdUI* update) {
    CRelevanceView* tab = CurrentActionTab() ? CurrentTab() : nullptr;
    update->Enable(tab && tab->HasActiveEditor() && tab->GetEditCtrl() &&
                   tab->GetEditCtrl()->GetWindowTextLength() > 0);
}

void CSarnicDebuggerDlg::OnUpdatePrint(CCmdUI* update) {
    CRelevanceView* tab = CurrentTab();
    if (!tab)
        printEnabled = false;
    else if (tab->Kind() == TabKind::QuestionAndAnswer || tab->Kind() == TabKind::SingleClause)
        printEnabled = true;
    else if (tab->Kind() == TabKind::GraphicalBreakdown)
        printEnabled = false;
    update->Enable(printEnabled);
}

// Scripts of the question-and-answer tab.

bool CSarnicDebuggerDlg::ChooseScript(CString& path, bool save, const char* title) {
    static const char filter[] = "All Files (*.*)\0*.*\0";
    return ChooseFile(path, m_hWnd, title, filter, scriptFolder, save ? ChooseFileSave : ChooseFileOpen,
                      save ? OFN_OVERWRITEPROMPT : OFN_FILEMUSTEXIST, prompter);
}

void CSarnicDebuggerDlg::OnLoadAndRunScript() {
    auto* tab = preferences.enableScripts && CurrentTabIs(TabKind::QuestionAndAnswer) ? CurrentTabAs<CJinterViewType>()
                                                                                      : nullptr;
    if (!tab)
        return;
    CString path;
    if (!ChooseScript(path, false, "Open Script"))
        return;
    lastScriptPath = path;
    FolderOfPath(scriptFolder, path);
    lastScriptKnown = true;
    tab->RunExternalScript(static_cast<const char*>(path));
}

void CSarnicDebuggerDlg::OnRunLastScript() {
    auto* tab = preferences.enableScripts && lastScriptKnown && CurrentTabIs(TabKind::QuestionAndAnswer)
                    ? CurrentTabAs<CJinterViewType>()
                    : nullptr;
    if (tab)
        tab->RunExternalScript(static_cast<const char*>(lastScriptPath));
}

void CSarnicDebuggerDlg::OnGenerateXmlTestFile() {
    auto* tab = preferences.enableScripts && CurrentTabIs(TabKind::QuestionAndAnswer) ? CurrentTabAs<CJinterViewType>()
                                                                                      : nullptr;
    CString path;
    if (!tab || !ChooseScript(path, true, "Choose XML Test File Location"))
        return;
    try {
        tab->ExportRelevanceXml(FileLocation(static_cast<const char*>(path)));
    } catch (...) {
        const std::string text =
            "Error writing file \"" + std::string(path) + "\":\r\n\r\n" + DescribeCurrentException();
        Ask(text.c_str(), "Error Saving File", MB_OK | MB_ICONERROR);
    }
}

void CSarnicDebuggerDlg::OnUpdateRunLastScript(CCmdUI* update) {
    update->Enable(CurrentTabIs(TabKind::QuestionAndAnswer) && lastScriptKnown);
}

// Help and tab switching.

void CSarnicDebuggerDlg::OnAppAbout() {
    CAboutDlg about(this);
    about.DoModal();
}

void CSarnicDebuggerDlg::SwitchTab(bool forward) {
    CWnd* page = tabs.GetCurrentPage();
    if (!page)
        return;
    const int index = tabs.IndexOfPage(history.Navigate(page, forward));
    if (index >= 0)
        tabs.SetCurrentPage(static_cast<unsigned>(index), true);
}

void CSarnicDebuggerDlg::OnNextTab() {
    SwitchTab(true);
}

void CSarnicDebuggerDlg::OnPreviousTab() {
    SwitchTab(false);
}
