#include "eval/MessageMaker.h"

void MessageMaker::StartLines(uint64_t position) {
    headers.SetHandler(target);
    current = &headers;
    inHeaders = true;
    lineEmpty = true;
    target->Begin(position);
    current->StartLines(position);
}

void MessageMaker::LineText(const char* begin, const char* end) {
    if (begin == end)
        return;
    current->LineText(begin, end);
    lineEmpty = false;
}

void MessageMaker::LineEnd(uint64_t terminatorBegin, uint64_t terminatorEnd) {
    if (lineEmpty && inHeaders) {
        current->EndLines(terminatorBegin);
        inHeaders = false;
        current = &target->Body(terminatorEnd);
        current->StartLines(terminatorEnd);
    } else {
        current->LineEnd(terminatorBegin, terminatorEnd);
    }
    lineEmpty = true;
}

void MessageMaker::EndLines(uint64_t total) {
    current->EndLines(total);
    if (inHeaders) {
        inHeaders = false;
        current = &target->Body(total);
        current->StartLines(total);
        current->EndLines(total);
    }
    current = &headers;
    target->End(total);
}
