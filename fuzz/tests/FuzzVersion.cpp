// The version readers. Invariants: the many-part version's lexer fed in
// pieces reads what it reads whole; the dotted versions read from the two
// halves of the input compare as a total order would (reflexive,
// antisymmetric on their common parts, Less the strict form of LessOrEqual).
#include "foundation/DottedVersion.h"
#include "foundation/ManyVersion.h"
#include "fuzz/tests/FuzzPieces.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

namespace {

void CheckManyVersion(const uint8_t* data, size_t size) {
    const char* text = reinterpret_cast<const char*>(data);
    ManyPartVersion whole = ParseManyVersion(ConstData(text, text + size));
    ManyPartVersion cut;
    ManyVersionMaker maker(cut.parts);
    maker.VersionLexer().Start();
    for (const Fuzz::Piece& piece : Fuzz::CutIntoPieces(data, size))
        maker.VersionLexer().Receive(piece.begin, piece.end);
    maker.VersionLexer().Finish();
    if (std::memcmp(whole.parts, cut.parts, sizeof whole.parts) != 0)
        Fuzz::Fail("the many-part version depends on where the text is cut");
}

void CheckDottedVersions(const uint8_t* data, size_t size) {
    const char* text = reinterpret_cast<const char*>(data);
    size_t half = size / 2;
    bool okA = false;
    bool okB = false;
    DottedVersion a = ParseDottedVersion(text, half, &okA);
    DottedVersion b = ParseDottedVersion(text + half, size - half, &okB);
    if (a.count < 1 || a.count > 4 || b.count < 1 || b.count > 4)
        Fuzz::Fail("a dotted version has no parts or more than four");
    if (!okA && (a.count != 4 || a.parts[0] || a.parts[1] || a.parts[2] || a.parts[3]))
        Fuzz::Fail("a failed dotted version is not 0.0.0.0");
    if (!DottedVersion::LessOrEqual(a, a) || DottedVersion::Less(a, a) || !DottedVersion::EqualsOnCommonParts(a, a))
        Fuzz::Fail("a dotted version does not compare equal to itself");
    bool ab = DottedVersion::LessOrEqual(a, b);
    bool ba = DottedVersion::LessOrEqual(b, a);
    if (!ab && !ba)
        Fuzz::Fail("two dotted versions are not ordered");
    if (ab && ba && !DottedVersion::EqualsOnCommonParts(a, b))
        Fuzz::Fail("dotted versions each at most the other differ on their common parts");
    if (DottedVersion::Less(a, b) != !ba)
        Fuzz::Fail("Less is not the strict form of LessOrEqual");
    DottedVersion parsed = DottedVersion::Parse(ConstData(text, text + half));
    if (std::memcmp(parsed.parts, a.parts, sizeof a.parts) != 0 || parsed.count != a.count)
        Fuzz::Fail("DottedVersion::Parse differs from ParseDottedVersion");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    CheckManyVersion(data, size);
    CheckDottedVersions(data, size);
    return 0;
}
