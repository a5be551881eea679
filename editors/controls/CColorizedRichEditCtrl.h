#pragma once
// An editor that colours its text with an incremental colourizer: every edit
// is protected text, so the control first reports the range that the edit
// replaces (EN_PROTECTED) and then the change (EN_CHANGE), after which only
// the changed region is lexed again. Colours go through the control's text
// object model outside the undo history. While it has never been changed and
// is empty, it shows a grey prompt.
#include "editors/controls/CMyRichEditCtrl.h"
#include "editors/controls/RichEditCharacterStream.h"

#include "editors/IncrementalSyntaxColorizer.h"
#include "editors/TextStyle.h"

#include <vector>

struct ITextDocument;

// Posted to the control after Ctrl+Z or Ctrl+Y: recolours once the undo or
// redo has happened.
constexpr UINT WM_RECOLOR_AFTER_UNDO = WM_USER + 1;

class CColorizedRichEditCtrl : public CMyRichEditCtrl {
public:
    // Texts longer than this are not coloured.
    static constexpr int ColorizationLimit = 100000;

    CColorizedRichEditCtrl() : colorizer(stream) {}
    ~CColorizedRichEditCtrl() override;

    // Re-colours the whole text.
    virtual void RecolorAll();
    // Re-colours the pending change.
    virtual void RecolorChanges();

    // Obtains the text object model and sets the control up for colouring;
    // without the model the editor stays a plain editor.
    void Initialize();
    bool IsReady() const { return ready; }
    void SetText(const char* text);
    // Replaces the whole text as one undoable edit.
    void ReplaceAllText(const char* text);
    void SetReadOnly(bool readOnly);
    void SetColorScheme(const TextStyleArray& scheme);
    const TextStyleArray& ColorScheme() const { return scheme; }
    void SetCueText(const char* text) { promptText = text; }
    // The driver must outlive its use; null leaves the text uncoloured.
    void SetColorization(ColorizationDriver* driver);
    // Applies the styles of the runs (character positions); nothing while the
    // editor is not ready.
    void ApplyColorRuns(const std::vector<ColorRun>& runs);

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    BOOL PreCreateWindow(CREATESTRUCTA& cs) override;
    BOOL PreTranslateMessage(MSG* message) override;

    // The range that the pending edit replaces, for tests of the notification.
    int ChangeStart() const { return changeStart; }
    int ChangeEnd() const { return changeEnd; }
    bool ChangePending() const { return changePending; }

protected:
    // The edit notifications; each returns the notification's result.
    LRESULT OnProtected(const ENPROTECTED& notification);
    void OnChange();
    ITextDocument* TextDocument() const { return textDocument; }
    int TextLength() const;
    // Suspends notifications of change, selection and protection, display
    // updates and undo recording; Resume restores them.
    void Suspend();
    void Resume();

private:
    void PaintPrompt();
    void ReleaseTextDocument();

    int lastLength = 0;
    int changeStart = 0;
    int changeEnd = 0;
    bool changePending = false;
    bool ready = false;
    bool changedOnce = false;
    CString promptText;
    ITextDocument* textDocument = nullptr;
    RichEditCharacterStream stream;
    IncrementalSyntaxColorizer colorizer;
    TextStyleArray scheme;
};
