#include "network/Socket.h"

#include "foundation/Windows.h"
#include "network/WinsockState.h"

#include <winsock2.h>
#include <ws2tcpip.h>

SocketHandle MakeSocket(int family, int64_t timeout, int socketType, int protocol, bool dualStack) {
    if (!IsProtocolAvailable(family, protocol, socketType))
        return InvalidSocket;
    bool useDualStack = dualStack && IsDualStackAvailable();
    if (useDualStack)
        family = AF_INET6;
    SOCKET handle = socket(family, socketType, protocol);
    if (handle == INVALID_SOCKET)
        return InvalidSocket;
    if (timeout > 0) {
        DWORD milliseconds = static_cast<DWORD>(timeout / 1000);
        setsockopt(handle, SOL_SOCKET, SO_SNDTIMEO, reinterpret_cast<const char*>(&milliseconds), sizeof milliseconds);
        setsockopt(handle, SOL_SOCKET, SO_RCVTIMEO, reinterpret_cast<const char*>(&milliseconds), sizeof milliseconds);
    }
    if (useDualStack) {
        DWORD off = 0;
        setsockopt(handle, IPPROTO_IPV6, IPV6_V6ONLY, reinterpret_cast<const char*>(&off), sizeof off);
    }
    return handle;
}

Socket::Socket(int family, int64_t timeout, int socketType, int protocol, bool dualStack, int passThrough)
    : family(family), timeout(timeout), socketType(socketType), protocol(protocol), dualStackWanted(dualStack),
      passThrough(passThrough) {}

Socket::~Socket() {
    Close();
}

void Socket::Close() {
    SocketHandle open = handle;
    if (open == InvalidSocket)
        return;
    handle = InvalidSocket;
    connected = false;
    shutdown(open, SD_BOTH);
    lastError = closesocket(open) != 0 ? WSAGetLastError() : 0;
}

bool Socket::Create() {
    Close();
    bool dualStack = dualStackWanted && IsDualStackAvailable();
    int used = dualStack ? AF_INET6 : family;
    SocketHandle made = MakeSocket(used, timeout, socketType, protocol, dualStack);
    if (made == InvalidSocket) {
        lastError = WSAGetLastError();
        return false;
    }
    handle = made;
    family = used;
    usingDualStack = dualStack;
    lastError = 0;
    return true;
}

bool Socket::EnsureFamily(int wanted) {
    if (handle != InvalidSocket) {
        if (family == wanted || usingDualStack)
            return true;
        Close();
    }
    family = wanted;
    Create();
    return handle != InvalidSocket;
}

bool Socket::Connect(const SocketAddress& target) {
    if (handle == InvalidSocket && !EnsureFamily(target.Family()))
        return false;
    address = target;
    connected = connect(handle, static_cast<const sockaddr*>(address.Address()), address.Length()) == 0;
    lastError = connected ? 0 : WSAGetLastError();
    return connected;
}

Socket* SocketOptions::Build() const {
    auto* made = new Socket(family, timeout, socketType, protocol, dualStack, passThrough);
    if (createAtOnce)
        made->Create();
    return made;
}
