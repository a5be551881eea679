#include "eval/MultipartSplitter.h"

MultipartSplitter::MultipartSplitter(LineReceiver* partReceiver, ConstData boundary) : partReceiver(partReceiver) {
    delimiter.SetBoundary(boundary);
}

void MultipartSplitter::StartLines(uint64_t position) {
    state = Preamble;
    current = &IgnoreLineReceiver::Instance();
    held = false;
    lineStart = position;
    delimiter.StartLine();
}

void MultipartSplitter::ReleaseOrdinaryLine() {
    if (held) {
        held = false;
        current->LineEnd(heldFrom, heldTo);
    }
    ConstData matched = delimiter.Matched();
    if (!matched.IsEmpty())
        current->LineText(matched.begin, matched.end);
}

void MultipartSplitter::LineText(const char* begin, const char* end) {
    if (begin == end || state == Epilogue)
        return;
    const char* rest = begin;
    if (delimiter.LineVerdict() == MultipartDelimiter::Undecided) {
        rest = delimiter.Feed(begin, end);
        if (delimiter.LineVerdict() == MultipartDelimiter::Undecided)
            return;
        if (delimiter.LineVerdict() == MultipartDelimiter::Ordinary)
            ReleaseOrdinaryLine();
    }
    if (delimiter.LineVerdict() != MultipartDelimiter::Ordinary)
        return;
    if (rest != end)
        current->LineText(rest, end);
}

void MultipartSplitter::EndTestedLine(uint64_t terminatorBegin, uint64_t terminatorEnd) {
    bool undecided = delimiter.LineVerdict() == MultipartDelimiter::Undecided;
    delimiter.EndLine();
    if (delimiter.LineVerdict() == MultipartDelimiter::Ordinary) {
        if (undecided)
            ReleaseOrdinaryLine();
        held = true;
        heldFrom = terminatorBegin;
        heldTo = terminatorEnd;
        return;
    }
    uint64_t from = held ? heldFrom : lineStart;
    held = false;
    LineReceiver* ended = current;
    current = &IgnoreLineReceiver::Instance();
    ended->EndLines(from);
    if (delimiter.LineVerdict() == MultipartDelimiter::CloseDelimiter) {
        state = Epilogue;
    } else {
        state = InPart;
        current = partReceiver;
        current->StartLines(terminatorEnd);
    }
}

void MultipartSplitter::LineEnd(uint64_t terminatorBegin, uint64_t terminatorEnd) {
    if (state != Epilogue)
        EndTestedLine(terminatorBegin, terminatorEnd);
    lineStart = terminatorEnd;
    delimiter.StartLine();
}

void MultipartSplitter::EndLines(uint64_t total) {
    if (state != Epilogue)
        EndTestedLine(total, total);
    held = false;
    LineReceiver* ended = current;
    current = &IgnoreLineReceiver::Instance();
    ended->EndLines(total);
}
