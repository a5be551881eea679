#pragma once
// CSingleClauseViewType: the single-clause tab. The upper pane edits one
// relevance clause; evaluating it (or its selected part) shows the values or
// the error in the output box of the lower pane, or, when the clause does not
// parse, the list of its syntax errors. The clause can be put on one line or
// indented. The upper pane's size lives in the profile.
#include "debugger/tabs/EditorTabView.h"
#include "debugger/tabs/TitlePanes.h"
#include "debugger/tabs/clause/ClauseOutput.h"
#include "debugger/tabs/clause/RelevanceResultsView.h"

#include "framework/CFrameWnd.h"
#include "framework/CSplitterWnd.h"
#include "framework/Win32Geometry.h"

#include <functional>

class CSingleClauseViewType : public CFrameWnd, public CEditorTabView {
public:
    // The smallest height of the upper pane.
    static constexpr int MinimumEditorHeight = 50;

    // Evaluates a text into the result; true without error.
    using Evaluator = std::function<bool(EvaluationResult& result, const char* text)>;

    CSingleClauseViewType();

    void Evaluate() override;
    bool Create(CWnd* owner, const RECT& rect) override;
    void SetText(const char* text) override;
    void SetStatusWindow(HWND status) override { statusWindow = status; }
    void SetShowTime(bool show) override { options.showTime = show; }
    void SetShowTypes(bool show) override { options.showTypes = show; }
    void SetShowFingerprint(bool show) override { options.showFingerprint = show; }
    void SetPercentEncodeResults(bool encode) override { result.SetEscapeValues(encode); }
    void SetInsertNewlines(bool) override {}
    void SetScriptTimeout(int) override {}
    bool HasActiveEditor() override { return editor != nullptr; }
    CColorizedRichEditCtrl* GetEditCtrl() override;
    bool IsRunning() override { return false; }
    bool CanClose() override { return true; }
    CFrameWnd* Frame() override { return this; }

    // The clause on one line, as one undoable edit.
    void RemoveLineBreaks();
    // The clause indented by one blank per level, as one undoable edit.
    void IndentText();

    CRelevanceRichEditCtrl* Editor() const { return editor; }
    CRelevanceResultsView* ResultsView() const { return resultsView; }
    CSplitterWnd& Splitter() { return splitter; }
    // Replaces the evaluation routines (tests); the defaults evaluate with a
    // fresh engine context.
    void SetEvaluators(Evaluator evaluator, PropertyLister lister) {
        evaluate = std::move(evaluator);
        listProperties = std::move(lister);
    }

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
    CColorizedRichEditCtrl* DocumentEditor() const override { return editor; }

private:
    void ReplaceClause(const std::string& text);
    void SaveSplitterSize() const;

    ClauseOutputOptions options;
    CRelevanceRichEditCtrl* editor = nullptr;
    CRelevanceResultsView* resultsView = nullptr;
    CSplitterWnd splitter;
    EvaluationResult result;
    HWND statusWindow = nullptr;
    Evaluator evaluate;
    PropertyLister listProperties;
};
