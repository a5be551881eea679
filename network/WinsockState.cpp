#include "network/WinsockState.h"

#include "foundation/WindowsVersions.h"

#include "foundation/Windows.h"

#include <winsock2.h>

#include <vector>

namespace {

int SystemStartup(uint16_t version, uint16_t* obtained) {
    WSADATA data;
    data.wVersion = 0;
    int result = WSAStartup(version, &data);
    *obtained = data.wVersion;
    return result;
}

void SystemCleanup() {
    WSACleanup();
}

void SystemSleep(uint32_t milliseconds) {
    Sleep(milliseconds);
}

void SystemCensus(WinsockState& state) {
    DWORD size = 0;
    if (WSAEnumProtocolsA(nullptr, nullptr, &size) != SOCKET_ERROR || WSAGetLastError() != WSAENOBUFS)
        return;
    std::vector<char> buffer(size);
    auto* entries = reinterpret_cast<WSAPROTOCOL_INFOA*>(buffer.data());
    int count = WSAEnumProtocolsA(nullptr, entries, &size);
    for (int i = 0; i < count; ++i)
        state.CountProtocol(entries[i].iAddressFamily, entries[i].iProtocol);
}

const char* StatusName(uint32_t status) {
    switch (status) {
    case WinsockState::Success:
        return "Success";
    case WinsockState::WrongVersion:
        return "Wrong Version";
    case WinsockState::Error:
        return "Error";
    case WinsockState::TimedOut:
        return "Timed Out";
    case WinsockState::Stopped:
        return "Stopped";
    default:
        return "Unknown";
    }
}

} // namespace

const WinsockState::Api& WinsockState::SystemApi() {
    static const Api api = {SystemStartup, SystemCleanup, SystemSleep, SystemCensus, IsWindowsVistaOrLater};
    return api;
}

WinsockState::WinsockState(const Api& api) : api(api) {}

WinsockState::~WinsockState() {
    for (; startCount > 0; --startCount)
        api.cleanup();
}

WinsockState& WinsockState::Process() {
    static WinsockState state(SystemApi());
    return state;
}

bool WinsockState::Start(int retries, uint32_t wait, bool (*stop)()) {
    bool success = false;
    for (int remaining = retries; remaining >= 0; --remaining) {
        obtainedVersion = 0;
        status = Error;
        uint16_t obtained = 0;
        int result = api.startup(0x0202, &obtained);
        lastError = static_cast<uint32_t>(result);
        if (result == 0) {
            obtainedVersion = obtained;
            if (obtained == 0x0202) {
                ++startCount;
                status = Success;
                success = true;
                break;
            }
            // A start that gave another version is undone at once, so that
            // the library's own start count stays balanced.
            api.cleanup();
            lastError = VersionNotSupported;
            status = WrongVersion;
        }
        if (remaining > 0) {
            bool stopped = false;
            for (uint32_t left = wait; left > 0 && !stopped;) {
                if (stop && stop()) {
                    stopped = true;
                    break;
                }
                uint32_t slice = left < 250 ? left : 250;
                api.sleep(slice);
                left -= slice;
            }
            if (stopped) {
                status = Stopped;
                break;
            }
            status = TimedOut;
        }
    }
    started = success;
    tcpCount = udpCount = ipv4Count = ipv6Count = 0;
    tcpV4Count = tcpV6Count = udpV4Count = udpV6Count = 0;
    if (api.census)
        api.census(*this);
    ipv4Available = ipv4Count > 0;
    ipv6Available = ipv6Count > 0;
    dualStackAvailable = ipv4Available && ipv6Available && api.vistaOrLater();
    return success;
}

void WinsockState::CountProtocol(int family, int protocol) {
    bool v4 = family == SocketFamily::IPv4, v6 = family == SocketFamily::IPv6;
    if (protocol == SocketProtocol::TCP) {
        ++tcpCount;
        if (v4)
            ++tcpV4Count;
        if (v6)
            ++tcpV6Count;
    } else if (protocol == SocketProtocol::UDP) {
        ++udpCount;
        if (v4)
            ++udpV4Count;
        if (v6)
            ++udpV6Count;
    }
    if (v4)
        ++ipv4Count;
    if (v6)
        ++ipv6Count;
}

Stringy WinsockState::StatusText() const {
    if (started)
        return Stringy();
    Stringy text(StatusName(status));
    text.Append(" with error code ");
    text.Append(Stringy(lastError));
    if (status == WrongVersion) {
        text.Append(". Winsock version obtained: ");
        text.Append(Stringy(static_cast<uint32_t>(obtainedVersion & 0xFF)));
        text.Append(".");
        text.Append(Stringy(static_cast<uint32_t>(obtainedVersion >> 8)));
    }
    return text;
}

bool WinsockState::IsProtocolAvailable(int family, int protocol, int type) const {
    if (!started)
        return false;
    int32_t count = 0;
    if (family == SocketFamily::IPv4) {
        if (protocol <= 0 || type == SocketType::Raw)
            count = ipv4Count;
        else if (protocol == SocketProtocol::TCP)
            count = tcpV4Count;
        else if (protocol == SocketProtocol::UDP)
            count = udpV4Count;
    } else if (family == SocketFamily::IPv6) {
        if (protocol <= 0 || type == SocketType::Raw)
            count = ipv6Count;
        else if (protocol == SocketProtocol::TCP)
            count = tcpV6Count;
        else if (protocol == SocketProtocol::UDP)
            count = udpV6Count;
    }
    return count > 0;
}

bool StartWinsock(int retries, uint32_t wait, bool (*stop)()) {
    return WinsockState::Process().Start(retries, wait, stop);
}

Stringy GetWinsockStatusText() {
    return WinsockState::Process().StatusText();
}

bool IsDualStackAvailable() {
    return WinsockState::Process().IsDualStackAvailable();
}

bool IsProtocolAvailable(int family, int protocol, int type) {
    return WinsockState::Process().IsProtocolAvailable(family, protocol, type);
}
