#include "eval/MultipartMaker.h"

void MultipartMaker::Start(uint64_t position) {
    partOpen = false;
    target->Begin(position);
    current = &IgnoreLineReceiver::Instance();
    current->StartLines(position);
}

void MultipartMaker::Text(const char* begin, const char* end) {
    current->LineText(begin, end);
}

void MultipartMaker::LineEnd(uint64_t terminatorBegin, uint64_t terminatorEnd) {
    current->LineEnd(terminatorBegin, terminatorEnd);
}

void MultipartMaker::EndCurrent(uint64_t position) {
    LineReceiver* ended = current;
    current = &IgnoreLineReceiver::Instance();
    ended->EndLines(position);
    if (partOpen) {
        partOpen = false;
        target->EndPart(position);
    }
}

void MultipartMaker::Delimiter(uint64_t from, uint64_t to) {
    EndCurrent(from);
    current = &target->Part(to);
    partOpen = true;
    current->StartLines(to);
}

void MultipartMaker::CloseDelimiter(uint64_t from, uint64_t to) {
    EndCurrent(from);
    current->StartLines(to);
}

void MultipartMaker::End(uint64_t position) {
    EndCurrent(position);
    target->End(position);
}
