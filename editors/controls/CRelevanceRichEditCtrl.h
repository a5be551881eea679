#pragma once
// The editor of relevance: colours relevance incrementally and shows the
// structure at the caret. When the caret stands right after a parenthesis or
// after "if", "then" or "else", the pair or the if-then-else group it belongs
// to is shown in the Matching Syntax style; parentheses without partner are
// shown in the Unmatched Parenthesis style. Characters that leave either
// style get their colours of the syntax colouring back.
#include "editors/controls/CColorizedRichEditCtrl.h"

#include "editors/ColorizationSyntaxMatcher.h"
#include "editors/RelevanceColorization.h"
#include "editors/StructureTokens.h"

#include <string>
#include <vector>

class CRelevanceRichEditCtrl : public CColorizedRichEditCtrl {
public:
    CRelevanceRichEditCtrl() { SetColorization(&driver); }

    // Lays the text out over several lines, one structure element per line,
    // indented by nesting; one undoable edit.
    virtual void IndentRelevance();
    // Turns the text into its one-line form; one undoable edit.
    virtual void RemoveLineBreaks();
    // Rebuilds the structure of the whole text.
    virtual void CheckSyntax();

    void RecolorAll() override;
    void RecolorChanges() override;

    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

protected:
    ColorizationSyntaxMatcher& Matcher() { return matcher; }
    // Off for an editor whose CheckSyntax matches other than the whole text:
    // every edit then checks the syntax again instead.
    void SetStructureFollowsEdits(bool follows) { structureFollowsEdits = follows; }
    // Shows the group at the caret when the selection is empty.
    void HighlightAtCaret(const CHARRANGE& selection);

private:
    // Shows the unmatched parentheses and the group at the caret, and gives
    // the characters shown so far that are no longer either their colours
    // back; only what differs is applied.
    void ShowStructure(int caret);
    // Gives every character shown in a matching style its colours back.
    void HideStructure();
    // Moves the shown runs with the last change; those it touched were
    // recoloured.
    void FollowLastChange();
    // The structure of the text of the last recolouring: of all of it with
    // whole, else after the last change, scanning only what it can change.
    void CheckSyntaxOfSeenText(bool whole);

    RelevanceColorization rules;
    ColorizationDriver driver{rules};
    ColorizationSyntaxMatcher matcher;
    // The runs shown in a matching style, in character positions of the text.
    std::vector<ColorRun> shown;
    // Set by every edit and at construction: the selection change that
    // accompanies an edit leaves the colours alone.
    bool skipSelectionChange = true;
    StructureTokens structure;
    bool structureFollowsEdits = true;
    // Whether the structure tokens are those of the text seen last.
    bool structureCurrent = false;
};
