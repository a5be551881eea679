#pragma once
// The header policy of every download: the throttling and User-Agent lines of
// each request, and the length, status and back-channel request read from
// each response header block.
#include "foundation/ConstData.h"
#include "foundation/Stringy.h"

#include <cstdint>

// The version every User-Agent line names.
extern const char* const ClientVersionText;

// The User-Agent line: "User-Agent: ", then the system's value without its
// last ")" and "; " when that value is not empty and ends with ")", else "(";
// then the application name, " ", the version and ")" and CR LF. A null
// system value counts as empty.
Stringy MakeUserAgentLine(const char* systemValue, const char* applicationName);

class HeaderHandler {
public:
    // Receives the content length as its low and high 32 bits.
    using LengthCallback = void (*)(uint32_t low, uint32_t high);

    HeaderHandler(LengthCallback lengthCallback, const char* applicationName);
    virtual ~HeaderHandler() {}

    // Reads the length, status and back-channel request from a header block
    // given in lower case (plain substring searches). A block without
    // "content-length:" leaves the length and its unknown flag alone, one
    // without "http/" the status; a length that is not a numeral, too large
    // or 0 gives length 0 and sets length unknown.
    virtual void ScanResponseHeaders(ConstData text);
    // Appends the throttle lines (when set) and the User-Agent line, built
    // from the current user's "User Agent" Internet setting, each ending in
    // CR LF.
    virtual void AppendRequestHeaders(Stringy& request);
    virtual bool IsLengthUnknown() { return lengthUnknown; }
    virtual uint64_t ContentLength() { return contentLength; }
    virtual int Status() { return status; }
    virtual bool SendBackChannel() { return sendBackChannel; }

    // 0 turns the download throttle off.
    void SetBytesPerSecond(uint32_t value) { bytesPerSecond = value; }
    void ThrottleGroup(const char* group) { throttleGroup = group; }
    void SetDynamicThrottle(bool on, uint32_t maximum, uint32_t minimum, uint32_t percentage) {
        dynamicThrottle = on;
        maximumBytesPerSecond = maximum;
        minimumBytesPerSecond = minimum;
        this->percentage = percentage;
    }

protected:
    // The throttle lines, without the User-Agent line.
    void AppendThrottleHeaders(Stringy& request) const;
    const Stringy& ApplicationName() const { return applicationName; }

private:
    bool lengthUnknown = false;
    uint64_t contentLength = 0;
    Stringy applicationName;
    LengthCallback lengthCallback;
    int status = 0;
    uint32_t bytesPerSecond = 0;
    bool dynamicThrottle = false;
    uint32_t maximumBytesPerSecond = 0;
    uint32_t minimumBytesPerSecond = 0;
    uint32_t percentage = 0;
    Stringy throttleGroup;
    bool sendBackChannel = false;
};
