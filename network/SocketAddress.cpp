#include "network/SocketAddress.h"

#include "foundation/Numerals.h"
#include "foundation/Windows.h"

#include <winsock2.h>
#include <ws2tcpip.h>

#include <cstring>

namespace {

void MapInto(unsigned char* storage, const sockaddr_in& v4) {
    sockaddr_in6 v6 = {};
    v6.sin6_family = AF_INET6;
    v6.sin6_port = v4.sin_port;
    v6.sin6_addr.s6_addr[10] = 0xFF;
    v6.sin6_addr.s6_addr[11] = 0xFF;
    std::memcpy(&v6.sin6_addr.s6_addr[12], &v4.sin_addr, 4);
    std::memcpy(storage, &v6, sizeof v6);
}

} // namespace

SocketAddress::SocketAddress() {}

SocketAddress::SocketAddress(const addrinfo& node, uint16_t port, bool mapToV6) {
    numericHost = (node.ai_flags & AI_NUMERICHOST) != 0;
    if (node.ai_family == AF_INET && node.ai_addrlen >= sizeof(sockaddr_in)) {
        sockaddr_in v4;
        std::memcpy(&v4, node.ai_addr, sizeof v4);
        v4.sin_port = htons(port);
        std::memcpy(v4Form, &v4, sizeof v4);
        if (mapToV6) {
            MapInto(storage, v4);
            length = sizeof(sockaddr_in6);
            family = AF_INET6;
            mapped = true;
        } else {
            std::memcpy(storage, &v4, sizeof v4);
            length = sizeof v4;
            family = AF_INET;
        }
    } else if (node.ai_family == AF_INET6 && node.ai_addrlen >= sizeof(sockaddr_in6)) {
        sockaddr_in6 v6;
        std::memcpy(&v6, node.ai_addr, sizeof v6);
        v6.sin6_port = htons(port);
        std::memcpy(storage, &v6, sizeof v6);
        length = sizeof v6;
        family = AF_INET6;
    }
}

SocketAddress::SocketAddress(const IPAddress& address, uint16_t port, bool mapToV6) {
    numericHost = true;
    sockaddr_in v4 = {};
    v4.sin_family = AF_INET;
    v4.sin_port = htons(port);
    std::memcpy(&v4.sin_addr, address.bytes + 12, 4);
    if (address.isV6) {
        sockaddr_in6 v6 = {};
        v6.sin6_family = AF_INET6;
        v6.sin6_port = htons(port);
        std::memcpy(&v6.sin6_addr, address.bytes, 16);
        if (address.Scope()[0])
            v6.sin6_scope_id = DecimalNumeralToUnsigned(ConstData(address.Scope()));
        std::memcpy(storage, &v6, sizeof v6);
        length = sizeof v6;
        family = AF_INET6;
        if (address.IsV4Mapped()) {
            std::memcpy(v4Form, &v4, sizeof v4);
            mapped = true;
        }
    } else if (mapToV6) {
        std::memcpy(v4Form, &v4, sizeof v4);
        MapInto(storage, v4);
        length = sizeof(sockaddr_in6);
        family = AF_INET6;
        mapped = true;
    } else {
        std::memcpy(storage, &v4, sizeof v4);
        length = sizeof v4;
        family = AF_INET;
    }
}

SocketAddress::SocketAddress(const SocketAddress& other) {
    CopyFrom(other);
}

SocketAddress& SocketAddress::operator=(const SocketAddress& other) {
    if (this != &other)
        CopyFrom(other);
    return *this;
}

void SocketAddress::CopyFrom(const SocketAddress& other) {
    std::memcpy(storage, other.storage, sizeof storage);
    std::memcpy(v4Form, other.v4Form, sizeof v4Form);
    length = other.length;
    numericHost = other.numericHost;
    mapped = other.mapped;
    family = other.family;
}

SocketAddress::~SocketAddress() {
    if (owner)
        owner->Remove(this);
}

uint16_t SocketAddress::Port() const {
    uint16_t port;
    std::memcpy(&port, storage + 2, 2); // sin_port and sin6_port share the offset
    return ntohs(port);
}

IPAddress SocketAddress::Value() const {
    IPAddress value;
    value.valid = family != 0;
    if (family == AF_INET6) {
        value.isV6 = true;
        std::memcpy(value.bytes, storage + offsetof(sockaddr_in6, sin6_addr), 16);
    } else if (family == AF_INET) {
        std::memcpy(value.bytes + 12, storage + offsetof(sockaddr_in, sin_addr), 4);
    }
    return value;
}

AddressList::~AddressList() {
    while (first)
        delete first;
    for (AddressIterator* i = iterators; i; i = i->nextIterator) {
        i->current = nullptr;
        i->ended = true;
    }
}

void AddressList::Append(SocketAddress* address) {
    address->owner = this;
    address->previous = last;
    address->next = nullptr;
    if (last)
        last->next = address;
    else
        first = address;
    last = address;
    for (AddressIterator* i = iterators; i; i = i->nextIterator)
        if (!i->current && !i->ended)
            i->current = address;
}

void AddressList::Remove(SocketAddress* address) {
    if (address->owner != this)
        return;
    for (AddressIterator* i = iterators; i; i = i->nextIterator)
        if (i->current == address)
            i->Advance();
    if (address->previous)
        address->previous->next = address->next;
    else
        first = address->next;
    if (address->next)
        address->next->previous = address->previous;
    else
        last = address->previous;
    address->next = address->previous = nullptr;
    address->owner = nullptr;
}

unsigned AddressList::Count() const {
    unsigned count = 0;
    for (SocketAddress* a = first; a; a = a->next)
        ++count;
    return count;
}

AddressIterator::AddressIterator(AddressList& list) : list(list), nextIterator(list.iterators), current(list.first) {
    list.iterators = this;
}

AddressIterator::~AddressIterator() {
    for (AddressIterator** link = &list.iterators; *link; link = &(*link)->nextIterator)
        if (*link == this) {
            *link = nextIterator;
            break;
        }
}

void AddressIterator::Advance() {
    if (ended)
        return;
    if (current)
        current = current->Next();
    if (!current)
        ended = true;
}
