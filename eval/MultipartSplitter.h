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
    MultipartSplitter(const MultipartSplitter&) = delete;
    MultipartSplitter& operator=(const MultipartSplitter&) = delete;

    void StartLines(uint64_t position) override { boundaries.StartLines(position); }
    void LineText(const char* begin, const char* end) override { boundaries.LineText(begin, end); }
    void LineEnd(uint64_t terminatorBegin, uint64_t terminatorEnd) override {
        boundaries.LineEnd(terminatorBegin, terminatorEnd);
    }
    void EndLines(uint64_t total) override { boundaries.EndLines(total); }

private:
    // Sends ordinary lines to the current part: none before the first
    // delimiter and after the closing one, the part receiver in between. Each
    // delimiter ends the current part where the line end before it began.
    class PartRouter : public MultipartBoundaryReceiver {
    public:
        explicit PartRouter(LineReceiver* partReceiver) : partReceiver(partReceiver) {}
        void Start(uint64_t) override;
        void Text(const char* begin, const char* end) override { current->LineText(begin, end); }
        void LineEnd(uint64_t terminatorBegin, uint64_t terminatorEnd) override {
            current->LineEnd(terminatorBegin, terminatorEnd);
        }
        void Delimiter(uint64_t from, uint64_t to) override;
        void CloseDelimiter(uint64_t from, uint64_t to) override;
        void End(uint64_t total) override;

    private:
        // Ends the current part at position; the current part is then none.
        void EndPart(uint64_t position);

        LineReceiver* partReceiver;
        LineReceiver* current = &IgnoreLineReceiver::Instance();
    };

    PartRouter router;
    MultipartBoundaryMaker boundaries;
};
