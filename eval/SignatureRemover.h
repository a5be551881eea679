#pragma once
// Lets only the first part of a multipart body through.
#include "eval/MessageMaker.h"

// Passes the lines of the first part (the signed content) to its
// MessageMaker, up to and including that part's EndLines; every later part
// is dropped. The MessageMaker is not owned.
class SignatureRemover : public LineReceiver {
public:
    explicit SignatureRemover(MessageMaker* firstPart) : firstPart(firstPart) {}

    void StartLines(uint64_t position) override {
        if (pass)
            firstPart->StartLines(position);
    }
    void LineText(const char* begin, const char* end) override {
        if (pass)
            firstPart->LineText(begin, end);
    }
    void LineEnd(uint64_t terminatorBegin, uint64_t terminatorEnd) override {
        if (pass)
            firstPart->LineEnd(terminatorBegin, terminatorEnd);
    }
    void EndLines(uint64_t total) override {
        if (!pass)
            return;
        pass = false;
        firstPart->EndLines(total);
    }

private:
    MessageMaker* firstPart;
    bool pass = true;
};
