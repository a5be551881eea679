#pragma once
// Streaming UTF-8 <-> UTF-16 transcoders over a small text-receiver
// interface, the builders that collect their output, and the whole-text
// conversions on top. Malformed input is never repaired: it throws
// InvalidTextEncoding.
#include "foundation/CharBuffer.h"
#include "foundation/ConstData.h"
#include "foundation/DebuggableException.h"

#include <cstddef>
#include <cstdint>
#include <memory>

// Malformed UTF-8 or UTF-16: an unpaired or reversed surrogate, an encoded
// surrogate or an out-of-range code point in UTF-8, an invalid lead or
// continuation byte, or an unfinished sequence at Finish.
class InvalidTextEncoding : public DebuggableException {};

// Encoding tags: the code unit of each encoding.
struct UTF8 {
    using Unit = char;
};
struct UTF16 {
    using Unit = wchar_t;
};

// Push interface for text in one encoding: Start, any number of Receive,
// Finish.
template <typename Encoding> class UTextReceiver {
public:
    using Unit = typename Encoding::Unit;
    virtual ~UTextReceiver() {}
    // sizeHint: an estimate of the text's length; no receiver relies on it.
    virtual void Start(size_t sizeHint) = 0;
    // The next units; a range may be empty.
    virtual void Receive(const Unit* begin, const Unit* end) = 0;
    virtual void Finish() = 0;
};

// The output side of a transcoder: the receiver of the converted text, not
// owned.
template <typename Encoding> class GenericTranscoder {
public:
    explicit GenericTranscoder(UTextReceiver<Encoding>* output = nullptr) : output(output) {}
    void SetOutput(UTextReceiver<Encoding>* receiver) { output = receiver; }
    UTextReceiver<Encoding>* Output() const { return output; }

protected:
    UTextReceiver<Encoding>* output;
};

// StreamTranscoder<E> emits text in encoding E and receives the other one.
template <typename Encoding> class StreamTranscoder;

// Receives UTF-16 and emits UTF-8. A high surrogate at the end of one Receive
// is kept and paired with the first unit of the next.
template <> class StreamTranscoder<UTF8> : public UTextReceiver<UTF16>, public GenericTranscoder<UTF8> {
public:
    explicit StreamTranscoder(UTextReceiver<UTF8>* output = nullptr) : GenericTranscoder<UTF8>(output) {}
    void Start(size_t sizeHint) override;
    void Receive(const wchar_t* begin, const wchar_t* end) override;
    // Throws InvalidTextEncoding when a surrogate is still pending.
    void Finish() override;

private:
    // Writes one pair of units (the first must be a surrogate) into out.
    static char* WritePair(wchar_t first, wchar_t second, char* out);

    unsigned pendingCount = 0;
    wchar_t pendingUnit = 0;
};

// Receives UTF-8 and emits UTF-16. Sequences may be split anywhere between
// Receive calls; up to three bytes of an unfinished sequence are kept.
template <> class StreamTranscoder<UTF16> : public UTextReceiver<UTF8>, public GenericTranscoder<UTF16> {
public:
    explicit StreamTranscoder(UTextReceiver<UTF16>* output = nullptr) : GenericTranscoder<UTF16>(output) {}
    void Start(size_t sizeHint) override;
    void Receive(const char* begin, const char* end) override;
    // Throws InvalidTextEncoding when bytes of a sequence are still pending.
    void Finish() override;

private:
    unsigned pendingCount = 0;
    unsigned char pendingBytes[3] = {};
};

// Collects everything it receives into one buffer that grows as needed.
template <typename Encoding> class UStringBuilder : public UTextReceiver<Encoding> {
public:
    using Unit = typename Encoding::Unit;
    explicit UStringBuilder(size_t initialCapacity) : initialCapacity(initialCapacity) {}

    // Allocates the initial capacity and forgets what was collected before.
    void Start(size_t) override {
        buffer.reset(new Unit[initialCapacity]);
        capacity = initialCapacity;
        written = 0;
    }
    // Appends; when the units do not fit, the capacity becomes the larger of
    // twice the old one and the needed size.
    void Receive(const Unit* begin, const Unit* end) override {
        size_t count = static_cast<size_t>(end - begin);
        if (count == 0)
            return;
        size_t needed = written + count;
        if (needed > capacity) {
            size_t grown = capacity * 2 > needed ? capacity * 2 : needed;
            std::unique_ptr<Unit[]> larger(new Unit[grown]);
            if (written)
                std::memcpy(larger.get(), buffer.get(), written * sizeof(Unit));
            buffer = std::move(larger);
            capacity = grown;
        }
        std::memcpy(buffer.get() + written, begin, count * sizeof(Unit));
        written = needed;
    }
    void Finish() override {}

    // A NUL-terminated copy of the units collected so far (the empty buffer
    // when there are none); may be asked again.
    TextBuffer<Unit> Result() const { return TextBuffer<Unit>::Copy(buffer.get(), buffer.get() + written); }
    size_t Capacity() const { return capacity; }
    size_t Size() const { return written; }

private:
    size_t initialCapacity;
    size_t capacity = 0;
    std::unique_ptr<Unit[]> buffer;
    size_t written = 0;
};

// Whole-text conversions with the built-in transcoders; each returns an owned,
// NUL-terminated result and throws InvalidTextEncoding for malformed input.
WideCharBuffer TranscodeUtf8ToUtf16(const char* begin, const char* end);
CharBuffer TranscodeUtf16ToUtf8(const wchar_t* begin, const wchar_t* end);
inline WideCharBuffer TranscodeUtf8ToUtf16(ConstData text) {
    return TranscodeUtf8ToUtf16(text.begin, text.end);
}
