#pragma once
// The process-wide Winsock state: start-up with retries, the protocol census
// and the status text.
#include "foundation/Stringy.h"

#include <cstdint>

// Address families and protocols as Winsock numbers them.
namespace SocketFamily {
enum : int { IPv4 = 2, IPv6 = 23 };
}
namespace SocketProtocol {
enum : int { TCP = 6, UDP = 17 };
}
namespace SocketType {
enum : int { Stream = 1, Datagram = 2, Raw = 3 };
}

class WinsockState {
public:
    enum Status : uint32_t { NotStarted = 0, Success = 1, WrongVersion = 2, Error = 3, TimedOut = 4, Stopped = 5 };
    static constexpr uint32_t VersionNotSupported = 10092;

    // The system calls the state makes; tests replace them.
    struct Api {
        // WSAStartup for `version`: its result, and the version obtained.
        int (*startup)(uint16_t version, uint16_t* obtained);
        // WSACleanup.
        void (*cleanup)();
        // Waits the milliseconds.
        void (*sleep)(uint32_t milliseconds);
        // Reports every protocol entry of WSAEnumProtocolsA to CountProtocol.
        void (*census)(WinsockState& state);
        // Windows Vista or later.
        bool (*vistaOrLater)();
    };
    static const Api& SystemApi();

    explicit WinsockState(const Api& api);
    WinsockState(const WinsockState&) = delete;
    WinsockState& operator=(const WinsockState&) = delete;
    // WSACleanup once for every successful start.
    ~WinsockState();

    // The state every program shares, built on first use without starting.
    static WinsockState& Process();

    // At most retries + 1 attempts; between attempts waits `wait` milliseconds
    // in slices of at most 250 ms, asking `stop` (may be null) before each
    // slice. Then takes the protocol census. True when version 2.2 was
    // obtained.
    bool Start(int retries, uint32_t wait, bool (*stop)());
    // Empty when started; otherwise "<status> with error code <n>", and for a
    // wrong version ". Winsock version obtained: <major>.<minor>".
    Stringy StatusText() const;
    bool IsDualStackAvailable() const { return started && dualStackAvailable; }
    // Family IPv4 or IPv6 only: protocol <= 0 or type Raw asks for the
    // family, TCP and UDP for that protocol over the family.
    bool IsProtocolAvailable(int family, int protocol, int type) const;
    bool IsStarted() const { return started; }
    Status CurrentStatus() const { return status; }
    uint32_t LastError() const { return lastError; }

    // One entry of the census.
    void CountProtocol(int family, int protocol);

private:
    Api api;
    int32_t tcpCount = 0, udpCount = 0, ipv4Count = 0, ipv6Count = 0;
    int32_t tcpV4Count = 0, tcpV6Count = 0, udpV4Count = 0, udpV6Count = 0;
    uint32_t lastError = 0;
    uint16_t obtainedVersion = 0;
    uint32_t startCount = 0;
    Status status = NotStarted;
    bool ipv4Available = false, ipv6Available = false, dualStackAvailable = false, started = false;
};

// The process-wide state's operations.
bool StartWinsock(int retries, uint32_t wait, bool (*stop)());
Stringy GetWinsockStatusText();
bool IsDualStackAvailable();
bool IsProtocolAvailable(int family, int protocol, int type);
