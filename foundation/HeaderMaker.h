#pragma once
// The header-line parser: turns header lines (a name, a colon and a value,
// with folded continuation lines) into calls on a MessageReceiver.
#include "foundation/LineReceiver.h"

#include <cstdint>

class DataReceiver;
class MessageReceiver;

// Each StartLines begins a new header block, so one HeaderMaker may be fed
// several blocks in a row. A line without a colon is ignored, and so is a
// field whose name has 48 bytes or more; no input is an error. Until a
// handler is set every field is ignored.
class HeaderMaker : public LineReceiver {
public:
    static constexpr unsigned NameCapacity = 48;

    HeaderMaker();
    void SetHandler(MessageReceiver* receiver) { handler = receiver; }
    MessageReceiver* Handler() const { return handler; }

    void StartLines(uint64_t position) override;
    void LineText(const char* begin, const char* end) override;
    void LineEnd(uint64_t terminatorBegin, uint64_t terminatorEnd) override;
    void EndLines(uint64_t total) override;

private:
    enum State { LineStart, Name, SkipBlanks, Value };

    // Handles the bytes at the front of [p, end) in the current state and
    // returns the first byte not yet handled.
    const char* Step(const char* p, const char* end);
    void EndPendingField(uint64_t position);

    MessageReceiver* handler = nullptr;
    DataReceiver* value;
    char name[NameCapacity] = {};
    unsigned nameLength = 0;
    State state = LineStart;
    // Where the current line starts, where the last line's text ended and
    // where the line after it starts.
    uint64_t lineStart = 0;
    uint64_t lastTextEnd = 0;
    uint64_t nextLineStart = 0;
    // A field was reported and its end is not yet.
    bool pending = false;
};
