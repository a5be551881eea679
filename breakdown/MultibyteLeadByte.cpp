#include "breakdown/MultibyteLeadByte.h"

#include <mbctype.h>

bool IsMultibyteLeadByte(unsigned char byte) {
    return _ismbblead(byte) != 0;
}
