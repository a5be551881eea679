#pragma once
// Writes XML as lines to a LineReceiver, in exactly the subset that
// SimpleXMLParserPL reads: every element has a start and an end tag (never an
// empty-element tag), and no comments or CDATA sections are written.
#include "foundation/ConstData.h"
#include "foundation/DebuggableException.h"
#include "foundation/ListPL.h"
#include "foundation/StringPL.h"

#include <string>
#include <vector>

class LineReceiver;

// The writer's attribute list: (name, value) in the order written.
using XMLAttributeListPL = ListPL<Pair<StringPL, StringPL>>;

class InvalidXMLElementName : public ExceptionPL {
public:
    explicit InvalidXMLElementName(const std::string& name)
        : ExceptionPL(("Unable to write XML element with invalid element name '" + name + "'").c_str()) {}
};

class InvalidXMLAttributeName : public ExceptionPL {
public:
    InvalidXMLAttributeName(const std::string& element, const std::string& attribute)
        : ExceptionPL(("Unable to write XML element '" + element + "' with invalid attribute name '" + attribute + "'")
                          .c_str()) {}
};

class XMLWriter {
public:
    enum Layout {
        // Each start tag on a line of its own, indented by one tab per open
        // element; the end tag of an element with children on a line of its
        // own at the element's depth.
        Indented = 0,
        // The same lines without indentation.
        OneTagPerLine = 1,
        // No line ends at all (this and every higher value).
        Compact = 2,
    };

    // The receiver is not owned and must outlive the writer's document. Name
    // checks are on.
    XMLWriter(LineReceiver* output, int layout);

    // A name is valid when its first byte is ":", "_" or an ASCII letter and
    // every further byte is one of those, "-", ".", a digit or 0xB7.
    static bool IsValidName(ConstData name);
    void SetNameChecks(bool on) { checkNames = on; }

    // StartLines, the declaration <?xml version="1.0"?> (with
    // encoding="..." when encoding is not null), then the root's start tag.
    // Invalid names throw before anything is written.
    void StartDocument(const char* rootName, const XMLAttributeListPL& attributes = XMLAttributeListPL(),
                       const char* encoding = nullptr);
    // Throws InvalidXMLElementName or InvalidXMLAttributeName before writing
    // anything of the tag. Attribute values are written with the double quote,
    // "&", "<" and ">" escaped and every other byte unchanged.
    void StartElement(ConstData name, const XMLAttributeListPL& attributes = XMLAttributeListPL());
    void StartElementByName(const char* name, const XMLAttributeListPL& attributes = XMLAttributeListPL()) {
        StartElement(ConstData(name), attributes);
    }
    // Character data with "&", "<" and ">" escaped and every byte of 0x80 or
    // above written as "&#x", two lower-case hexadecimal digits and ";".
    void Text(ConstData text);
    // Closes the innermost open element; does nothing when none is open.
    void EndElement();
    // Closes every open element, then EndLines.
    void EndDocument();

private:
    enum LastWritten { Nothing = 0, StartTag = 1, TextWritten = 2, EndTag = 3 };

    void CheckTag(ConstData name, const XMLAttributeListPL& attributes) const;
    void Write(const std::string& piece);
    void Write(const char* begin, const char* end);
    void LineEnd();
    void Tabs(size_t count);

    LineReceiver* output;
    int layout;
    bool checkNames;
    // The names of the open elements, innermost last.
    std::vector<std::string> openElements;
    LastWritten lastWritten;
};
