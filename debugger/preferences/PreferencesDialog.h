#pragma once
// CPreferencesDialog: edits a PreferenceSettings record in place (the main
// window hands it a copy and keeps the copy only after OK).
#include "Shared/Windows/MFC/UIFontDialog.h"
#include "debugger/documents/DocumentFiles.h"
#include "debugger/preferences/PreferenceSettings.h"
#include "editors/controls/CSyntaxColorizationPreferenceDialog.h"

// What the dialog starts beyond its own controls, replaced in tests.
class PreferencesPrompter : public DocumentPrompter {
public:
    // Runs the colour preferences dialog owned by owner on scheme, with the
    // boxes of ColorizationBoxes; true, with the edited scheme, after OK.
    virtual bool EditColorScheme(CWnd* owner, TextStyleArray& scheme);
    virtual ColorizationPrompter& ColorizationBoxes();
    // RegisterFileAssociation with owner.
    virtual void RegisterAssociation(HWND owner);
};

// The prompter that shows the real dialogs and writes the real registration.
PreferencesPrompter& SystemPreferencesPrompter();

class CPreferencesDialog : public CUIFontDialog {
public:
    // The record must outlive the dialog.
    explicit CPreferencesDialog(PreferenceSettings* settings, CWnd* parent = nullptr,
                                PreferencesPrompter& prompter = SystemPreferencesPrompter());

    BOOL OnInitDialog() override;
    // Reads the controls into the record; a script time-out that is not a
    // positive number that fits an int is refused with a message that gives
    // the range, and the dialog stays open on it.
    void OnOK() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    void ShowValues();
    void EditColors();
    void SetAssociations();

    PreferenceSettings* settings;
    PreferencesPrompter& prompter;
};
