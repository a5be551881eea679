#include "foundation/BufferingReceiver.h"

#include <algorithm>
#include <cstring>

BufferingReceiver::BufferingReceiver(DataReceiver& next, size_t capacity)
    : next(&next), capacity(capacity), buffer(new char[capacity == 0 ? 1 : capacity]) {}

void BufferingReceiver::Start() {
    held = 0;
    next->Start();
}

void BufferingReceiver::Receive(const char* begin, const char* end) {
    while (begin != end) {
        size_t length = static_cast<size_t>(end - begin);
        if (held == 0 && length >= capacity) {
            next->Receive(begin, end);
            return;
        }
        size_t taken = std::min(length, capacity - held);
        std::memcpy(buffer.get() + held, begin, taken);
        held += taken;
        begin += taken;
        if (held == capacity)
            PassOnHeld();
    }
}

void BufferingReceiver::Finish() {
    PassOnHeld();
    next->Finish();
}

void BufferingReceiver::PassOnHeld() {
    if (held == 0)
        return;
    next->Receive(buffer.get(), buffer.get() + held);
    held = 0;
}
