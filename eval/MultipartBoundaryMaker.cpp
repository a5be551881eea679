#include "eval/MultipartBoundaryMaker.h"

void MultipartDelimiter::SetBoundary(ConstData boundary) {
    WritableRange room(text, text + Capacity);
    room.Write(ConstData("--"));
    room.Write(boundary);
    room.Write(ConstData("--"));
    length = static_cast<size_t>(room.next - text);
    StartLine();
}

void MultipartDelimiter::Decide(bool wholeMatched) {
    if (wholeMatched)
        verdict = CloseDelimiter;
    else
        verdict = length - matched <= 2 ? Delimiter : Ordinary;
}

const char* MultipartDelimiter::Feed(const char* begin, const char* end) {
    const char* p = begin;
    while (p != end && matched < length && *p == text[matched]) {
        ++p;
        ++matched;
    }
    if (p != end)
        Decide(matched == length);
    return p;
}

void MultipartDelimiter::EndLine() {
    if (verdict == Undecided)
        Decide(matched == length);
}

void MultipartBoundaryMaker::StartLines(uint64_t position) {
    delimiter.StartLine();
    lineStart = position;
    held = false;
    closed = false;
    target->Start(position);
}

void MultipartBoundaryMaker::ReleaseOrdinaryLine() {
    if (held) {
        held = false;
        target->LineEnd(heldFrom, heldTo);
    }
    ConstData matched = delimiter.Matched();
    if (!matched.IsEmpty())
        target->Text(matched.begin, matched.end);
}

void MultipartBoundaryMaker::LineText(const char* begin, const char* end) {
    if (begin == end)
        return;
    const char* rest = begin;
    if (!closed) {
        if (delimiter.LineVerdict() == MultipartDelimiter::Undecided) {
            rest = delimiter.Feed(begin, end);
            if (delimiter.LineVerdict() == MultipartDelimiter::Undecided)
                return;
            if (delimiter.LineVerdict() == MultipartDelimiter::Ordinary)
                ReleaseOrdinaryLine();
        }
        if (delimiter.LineVerdict() != MultipartDelimiter::Ordinary)
            return;
    }
    if (rest != end)
        target->Text(rest, end);
}

void MultipartBoundaryMaker::EndTestedLine(uint64_t terminatorBegin, uint64_t terminatorEnd) {
    bool undecided = delimiter.LineVerdict() == MultipartDelimiter::Undecided;
    delimiter.EndLine();
    switch (delimiter.LineVerdict()) {
    case MultipartDelimiter::Ordinary:
        if (undecided)
            ReleaseOrdinaryLine();
        held = true;
        heldFrom = terminatorBegin;
        heldTo = terminatorEnd;
        break;
    case MultipartDelimiter::Delimiter:
    case MultipartDelimiter::CloseDelimiter: {
        uint64_t from = held ? heldFrom : lineStart;
        held = false;
        if (delimiter.LineVerdict() == MultipartDelimiter::CloseDelimiter) {
            closed = true;
            target->CloseDelimiter(from, terminatorEnd);
        } else {
            target->Delimiter(from, terminatorEnd);
        }
        break;
    }
    case MultipartDelimiter::Undecided:
        break;
    }
}

void MultipartBoundaryMaker::LineEnd(uint64_t terminatorBegin, uint64_t terminatorEnd) {
    if (closed)
        target->LineEnd(terminatorBegin, terminatorEnd);
    else
        EndTestedLine(terminatorBegin, terminatorEnd);
    lineStart = terminatorEnd;
    delimiter.StartLine();
}

void MultipartBoundaryMaker::EndLines(uint64_t total) {
    if (!closed)
        EndTestedLine(total, total);
    held = false;
    target->End(total);
}
