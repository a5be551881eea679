#pragma once
// IP address values of either family and their text parser. No Win32 here.
#include "foundation/ConstData.h"
#include "foundation/DebuggableException.h"

#include <cstdint>

// A text that is not an IP address, when the caller asked for a throw.
class NotAnIPAddress : public DebuggableException {};

// 28 bytes: family, validity, 16 address bytes (an IPv4 address in the last
// four, network order) and a NUL-padded scope text.
struct IPAddress {
    static constexpr unsigned ScopeCapacity = 10;

    bool isV6 = false;
    bool valid = false;
    uint8_t bytes[16] = {};
    char scope[ScopeCapacity] = {};

    IPAddress() {}
    static IPAddress V4(uint8_t a, uint8_t b, uint8_t c, uint8_t d);
    // Each group is stored high byte first.
    static IPAddress V6(const uint16_t groups[8]);
    static IPAddress V6Loopback();
    static IPAddress Unspecified(bool v6);

    bool IsUnspecified() const;
    // 127.0.0.1, ::1, or ::ffff:127.0.0.1.
    bool IsLoopback() const;
    // A valid IPv4 value becomes ::ffff:a.b.c.d (true); others stay (false).
    bool MapToV6();
    // Ten zero bytes, then 0xFF 0xFF.
    bool IsV4Mapped() const;
    // The scope text, always NUL-terminated (at most ScopeCapacity - 1 bytes).
    const char* Scope() const { return scope; }
};

bool operator==(const IPAddress& a, const IPAddress& b);
inline bool operator!=(const IPAddress& a, const IPAddress& b) {
    return !(a == b);
}

// Dotted IPv4 (four decimal fields below 256) or IPv6 text (hexadecimal
// groups of at most 0xFFFF, one "::" at most, optionally ending in a dotted
// IPv4 address, optionally followed by "%" and a scope). An empty text is
// 0.0.0.0 unless throwOnFailure. A text that is neither is NotAnIPAddress with
// throwOnFailure, else a value whose valid flag is false.
IPAddress ParseIPAddress(ConstData text, bool throwOnFailure);

static_assert(sizeof(IPAddress) == 28, "an IPAddress is a 28-byte value");
