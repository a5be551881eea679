#pragma once
// Push interfaces for an outgoing HTTP request and an incoming response, and
// the adapters that feed a header text into them.
#include "foundation/ConstData.h"
#include "foundation/DataReceiver.h"
#include "foundation/LineReceiver.h"
#include "foundation/MessageReceiver.h"

#include <cstdint>

class HTTPRequestReceiver {
public:
    virtual ~HTTPRequestReceiver() {}
    virtual void Request(ConstData /*method*/, ConstData /*url*/) {}
    // The receiver of the named header's value; valid until EndHeader.
    virtual DataReceiver& Header(ConstData /*name*/) { return IgnoreDataReceiver::Instance(); }
    virtual void EndHeader() {}
    virtual DataReceiver& Body(uint64_t /*length*/) { return IgnoreDataReceiver::Instance(); }
    virtual void Send() {}
};

class HTTPResponseReceiver {
public:
    virtual ~HTTPResponseReceiver() {}
    virtual void Status(int /*code*/, ConstData /*reason*/) {}
    // The receiver of the named header's value; valid until EndHeader.
    virtual DataReceiver& Header(ConstData /*name*/) { return IgnoreDataReceiver::Instance(); }
    virtual void EndHeader() {}
    // The receiver of the body.
    virtual DataReceiver& EndHeaders() { return IgnoreDataReceiver::Instance(); }
    virtual void Finish() {}
};

// Header fields go to the target's Header and EndHeader (the target, an
// HTTPResponseReceiver or an HTTPRequestReceiver, is not owned); the body is
// ignored.
template <typename Target> class HeadersToTarget : public MessageReceiver {
public:
    explicit HeadersToTarget(Target* target) : target(target) {}
    void Begin(uint64_t) override {}
    DataReceiver& HeaderField(uint64_t, ConstData name) override { return target->Header(name); }
    void EndHeaderField(uint64_t) override { target->EndHeader(); }
    LineReceiver& Body(uint64_t) override { return IgnoreLineReceiver::Instance(); }
    void End(uint64_t) override {}

private:
    Target* target;
};

using HeadersToResponse = HeadersToTarget<HTTPResponseReceiver>;
using HeadersToRequest = HeadersToTarget<HTTPRequestReceiver>;

// Ignores the whole message.
class IgnoreMessageReceiver : public MessageReceiver {
public:
    void Begin(uint64_t) override {}
    DataReceiver& HeaderField(uint64_t, ConstData) override { return IgnoreDataReceiver::Instance(); }
    void EndHeaderField(uint64_t) override {}
    LineReceiver& Body(uint64_t) override;
    void End(uint64_t) override {}
};

// Cut the text into lines (at CR, LF, CR LF or LF CR), parse them as header
// lines with continuation lines joined, and hand the fields to the receiver.
void FeedHeadersToResponse(HTTPResponseReceiver& receiver, ConstData headers);
void FeedHeadersToRequest(HTTPRequestReceiver& receiver, ConstData headers);

// The reason phrase of a status line "HTTP/<version> <code> <reason>" (the
// "HTTP/" in any case); {null, null} when the line is four characters or
// fewer or does not begin so.
ConstData StatusLineReason(ConstData line);
// The text up to its first CR or LF.
ConstData FirstHeaderLine(ConstData text);
