#pragma once
// A multipart body whose every part goes to one line receiver.
#include "eval/MultipartBoundaryMaker.h"

// Applies the delimiter rule (see MultipartDelimiter) and starts the one part
// receiver again for every part; the preamble and the epilogue are dropped.
// The line end before a delimiter line is not part of the part before it.
// The part receiver is not owned.
class MultipartSplitter : public LineReceiver {
public:
    MultipartSplitter(LineReceiver* partReceiver, ConstData boundary);

    void StartLines(uint64_t position) override;
    void LineText(const char* begin, const char* end) override;
    void LineEnd(uint64_t terminatorBegin, uint64_t terminatorEnd) override;
    void EndLines(uint64_t total) override;

private:
    enum State { Preamble, InPart, Epilogue };

    void ReleaseOrdinaryLine();
    void EndTestedLine(uint64_t terminatorBegin, uint64_t terminatorEnd);

    LineReceiver* partReceiver;
    MultipartDelimiter delimiter;
    State state = Preamble;
    LineReceiver* current = &IgnoreLineReceiver::Instance();
    uint64_t lineStart = 0;
    uint64_t heldFrom = 0;
    uint64_t heldTo = 0;
    bool held = false;
};
