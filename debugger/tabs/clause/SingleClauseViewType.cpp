#include "debugger/tabs/clause/SingleClauseViewType.h"

#include "debugger/tabs/ProfileValues.h"

#include "breakdown/tree/BreakdownAutomaton.h"
#include "breakdown/tree/BreakdownNodeArena.h"

#include "editors/RelevanceIndenter.h"

#include "enginehost/EvaluateForView.h"

#include "foundation/DebuggableException.h"

#include "framework/Afx.h"

#include <algorithm>
#include <cstring>

// The output and error rows under the expression, in their caption pane.
class CRelevanceOutputTitlePane : public CHostingTitlePane<CRelevanceResultsView, false> {};

namespace {
const char upperCaption[] = "Relevance";
const char lowerCaption[] = "Output";
// The pane size is kept in values directly under the program's profile key.
const char profileSection[] = "";
const char widthValue[] = "SingleClauseCX";
const char heightValue[] = "SingleClauseCY";

bool ListProperties(EvaluationResult& result) {
    return ListPropertiesOfCurrentType(result);
}

// The syntax errors of a clause, as the breakdown parser finds them.
// None when the parser cannot run (its type registry is not bound).
std::vector<ClauseError> SyntaxErrorsOf(const std::string& text) {
    BreakdownNodeArena arena;
    BreakdownErrorList errors;
    std::vector<ClauseError> found;
    try {
        ParseBreakdown(arena, text.c_str(), nullptr, &errors);
    } catch (const DebuggableException&) {
        return found;
    }
    for (const BreakdownError* error : errors)
        found.push_back({error->kind, error->range.begin, error->range.end, error->message.CStr()});
    return found;
}
} // namespace

CSingleClauseViewType::CSingleClauseViewType()
    : CEditorTabView(TabKind::SingleClause), evaluate(EvaluateWithFreshContext), listProperties(ListProperties) {}

bool CSingleClauseViewType::Create(CWnd* owner, const RECT& rect) {
    if (!CFrameWnd::Create(nullptr, "SingleRelevanceWindow", WS_CHILD | WS_CLIPCHILDREN, ToCRect(rect), owner))
        return false;
    CRect client;
    GetClientRect(&client);
    int width = client.Width();
    int height = client.Height() / 2;
    if (CWinApp* application = AfxGetApp()) {
        width = static_cast<int>(application->GetProfileInt(profileSection, widthValue, width));
        height = static_cast<int>(application->GetProfileInt(profileSection, heightValue, height));
    }
    height = std::max(height, MinimumEditorHeight);
    if (!splitter.CreateStatic(this, 2, 1, WS_CHILD | WS_VISIBLE, AFX_IDW_PANE_FIRST) ||
        !splitter.CreateView(0, 0, MakeView<CRelevanceTitlePane>, CSize(width, height)) ||
        !splitter.CreateView(1, 0, MakeView<CRelevanceOutputTitlePane>, CSize(width, height)))
        return false;
    CRelevanceTitlePane* upper = static_cast<CRelevanceTitlePane*>(splitter.GetPane(0, 0));
    CRelevanceOutputTitlePane* lower = static_cast<CRelevanceOutputTitlePane*>(splitter.GetPane(1, 0));
    upper->SetCaption(upperCaption);
    upper->SetIcon(EditorPaneIcon);
    lower->SetCaption(lowerCaption);
    lower->SetIcon(OutputPaneIcon);
    resultsView = lower->GetHostedView();
    if (!resultsView)
        return false;
    CHARFORMATA format = {};
    format.dwMask = CFM_FACE | CFM_BOLD;
    std::strncpy(format.szFaceName, "Courier New", LF_FACESIZE - 1);
    resultsView->OutputBox().SetDefaultCharFormat(format);
    resultsView->OutputBox().SetReadOnly(true);
    if (!upper->GetHostedView())
        return false;
    editor = &upper->GetHostedView()->GetEditCtrl();
    editor->SetCueText("Enter a Relevance expression here...");
    resultsView->SetEditor(editor);
    RecalcLayout();
    return true;
}

CColorizedRichEditCtrl* CSingleClauseViewType::GetEditCtrl() {
    if (resultsView && resultsView->IsOutputShown() && ::GetFocus() == resultsView->OutputBox().GetSafeHwnd())
        return &resultsView->OutputBox();
    return editor;
}

void CSingleClauseViewType::SetText(const char* text) {
    if (!editor)
        return;
    resultsView->SetOutputText("");
    editor->SetText(text ? text : "");
    ClearModified();
}

void CSingleClauseViewType::Evaluate() {
    if (!editor)
        return;
    long start = 0;
    long end = 0;
    editor->GetSel(start, end);
    const bool selection = start != end;
    std::string text = selection ? editor->GetSelText().GetString() : editor->GetText(false).GetString();
    std::string output = selection ? "Current Selection Evaluates To:\n\n" : "";
    evaluate(result, text.c_str());
    if (result.HasError()) {
        std::string parsed = text;
        for (size_t at = parsed.find("\r\n"); at != std::string::npos; at = parsed.find("\r\n", at))
            parsed.erase(at, 1);
        std::vector<ClauseError> errors = SyntaxErrorsOf(parsed);
        if (!errors.empty()) {
            resultsView->ShowErrors(errors, parsed, selection ? start : 0);
            return;
        }
    }
    output += FormatClauseOutput(result, options, listProperties);
    resultsView->SetOutputText(output.c_str());
}

void CSingleClauseViewType::ReplaceClause(const std::string& text) {
    editor->ReplaceAllText(text.c_str());
    editor->UpdateCaretStatus();
}

void CSingleClauseViewType::RemoveLineBreaks() {
    if (!editor)
        return;
    std::string text = editor->GetText(true).GetString();
    CollapseRelevanceWhitespace(text);
    ReplaceClause(text);
}

void CSingleClauseViewType::IndentText() {
    if (!editor)
        return;
    std::string text = editor->GetText(true).GetString();
    CollapseRelevanceWhitespace(text);
    IndentRelevance(text, " ", "\n");
    ReplaceClause(text);
}

void CSingleClauseViewType::SaveSplitterSize() const {
    WriteUpperPaneSize(splitter, widthValue, heightValue);
}

LRESULT CSingleClauseViewType::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_SETFOCUS:
        if (editor && editor->GetSafeHwnd()) {
            editor->SetFocus();
            editor->UpdateCaretStatus();
            if (statusWindow)
                ::SetWindowTextA(statusWindow, "");
            return 0;
        }
        break;
    case WM_DESTROY:
        SaveSplitterSize();
        break;
    default:
        break;
    }
    return CFrameWnd::WindowProc(message, wParam, lParam);
}
