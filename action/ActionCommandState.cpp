#include "action/ActionCommandState.h"

ActionCommandState& ActionCommandState::Instance() {
    static ActionCommandState state;
    return state;
}
