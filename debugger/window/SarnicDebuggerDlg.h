#pragma once
// CSarnicDebuggerDlg: the debugger's one window, a resizable modal dialog with
// a toolbar, the tab strip, the line, column and status panes and the
// "Evaluate" button. It owns the preferences and keeps them in the profile,
// initialises the crypto library on a thread of its own while it opens, runs
// the debugger's log writer, keeps the most-recently-used order of the tabs,
// marks modified tabs, keeps its title in step with the selected tab and asks
// to save modified tabs before it closes. Its commands are one table of
// {command, handler, enabling rule}.
#include "debugger/documents/DocumentFiles.h"
#include "debugger/preferences/PreferenceSettings.h"
#include "debugger/window/DialogToolBar.h"
#include "debugger/window/SarnicDebuggerTabCtrl.h"
#include "debugger/window/TabHistory.h"
#include "debugger/window/WelcomeDlg.h"

#include "Shared/Windows/MFC/ResizableDialog.h"

#include "framework/CButton.h"
#include "framework/CImageList.h"

#include "foundation/FunctionInvocation.h"
#include "foundation/ThreadHandle.h"

#include <memory>

class ActionTabCommands;
class CColorizedRichEditCtrl;
class RegistryControlledLogWriter;

class CSarnicDebuggerDlg : public CResizableDialog {
public:
    // The function that initialises the crypto library (with FIPS mode
    // asked for) on the dialog's crypto thread.
    using CryptoInitializer = void (*)(bool);

    // Starts the log writer and the crypto thread at once. fileToOpen is the
    // document named on the command line, empty when none. Every message box
    // and file dialog of the window goes through the prompter.
    CSarnicDebuggerDlg(const CString& fileToOpen, CWnd* parent, CryptoInitializer initializeCrypto,
                       DocumentPrompter& prompter);
    CSarnicDebuggerDlg(const CString& fileToOpen, CWnd* parent = nullptr);
    ~CSarnicDebuggerDlg() override;

    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* message) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    bool OnCmdMsg(UINT id, CCmdUI* update) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void DoDataExchange(CDataExchange* exchange) override;
    // Enter and the dialog manager's Cancel never end the window; Cancel
    // goes through the closing rules.
    void OnOK() override {}
    void OnCancel() override;

    // Reads the profile; returns the remembered tab kind.
    TabKind LoadPreferences();
    void UpdateTitle();
    // Appends "*" to a modified tab's caption once.
    void MarkTabModified(CRelevanceView* tab);
    // The selected tab's editor while editing commands may act on it, else null.
    CColorizedRichEditCtrl* GetActiveEditor();

    // The save rules of a tab: Save (asks before writing a foreign extension
    // as XML, falls back to Save As without a path), Save As (the file
    // dialog) and the question before a modified tab closes (IDYES, IDNO or
    // IDCANCEL).
    bool SaveTab(CRelevanceView* tab);
    bool SaveTabAs(CRelevanceView* tab);
    int AskToSaveTab(CRelevanceView* tab);

    // Joins the crypto thread, then throws again what it failed with.
    void WaitForCryptoInit();

    CSarnicDebuggerTabCtrl& Tabs() { return tabs; }
    TabHistory& History() { return history; }
    const PreferenceSettings& Preferences() const { return preferences; }
    CDialogToolBar& ToolBar() { return toolBar; }
    const CString& LastDocumentFolder() const { return lastDocumentFolder; }

private:
    void BuildToolBar();
    void OnPageSelected(int index);
    void OnClose();
    void OnDestroy();
    void OnDropFiles(WPARAM drop);
    BOOL OnKickIdle(LONG count);
    void ApplyStartupMode(TabKind rememberedKind);
    void OpenFile(const CString& path);
    int Ask(const char* text, const char* caption, UINT type);
    // The selected tab, or null.
    CRelevanceView* CurrentTab();
    // The selected tab's action commands, or null when it is no action tab.
    ActionTabCommands* CurrentActionTab();
    template <class Commands> Commands* CurrentTabAs();
    bool CurrentTabIs(TabKind kind);
    bool CurrentTabRunning();
    void AddNewTab(TabKind kind);
    void SendToEditor(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
    void SetViewOption(bool& option, UINT id);
    void SwitchTab(bool forward);
    bool ChooseScript(CString& path, bool save, const char* title);

    // Commands (one handler and one enabling rule per id).
    void OnFileNew();
    void OnNewJinterTab();
    void OnNewSingleClauseTab();
    void OnNewGraphicalTab();
    void OnNewActionTab();
    void OnFileOpen();
    void OnFileClose();
    void OnFileSave();
    void OnFileSaveAs();
    void OnFileSaveAll();
    void OnPreferences();
    void OnAppExit();
    void OnEditUndo();
    void OnEditRedo();
    void OnEditCut();
    void OnEditCopy();
    void OnEditPaste();
    void OnEditSelectAll();
    void OnEditFind();
    void OnRemoveAnswers();
    void OnRemoveLineBreaks();
    void OnIndentRelevance();
    void OnShowTime();
    void OnShowTypes();
    void OnShowFingerprint();
    void OnZoomIn();
    void OnZoomOut();
    void OnEvaluateRelevance();
    void OnEvaluateOrContinue();
    void OnDebugOrContinue();
    void OnStartWithoutDebugging();
    void OnParseWithoutEvaluating();
    void OnPauseDebugging();
    void OnStopDebugging();
    void OnStepOver();
    void OnToggleBreakpoint();
    void OnClearBreakpoints();
    void OnLoadAndRunScript();
    void OnRunLastScript();
    void OnGenerateXmlTestFile();
    void OnAppAbout();
    void OnNextTab();
    void OnPreviousTab();
    void OnFilePrint() {}

    void OnUpdateAnyTab(CCmdUI* update);
    void OnUpdateUndo(CCmdUI* update);
    void OnUpdateRedo(CCmdUI* update);
    void OnUpdateCut(CCmdUI* update);
    void OnUpdateCopy(CCmdUI* update);
    void OnUpdatePaste(CCmdUI* update);
    void OnUpdateActiveEditor(CCmdUI* update);
    void OnUpdateQuestionTab(CCmdUI* update);
    void OnUpdateSingleClauseTab(CCmdUI* update);
    void OnUpdateShowTime(CCmdUI* update);
    void OnUpdateShowTypes(CCmdUI* update);
    void OnUpdateShowFingerprint(CCmdUI* update);
    void OnUpdateZoomIn(CCmdUI* update);
    void OnUpdateZoomOut(CCmdUI* update);
    void OnUpdateEvaluateRelevance(CCmdUI* update);
    void OnUpdateStartDebugging(CCmdUI* update);
    void OnUpdateContinueDebugging(CCmdUI* update);
    void OnUpdateIdleActionTab(CCmdUI* update);
    void OnUpdatePauseDebugging(CCmdUI* update);
    void OnUpdateStopDebugging(CCmdUI* update);
    void OnUpdateStepOver(CCmdUI* update);
    void OnUpdateBreakpoints(CCmdUI* update);
    void OnUpdateRunLastScript(CCmdUI* update);
    void OnUpdatePrint(CCmdUI* update);

    DocumentPrompter& prompter;
    HICON icon = nullptr;
    PreferenceSettings preferences;
    bool showTime = true;
    bool showTypes = true;
    bool showFingerprint = false;
    CString lastDocumentFolder;
    CString scriptFolder;
    CString lastScriptPath;
    bool lastScriptKnown = false;
    HMENU menu = nullptr;
    HMENU scriptsMenu = nullptr;
    CDialogToolBar toolBar;
    CImageList toolBarImages;
    CImageList disabledToolBarImages;
    CWelcomeDlg welcome;
    CString fileToOpen;
    CSarnicDebuggerTabCtrl tabs;
    DocumentSaver saver;
    TabHistory history;
    struct LoggingGuard {
        LoggingGuard();
        ~LoggingGuard();
    } loggingGuard;
    std::shared_ptr<RegistryControlledLogWriter> debugLogWriter;
    FunctionInvocation<void (*)(bool)> cryptoInitialization;
    ThreadHandle cryptoThread;
    CButton closeTabButton;
    HBITMAP closeTabBitmap = nullptr;
    // The last state of the enabling rule of Ctrl+P, kept for action tabs.
    bool printEnabled = false;
};
