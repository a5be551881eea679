#include "network/Resolver.h"

#include "foundation/LazyProcAddress.h"
#include "foundation/Windows.h"
#include "foundation/WindowsError.h"
#include "foundation/WindowsVersions.h"
#include "network/WinsockState.h"

#include <winsock2.h>
#include <ws2tcpip.h>
// IP Helper needs the Winsock declarations first.
#include <iphlpapi.h>

#include <cstdio>
#include <cstring>
#include <vector>

namespace {

const char LocalMachineName[] = "..localmachine";

bool EqualsNoCase(const char* a, const char* b) {
    return _stricmp(a, b) == 0;
}

using GetAdaptersAddressesFunction = ULONG(WINAPI*)(ULONG, ULONG, PVOID, PIP_ADAPTER_ADDRESSES, PULONG);

ULONG CallGetAdaptersAddresses(ULONG family, ULONG flags, PIP_ADAPTER_ADDRESSES buffer, PULONG size) {
    static const LazyProcAddress<GetAdaptersAddressesFunction> function(LoadLibraryA("Iphlpapi.dll"),
                                                                        "GetAdaptersAddresses");
    if (!function.IsBound())
        return ERROR_INVALID_PARAMETER;
    return function(family, flags, nullptr, buffer, size);
}

} // namespace

bool IsLocalMachineName(const char* hostName, bool alsoComputerName) {
    if (!hostName)
        return false;
    if (EqualsNoCase(hostName, LocalMachineName))
        return true;
    if (!alsoComputerName)
        return false;
    char name[512];
    if (gethostname(name, sizeof name) != 0)
        return false;
    name[sizeof name - 1] = '\0';
    return EqualsNoCase(hostName, name);
}

bool IsLocalTarget(const char* hostName) {
    return hostName && (EqualsNoCase(hostName, LocalMachineName) || EqualsNoCase(hostName, "127.0.0.1") ||
                        EqualsNoCase(hostName, "::1"));
}

unsigned EnumerateLocalIPv6(AddressList& list, uint16_t port) {
    unsigned added = 0;
    try {
        if (!IsWindowsXPOrLater())
            return 0;
        std::vector<unsigned char> buffer;
        ULONG size = 0;
        ULONG result = ERROR_BUFFER_OVERFLOW;
        for (int attempt = 0; attempt < 5 && result == ERROR_BUFFER_OVERFLOW; ++attempt) {
            buffer.resize(size);
            result = CallGetAdaptersAddresses(
                AF_INET6, GAA_FLAG_INCLUDE_PREFIX,
                buffer.empty() ? nullptr : reinterpret_cast<PIP_ADAPTER_ADDRESSES>(buffer.data()), &size);
        }
        if (result != ERROR_SUCCESS)
            throw Windows::Error(result);
        for (auto* adapter = reinterpret_cast<PIP_ADAPTER_ADDRESSES>(buffer.data()); adapter; adapter = adapter->Next) {
            if (adapter->IfType == IF_TYPE_TUNNEL || adapter->IfType == IF_TYPE_SOFTWARE_LOOPBACK)
                continue;
            for (auto* unicast = adapter->FirstUnicastAddress; unicast; unicast = unicast->Next) {
                const sockaddr* raw = unicast->Address.lpSockaddr;
                if (!raw)
                    continue;
                IPAddress value;
                value.valid = true;
                if (raw->sa_family == AF_INET) {
                    std::memcpy(value.bytes + 12, &reinterpret_cast<const sockaddr_in*>(raw)->sin_addr, 4);
                } else if (raw->sa_family == AF_INET6) {
                    auto* v6 = reinterpret_cast<const sockaddr_in6*>(raw);
                    value.isV6 = true;
                    std::memcpy(value.bytes, &v6->sin6_addr, 16);
                    if (v6->sin6_scope_id != 0)
                        std::snprintf(value.scope, sizeof value.scope, "%lu",
                                      static_cast<unsigned long>(v6->sin6_scope_id));
                } else {
                    continue;
                }
                list.Add(value, port, false);
                ++added;
            }
        }
    } catch (...) {
    }
    return added;
}

Resolver::~Resolver() {
    delete current;
}

void Resolver::Start(const char* name, uint16_t portNumber, int familyPreference, bool dualStackWanted, int queryFlags,
                     int queryProtocol, int type) {
    hostName = name;
    port = portNumber;
    preference = familyPreference;
    flags = queryFlags;
    socketType = type;
    protocol = queryProtocol;
    dualStack = dualStackWanted && IsDualStackAvailable();
    if (dualStack && hostName.Length() == 0 && (flags & ResolvePassive))
        preference = V6Only;
    static const uint16_t orders[4][2] = {{SocketFamily::IPv4, SocketFamily::IPv6},
                                          {SocketFamily::IPv6, SocketFamily::IPv4},
                                          {SocketFamily::IPv6, 0},
                                          {SocketFamily::IPv4, 0}};
    const uint16_t* order = orders[preference >= 0 && preference <= 3 ? preference : 0];
    familyIndex = familyCount = 0;
    for (int i = 0; i < 2; ++i) {
        uint16_t family = order[i];
        if (family == 0 || !IsProtocolAvailable(family, 0, SocketType::Raw))
            continue;
        bool present = false;
        for (unsigned j = 0; j < familyCount; ++j)
            present = present || families[j] == family;
        if (!present && familyCount < MaximumFamilies)
            families[familyCount++] = family;
    }
}

int Resolver::Next(AddressList*& list, bool discardPrevious) {
    if (discardPrevious)
        delete current;
    current = nullptr;
    while (familyIndex < familyCount) {
        int family = families[familyIndex++];
        AddressList* built = Build(family);
        if (built->Count() > 0) {
            current = built;
            list = built;
            return family;
        }
        delete built;
    }
    list = nullptr;
    return 0;
}

AddressList* Resolver::Build(int family) {
    auto* list = new AddressList;
    bool mapToV6 = dualStack;
    try {
        if (hostName.Length() == 0) {
            bool passive = (flags & ResolvePassive) != 0;
            if (family == SocketFamily::IPv4)
                list->Add(passive ? IPAddress::Unspecified(false) : IPAddress::V4(127, 0, 0, 1), port, mapToV6);
            else
                list->Add(passive ? IPAddress::Unspecified(true) : IPAddress::V6Loopback(), port, false);
            return list;
        }
        const char* name = hostName.CStr();
        if (family == SocketFamily::IPv4) {
            unsigned long literal = inet_addr(name);
            if (literal != INADDR_NONE) {
                const auto* b = reinterpret_cast<const uint8_t*>(&literal);
                list->Add(IPAddress::V4(b[0], b[1], b[2], b[3]), port, mapToV6);
                return list;
            }
            const hostent* host = gethostbyname(IsLocalMachineName(name, false) ? nullptr : name);
            if (host && host->h_addrtype == AF_INET && host->h_length == 4) {
                for (char** entry = host->h_addr_list; *entry; ++entry) {
                    const auto* b = reinterpret_cast<const uint8_t*>(*entry);
                    list->Add(IPAddress::V4(b[0], b[1], b[2], b[3]), port, mapToV6);
                }
            }
            return list;
        }
        if (IsLocalMachineName(name, true) && !IsWindowsVistaOrLater() && EnumerateLocalIPv6(*list, port) > 0)
            return list;
        IPAddress literal = ParseIPAddress(ConstData(name), false);
        if (literal.valid) {
            if (literal.isV6) {
                list->Add(literal, port, false);
            } else if (literal.IsUnspecified()) {
                list->Add(IPAddress::Unspecified(true), port, false);
            } else if (literal.IsLoopback()) {
                list->Add(IPAddress::V6Loopback(), port, false);
            } else {
                literal.MapToV6();
                list->Add(literal, port, false);
            }
            return list;
        }
        addrinfo hints = {};
        hints.ai_flags = flags;
        hints.ai_family = AF_INET6;
        hints.ai_socktype = socketType;
        hints.ai_protocol = protocol;
        char service[8];
        std::snprintf(service, sizeof service, "%u", static_cast<unsigned>(port));
        addrinfo* results = nullptr;
        int code = getaddrinfo(name, service, &hints, &results);
        for (addrinfo* node = results; node; node = node->ai_next) {
            auto* address = new SocketAddress(*node, port, false);
            if (address->IsUsable())
                list->Append(address);
            else
                delete address;
        }
        if (results)
            freeaddrinfo(results);
        WSASetLastError(code);
    } catch (...) {
        // A literal whose scope is not a number yields no address.
    }
    return list;
}
