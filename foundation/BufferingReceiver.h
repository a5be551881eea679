#pragma once
// A stage that gathers small ranges into larger ones before the next stage.
#include "foundation/DataReceiver.h"

#include <cstddef>
#include <memory>

// Gathers the ranges it receives into a buffer of its own and passes them on
// to the next stage (not owned) in ranges of exactly the capacity, so that a
// stream of many small pieces costs the next stage few calls. The bytes and
// their order are unchanged; only the cut between ranges moves. A range met
// with an empty buffer that fills at least the capacity goes on as it is,
// without a copy. Empty ranges are not passed on.
//
// Start drops whatever is held and starts the next stage; Finish passes on
// what is held and then finishes the next stage. A stream that fails before
// Finish never passes on its last, partial buffer, and the next stage is not
// finished: what the next stage makes of an unfinished stream (a replacing
// file sink leaves its target alone) stays its own.
class BufferingReceiver : public DataReceiver {
public:
    static const size_t DefaultCapacity = 64 * 1024;

    explicit BufferingReceiver(DataReceiver& next, size_t capacity = DefaultCapacity);
    BufferingReceiver(const BufferingReceiver&) = delete;
    BufferingReceiver& operator=(const BufferingReceiver&) = delete;

    void Start() override;
    void Receive(const char* begin, const char* end) override;
    void Finish() override;

    // The bytes received and not yet passed on.
    size_t HeldSize() const { return held; }

private:
    // Passes on the held bytes, if any, and empties the buffer.
    void PassOnHeld();

    DataReceiver* next;
    size_t capacity;
    std::unique_ptr<char[]> buffer;
    // The count of bytes at the start of the buffer; always below the capacity
    // between calls.
    size_t held = 0;
};
