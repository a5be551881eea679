// The frames of the four tab kinds.
#include "debugger/ActionViewType.h"
#include "debugger/BreakdownViewFrame.h"
#include "debugger/JinterViewType.h"
#include "debugger/RelevanceView.h"
#include "debugger/SingleClauseViewType.h"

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
