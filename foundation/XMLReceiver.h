#pragma once
// The receiving side of the SAX front end: elements with their attributes as
// a map, ends of elements and character data.
#include "foundation/ConstData.h"

#include <map>
#include <string>

// A range of bytes with a flag that is set when a NUL byte follows the range,
// so that begin can be used as a C string.
struct XMLTextRange {
    const char* begin;
    const char* end;
    bool nulTerminated;

    XMLTextRange() : begin(nullptr), end(nullptr), nulTerminated(false) {}
    XMLTextRange(const char* first, const char* last, bool nulFollows)
        : begin(first), end(last), nulTerminated(nulFollows) {}
    explicit XMLTextRange(const std::string& text, bool nulFollows = true)
        : begin(text.data()), end(text.data() + text.size()), nulTerminated(nulFollows) {}

    ConstData AsConstData() const { return ConstData(begin, end); }
    size_t Size() const { return static_cast<size_t>(end - begin); }
};

// Attribute name to value, ordered by name byte by byte (a text before every
// longer text that it begins).
using XMLAttributeMap = std::map<std::string, std::string>;

// Every operation does nothing unless overridden. Ranges and the map are valid
// only during the call.
class XMLReceiver {
public:
    virtual ~XMLReceiver() {}
    virtual void StartElement(const XMLTextRange& name, const XMLAttributeMap& attributes);
    virtual void EndElement();
    virtual void Characters(const XMLTextRange& text);
};
