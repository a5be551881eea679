#pragma once
// The caption panes of the tabs' splitters, each over the view it hosts.
#include "debugger/ActionResultsView.h"
#include "debugger/EditorViews.h"
#include "debugger/RelevanceResultsView.h"
#include "debugger/TitlePane.h"

class CActionTitlePane : public CHostingTitlePane<CActionRichEditView, true> {};
class CJINTERTitlePane : public CHostingTitlePane<CJINTERRichEditView, true> {};
class CRelevanceTitlePane : public CHostingTitlePane<CRelevanceRichEditView, true> {};
class CRelevanceOutputTitlePane : public CHostingTitlePane<CRelevanceResultsView, false> {};
class COutputTitlePane : public CHostingTitlePane<CActionResultsView, true> {};
