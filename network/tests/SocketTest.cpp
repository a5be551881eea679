#include "network/Socket.h"
#include "network/ConnectionIO.h"
#include "network/Resolver.h"
#include "network/WinsockState.h"

#include "foundation/Windows.h"

#include <winsock2.h>
#include <ws2tcpip.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <future>
#include <memory>
#include <string>
#include <vector>

namespace {

// A listening IPv4 socket on a free loopback port.
class Listener {
public:
    explicit Listener(int backlog = 4) {
        handle = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
        sockaddr_in address = {};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(handle, reinterpret_cast<sockaddr*>(&address), sizeof address);
        listen(handle, backlog);
        int length = sizeof address;
        getsockname(handle, reinterpret_cast<sockaddr*>(&address), &length);
        port = ntohs(address.sin_port);
    }
    ~Listener() { closesocket(handle); }
    // The connection that is already waiting (connect completes before accept).
    SOCKET Accept() { return accept(handle, nullptr, nullptr); }
    SOCKET handle;
    uint16_t port;
};

class SocketTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(StartWinsock(0, 0, nullptr)); }
};

TEST_F(SocketTest, ResolvesLiteralsNamesAndEmptyNames) {
    struct Case {
        const char* name;
        int preference;
        int flags;
        int family;
        const char* address;
    };
    const Case cases[] = {
        {"127.0.0.1", Resolver::V4Only, 0, 2, "127.0.0.1"},
        {"", Resolver::V4Only, 0, 2, "127.0.0.1"},
        {"", Resolver::V4Only, ResolvePassive, 2, "0.0.0.0"},
        {"::1", Resolver::V6Only, 0, 23, "::1"},
        {"127.0.0.1", Resolver::V6Only, 0, 23, "::1"},
        {"0.0.0.0", Resolver::V6Only, 0, 23, "::"},
        {"10.1.2.3", Resolver::V6Only, 0, 23, "::ffff:10.1.2.3"},
        {"", Resolver::V6Only, 0, 23, "::1"},
    };
    for (const Case& c : cases) {
        Resolver resolver;
        resolver.Start(c.name, 80, c.preference, false, c.flags, IPPROTO_TCP, SOCK_STREAM);
        AddressList* list = nullptr;
        ASSERT_EQ(c.family, resolver.Next(list, true)) << c.name;
        ASSERT_NE(nullptr, list);
        ASSERT_EQ(1u, list->Count()) << c.name;
        EXPECT_EQ(ParseIPAddress(ConstData(c.address), true), list->First()->Value()) << c.name;
        EXPECT_EQ(80, list->First()->Port());
        EXPECT_EQ(0, resolver.Next(list, true));
    }
}

TEST_F(SocketTest, LocalMachineNameInCapitalsResolvesForIPv4) {
    Resolver resolver;
    resolver.Start("..LocalMachine", 8080, Resolver::V4Only, false, 0, IPPROTO_TCP, SOCK_STREAM);
    AddressList* list = nullptr;
    ASSERT_EQ(2, resolver.Next(list, true));
    EXPECT_GE(list->Count(), 1u);
}

TEST_F(SocketTest, LocalhostResolvesToLoopbackThroughTheSystem) {
    Resolver resolver;
    resolver.Start("localhost", 80, Resolver::V4ThenV6, false, 0, IPPROTO_TCP, SOCK_STREAM);
    AddressList* list = nullptr;
    bool loopback = false;
    while (resolver.Next(list, true) != 0)
        for (SocketAddress* a = list->First(); a; a = a->Next())
            loopback = loopback || a->Value().IsLoopback();
    EXPECT_TRUE(loopback);
}

TEST_F(SocketTest, DualStackMapsIPv4AndOrdersFamilies) {
    if (!IsDualStackAvailable())
        GTEST_SKIP() << "no dual stack";
    Resolver resolver;
    resolver.Start("127.0.0.1", 81, Resolver::V4ThenV6, true, 0, IPPROTO_TCP, SOCK_STREAM);
    EXPECT_EQ(2u, resolver.FamilyCount());
    AddressList* list = nullptr;
    ASSERT_EQ(2, resolver.Next(list, true));
    SocketAddress* first = list->First();
    EXPECT_TRUE(first->IsMapped());
    EXPECT_EQ(23, first->Family());
    EXPECT_EQ(28, first->Length());
    EXPECT_TRUE(first->Value().IsLoopback());
    ASSERT_EQ(23, resolver.Next(list, true));
    EXPECT_EQ(0, resolver.Next(list, true));
}

TEST_F(SocketTest, LocalNames) {
    EXPECT_TRUE(IsLocalTarget("..LOCALMACHINE"));
    EXPECT_TRUE(IsLocalTarget("127.0.0.1"));
    EXPECT_TRUE(IsLocalTarget("::1"));
    EXPECT_FALSE(IsLocalTarget("localhost"));
    EXPECT_TRUE(IsLocalMachineName("..localMachine", false));
    char name[512];
    ASSERT_EQ(0, gethostname(name, sizeof name));
    EXPECT_FALSE(IsLocalMachineName(name, false));
    EXPECT_TRUE(IsLocalMachineName(name, true));
}

TEST_F(SocketTest, ScopeTextBecomesScopeId) {
    IPAddress address = ParseIPAddress(ConstData("fe80::1%12"), true);
    SocketAddress socketAddress(address, 5, false);
    sockaddr_in6 v6;
    std::memcpy(&v6, socketAddress.Address(), sizeof v6);
    EXPECT_EQ(12u, v6.sin6_scope_id);
    IPAddress bad = address;
    std::strcpy(bad.scope, "eth0");
    EXPECT_ANY_THROW(SocketAddress(bad, 5, false));
}

TEST_F(SocketTest, IteratorsFollowRemovalAndAddition) {
    AddressList list;
    AddressIterator waiting(list);
    EXPECT_EQ(nullptr, waiting.Current());
    list.Add(IPAddress::V4(1, 1, 1, 1), 1, false);
    ASSERT_NE(nullptr, waiting.Current());
    list.Add(IPAddress::V4(2, 2, 2, 2), 1, false);
    AddressIterator onFirst(list);
    delete list.First();
    EXPECT_EQ(IPAddress::V4(2, 2, 2, 2), onFirst.Current()->Value());
    EXPECT_EQ(IPAddress::V4(2, 2, 2, 2), waiting.Current()->Value());
    EXPECT_EQ(1u, list.Count());
    onFirst.Advance();
    EXPECT_TRUE(onFirst.HasEnded());
    list.Add(IPAddress::V4(3, 3, 3, 3), 1, false);
    EXPECT_EQ(nullptr, onFirst.Current());
}

TEST_F(SocketTest, TimeoutsAreSetInMilliseconds) {
    struct Case {
        int64_t timeout;
        DWORD expected;
    };
    for (Case c : {Case{0, 0}, Case{30000000, 30000}}) {
        SocketHandle handle = MakeSocket(2, c.timeout, SOCK_STREAM, IPPROTO_TCP, false);
        ASSERT_NE(InvalidSocket, handle);
        DWORD value = 12345;
        int length = sizeof value;
        ASSERT_EQ(0, getsockopt(handle, SOL_SOCKET, SO_RCVTIMEO, reinterpret_cast<char*>(&value), &length));
        EXPECT_EQ(c.expected, value);
        closesocket(handle);
    }
    EXPECT_EQ(InvalidSocket, MakeSocket(2, 0, SOCK_STREAM, 99, false));
}

TEST_F(SocketTest, ConnectsSendsAndReceivesWithBackChannel) {
    Listener listener;
    Resolver resolver;
    resolver.Start("127.0.0.1", listener.port, Resolver::V4ThenV6, true, 0, IPPROTO_TCP, SOCK_STREAM);
    AddressList* list = nullptr;
    ASSERT_NE(0, resolver.Next(list, true));
    Socket* socket = SocketOptions().Timeout(5000000).Build();
    EXPECT_EQ(Socket::NotASocket, socket->LastError());
    ASSERT_TRUE(socket->Connect(*list->First())) << socket->LastError();
    EXPECT_TRUE(socket->IsConnected());
    SOCKET server = listener.Accept();
    ASSERT_NE(INVALID_SOCKET, server);

    ConnectionIO io;
    io.Start();
    EXPECT_EQ(1u, io.Queue().Size());
    ASSERT_EQ(4, io.Send(false, socket->Handle(), "ping", 4));
    char buffer[16] = {};
    ASSERT_EQ(4, recv(server, buffer, sizeof buffer, 0));
    EXPECT_EQ(std::string("ping"), std::string(buffer, 4));

    ASSERT_EQ(5, send(server, "hello", 5, 0));
    int received = 0;
    while (received < 5) {
        int count = io.Receive(false, socket->Handle(), buffer + received, sizeof buffer - received, true);
        ASSERT_GT(count, 0);
        received += count;
    }
    EXPECT_EQ(5u, io.TotalReceived());
    // The back channel sent the start byte and one 8-byte record per receive.
    unsigned char back[64];
    int backCount = recv(server, reinterpret_cast<char*>(back), sizeof back, 0);
    ASSERT_GE(backCount, 9);
    EXPECT_EQ(0, back[0]);
    EXPECT_EQ(0, (backCount - 1) % 8);
    EXPECT_EQ(0u, io.Queue().Size());
    if (backCount == 9) {
        EXPECT_EQ(5, (back[1] << 24) | (back[2] << 16) | (back[3] << 8) | back[4]);
    }

    closesocket(server);
    EXPECT_EQ(0, io.Receive(false, socket->Handle(), buffer, sizeof buffer, false));
    socket->Close();
    EXPECT_FALSE(socket->IsConnected());
    EXPECT_EQ(0u, socket->LastError());
    delete socket;
}

TEST_F(SocketTest, RefusedConnectionKeepsTheError) {
    uint16_t port;
    {
        Listener closed;
        port = closed.port;
    }
    Socket socket(2, 5000000, SOCK_STREAM, IPPROTO_TCP, false, 7);
    EXPECT_FALSE(socket.Connect(SocketAddress(IPAddress::V4(127, 0, 0, 1), port, false)));
    EXPECT_EQ(static_cast<uint32_t>(WSAECONNREFUSED), socket.LastError());
    EXPECT_EQ(7, socket.PassThrough());
}

// A listener that never accepts, with the smallest backlog: once its queue is
// full, further connection requests go unanswered, and connecting must end
// with the socket's time-out as every other operation on it does.
TEST_F(SocketTest, ConnectingUnansweredEndsWithTheTimeOut) {
    Listener listener(0);
    const SocketAddress address(IPAddress::V4(127, 0, 0, 1), listener.port, false);
    std::vector<std::unique_ptr<Socket>> sockets;
    bool timedOut = false;
    for (int attempt = 0; attempt < 8 && !timedOut; ++attempt) {
        sockets.emplace_back(new Socket(2, 500000, SOCK_STREAM, IPPROTO_TCP, false, 0));
        Socket& socket = *sockets.back();
        auto connecting = std::async(std::launch::async, [&socket, &address] { return socket.Connect(address); });
        if (connecting.wait_for(std::chrono::seconds(30)) != std::future_status::ready) {
            ADD_FAILURE() << "connecting was not bounded by the time-out";
            socket.Close();
            connecting.wait();
            return;
        }
        if (!connecting.get()) {
            EXPECT_EQ(static_cast<uint32_t>(WSAETIMEDOUT), socket.LastError());
            timedOut = true;
        }
    }
    EXPECT_TRUE(timedOut);
}

TEST_F(SocketTest, EnumeratesLocalAddressesWithoutThrowing) {
    AddressList list;
    unsigned added = EnumerateLocalIPv6(list, 99);
    EXPECT_EQ(added, list.Count());
    for (SocketAddress* a = list.First(); a; a = a->Next())
        EXPECT_EQ(99, a->Port());
}

} // namespace
