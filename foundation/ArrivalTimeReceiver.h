#pragma once
// Arrival records: when how many bytes of a stream arrived.
#include <cstdint>

class DataReceiver;

// Told of every arrival of bytes: Start, any number of Arrival, Finish.
class ArrivalTimeReceiver {
public:
    virtual ~ArrivalTimeReceiver() {}
    virtual void Start() {}
    // byteCount bytes arrived at stream position `position` at `time`
    // (microseconds since 1 January 1970 UTC).
    virtual void Arrival(uint64_t position, uint64_t byteCount, int64_t time) = 0;
    virtual void Finish() {}
};

// Writes arrivals to a target DataReceiver as bytes: Start sends one byte 0,
// each arrival one 8-byte record (the low 32 bits of the byte count, then the
// low 32 bits of the time, both big-endian) in one Receive, Finish finishes
// the target. Total is the sum of the full byte counts since Start.
class ArrivalTimeWriter : public ArrivalTimeReceiver {
public:
    explicit ArrivalTimeWriter(DataReceiver* target = nullptr) : target(target) {}
    void SetTarget(DataReceiver* receiver) { target = receiver; }

    void Start() override;
    void Arrival(uint64_t position, uint64_t byteCount, int64_t time) override;
    void Finish() override;

    uint64_t Total() const { return total; }

private:
    DataReceiver* target;
    uint64_t total = 0;
};
