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

namespace {

// connect, bounded by the socket's time-out (microseconds; 0 or less waits as
// long as the platform does) as every other operation on it is: the attempt
// runs without blocking and is waited for. error receives the failure's code,
// WSAETIMEDOUT when the time ran out.
bool ConnectWithin(SocketHandle handle, const SocketAddress& address, int64_t timeout, int& error) {
    const sockaddr* target = static_cast<const sockaddr*>(address.Address());
    if (timeout <= 0) {
        bool done = connect(handle, target, address.Length()) == 0;
        error = done ? 0 : WSAGetLastError();
        return done;
    }
    u_long nonBlocking = 1;
    if (ioctlsocket(handle, FIONBIO, &nonBlocking) != 0) {
        error = WSAGetLastError();
        return false;
    }
    bool done = connect(handle, target, address.Length()) == 0;
    error = done ? 0 : WSAGetLastError();
    if (!done && error == WSAEWOULDBLOCK) {
        fd_set writable, failed;
        FD_ZERO(&writable);
        FD_ZERO(&failed);
        FD_SET(handle, &writable);
        FD_SET(handle, &failed);
        timeval wait = {static_cast<long>(timeout / 1000000), static_cast<long>(timeout % 1000000)};
        int ready = select(0, nullptr, &writable, &failed, &wait);
        if (ready == 0) {
            error = WSAETIMEDOUT;
        } else if (ready < 0) {
            error = WSAGetLastError();
        } else if (FD_ISSET(handle, &failed)) {
            int code = 0;
            int length = sizeof code;
            getsockopt(handle, SOL_SOCKET, SO_ERROR, reinterpret_cast<char*>(&code), &length);
            error = code != 0 ? code : WSAECONNREFUSED;
        } else {
            done = true;
            error = 0;
        }
    }
    u_long blocking = 0;
    if (ioctlsocket(handle, FIONBIO, &blocking) != 0 && done) {
        error = WSAGetLastError();
        done = false;
    }
    return done;
}

} // namespace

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
    int error = 0;
    connected = ConnectWithin(handle, address, timeout, error);
    lastError = connected ? 0 : error;
    return connected;
}

Socket* SocketOptions::Build() const {
    auto* made = new Socket(family, timeout, socketType, protocol, dualStack, passThrough);
    if (createAtOnce)
        made->Create();
    return made;
}
