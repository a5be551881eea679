#pragma once
// A LineReceiver that writes what it receives into a text, for tests of the
// line stages: line texts as they are, "|" for a line end, "<" for
// StartLines and ">" for EndLines.
#include "foundation/LineReceiver.h"

#include <string>

class RecordingLineReceiver : public LineReceiver {
public:
    void StartLines(uint64_t) override { record += '<'; }
    void LineText(const char* begin, const char* end) override { record.append(begin, end); }
    void LineEnd(uint64_t, uint64_t) override { record += '|'; }
    void EndLines(uint64_t) override { record += '>'; }

    std::string record;
};
