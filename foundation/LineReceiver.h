#pragma once
// The line-oriented sink of the data streams, and the stages that end a line
// stream.
#include "foundation/ConstData.h"

#include <cstdint>

class DataReceiver;

// Receives text cut into lines: StartLines, then any number of LineText and
// LineEnd, then EndLines. Positions are byte offsets in the original stream.
class LineReceiver {
public:
    virtual ~LineReceiver() {}
    // The stream of lines begins at this byte position.
    virtual void StartLines(uint64_t position) = 0;
    // Bytes of the current line without its terminator; one line may arrive
    // in several pieces.
    virtual void LineText(const char* begin, const char* end) = 0;
    // The current line ends; its terminator occupies the positions from
    // terminatorBegin up to, not including, terminatorEnd.
    virtual void LineEnd(uint64_t terminatorBegin, uint64_t terminatorEnd) = 0;
    // The stream ends after this many bytes.
    virtual void EndLines(uint64_t total) = 0;
};

// Throws every line away. One stateless instance serves the whole program.
class IgnoreLineReceiver : public LineReceiver {
public:
    static IgnoreLineReceiver& Instance();
    void StartLines(uint64_t) override {}
    void LineText(const char*, const char*) override {}
    void LineEnd(uint64_t, uint64_t) override {}
    void EndLines(uint64_t) override {}
};

// Joins lines back into one byte stream: every line's text followed by a fixed
// line-end text, sent to a target DataReceiver. It forgets the target at
// EndLines, so Init or WithCRLF must come before every stream. The line-end
// text is referred to, not copied.
class LineFlattener : public LineReceiver {
public:
    void Init(ConstData lineEndText, DataReceiver* receiver) {
        lineEnd = lineEndText;
        target = receiver;
    }
    // CR LF after every line.
    void WithCRLF(DataReceiver* receiver) { Init(ConstData("\r\n"), receiver); }

    void StartLines(uint64_t position) override;
    void LineText(const char* begin, const char* end) override;
    void LineEnd(uint64_t terminatorBegin, uint64_t terminatorEnd) override;
    void EndLines(uint64_t total) override;

    DataReceiver* Target() const { return target; }

private:
    ConstData lineEnd;
    DataReceiver* target = nullptr;
};
