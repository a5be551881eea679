#include "network/ConnectionIO.h"

#include "foundation/Time.h"
#include "foundation/Windows.h"

#include <winsock2.h>

#include <openssl/err.h>
#include <openssl/ssl.h>

#include <cstring>

void ArrivalQueue::Receive(const char* begin, const char* end) {
    size_t count = static_cast<size_t>(end - begin);
    if (count > Capacity - size)
        count = Capacity - size;
    std::memcpy(bytes + size, begin, count);
    size += count;
}

void ArrivalQueue::Consume(size_t count) {
    if (count >= size) {
        size = 0;
        return;
    }
    std::memmove(bytes, bytes + count, size - count);
    size -= count;
}

void ConnectionIO::Start() {
    totalReceived = totalAtLastRecord = 0;
    startTime = MicrosecondClock();
    queue.Clear();
    arrivals.Start();
}

int ConnectionIO::Send(bool tls, SocketHandle socket, const char* bytes, int length) {
    int sent = tls ? (session ? SSL_write(session, bytes, length) : -1) : send(socket, bytes, length, 0);
    return sent < 0 ? -1 : sent;
}

int ConnectionIO::Receive(bool tls, SocketHandle socket, char* buffer, int size, bool backChannel) {
    int received;
    if (tls) {
        if (!session || size <= 1)
            return -1;
        received = SSL_read(session, buffer, size - 1);
        if (received <= 0) {
            // Only the peer's close_notify ends a TLS stream: a connection
            // cut without it may have cut the data short.
            int error = SSL_get_error(session, received);
            ERR_clear_error();
            if (error == SSL_ERROR_ZERO_RETURN)
                return 0;
            return error == SSL_ERROR_SYSCALL && WSAGetLastError() == WSAETIMEDOUT ? TimedOut : -1;
        }
    } else {
        received = recv(socket, buffer, size, 0);
    }
    if (received < 0)
        return WSAGetLastError() == WSAETIMEDOUT ? TimedOut : -1;
    totalReceived += static_cast<uint64_t>(received);
    if (backChannel) {
        arrivals.Arrival(totalAtLastRecord, totalReceived - totalAtLastRecord,
                         static_cast<int64_t>(MicrosecondClock() - startTime));
        int sent = Send(tls, socket, queue.Data(), static_cast<int>(queue.Size()));
        if (sent > 0)
            queue.Consume(static_cast<size_t>(sent));
        totalAtLastRecord = totalReceived;
    }
    return received;
}
