#pragma once
// The caption panes of a breakdown tab: the graph above (sent its first
// update, which starts DirectDraw), the results and editor below.
#include "debugger/tabs/TitlePane.h"
#include "debugger/tabs/breakdown/BreakdownGraphView.h"
#include "debugger/tabs/breakdown/BreakdownResultsView.h"

// The caption icon of the graph pane.
constexpr UINT GraphPaneIcon = 202;

class CBreakdownTitlePane : public CHostingTitlePane<CBreakdownGraphView, true> {};
class CBreakdownResultsTitlePane : public CHostingTitlePane<CBreakdownResultsView, false> {};
