#pragma once
// CRelevanceResultsView: the single-clause tab's lower pane. It shows either
// the read-only output box or the list of the clause's syntax errors; a
// click on an error row selects the error's text in the editor. The list's
// column widths live in the profile.
#include "debugger/tabs/clause/ClauseOutput.h"

#include "editors/controls/CColorizedRichEditCtrl.h"

#include "framework/CListCtrl.h"
#include "framework/CView.h"

#include <utility>
#include <vector>

class CMyRichEditCtrl;

class CRelevanceResultsView : public CView {
public:
    // The children's control id.
    static constexpr UINT ChildId = 0;
    static constexpr int ColumnCount = 4;

    // Shows the output box with the text.
    void SetOutputText(const char* text);
    // Lists the errors of text, which starts at character offset of the
    // editor, and shows the list; nothing without an editor.
    void ShowErrors(const std::vector<ClauseError>& errors, const std::string& text, long offset);
    // The editor whose text the errors refer to; it must outlive the view.
    void SetEditor(CMyRichEditCtrl* target) { editor = target; }

    CColorizedRichEditCtrl& OutputBox() { return outputBox; }
    CListCtrl& ErrorList() { return errorList; }
    bool IsOutputShown() const { return outputShown; }
    // The editor range (start, end character) of each row.
    const std::vector<std::pair<long, long>>& Ranges() const { return ranges; }

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;

private:
    LRESULT OnCreate();
    void ShowChild();
    void SaveColumnWidths() const;

    CListCtrl errorList;
    CColorizedRichEditCtrl outputBox;
    CMyRichEditCtrl* editor = nullptr;
    bool outputShown = true;
    std::vector<std::pair<long, long>> ranges;
};
