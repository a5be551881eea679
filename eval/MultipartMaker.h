#pragma once
// Multipart bodies cut into their parts.
#include "eval/MultipartBoundaryMaker.h"

// Receives the parts of a multipart body.
class MultipartReceiver {
public:
    virtual ~MultipartReceiver() {}
    virtual void Begin(uint64_t position) = 0;
    // A part starts at this position; returns the receiver of its lines,
    // which must stay valid until EndPart.
    virtual LineReceiver& Part(uint64_t position) = 0;
    virtual void EndPart(uint64_t position) = 0;
    virtual void End(uint64_t position) = 0;
};

// Turns boundary events into parts: the text between two delimiter lines is a
// part; the preamble before the first delimiter and the epilogue after the
// closing one reach no part. A body without any delimiter has no part.
class MultipartMaker : public MultipartBoundaryReceiver {
public:
    explicit MultipartMaker(MultipartReceiver* target = nullptr) : target(target) {}
    void SetTarget(MultipartReceiver* receiver) { target = receiver; }

    void Start(uint64_t position) override;
    void Text(const char* begin, const char* end) override;
    void LineEnd(uint64_t terminatorBegin, uint64_t terminatorEnd) override;
    void Delimiter(uint64_t from, uint64_t to) override;
    void CloseDelimiter(uint64_t from, uint64_t to) override;
    void End(uint64_t position) override;

private:
    void EndCurrent(uint64_t position);

    MultipartReceiver* target;
    LineReceiver* current = &IgnoreLineReceiver::Instance();
    bool partOpen = false;
};
