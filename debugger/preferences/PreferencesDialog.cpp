#include "debugger/preferences/PreferencesDialog.h"

#include "debugger/preferences/FileAssociation.h"
#include "debugger/preferences/PreferencesDialogResources.h"

#include <climits>

namespace {

// The start-up radio buttons in the order of the start-up values 0 to 4.
const int StartupButtons[] = {IDC_STARTUP_RESTORE_ALL, IDC_STARTUP_RECENT_TYPE, IDC_STARTUP_EACH_TYPE,
                              IDC_STARTUP_WELCOME, IDC_STARTUP_NOTHING};
const int StartupChoices = sizeof StartupButtons / sizeof StartupButtons[0];

} // namespace

bool PreferencesPrompter::EditColorScheme(CWnd* owner, TextStyleArray& scheme) {
    CSyntaxColorizationPreferenceDialog dialog(scheme, owner, ColorizationBoxes());
    if (dialog.DoModal() != IDOK)
        return false;
    scheme = dialog.Scheme();
    return true;
}

ColorizationPrompter& PreferencesPrompter::ColorizationBoxes() {
    return SystemColorizationPrompter();
}

void PreferencesPrompter::RegisterAssociation(HWND owner) {
    RegisterFileAssociation(owner, *this);
}

PreferencesPrompter& SystemPreferencesPrompter() {
    static PreferencesPrompter prompter;
    return prompter;
}

CPreferencesDialog::CPreferencesDialog(PreferenceSettings* settings, CWnd* parent, PreferencesPrompter& prompter)
    : CUIFontDialog(IDD_PREFERENCES, parent), settings(settings), prompter(prompter) {}

BOOL CPreferencesDialog::OnInitDialog() {
    CUIFontDialog::OnInitDialog();
    ShowValues();
    return TRUE;
}

void CPreferencesDialog::ShowValues() {
    for (int choice = 0; choice < StartupChoices; ++choice)
        CheckDlgButton(StartupButtons[choice], choice == settings->startup ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_PERCENT_ENCODE, settings->percentEncode ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_INSERT_NEWLINES, settings->insertNewlines ? BST_CHECKED : BST_UNCHECKED);
    CString timeout;
    timeout.Format("%d", settings->scriptTimeout);
    SetDlgItemText(IDC_SCRIPT_TIMEOUT, timeout);
    CheckDlgButton(IDC_ENABLE_SCRIPTING, settings->enableScripts ? BST_CHECKED : BST_UNCHECKED);
    ::EnableWindow(::GetDlgItem(m_hWnd, IDC_SCRIPT_TIMEOUT), settings->enableScripts);
}

void CPreferencesDialog::OnOK() {
    for (int choice = 0; choice < StartupChoices; ++choice) {
        if (IsDlgButtonChecked(StartupButtons[choice]) == BST_CHECKED) {
            settings->startup = choice;
            break;
        }
    }
    settings->percentEncode = IsDlgButtonChecked(IDC_PERCENT_ENCODE) == BST_CHECKED;
    settings->insertNewlines = IsDlgButtonChecked(IDC_INSERT_NEWLINES) == BST_CHECKED;
    if (IsDlgButtonChecked(IDC_ENABLE_SCRIPTING) == BST_CHECKED) {
        CString timeout;
        GetDlgItemText(IDC_SCRIPT_TIMEOUT, timeout);
        PreferenceSettings checked = *settings;
        if (!checked.SetScriptTimeoutFromText(timeout)) {
            // The dialog stays open on the value, which the user corrects.
            CString text;
            text.Format("The script time-out \"%s\" was refused: type a whole number of seconds from 1 to %d.",
                        timeout.GetString(), INT_MAX);
            prompter.ShowMessage(m_hWnd, text, "Script Time-out", MB_OK | MB_ICONWARNING);
            HWND field = ::GetDlgItem(m_hWnd, IDC_SCRIPT_TIMEOUT);
            ::SetFocus(field);
            ::SendMessageA(field, EM_SETSEL, 0, -1);
            return;
        }
        settings->scriptTimeout = checked.scriptTimeout;
    }
    settings->enableScripts = IsDlgButtonChecked(IDC_ENABLE_SCRIPTING) == BST_CHECKED;
    CUIFontDialog::OnOK();
}

void CPreferencesDialog::EditColors() {
    TextStyleArray scheme = settings->colorScheme;
    if (!prompter.EditColorScheme(this, scheme))
        return;
    settings->colorsChanged = true;
    settings->colorScheme = scheme;
}

void CPreferencesDialog::SetAssociations() {
    int answer =
        prompter.ShowMessage(m_hWnd, "Make the Sarnic Debugger the default application for opening .jinter files?",
                             "Set File Association", MB_YESNO);
    if (answer != IDYES)
        return;
    prompter.RegisterAssociation(m_hWnd);
    ::EnableWindow(::GetDlgItem(m_hWnd, IDC_SET_FILE_ASSOCIATIONS), FALSE);
}

BOOL CPreferencesDialog::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (HIWORD(wParam) != BN_CLICKED)
        return CUIFontDialog::OnCommand(wParam, lParam);
    switch (LOWORD(wParam)) {
    case IDC_ENABLE_SCRIPTING:
        ::EnableWindow(::GetDlgItem(m_hWnd, IDC_SCRIPT_TIMEOUT),
                       IsDlgButtonChecked(IDC_ENABLE_SCRIPTING) == BST_CHECKED);
        return TRUE;
    case IDC_COLORIZATION_PREFERENCES:
        EditColors();
        return TRUE;
    case IDC_RESTORE_DEFAULTS:
        settings->Reset();
        ShowValues();
        return TRUE;
    case IDC_SET_FILE_ASSOCIATIONS:
        SetAssociations();
        return TRUE;
    default:
        return CUIFontDialog::OnCommand(wParam, lParam);
    }
}
