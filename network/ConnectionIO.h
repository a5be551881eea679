#pragma once
// The send and receive side of one HTTP transaction, over a plain socket or a
// TLS session, with the arrival-time back channel.
#include "foundation/ArrivalTimeReceiver.h"
#include "foundation/DataReceiver.h"
#include "network/Socket.h"

#include <cstddef>
#include <cstdint>

typedef struct ssl_st SSL;

// The bytes waiting to go back to the server, at most Capacity of them; bytes
// that do not fit are dropped.
class ArrivalQueue : public DataReceiver {
public:
    static constexpr size_t Capacity = 1024;
    void Start() override {}
    void Receive(const char* begin, const char* end) override;
    void Finish() override {}
    void Clear() { size = 0; }
    // Drops the first count bytes.
    void Consume(size_t count);
    const char* Data() const { return bytes; }
    size_t Size() const { return size; }

private:
    char bytes[Capacity];
    size_t size = 0;
};

class ConnectionIO {
public:
    ConnectionIO() : arrivals(&queue) {}
    ConnectionIO(const ConnectionIO&) = delete;
    ConnectionIO& operator=(const ConnectionIO&) = delete;

    // The session (not owned) that Send and Receive use when asked for TLS.
    void SetSession(SSL* tls) { session = tls; }
    // Zeroes the totals, starts the clock and the arrival queue, which then
    // holds one zero byte.
    void Start();
    // The count sent, or -1.
    int Send(bool tls, SocketHandle socket, const char* bytes, int length);
    // The count received, 0 at the end, TimedOut when the socket's receive
    // time-out ran out before any byte came, -1 on any other error. With backChannel, an
    // arrival record (bytes since the last record, microseconds since Start)
    // is queued and the whole queue sent back on the same connection; a
    // failing send of it is ignored.
    int Receive(bool tls, SocketHandle socket, char* buffer, int size, bool backChannel);
    static constexpr int TimedOut = -2;

    uint64_t TotalReceived() const { return totalReceived; }
    const ArrivalQueue& Queue() const { return queue; }

private:
    SSL* session = nullptr;
    uint64_t totalReceived = 0;
    uint64_t totalAtLastRecord = 0;
    uint64_t startTime = 0;
    ArrivalQueue queue;
    ArrivalTimeWriter arrivals;
};
