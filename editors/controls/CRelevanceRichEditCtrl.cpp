#include "editors/controls/CRelevanceRichEditCtrl.h"

#include "editors/RelevanceIndenter.h"

#include <algorithm>

namespace {

bool SameRun(const ColorRun& a, const ColorRun& b) {
    return a.begin == b.begin && a.end == b.end && a.style == b.style;
}

bool Contains(const std::vector<ColorRun>& runs, const ColorRun& run) {
    return std::any_of(runs.begin(), runs.end(), [&](const ColorRun& other) { return SameRun(run, other); });
}

} // namespace

void CRelevanceRichEditCtrl::IndentRelevance() {
    std::string text = GetText(false).GetString();
    ::IndentRelevance(text, " ", "\n");
    ReplaceAllText(text.c_str());
}

void CRelevanceRichEditCtrl::RemoveLineBreaks() {
    std::string text = GetText(false).GetString();
    CollapseRelevanceWhitespace(text);
    ReplaceAllText(text.c_str());
}

void CRelevanceRichEditCtrl::CheckSyntax() {
    matcher.Reset();
    std::string text = GetTextBytes();
    matcher.ScanText(ConstData(text.c_str(), text.size()), 0);
}

void CRelevanceRichEditCtrl::CheckSyntaxOfSeenText(bool whole) {
    ReadSeenText(true);
    try {
        if (!structureFollowsEdits) {
            CheckSyntax();
        } else {
            std::string text = GetTextBytes();
            if (whole || !structureCurrent)
                structure.Rebuild(text);
            else
                structure.Update(text, LastChange());
            matcher.Reset();
            matcher.ScanText(ConstData(), 0);
            structure.Report(matcher);
            structureCurrent = true;
        }
    } catch (...) {
        ReadSeenText(false);
        throw;
    }
    ReadSeenText(false);
}

void CRelevanceRichEditCtrl::FollowLastChange() {
    const TextChange& change = LastChange();
    std::pair<int, int> recolored = LastRecolored();
    std::vector<ColorRun> kept;
    for (ColorRun run : shown) {
        if (run.begin >= change.oldEnd && run.end > change.start) {
            run.begin += change.Difference();
            run.end += change.Difference();
        } else if (run.end > change.start) {
            continue;
        }
        // Characters with their syntax colours again show nothing else.
        if (run.begin < recolored.second && recolored.first < run.end)
            continue;
        kept.push_back(run);
    }
    shown.swap(kept);
}

void CRelevanceRichEditCtrl::ShowStructure(int caret) {
    std::vector<ColorRun> wanted;
    matcher.Highlight(caret, wanted);
    wanted.erase(std::remove_if(wanted.begin(), wanted.end(),
                                [](const ColorRun& run) {
                                    return run.style != ColorizationSyntaxMatcher::MatchingSyntaxStyle &&
                                           run.style != ColorizationSyntaxMatcher::UnmatchedParenthesisStyle;
                                }),
                 wanted.end());
    std::vector<ColorRun> restored;
    for (const ColorRun& run : shown)
        if (!Contains(wanted, run))
            restored.push_back(run);
    LookUpClasses(restored);
    std::vector<ColorRun> applied = restored;
    for (const ColorRun& run : wanted)
        if (!Contains(shown, run))
            applied.push_back(run);
    shown = wanted;
    if (!applied.empty())
        ApplyColorRuns(applied);
}

void CRelevanceRichEditCtrl::HideStructure() {
    std::vector<ColorRun> scratch;
    matcher.ClearHighlight(scratch);
    std::vector<ColorRun> restored;
    restored.swap(shown);
    LookUpClasses(restored);
    if (!restored.empty())
        ApplyColorRuns(restored);
}

void CRelevanceRichEditCtrl::RecolorAll() {
    CColorizedRichEditCtrl::RecolorAll();
    if (!IsReady())
        return;
    // Every character has its syntax colours again.
    shown.clear();
    CheckSyntaxOfSeenText(true);
    long start = 0;
    long end = 0;
    GetSel(start, end);
    ShowStructure(OverLimit() ? -1 : static_cast<int>(end));
}

void CRelevanceRichEditCtrl::RecolorChanges() {
    CColorizedRichEditCtrl::RecolorChanges();
    if (!IsReady() || LastChange().Empty())
        return;
    FollowLastChange();
    if (OverLimit()) {
        // Longer texts are not coloured, nor matched; what they show stays.
        structureCurrent = false;
        return;
    }
    CheckSyntaxOfSeenText(false);
    long start = 0;
    long end = 0;
    GetSel(start, end);
    ShowStructure(static_cast<int>(end));
}

void CRelevanceRichEditCtrl::HighlightAtCaret(const CHARRANGE& selection) {
    if (selection.cpMin != selection.cpMax || OverLimit())
        return;
    ShowStructure(static_cast<int>(selection.cpMax));
}

BOOL CRelevanceRichEditCtrl::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    if (message == WM_NOTIFY) {
        switch (reinterpret_cast<const NMHDR*>(lParam)->code) {
        case EN_PROTECTED:
            // No matching colour is carried into the edit.
            HideStructure();
            skipSelectionChange = true;
            *result = OnProtected(*reinterpret_cast<const ENPROTECTED*>(lParam));
            return TRUE;
        case EN_SELCHANGE:
            if (skipSelectionChange)
                skipSelectionChange = false;
            else if (LengthChangedSinceRecolor())
                // The selection moved with an edit whose change notification
                // follows: the structure of the text before it is no guide.
                RecolorChanges();
            else
                HighlightAtCaret(reinterpret_cast<const SELCHANGE*>(lParam)->chrg);
            *result = OnSelectionChange();
            return TRUE;
        case EN_MSGFILTER:
            *result = 0;
            return TRUE;
        default:
            break;
        }
    }
    return CColorizedRichEditCtrl::OnChildNotify(message, wParam, lParam, result);
}
