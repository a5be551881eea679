#pragma once
// CBreakdownResultsView: the lower pane of a breakdown tab, a tab control of
// two pages: "Relevance Edit", the editor of the expression, and "Results",
// a virtual list of the result lines of the node selected in the graph (or,
// for a node with a syntax or type error, of the errors of the node and its
// context nodes). Picking a line narrows the selection of the nodes that
// depend on the selected node to that line's contexts.
#include "debugger/tabs/breakdown/BreakdownSelectionCallback.h"

#include "breakdown/tree/BreakdownObject.h"

#include "editors/controls/CRelevanceRichEditCtrl.h"

#include "framework/CListCtrl.h"
#include "framework/CView.h"

#include "Shared/Windows/MFC/UsefulTabCtrl.h"

#include <string>

class CBreakdownResultsView : public CView, public BreakdownSelectionCallback {
public:
    static constexpr UINT ListId = 1;
    static constexpr UINT TabsId = 2;
    static constexpr UINT EditorId = 3;
    enum Page { EditorPage = 0, ResultsPage = 1 };
    enum Column { ResultColumn = 0, ContextColumn = 1, ErrorColumn = 2 };

    // Empties the editor and the list and forgets the selected and the root
    // object.
    void Clear();
    bool EditorPageActive() const;

    void SelectNode(BreakdownObject* object) override;
    void SetRoot(BreakdownObject* object) override { root = object; }
    BreakdownObject* SelectedNode() override { return selected; }
    void RefreshSelection() override { SelectNode(selected); }

    CUsefulTabCtrl& Tabs() { return tabs; }
    CRelevanceRichEditCtrl& Editor() { return editor; }
    CListCtrl& List() { return list; }
    // The text of a cell as the list is told it.
    std::string CellText(int row, int column) const;

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;

private:
    LRESULT OnCreate();
    bool ListsErrors() const;
    void OnSelectionChanged();

    CUsefulTabCtrl tabs;
    CRelevanceRichEditCtrl editor;
    CListCtrl list;
    BreakdownErrorList errors;
    BreakdownObject* selected = nullptr;
    BreakdownObject* root = nullptr;
};
