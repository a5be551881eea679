#include "network/HeaderHandler.h"

#include "foundation/Numerals.h"
#include "foundation/RegistryHelpers.h"
#include "foundation/Windows.h"

#include <cstdlib>
#include <cstring>
#include <string>

const char* const ClientVersionText = "8.0.584.0";

namespace {

const char* Find(ConstData text, const char* needle) {
    size_t length = std::strlen(needle);
    if (text.Size() < length)
        return nullptr;
    for (const char* p = text.begin; p + length <= text.end; ++p)
        if (std::memcmp(p, needle, length) == 0)
            return p;
    return nullptr;
}

void AppendLine(Stringy& request, const char* name, uint32_t value) {
    request.Append(name);
    request.Append(Stringy(value));
    request.Append("\r\n");
}

} // namespace

Stringy MakeUserAgentLine(const char* systemValue, const char* applicationName) {
    Stringy line("User-Agent: ");
    size_t length = systemValue ? std::strlen(systemValue) : 0;
    if (length > 0 && systemValue[length - 1] == ')') {
        line.Append(ConstData(systemValue, length - 1));
        line.Append("; ");
    } else {
        line.Append("(");
    }
    line.Append(applicationName);
    line.Append(" ");
    line.Append(ClientVersionText);
    line.Append(")\r\n");
    return line;
}

HeaderHandler::HeaderHandler(LengthCallback lengthCallback, const char* applicationName)
    : applicationName(applicationName), lengthCallback(lengthCallback) {}

void HeaderHandler::ScanResponseHeaders(ConstData text) {
    if (const char* found = Find(text, "content-length:")) {
        const char* p = found + std::strlen("content-length:");
        while (p < text.end && *p == ' ')
            ++p;
        const char* end = p;
        while (end < text.end && *end != '\r' && *end != '\n')
            ++end;
        uint64_t value = 0;
        if (ParseDecimalNumeral(ConstData(p, end), value) != NumeralCode::Success || value == 0) {
            contentLength = 0;
            lengthUnknown = true;
        } else {
            contentLength = value;
            lengthUnknown = false;
            if (lengthCallback)
                lengthCallback(static_cast<uint32_t>(value), static_cast<uint32_t>(value >> 32));
        }
    }
    if (const char* found = Find(text, "http/")) {
        const char* p = found + 5;
        while (p < text.end && *p != ' ' && *p != '\t')
            ++p;
        while (p < text.end && (*p == ' ' || *p == '\t'))
            ++p;
        int value = 0;
        for (int digits = 0; p < text.end && *p >= '0' && *p <= '9' && digits < 9; ++p, ++digits)
            value = value * 10 + (*p - '0');
        status = value;
    }
    sendBackChannel = Find(text, "x-kve-sendbackchannel:") != nullptr;
}

void HeaderHandler::AppendThrottleHeaders(Stringy& request) const {
    if (bytesPerSecond != 0) {
        AppendLine(request, "x-kve-download-bytespersecond:", bytesPerSecond);
        if (throttleGroup.Length() != 0) {
            request.Append("x-kve-download-throttlegroup:");
            request.Append(throttleGroup);
            request.Append("\r\n");
        }
    }
    if (dynamicThrottle) {
        request.Append("x-kve-dynamic-enabled: 1\r\n");
        AppendLine(request, "x-kve-dynamic-maxbytespersecond:", maximumBytesPerSecond);
        AppendLine(request, "x-kve-dynamic-minbytespersecond:", minimumBytesPerSecond);
        AppendLine(request, "x-kve-dynamic-percentage:", percentage);
    }
}

void HeaderHandler::AppendRequestHeaders(Stringy& request) {
    AppendThrottleHeaders(request);
    char userAgent[1024];
    unsigned size = sizeof userAgent;
    bool read = ReadRegistryString(HKEY_CURRENT_USER, "Software\\Microsoft\\Windows\\CurrentVersion\\Internet Settings",
                                   "User Agent", userAgent, &size);
    request.Append(MakeUserAgentLine(read ? userAgent : nullptr, applicationName.CStr()));
}
