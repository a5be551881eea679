#pragma once
// What every harness shares: a fixed cutting of an input into consecutive
// pieces, so that a reader fed piece by piece can be compared with the same
// reader fed the whole input at once.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace Fuzz {

// A piece of the input: [begin, end).
struct Piece {
    const char* begin;
    const char* end;
};

// Cuts [data, data + size) into pieces of 0 to 16 bytes (now and then a
// longer one), chosen by a generator seeded from the input itself, so that a
// reproducer cuts the same way on every run. Empty pieces occur too: the
// readers take empty ranges. The pieces cover the input in order.
inline std::vector<Piece> CutIntoPieces(const uint8_t* data, size_t size) {
    uint64_t state = 0xcbf29ce484222325ull;
    for (size_t i = 0; i < size; ++i)
        state = (state ^ data[i]) * 0x100000001b3ull;
    auto next = [&state]() {
        state += 0x9e3779b97f4a7c15ull;
        uint64_t z = state;
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
        return z ^ (z >> 31);
    };
    std::vector<Piece> pieces;
    const char* p = reinterpret_cast<const char*>(data);
    const char* end = p + size;
    while (p < end) {
        uint64_t r = next();
        size_t length = (r & 15) == 0 ? static_cast<size_t>(r >> 8) % 256 : static_cast<size_t>(r >> 8) % 17;
        if (length > static_cast<size_t>(end - p))
            length = static_cast<size_t>(end - p);
        pieces.push_back(Piece{p, p + length});
        p += length;
    }
    return pieces;
}

// Stops the run with a message naming the broken invariant; libFuzzer then
// keeps the input as a crash.
[[noreturn]] void Fail(const char* what);

} // namespace Fuzz
