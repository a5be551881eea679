#include "breakdown/StopSet.h"

StopSet::StopSet() : frames(1, Frame{}) {}

void StopSet::PushFrame() {
    frames.push_back(Frame{});
}

void StopSet::PopFrame() {
    if (frames.size() > 1)
        frames.pop_back();
}

void StopSet::Push(std::int32_t kind) {
    if (IsKind(kind))
        ++frames.back()[static_cast<std::size_t>(kind)];
}

void StopSet::Pop(std::int32_t kind) {
    if (IsKind(kind))
        --frames.back()[static_cast<std::size_t>(kind)];
}

bool StopSet::IsStop(std::int32_t kind) const {
    return IsKind(kind) && frames.back()[static_cast<std::size_t>(kind)] != 0;
}
