// The host build's ANSI code page is UTF-8 itself, so the one conversion the
// pure sources reach for (XMLTreeElement::TextAnsi) copies the text as it is.
#include "foundation/TextConversion.h"

CharBuffer Utf8ToAnsi(const char* begin, const char* end) {
    return CharBuffer::Copy(begin, end);
}
