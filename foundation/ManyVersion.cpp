#include "foundation/ManyVersion.h"

#include "foundation/Ascii.h"
#include "foundation/DataReceiver.h"

namespace {

const CharacterSet& AllBytes() {
    static const CharacterSet set = CharacterSet().AddRange(0, 255);
    return set;
}

} // namespace

ManyVersionLexer::ManyVersionLexer(ManyVersionMaker& maker)
    : Lexer(maker), comma(maker), numeral(maker), whitespace(Ascii::WhitespaceCharacters()), rest(maker, AllBytes()) {}

Lexeme& ManyVersionLexer::ChooseLexeme(unsigned char byte) {
    if (byte == ',')
        return comma;
    if (byte >= '0' && byte <= '9')
        return numeral;
    if (Ascii::WhitespaceCharacters().Contains(byte))
        return whitespace;
    return rest;
}

ManyVersionMaker::ManyVersionMaker(int32_t* output) : output(output), next(output), lexer(*this) {}

void ManyVersionMaker::Append(int32_t value) {
    if (next < output + ManyPartVersion::capacity)
        *next++ = value;
}

void ManyVersionMaker::Numeral(LexerOffset, LexerOffset, uint64_t value) {
    Append(static_cast<int32_t>(static_cast<uint32_t>(value)));
}

void ManyVersionMaker::NumeralOverflow(LexerOffset, LexerOffset) {
    Append(-1);
}

void ManyVersionMaker::Character(LexerOffset, LexerOffset, unsigned char) {}

void ManyVersionMaker::Text(LexerOffset, LexerOffset, const char*, const char*) {}

void ManyVersionMaker::End(LexerOffset) {
    for (int32_t* entry = next; entry < output + ManyPartVersion::capacity; ++entry)
        *entry = 0;
}

ManyPartVersion ParseManyVersion(ConstData text) {
    ManyPartVersion version;
    ManyVersionMaker maker(version.parts);
    ReceiveAll(maker.VersionLexer(), text);
    return version;
}
