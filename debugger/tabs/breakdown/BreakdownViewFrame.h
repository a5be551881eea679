#pragma once
// CBreakdownViewFrame: the graphical breakdown tab. The upper pane draws the
// breakdown graph of the expression, the lower one edits the expression and
// lists the results of the node selected in the graph; evaluating hands the
// editor's selection, or its whole text, to the graph. The graph pane's size
// lives in the profile.
#include "debugger/tabs/EditorTabView.h"
#include "debugger/tabs/TabCommands.h"
#include "debugger/tabs/breakdown/BreakdownTitlePanes.h"

#include "framework/CFrameWnd.h"
#include "framework/CSplitterWnd.h"

class CBreakdownViewFrame : public CFrameWnd, public CEditorTabView, public BreakdownTabCommands {
public:
    // The smallest height of the graph pane.
    static constexpr int MinimumGraphHeight = 50;

    CBreakdownViewFrame() : CEditorTabView(TabKind::GraphicalBreakdown) {}

    void Evaluate() override;
    void SetColorScheme(const TextStyleArray& scheme) override;
    bool Create(CWnd* owner, const RECT& rect) override;
    void SetText(const char* text) override;
    bool ReservedQuery() override { return false; }
    void SetStatusWindow(HWND status) override { statusWindow = status; }
    void SetShowTime(bool) override {}
    void SetShowTypes(bool) override {}
    void SetShowFingerprint(bool) override {}
    void SetPercentEncodeResults(bool) override {}
    void SetInsertNewlines(bool) override {}
    void SetScriptTimeout(int) override {}
    bool HasActiveEditor() override { return resultsView && resultsView->EditorPageActive(); }
    CColorizedRichEditCtrl* GetEditCtrl() override { return resultsView ? &resultsView->Editor() : nullptr; }
    bool IsRunning() override { return false; }
    bool CanClose() override { return true; }
    CFrameWnd* Frame() override { return this; }

    bool CanZoomIn() override { return graphView && graphView->CanZoomIn(); }
    bool CanZoomOut() override { return graphView && graphView->CanZoomOut(); }
    void ZoomIn() override;
    void ZoomOut() override;

    CBreakdownGraphView* GraphView() const { return graphView; }
    CBreakdownResultsView* ResultsView() const { return resultsView; }
    CSplitterWnd& Splitter() { return splitter; }

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
    CColorizedRichEditCtrl* DocumentEditor() const override { return resultsView ? &resultsView->Editor() : nullptr; }

private:
    void SaveGraphSize() const;

    CSplitterWnd splitter;
    CBreakdownGraphView* graphView = nullptr;
    CBreakdownResultsView* resultsView = nullptr;
    HWND statusWindow = nullptr;
};
