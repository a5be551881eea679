#pragma once
// CSyntaxColorizationPreferenceDialog: edits a copy of a colour scheme, one
// syntax type at a time (face, bold, italic, text and background colour) and
// one size for all, with a live sample. The caller takes Scheme() after OK;
// nothing else leaves the dialog.
#include "Shared/Windows/MFC/UIFontDialog.h"
#include "editors/TextStyle.h"
#include "editors/controls/CColorComboBox.h"
#include "editors/controls/CSyntaxColorizationTextSample.h"
#include "framework/CButton.h"
#include "framework/CListCtrl.h"

#include <map>
#include <string>

// The boxes of the colour dialog, replaced in tests so that none waits on a
// box nobody sees.
class ColorizationPrompter {
public:
    virtual ~ColorizationPrompter() {}
    // As MessageBoxA.
    virtual int ShowMessage(HWND owner, const char* text, const char* caption, UINT flags);
    // The system colour dialog owned by owner, starting from colour, with the
    // 16 custom colours (which the dialog may change); true with the chosen
    // colour after OK.
    virtual bool ChooseColour(HWND owner, COLORREF& colour, COLORREF* customColours);
};

// The prompter that shows the real boxes.
ColorizationPrompter& SystemColorizationPrompter();

class CSyntaxColorizationPreferenceDialog : public CUIFontDialog {
public:
    CSyntaxColorizationPreferenceDialog(const TextStyleArray& scheme, CWnd* parent = nullptr,
                                        ColorizationPrompter& prompter = SystemColorizationPrompter());

    // The working scheme: the edited one after OK.
    const TextStyleArray& Scheme() const { return scheme; }
    // The syntax type being edited, -1 before one is selected.
    int CurrentItem() const { return currentItem; }
    const CSyntaxColorizationTextSample& Sample() const { return sample; }

    BOOL OnInitDialog() override;
    void OnOK() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;

private:
    void FillTypes();
    void FillFaces();
    void FillSizes();
    void PlaceSample();
    void ShowCurrentStyle();
    void UpdateSample();
    // Selects the size of the first listed type; an unlisted size becomes the
    // combo's text.
    void SelectSchemeSize();
    // Sets every type's size from the size combo; selectedOnly ignores typed
    // text (a selection change). A typed size that is no number of points
    // from 6 to 72 is refused with a message, and the old size is shown
    // again: false then.
    bool ApplySize(bool selectedOnly);
    void SetAllSizes(int points);
    void ChangeFace();
    void ChangeColour(bool background, COLORREF colour);
    void ChooseCustomColour(bool background);
    void RestoreDefaults();

    TextStyleArray scheme;
    ColorizationPrompter& prompter;
    // Insertion number of a face in the face combo -> face name.
    std::map<int, std::string> faces;
    int currentItem = -1;
    COLORREF customColours[16];
    CListCtrl types;
    CComboBox faceBox;
    CComboBox sizeBox;
    CButton boldBox;
    CButton italicBox;
    CColorComboBox textColours;
    CColorComboBox backgroundColours;
    CSyntaxColorizationTextSample sample;
};
