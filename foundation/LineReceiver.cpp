#include "foundation/LineReceiver.h"

#include "foundation/DataReceiver.h"

IgnoreLineReceiver& IgnoreLineReceiver::Instance() {
    static IgnoreLineReceiver instance;
    return instance;
}

void LineFlattener::StartLines(uint64_t) {
    target->Start();
}

void LineFlattener::LineText(const char* begin, const char* end) {
    target->Receive(begin, end);
}

void LineFlattener::LineEnd(uint64_t, uint64_t) {
    target->Receive(lineEnd.begin, lineEnd.end);
}

void LineFlattener::EndLines(uint64_t) {
    target->Finish();
    target = nullptr;
}
