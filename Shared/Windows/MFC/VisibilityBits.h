#pragma once
// A word of visibility bits with a counter of the bits that are set: each
// reason to show something is one bit, and it is visible while the count is
// above 0.

// Sets the bit and counts it when it was clear.
inline void SetVisibilityBit(unsigned& bits, unsigned bit, int& count) {
    if (!(bits & bit)) {
        bits |= bit;
        ++count;
    }
}

// Clears the bit and uncounts it when it was set.
inline void ClearVisibilityBit(unsigned& bits, unsigned bit, int& count) {
    if (bits & bit) {
        bits &= ~bit;
        --count;
    }
}
