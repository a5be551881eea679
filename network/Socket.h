#pragma once
// One socket with its time-outs and what is needed to re-create it.
#include "network/SocketAddress.h"

#include <cstdint>

// Winsock's SOCKET; InvalidSocket when there is none.
using SocketHandle = uintptr_t;
const SocketHandle InvalidSocket = ~static_cast<SocketHandle>(0);

// A socket of the family (IPv6 when dual-stack is asked for and available,
// with IPV6_V6ONLY off), with send and receive time-outs of timeout / 1000
// milliseconds when timeout > 0; InvalidSocket when the family and protocol
// are not available or socket() fails.
SocketHandle MakeSocket(int family, int64_t timeout, int socketType, int protocol, bool dualStack);

class Socket {
public:
    static constexpr uint32_t NotASocket = 10038;

    Socket(int family, int64_t timeout, int socketType, int protocol, bool dualStack, int passThrough);
    Socket(const Socket&) = delete;
    Socket& operator=(const Socket&) = delete;
    ~Socket();

    // Closes, then makes a socket of the family (or dual-stack); false when
    // none results.
    bool Create();
    // Keeps an open socket of the family or one using dual-stack; otherwise
    // re-creates for the family. True when a handle exists.
    bool EnsureFamily(int family);
    // Makes a socket of the address's family when there is none, stores the
    // address and connects, within the time-out when there is one (a
    // connection not made by then fails with WSAETIMEDOUT).
    bool Connect(const SocketAddress& address);
    bool IsConnected() const { return handle != InvalidSocket && connected; }
    // shutdown (both) and closesocket. May be called from another thread to
    // break a blocking call.
    void Close();

    SocketHandle Handle() const { return handle; }
    uint32_t LastError() const { return lastError; }
    int Family() const { return family; }
    bool UsesDualStack() const { return usingDualStack; }
    int64_t Timeout() const { return timeout; }
    int PassThrough() const { return passThrough; }
    const SocketAddress& ConnectedAddress() const { return address; }

private:
    int family;
    int64_t timeout;
    int socketType;
    int protocol;
    bool dualStackWanted;
    bool usingDualStack = false;
    SocketAddress address;
    uint32_t lastError = NotASocket;
    int passThrough;
    volatile SocketHandle handle = InvalidSocket;
    bool connected = false;
};

// Builder of a Socket: IPv4, 30 s, stream over TCP, dual-stack wanted, not
// created at once.
class SocketOptions {
public:
    SocketOptions& Family(int value) {
        family = value;
        return *this;
    }
    SocketOptions& Timeout(int64_t microseconds) {
        timeout = microseconds;
        return *this;
    }
    SocketOptions& StreamTCP() {
        socketType = 1;
        protocol = 6;
        return *this;
    }
    SocketOptions& DualStack(bool wanted) {
        dualStack = wanted;
        return *this;
    }
    SocketOptions& PassThrough(int value) {
        passThrough = value;
        return *this;
    }
    SocketOptions& CreateAtOnce(bool value) {
        createAtOnce = value;
        return *this;
    }
    // A new socket, owned by the caller.
    Socket* Build() const;

private:
    int family = 2;
    int64_t timeout = 30000000;
    int socketType = 1;
    int protocol = 6;
    bool dualStack = true;
    bool createAtOnce = false;
    int passThrough = 0;
};
