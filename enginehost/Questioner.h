#pragma once
// Questioner: the stage of the question-file pipeline that sorts the lines of
// a question file into questions, dropped answers and copied lines.
#include "foundation/LineReceiver.h"

#include <cstdint>

// A line is a key, ":" and a text. The keys "q" and "x-relevant-when" (any
// case) start a question: "Q: " goes to the copy receiver and the text to the
// question receiver, framed by StartLines and EndLines. The keys "a", "e" and
// "t" (any case) are answers of an earlier run and are dropped with their
// continuation lines. Other lines are copied, the blanks after the colon
// removed; a key longer than keyCapacity bytes makes the line an ordinary one,
// copied unchanged. A line that begins with a blank or tab continues the item
// before it: its leading blanks become one blank.
class Questioner : public LineReceiver {
public:
    static constexpr uint32_t keyCapacity = 40;

    // Neither receiver is owned.
    Questioner(LineReceiver* copyReceiver, LineReceiver* questionReceiver)
        : copyReceiver(copyReceiver), questionReceiver(questionReceiver), current(copyReceiver) {}

    void StartLines(uint64_t position) override;
    void LineText(const char* begin, const char* end) override;
    void LineEnd(uint64_t terminatorBegin, uint64_t terminatorEnd) override;
    void EndLines(uint64_t total) override;

private:
    enum class State { LineStart, CollectingKey, SkippingBlanks, Text };

    void BeginItem();
    // Sends the buffered key bytes to the copy receiver and empties the buffer.
    void FlushKey();
    // Acts on the key that ended at a colon.
    void TakeKey();

    LineReceiver* copyReceiver;
    LineReceiver* questionReceiver;
    // Where the text of the current item goes: the copy receiver, the question
    // receiver or the receiver that drops everything.
    LineReceiver* current;
    char key[keyCapacity];
    uint32_t keyLength = 0;
    // The key did not fit: the line is copied unchanged.
    bool keyOverflow = false;
    State state = State::CollectingKey;
};
