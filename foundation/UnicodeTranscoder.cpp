#include "foundation/UnicodeTranscoder.h"

namespace {

const size_t Utf8ChunkBytes = 4096;
const size_t Utf16ChunkUnits = 2048;

bool IsSurrogate(unsigned unit) {
    return unit >= 0xD800 && unit <= 0xDFFF;
}
bool IsHighSurrogate(unsigned unit) {
    return unit >= 0xD800 && unit < 0xDC00;
}
bool IsLowSurrogate(unsigned unit) {
    return unit >= 0xDC00 && unit <= 0xDFFF;
}
bool IsContinuation(unsigned char byte) {
    return byte >= 0x80 && byte < 0xC0;
}

// Decodes the UTF-8 sequence at the front of bytes[0, available). Returns the
// number of bytes it takes and writes its one or two units, or returns 0 when
// more bytes are needed before a decision can be made. Throws
// InvalidTextEncoding for a malformed sequence. Overlong two- and three-byte
// forms are decoded; four-byte forms must encode U+10000 to U+10FFFF, since
// anything else has no surrogate pair.
size_t DecodeSequence(const unsigned char* bytes, size_t available, wchar_t* units, size_t& unitCount) {
    unsigned lead = bytes[0];
    if (lead < 0x80) {
        units[0] = static_cast<wchar_t>(lead);
        unitCount = 1;
        return 1;
    }
    if (available < 2)
        return 0;
    unsigned second = bytes[1];
    if (lead >= 0xC0 && lead <= 0xDF && IsContinuation(second)) {
        units[0] = static_cast<wchar_t>((lead & 0x1F) << 6 | (second & 0x3F));
        unitCount = 1;
        return 2;
    }
    if (available < 3)
        return 0;
    unsigned third = bytes[2];
    if (lead >= 0xE0 && lead <= 0xEF && IsContinuation(second) && IsContinuation(third)) {
        if (lead == 0xED && second >= 0xA0)
            throw InvalidTextEncoding();
        units[0] = static_cast<wchar_t>((lead & 0x0F) << 12 | (second & 0x3F) << 6 | (third & 0x3F));
        unitCount = 1;
        return 3;
    }
    if (available < 4)
        return 0;
    unsigned fourth = bytes[3];
    if (lead < 0xF0 || lead > 0xF4 || !IsContinuation(second) || !IsContinuation(third) || !IsContinuation(fourth))
        throw InvalidTextEncoding();
    if ((lead == 0xF0 && second < 0x90) || (lead == 0xF4 && second >= 0x90))
        throw InvalidTextEncoding();
    units[0] =
        static_cast<wchar_t>(0xD800 | (((lead & 0x07) << 8 | (second & 0x3F) << 2 | (third >> 4 & 0x03)) - 0x40));
    units[1] = static_cast<wchar_t>(0xDC00 | ((third & 0x0F) << 6 | (fourth & 0x3F)));
    unitCount = 2;
    return 4;
}

} // namespace

// ---- UTF-16 to UTF-8 ----

void StreamTranscoder<UTF8>::Start(size_t sizeHint) {
    pendingCount = 0;
    pendingUnit = 0;
    output->Start(sizeHint);
}

char* StreamTranscoder<UTF8>::WritePair(wchar_t first, wchar_t second, char* out) {
    unsigned high = static_cast<unsigned>(first) & 0xFFFF;
    unsigned low = static_cast<unsigned>(second) & 0xFFFF;
    if (!IsHighSurrogate(high) || !IsLowSurrogate(low))
        throw InvalidTextEncoding();
    uint32_t c = 0x10000 + ((high - 0xD800) << 10) + (low - 0xDC00);
    *out++ = static_cast<char>(0xF0 | (c >> 18 & 0x07));
    *out++ = static_cast<char>(0x80 | (c >> 12 & 0x3F));
    *out++ = static_cast<char>(0x80 | (c >> 6 & 0x3F));
    *out++ = static_cast<char>(0x80 | (c & 0x3F));
    return out;
}

void StreamTranscoder<UTF8>::Receive(const wchar_t* begin, const wchar_t* end) {
    char chunk[Utf8ChunkBytes];
    char* out = chunk;
    char* const chunkEnd = chunk + Utf8ChunkBytes;
    const wchar_t* in = begin;
    if (pendingCount && in != end) {
        out = WritePair(pendingUnit, *in++, out);
        pendingCount = 0;
    }
    while (in != end) {
        if (chunkEnd - out < 4) {
            output->Receive(chunk, out);
            out = chunk;
        }
        unsigned unit = static_cast<unsigned>(*in) & 0xFFFF;
        if (IsSurrogate(unit)) {
            if (in + 1 == end) {
                pendingUnit = *in++;
                pendingCount = 1;
                break;
            }
            out = WritePair(in[0], in[1], out);
            in += 2;
        } else if (unit < 0x80) {
            *out++ = static_cast<char>(unit);
            ++in;
        } else if (unit < 0x800) {
            *out++ = static_cast<char>(0xC0 | (unit >> 6 & 0x1F));
            *out++ = static_cast<char>(0x80 | (unit & 0x3F));
            ++in;
        } else {
            *out++ = static_cast<char>(0xE0 | (unit >> 12 & 0x0F));
            *out++ = static_cast<char>(0x80 | (unit >> 6 & 0x3F));
            *out++ = static_cast<char>(0x80 | (unit & 0x3F));
            ++in;
        }
    }
    if (out != chunk)
        output->Receive(chunk, out);
}

void StreamTranscoder<UTF8>::Finish() {
    if (pendingCount)
        throw InvalidTextEncoding();
    output->Finish();
}

// ---- UTF-8 to UTF-16 ----

void StreamTranscoder<UTF16>::Start(size_t sizeHint) {
    pendingCount = 0;
    output->Start(sizeHint);
}

void StreamTranscoder<UTF16>::Receive(const char* begin, const char* end) {
    wchar_t chunk[Utf16ChunkUnits];
    wchar_t* out = chunk;
    wchar_t* const chunkEnd = chunk + Utf16ChunkUnits;
    const unsigned char* in = reinterpret_cast<const unsigned char*>(begin);
    const unsigned char* const inEnd = reinterpret_cast<const unsigned char*>(end);
    size_t unitCount = 0;

    if (pendingCount && in != inEnd) {
        // Complete the pending sequence with as many new bytes as it may need.
        unsigned char joined[4];
        size_t held = pendingCount;
        std::memcpy(joined, pendingBytes, held);
        size_t added = 0;
        while (held + added < 4 && in + added != inEnd) {
            joined[held + added] = in[added];
            ++added;
        }
        size_t used = DecodeSequence(joined, held + added, out, unitCount);
        if (used == 0) {
            std::memcpy(pendingBytes, joined, held + added);
            pendingCount = static_cast<unsigned>(held + added);
            return;
        }
        out += unitCount;
        in += used - held;
        pendingCount = 0;
    }
    while (in != inEnd) {
        if (chunkEnd - out < 2) {
            output->Receive(chunk, out);
            out = chunk;
        }
        size_t available = static_cast<size_t>(inEnd - in);
        size_t used = DecodeSequence(in, available, out, unitCount);
        if (used == 0) {
            std::memcpy(pendingBytes, in, available);
            pendingCount = static_cast<unsigned>(available);
            break;
        }
        out += unitCount;
        in += used;
    }
    if (out != chunk)
        output->Receive(chunk, out);
}

void StreamTranscoder<UTF16>::Finish() {
    if (pendingCount)
        throw InvalidTextEncoding();
    output->Finish();
}

// ---- Whole texts ----

WideCharBuffer TranscodeUtf8ToUtf16(const char* begin, const char* end) {
    size_t bytes = static_cast<size_t>(end - begin);
    UStringBuilder<UTF16> builder(2 * bytes);
    StreamTranscoder<UTF16> transcoder(&builder);
    transcoder.Start(bytes);
    transcoder.Receive(begin, end);
    transcoder.Finish();
    return builder.Result();
}

CharBuffer TranscodeUtf16ToUtf8(const wchar_t* begin, const wchar_t* end) {
    size_t units = static_cast<size_t>(end - begin);
    // Twice the input's size in bytes (two per unit).
    UStringBuilder<UTF8> builder(2 * (2 * units));
    StreamTranscoder<UTF8> transcoder(&builder);
    transcoder.Start(units);
    transcoder.Receive(begin, end);
    transcoder.Finish();
    return builder.Result();
}
