#include "debugger/DebugActionFileEvaluator.h"

namespace DebugActionFileEvaluator {
bool Evaluate(const char*, const char*, uint16_t) {
    return false;
}
} // namespace DebugActionFileEvaluator
