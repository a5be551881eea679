// The coders: Base64, hexadecimal and percent-encoding filters. Invariants:
// a filter fed the input in pieces, with output room of a few bytes at a
// time, writes what it writes fed whole into ample room; every decoder undoes
// its encoder; the whole-text forms agree with the filters.
#include "foundation/Base64Coder.h"
#include "foundation/ConstData.h"
#include "foundation/HexEncoder.h"
#include "foundation/URLCoder.h"
#include "fuzz/tests/FuzzPieces.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace {

ConstData RangeOf(const std::string& text) {
    return ConstData(text.data(), text.data() + text.size());
}

// Runs the filter over the pieces with output room of roomFor(step) bytes
// (at least 1) per call, then flushes with room for flushRoom bytes while the
// filter is not idle. A call that takes no input and writes nothing while
// input is left breaks the filter contract.
template <class Room>
std::string RunFilter(DataFilter& filter, const std::vector<Fuzz::Piece>& pieces, Room roomFor, bool flush) {
    std::string written;
    std::vector<char> room;
    size_t step = 0;
    for (const Fuzz::Piece& piece : pieces) {
        ConstData input(piece.begin, piece.end);
        do {
            room.resize(roomFor(step++));
            WritableRange output(room.data(), room.data() + room.size());
            const char* before = input.begin;
            filter.Filter(input, output);
            written.append(room.data(), output.next);
            if (input.begin == before && output.next == room.data() && !input.IsEmpty())
                Fuzz::Fail("a filter with room made no progress");
        } while (!input.IsEmpty());
    }
    if (flush) {
        for (int rounds = 0; !filter.IsIdle(); ++rounds) {
            if (rounds > 16)
                Fuzz::Fail("a filter stays busy after flushing");
            room.resize(16);
            WritableRange output(room.data(), room.data() + room.size());
            filter.Flush(output);
            written.append(room.data(), output.next);
        }
    }
    return written;
}

template <class MakeFilter> std::string Whole(MakeFilter make, ConstData input, bool flush, size_t room) {
    auto filter = make();
    return RunFilter(
        filter, {Fuzz::Piece{input.begin, input.end}}, [room](size_t) { return room; }, flush);
}

template <class MakeFilter>
std::string Cut(MakeFilter make, const std::vector<Fuzz::Piece>& pieces, const uint8_t* data, size_t size, bool flush) {
    auto filter = make();
    return RunFilter(
        filter, pieces, [&](size_t step) { return size ? 1 + data[step % size] % 7 : 1; }, flush);
}

void CheckEqual(const std::string& a, const std::string& b, const char* what) {
    if (a != b)
        Fuzz::Fail(what);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const char* text = reinterpret_cast<const char*>(data);
    ConstData input(text, text + size);
    std::vector<Fuzz::Piece> pieces = Fuzz::CutIntoPieces(data, size);
    size_t ample = 4 * size + 16;

    auto base64Encoder = [] { return Base64Encoder(); };
    auto base64Decoder = [] { return Base64Decoder(); };
    std::string base64 = Whole(base64Encoder, input, true, ample);
    CheckEqual(base64, Cut(base64Encoder, pieces, data, size, true), "Base64 encoding depends on the pieces");
    if (base64.size() != (size + 2) / 3 * 4)
        Fuzz::Fail("Base64 encoding has the wrong length");
    CheckEqual(Whole(base64Decoder, RangeOf(base64), false, ample), std::string(text, size),
               "Base64 decoding does not undo encoding");
    CheckEqual(Whole(base64Decoder, input, false, ample), Cut(base64Decoder, pieces, data, size, false),
               "Base64 decoding depends on the pieces");

    auto hexEncoder = [] { return HexEncoder(); };
    std::string hex = Whole(hexEncoder, input, true, ample);
    CheckEqual(hex, Cut(hexEncoder, pieces, data, size, true), "hexadecimal encoding depends on the pieces");
    if (hex.size() != 2 * size)
        Fuzz::Fail("hexadecimal encoding has the wrong length");

    const CharacterSet& allowed = URLUserInfoCharacters();
    auto urlEncoder = [&allowed] { return URLEncoder(allowed); };
    auto urlDecoder = [] { return URLDecoder(); };
    std::string encoded = Whole(urlEncoder, input, true, ample);
    CheckEqual(encoded, Cut(urlEncoder, pieces, data, size, true), "percent-encoding depends on the pieces");
    CheckEqual(encoded, URLEncodeString(input, allowed), "URLEncodeString differs from its filter");
    // The user name's set keeps "%" as it is; without it every byte comes
    // back as it was.
    uint32_t words[8];
    for (unsigned i = 0; i < 8; ++i)
        words[i] = allowed.Word(i);
    words['%' >> 5] &= ~(1u << ('%' & 31));
    CharacterSet withoutPercent = CharacterSet::FromWords(words);
    CheckEqual(URLDecodeString(RangeOf(URLEncodeString(input, withoutPercent))), std::string(text, size),
               "percent-decoding does not undo percent-encoding");
    CheckEqual(Whole(urlDecoder, input, true, ample), Cut(urlDecoder, pieces, data, size, true),
               "percent-decoding depends on the pieces");
    CheckEqual(Whole(urlDecoder, input, false, ample), URLDecodeString(input),
               "URLDecodeString differs from its filter");
    return 0;
}
