#pragma once
// The caption panes over the tabs' editors, each over the view it hosts; a
// tab kind's own result panes are its own.
#include "debugger/tabs/EditorViews.h"
#include "debugger/tabs/TitlePane.h"

class CActionTitlePane : public CHostingTitlePane<CActionRichEditView, true> {};
class CJINTERTitlePane : public CHostingTitlePane<CJINTERRichEditView, true> {};
class CRelevanceTitlePane : public CHostingTitlePane<CRelevanceRichEditView, true> {};
