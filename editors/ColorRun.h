#pragma once
// A coloured run of text.
struct ColorRun {
    int style;
    int kind;
    // Byte offsets in the one-shot colourizer's output, character positions in
    // the incremental colourizer's change list; end is exclusive.
    int begin;
    int end;
    bool operator==(const ColorRun& other) const {
        return style == other.style && kind == other.kind && begin == other.begin && end == other.end;
    }
};
