#pragma once
// Multipart bodies at the level of their boundary delimiter lines.
#include "foundation/ConstData.h"
#include "foundation/LineReceiver.h"

#include <cstddef>
#include <cstdint>

// The delimiter rule of multipart bodies. The delimiter text is "--", the
// boundary and "--", cut at 80 bytes; the delimiter prefix is that text
// without its last two bytes. A line that starts with the prefix is a
// delimiter line, whatever follows; one that starts with the whole text is the
// closing delimiter. Lines are fed piece by piece.
class MultipartDelimiter {
public:
    static constexpr size_t Capacity = 80;
    enum Verdict { Undecided, Ordinary, Delimiter, CloseDelimiter };

    MultipartDelimiter() { SetBoundary(ConstData()); }
    void SetBoundary(ConstData boundary);
    ConstData Text() const { return ConstData(text, length); }

    // A new line starts.
    void StartLine() {
        matched = 0;
        verdict = Undecided;
    }
    // Tests the front of an undecided line's text and returns the first byte
    // not consumed by the test: when the line turns out ordinary, that byte
    // and the rest of the line are its text after Matched(); when it is a
    // delimiter, they are to be dropped.
    const char* Feed(const char* begin, const char* end);
    // Decides an undecided line at its end.
    void EndLine();

    Verdict LineVerdict() const { return verdict; }
    // The bytes of the line consumed by the test so far.
    ConstData Matched() const { return ConstData(text, matched); }

private:
    void Decide(bool wholeMatched);

    char text[Capacity];
    size_t length = 0;
    size_t matched = 0;
    Verdict verdict = Undecided;
};

// Receives the lines of a multipart body as ordinary text and delimiters. The
// base does nothing.
class MultipartBoundaryReceiver {
public:
    virtual ~MultipartBoundaryReceiver() {}
    virtual void Start(uint64_t) {}
    // Text of an ordinary line, in pieces.
    virtual void Text(const char*, const char*) {}
    // The line end of an ordinary line.
    virtual void LineEnd(uint64_t, uint64_t) {}
    // A delimiter line: from where the line end before it began (or the
    // line's start for the first line) to the end of its own line end.
    virtual void Delimiter(uint64_t, uint64_t) {}
    // The closing delimiter line, positions as for Delimiter.
    virtual void CloseDelimiter(uint64_t, uint64_t) {}
    virtual void End(uint64_t) {}
};

// Applies the delimiter rule to a stream of lines for a target. The line end
// before a delimiter line belongs to the delimiter, so each ordinary line end
// is held back until the next line shows what it is. After the closing
// delimiter no line is tested: the epilogue is ordinary text.
class MultipartBoundaryMaker : public LineReceiver {
public:
    explicit MultipartBoundaryMaker(MultipartBoundaryReceiver* target = nullptr) : target(target) {}
    void SetTarget(MultipartBoundaryReceiver* receiver) { target = receiver; }
    void SetBoundary(ConstData boundary) { delimiter.SetBoundary(boundary); }

    void StartLines(uint64_t position) override;
    void LineText(const char* begin, const char* end) override;
    void LineEnd(uint64_t terminatorBegin, uint64_t terminatorEnd) override;
    void EndLines(uint64_t total) override;

private:
    // The current line has just turned out ordinary.
    void ReleaseOrdinaryLine();
    void EndTestedLine(uint64_t terminatorBegin, uint64_t terminatorEnd);

    MultipartBoundaryReceiver* target;
    MultipartDelimiter delimiter;
    uint64_t lineStart = 0;
    uint64_t heldFrom = 0;
    uint64_t heldTo = 0;
    bool held = false;
    bool closed = false;
};
