#pragma once
// An editor that colours its text with an incremental colourizer. After every
// edit the range it replaced is derived from the text itself (the common
// start and end of the text coloured last and the text now), so only the
// changed region is lexed again and only the runs whose colour changed are
// applied, whether or not the control reports the range (EN_PROTECTED, which
// some controls never send). Colours go through the control's text object
// model outside the undo history; a whole text is loaded with its colours in
// one rich-text stream while the control has no undo history to keep. While
// it has never been changed and is empty, it shows a grey prompt.
//
// Deleting many paragraphs costs some rich-edit controls time that grows with
// the square of their number, while an empty control takes a long text in
// time linear in it. A whole text that replaces another (ReplaceAllText)
// therefore goes, coloured from the text itself, into a fresh control that
// takes the old one's place, and so does a text loaded or recoloured in one
// stream over one of more than RenewalLines lines. The undo and redo of a
// replacement are kept here, below the control's own history of later edits;
// an edit of the user between two replacements is undone with the earlier. The control's window
// handle changes with every renewal.
#include "editors/controls/CMyRichEditCtrl.h"
#include "editors/controls/RichEditCharacterStream.h"

#include "editors/ForwardingCharacterStream.h"
#include "editors/IncrementalSyntaxColorizer.h"
#include "editors/TextChange.h"
#include "editors/TextStyle.h"

#include <string>
#include <utility>
#include <vector>

struct ITextDocument;

// Posted to the control after Ctrl+Z or Ctrl+Y: recolours once the undo or
// redo has happened.
constexpr UINT WM_RECOLOR_AFTER_UNDO = WM_USER + 1;

class CColorizedRichEditCtrl : public CMyRichEditCtrl {
public:
    // Texts longer than this are not coloured.
    static constexpr int ColorizationLimit = 100000;
    // Whole texts loaded over one of more lines than this go into a fresh
    // control.
    static constexpr int RenewalLines = 1000;

    CColorizedRichEditCtrl() : source(stream), colorizer(source) {}
    ~CColorizedRichEditCtrl() override;

    // Re-colours the whole text.
    virtual void RecolorAll();
    // Re-colours the pending change.
    virtual void RecolorChanges();

    // Obtains the text object model and sets the control up for colouring;
    // without the model the editor stays a plain editor.
    void Initialize();
    bool IsReady() const { return ready; }
    // Loads a text; the undo history starts afresh.
    void SetText(const char* text);
    // Replaces the whole text as one undoable edit; the selection goes to the
    // start, and the edits before it can no longer be undone.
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
    // The whole text as bytes of the ANSI code page, paragraphs ending in
    // carriage returns.
    std::string GetTextBytes() const;

    // Pastes the clipboard's text exactly as it is (line breaks as the
    // control keeps them): a short text in place, as one undoable edit; a
    // long one, which some controls paste with stray line breaks, as a
    // whole-text replacement that goes in in pieces, undone as one edit too.
    // The caret goes behind the pasted text. Nothing in a read-only editor.
    void PastePlainText() override;

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    BOOL PreCreateWindow(CREATESTRUCTA& cs) override;
    BOOL PreTranslateMessage(MSG* message) override;

    // The range that the pending edit replaces as the control reported it,
    // for tests of the notification.
    int ChangeStart() const { return changeStart; }
    int ChangeEnd() const { return changeEnd; }
    bool ChangePending() const { return changePending; }
    // The change that the last recolouring found; every character of the
    // text for a whole recolouring.
    const TextChange& LastChange() const { return lastChange; }
    // The characters whose syntax colours the last recolouring applied again,
    // [first, second) in positions of the text now.
    std::pair<int, int> LastRecolored() const { return lastRecolored; }

protected:
    // The edit notifications; each returns the notification's result.
    LRESULT OnProtected(const ENPROTECTED& notification);
    void OnChange();
    ITextDocument* TextDocument() const { return textDocument; }
    int TextLength() const;
    // Suspends notifications of change, selection and protection, display
    // updates and undo recording; Resume restores them and repaints the lines
    // of the characters given to Repaint meanwhile. Pairs nest.
    void Suspend();
    void Resume();
    void Repaint(int begin, int end);
    // Invalidates the band of display lines that shows [begin, end); with
    // now, paints it at once.
    void InvalidateCharacters(int begin, int end, bool now);
    // The text as it was at the last recolouring, one UTF-16 unit per
    // character position.
    const std::wstring& SeenText() const { return seenText; }
    // Whether the text length differs from the one of the last recolouring:
    // an edit whose change notification is still to come.
    bool LengthChangedSinceRecolor() const { return TextLength() != static_cast<int>(seenText.size()); }
    // Whether the last recolouring found the text over the colouring limit.
    bool OverLimit() const { return overLimit; }
    // The colour classes of the incremental colourizer at the runs' starts.
    void LookUpClasses(std::vector<ColorRun>& runs) const { colorizer.LookUpClasses(runs); }
    // While set, GetTextBytes gives the text of the last recolouring without
    // reading the control again.
    void ReadSeenText(bool seen) { readSeenText = seen; }

private:
    // Initialize; with loadScheme false the scheme in use is kept rather
    // than read from the profile.
    void AttachTextObjectModel(bool loadScheme);
    void PaintPrompt();
    void ReleaseTextDocument();
    // The text now, one UTF-16 unit per character position.
    std::wstring FetchText() const;
    // Reads the text, derives the change and recolours what it changed; with
    // whole, every character.
    void Recolor(bool whole);
    // The change of the last edit found in the characters around the
    // selections before and after it, applied to the seen text; false when
    // they do not hold it (the text is then read whole).
    bool FollowEditAtSelection(TextChange& change);
    // Applies the runs of a whole recolouring, in one stream when that keeps
    // the undo history.
    void ApplyAllRuns(const std::vector<ColorRun>& runs);
    // Loads the text again with the runs' colours; false when the control
    // would not take it as it was.
    bool StreamColoredText(const std::vector<ColorRun>& runs);
    // Colours a text about to replace the whole text, from the text itself:
    // the colourizer holds its runs and the rich-text document with them is
    // returned, while the text the control will hold is kept for the next
    // whole recolouring to adopt. Empty when the text is not to be coloured
    // or its positions would differ from the control's.
    std::string PrepareColoredText(const std::string& paragraphs);
    // Puts a fresh control of the same kind, place and settings, holding the
    // text as LoadIntoEmpty puts it in, in this one's place; false, with
    // nothing changed, when none could be made.
    bool RenewWindow(const std::string& paragraphs, const std::string& document);
    // Replaces the whole text, not undoably, with the selection at the start.
    void PutText(const char* text);
    // Puts the text, coloured by its document when there is one, into an
    // empty control, not undoably.
    void LoadIntoEmpty(const std::string& paragraphs, const std::string& document);
    // Replaces the whole text by the text as one undoable edit of the
    // control.
    void ReplaceSelectionWith(const std::string& paragraphs);
    // The whole text replaced in a fresh control by a text of paragraphs
    // ending in carriage returns; false when no fresh control could be made.
    bool ReplaceInFreshWindow(const std::string& paragraphs);
    // Undoes (with undo) or redoes the last kept replacement: its text goes
    // in, the text now onto the other list.
    void TakeKeptText(bool undo);
    // Whether an undo (or a redo) takes a kept replacement rather than one of
    // the control's own steps.
    bool TakesKeptText(bool undo) const;
    void ForgetKeptTexts();
    bool ControlCanUndo() const;
    bool ControlCanRedo() const;

    std::wstring seenText;
    // The selection when the seen text was last brought up to date.
    CHARRANGE selectionSeen = {0, 0};
    // While over the limit: the text that the colourizer's runs describe.
    std::wstring coloredText;
    TextChange lastChange;
    std::pair<int, int> lastRecolored;
    bool overLimit = false;
    bool readSeenText = false;
    int suspended = 0;
    int repaintBegin = 0;
    int repaintEnd = 0;
    DWORD suspendedMask = 0;
    bool redrawHeld = false;
    int changeStart = 0;
    int changeEnd = 0;
    bool changePending = false;
    bool ready = false;
    bool changedOnce = false;
    // The text whose colours the colourizer's runs hold and that the control
    // took with them, until the whole recolouring that adopts them.
    std::wstring preparedText;
    bool prepared = false;
    // The replacements kept outside the control, the last at the back: the
    // texts that undo and redo bring back.
    std::vector<std::string> undoTexts;
    std::vector<std::string> redoTexts;
    CString promptText;
    ITextDocument* textDocument = nullptr;
    RichEditCharacterStream stream;
    ForwardingCharacterStream source;
    IncrementalSyntaxColorizer colorizer;
    TextStyleArray scheme;
};
