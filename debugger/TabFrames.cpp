// The frames of the four tab kinds.
#include "debugger/ActionViewType.h"
#include "debugger/JinterViewType.h"
#include "debugger/RelevanceView.h"

CRelevanceView* MakeTabFrame(TabKind kind) {
    switch (kind) {
    case TabKind::QuestionAndAnswer:
        return new CJinterViewType();
    case TabKind::Action:
        return new CActionViewType();
    case TabKind::SingleClause:
    case TabKind::GraphicalBreakdown:
        // Not built yet: no tab opens for the kind.
        return nullptr;
    }
    return nullptr;
}
