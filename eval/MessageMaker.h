#pragma once
// The push-style message reader: cuts a stream of lines into header fields and
// a body for a MessageReceiver.
#include "foundation/HeaderMaker.h"
#include "foundation/LineReceiver.h"
#include "foundation/MessageReceiver.h"

// The header fields run up to the first empty line; the body starts after it.
// Without an empty line every line belongs to the headers and the body is
// empty. The target is not owned and must be set before StartLines; the
// receiver that its Body returns must stay valid until its End.
class MessageMaker : public LineReceiver {
public:
    explicit MessageMaker(MessageReceiver* target = nullptr) : target(target) {}
    void SetTarget(MessageReceiver* receiver) { target = receiver; }
    MessageReceiver* Target() const { return target; }

    void StartLines(uint64_t position) override;
    void LineText(const char* begin, const char* end) override;
    void LineEnd(uint64_t terminatorBegin, uint64_t terminatorEnd) override;
    void EndLines(uint64_t total) override;

private:
    HeaderMaker headers;
    MessageReceiver* target;
    // The header parser while inHeaders, then the body's receiver.
    LineReceiver* current = &headers;
    bool inHeaders = true;
    // No text has arrived for the current line yet.
    bool lineEmpty = true;
};
