#include "eval/MessageLineMaker.h"

void MessageLineMaker::Start() {
    position = 0;
    pendingTerminator = 0;
    next->StartLines(0);
}

void MessageLineMaker::Receive(const char* begin, const char* end) {
    const char* p = begin;
    while (p != end) {
        if (pendingTerminator) {
            uint64_t length = 1;
            if ((*p == '\r' || *p == '\n') && *p != pendingTerminator) {
                length = 2;
                ++p;
            }
            pendingTerminator = 0;
            next->LineEnd(position, position + length);
            position += length;
            continue;
        }
        const char* text = p;
        while (p != end && *p != '\r' && *p != '\n')
            ++p;
        if (p != text) {
            next->LineText(text, p);
            position += static_cast<uint64_t>(p - text);
        }
        if (p != end)
            pendingTerminator = *p++;
    }
}

void MessageLineMaker::Finish() {
    if (pendingTerminator) {
        pendingTerminator = 0;
        next->LineEnd(position, position + 1);
        ++position;
    }
    next->EndLines(position);
}
