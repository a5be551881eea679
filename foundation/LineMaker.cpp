#include "foundation/LineMaker.h"

namespace {
bool IsLineBreak(char c) {
    return c == '\r' || c == '\n';
}
} // namespace

void LineMaker::Start() {
    position = 0;
    pendingTerminator = 0;
    next->StartLines(0);
}

void LineMaker::Receive(const char* begin, const char* end) {
    const char* cursor = begin;
    while (cursor != end) {
        if (pendingTerminator) {
            uint64_t length = 1;
            if (IsLineBreak(*cursor) && *cursor != pendingTerminator) {
                length = 2;
                ++cursor;
            }
            pendingTerminator = 0;
            next->LineEnd(position, position + length);
            position += length;
            continue;
        }
        const char* text = cursor;
        while (cursor != end && !IsLineBreak(*cursor))
            ++cursor;
        if (cursor != text) {
            next->LineText(text, cursor);
            position += static_cast<uint64_t>(cursor - text);
        }
        if (cursor != end) {
            pendingTerminator = *cursor;
            ++cursor;
        }
    }
}

void LineMaker::Finish() {
    if (pendingTerminator) {
        pendingTerminator = 0;
        next->LineEnd(position, position + 1);
        position += 1;
    }
    next->EndLines(position);
}
