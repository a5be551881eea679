// The host build's answer to the lead-byte question: the lead bytes of the
// double-byte code page 932, so that the lexer's two-byte path is exercised.
#include "breakdown/MultibyteLeadByte.h"

bool IsMultibyteLeadByte(unsigned char byte) {
    return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
}
