#pragma once
// Socket addresses and the address lists that the resolver fills.
#include "network/IPAddress.h"

#include <cstdint>

class AddressList;
struct addrinfo;

// One address of an address list: a sockaddr_in or sockaddr_in6 with the port
// in network order. A copy is never linked into a list.
class SocketAddress {
public:
    static const int StorageSize = 28;

    SocketAddress();
    // From a resolver result node; false from IsUsable for families other
    // than IPv4 and IPv6. With mapToV6 an IPv4 address becomes ::ffff:a.b.c.d
    // and keeps its IPv4 form beside it.
    SocketAddress(const addrinfo& node, uint16_t port, bool mapToV6);
    // From a value and a port; the numeric-host flag is set. An IPv6 scope
    // text is the scope id as a decimal numeral (NotANumeral, NumeralTooLarge).
    SocketAddress(const IPAddress& address, uint16_t port, bool mapToV6);
    SocketAddress(const SocketAddress& other);
    SocketAddress& operator=(const SocketAddress& other);
    // Unlinks the address from its list.
    ~SocketAddress();

    bool IsUsable() const { return family != 0; }
    int Family() const { return family; }
    bool IsMapped() const { return mapped; }
    bool IsNumericHost() const { return numericHost; }
    // The sockaddr to connect to and its length (16 or 28).
    const void* Address() const { return storage; }
    int Length() const { return length; }
    // The IPv4 form of a mapped address.
    const void* V4Form() const { return v4Form; }
    uint16_t Port() const;
    // The address as a value (scope text not filled).
    IPAddress Value() const;

    SocketAddress* Next() const { return next; }
    AddressList* Owner() const { return owner; }

private:
    friend class AddressList;
    void CopyFrom(const SocketAddress& other);

    SocketAddress* next = nullptr;
    SocketAddress* previous = nullptr;
    AddressList* owner = nullptr;
    alignas(8) unsigned char storage[StorageSize] = {};
    alignas(4) unsigned char v4Form[16] = {};
    int length = 0;
    bool numericHost = false;
    bool mapped = false;
    int family = 0;
};

class AddressIterator;

// The addresses in insertion order; owns them. Live iterators are kept in a
// chain: removing an address advances every iterator that stands on it, and an
// added address is given to iterators that stand on nothing and have not
// ended.
class AddressList {
public:
    AddressList() {}
    AddressList(const AddressList&) = delete;
    AddressList& operator=(const AddressList&) = delete;
    ~AddressList();

    // Takes ownership and appends.
    void Append(SocketAddress* address);
    void Add(const addrinfo& node, uint16_t port, bool mapToV6) { Append(new SocketAddress(node, port, mapToV6)); }
    void Add(const IPAddress& address, uint16_t port, bool mapToV6) {
        Append(new SocketAddress(address, port, mapToV6));
    }
    // Unlinks without deleting.
    void Remove(SocketAddress* address);
    SocketAddress* First() const { return first; }
    unsigned Count() const;

private:
    friend class AddressIterator;
    SocketAddress* first = nullptr;
    SocketAddress* last = nullptr;
    AddressIterator* iterators = nullptr;
};

class AddressIterator {
public:
    explicit AddressIterator(AddressList& list);
    AddressIterator(const AddressIterator&) = delete;
    AddressIterator& operator=(const AddressIterator&) = delete;
    ~AddressIterator();
    // The current address; null before an address arrives and after the end.
    SocketAddress* Current() const { return current; }
    // Moves on; past the last address the iterator has ended.
    void Advance();
    bool HasEnded() const { return ended; }

private:
    friend class AddressList;
    AddressList& list;
    AddressIterator* nextIterator;
    SocketAddress* current;
    bool ended = false;
};
