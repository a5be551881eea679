#pragma once
// CActionResultsView: the lower pane of the action tab. A page control with
// three pages: "Output", the tree of a run's notifications; "Errors", the
// run's result items by line; "Client Log", the lines the run wrote. The
// action tab owns what the pages show and fills them; window thread only.
#include "framework/CImageList.h"
#include "framework/CListCtrl.h"
#include "framework/CTreeCtrl.h"
#include "framework/CView.h"

#include "Shared/Windows/MFC/UsefulTabCtrl.h"
#include "editors/controls/CColorizedRichEditCtrl.h"

#include <cstdint>
#include <functional>
#include <vector>

// The images of the output tree, in image-list order.
enum class ResultImage : int {
    Progress = 0,
    Breakpoint = 1,
    Paused = 2,
    Continued = 3,
    Stepped = 4,
    Stopped = 5,
    Note = 6,
    Success = 7,
    Failure = 8,
    Run = 9,
    Condition = 10,
};

// The error list's type names: 0 is the empty type of the "No errors
// encountered." row; an index outside 0 to 7 has the empty name too.
const char* ErrorTypeName(int typeIndex);
// The type index of a result item's kind; 0 for a kind outside 0 to 6.
int ErrorTypeOfResultKind(int32_t kind);
// "1h 2m 3s 4.005ms" and the like; empty for 0.
CString FormatDuration(uint64_t microseconds);

// Adds one image per bitmap id to the list, in order, with the mask colour
// transparent. An id whose bitmap cannot be loaded (load answers null) adds a
// blank image, so that every later image keeps its index.
void AddResultImages(const CImageList& images, const std::vector<UINT>& bitmapIds, COLORREF maskColor,
                     const std::function<HBITMAP(UINT)>& load);

class CActionResultsView : public CView {
public:
    // Control ids of the children.
    static constexpr UINT TreeId = 0;
    static constexpr UINT ErrorListId = 1;
    static constexpr UINT LogId = 2;
    static constexpr UINT PagesId = 4;
    // Page indexes of the page control.
    static constexpr int OutputPage = 0;
    static constexpr int ErrorsPage = 1;
    static constexpr int LogPage = 2;

    // Deletes the error rows and empties the log.
    void ClearResults();
    // Appends a row; its row number is its item data.
    void AppendErrorRow(int typeIndex, const char* description, const char* lineText);
    // Appends "\n" and the text at the end of the log, keeping the selection;
    // nothing of it can be undone.
    void AppendLogLine(const char* text);
    // "Errors" current becomes "Output"; any other page stays.
    void ShowOutputPage();
    // "Output" current becomes "Errors"; any other page stays.
    void ShowErrorsPage();
    CTreeCtrl& GetTree() { return tree; }
    CListCtrl& GetErrorList() { return errorList; }
    CColorizedRichEditCtrl& GetLog() { return log; }
    CUsefulTabCtrl& GetPages() { return pages; }
    // The current page's index, or -1.
    int CurrentPage() const { return pages.GetSafeHwnd() ? pages.GetCurSel() : -1; }

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    LRESULT OnCreate();
    void OnDestroy();

    CUsefulTabCtrl pages;
    CTreeCtrl tree;
    CListCtrl errorList;
    CColorizedRichEditCtrl log;
    CImageList images;
};
