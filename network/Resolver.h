#pragma once
// Turns a host name and a port into socket addresses, one address family at
// a time, and tells local names apart.
#include "foundation/Stringy.h"
#include "network/SocketAddress.h"

#include <cstdint>

// getaddrinfo's passive flag: an empty name means "any address".
const int ResolvePassive = 1;

class Resolver {
public:
    enum Preference { V4ThenV6 = 0, V6ThenV4 = 1, V6Only = 2, V4Only = 3 };
    static constexpr unsigned MaximumFamilies = 7;

    Resolver() {}
    Resolver(const Resolver&) = delete;
    Resolver& operator=(const Resolver&) = delete;
    ~Resolver();

    // Keeps the query and lists the families to try, each once and only when
    // Winsock offers it. Dual-stack is used when wanted and available.
    void Start(const char* hostName, uint16_t port, int preference, bool dualStack, int flags, int protocol,
               int socketType);
    // Builds the list of the next family that yields at least one address
    // and returns that family (IPv4 or IPv6), or 0 when no family is left. The
    // list stays owned by the resolver; with discardPrevious the previous
    // list (and every empty one) is deleted, else the caller takes it over.
    int Next(AddressList*& list, bool discardPrevious);

    unsigned FamilyCount() const { return familyCount; }
    bool UsesDualStack() const { return dualStack; }

private:
    AddressList* Build(int family);

    unsigned familyIndex = 0;
    unsigned familyCount = 0;
    uint16_t families[MaximumFamilies] = {};
    AddressList* current = nullptr;
    Stringy hostName;
    uint16_t port = 0;
    int preference = 0;
    bool dualStack = false;
    int flags = 0;
    int socketType = 0;
    int protocol = 0;
};

// "..localmachine" in any case; with alsoComputerName also the computer's own
// host name in any case.
bool IsLocalMachineName(const char* hostName, bool alsoComputerName);
// "..localmachine", "127.0.0.1" or "::1", in any case.
bool IsLocalTarget(const char* hostName);
// Adds the unicast addresses of the machine's adapters (tunnels and the
// software loopback skipped) with the port; the number added. Never throws.
unsigned EnumerateLocalIPv6(AddressList& list, uint16_t port);
