// The frames of the four tab kinds.
#include "debugger/tabs/RelevanceView.h"
#include "debugger/tabs/action/ActionViewType.h"
#include "debugger/tabs/breakdown/BreakdownViewFrame.h"
#include "debugger/tabs/clause/SingleClauseViewType.h"
#include "debugger/tabs/questions/JinterViewType.h"

CRelevanceView* MakeTabFrame(TabKind kind) {
    switch (kind) {
    case TabKind::QuestionAndAnswer:
        return new CJinterViewType();
    case TabKind::Action:
        return new CActionViewType();
    case TabKind::SingleClause:
        return new CSingleClauseViewType();
    case TabKind::GraphicalBreakdown:
        return new CBreakdownViewFrame();
    }
    return nullptr;
}
