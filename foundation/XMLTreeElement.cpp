#include "foundation/XMLTreeElement.h"

#include "foundation/TextConversion.h"

std::string XMLTreeElement::TextAnsi() const {
    CharBuffer ansi = Utf8ToAnsi(text.data(), text.data() + text.size());
    return std::string(ansi.Begin(), ansi.Size());
}
