#pragma once
// The editor of relevance: colours relevance incrementally and shows the
// structure at the caret. When the caret stands right after a parenthesis or
// after "if", "then" or "else", the pair or the if-then-else group it belongs
// to is shown in the Matching Syntax style; parentheses without partner are
// shown in the Unmatched Parenthesis style.
#include "editors/controls/CColorizedRichEditCtrl.h"

#include "editors/ColorizationSyntaxMatcher.h"
#include "editors/RelevanceColorization.h"

#include <string>
#include <vector>

class CRelevanceRichEditCtrl : public CColorizedRichEditCtrl {
public:
    CRelevanceRichEditCtrl() { SetColorization(&driver); }

    // Rebuilds the structure of the whole text.
    virtual void CheckSyntax();

    void RecolorAll() override;
    void RecolorChanges() override;
    // The whole text as bytes of the ANSI code page, paragraphs ending in
    // carriage returns.
    std::string GetTextBytes() const;

    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

protected:
    ColorizationSyntaxMatcher& Matcher() { return matcher; }
    // Shows the group at the caret when the selection is empty.
    void HighlightAtCaret(const CHARRANGE& selection);

private:
    RelevanceColorization rules;
    ColorizationDriver driver{rules};
    ColorizationSyntaxMatcher matcher;
    std::vector<ColorRun> matching;
    // Set by every edit and at construction: the selection change that
    // accompanies an edit leaves the colours alone.
    bool skipSelectionChange = true;
};
