#pragma once
// The token kinds at which the grammar's recovery stops skipping: a stack of
// frames of one counter per kind. A kind is a stop while its counter in the
// top frame is not 0. The inside of every parenthesised expression gets a
// frame of its own, so stops outside a parenthesis do not apply inside it.
#include "breakdown/BreakdownToken.h"

#include <array>
#include <cstdint>
#include <vector>

class StopSet {
public:
    // One frame of zeros.
    StopSet();

    // Kinds outside 0 to 44 are never stops: their pushes and pops do nothing.
    void Push(std::int32_t kind);
    void Pop(std::int32_t kind);
    void PushFrame();
    // Drops the top frame with every stop pushed in it; the bottom frame stays.
    void PopFrame();
    bool IsStop(std::int32_t kind) const;
    std::size_t FrameCount() const { return frames.size(); }

private:
    using Frame = std::array<std::int32_t, BreakdownTokenKind::Count>;
    static bool IsKind(std::int32_t kind) { return kind >= 0 && kind < BreakdownTokenKind::Count; }

    std::vector<Frame> frames;
};
