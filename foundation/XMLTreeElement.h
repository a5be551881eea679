#pragma once
// One element of the tree that XMLTreeParser builds, held by value.
#include "foundation/XMLReceiver.h"

#include <string>
#include <vector>

class XMLTreeElement {
public:
    XMLTreeElement() = default;
    XMLTreeElement(const XMLTextRange& name, const XMLAttributeMap& attributes)
        : name(name.begin, name.end), attributes(attributes) {}
    // Copying and destruction work without recursion, so a tree of any depth
    // a document can hold is copied and destroyed safely.
    XMLTreeElement(const XMLTreeElement& other);
    XMLTreeElement& operator=(const XMLTreeElement& other);
    XMLTreeElement(XMLTreeElement&&) noexcept = default;
    XMLTreeElement& operator=(XMLTreeElement&&) noexcept = default;
    ~XMLTreeElement();

    // The name's bytes as they came from the document; c_str() gives them
    // NUL-terminated.
    const std::string& Name() const { return name; }
    const XMLAttributeMap& Attributes() const { return attributes; }
    // The element's character data as it came: entity results, CDATA
    // sections and the white space between children included, unconverted.
    XMLTextRange Text() const { return XMLTextRange(text, false); }
    // The text read as UTF-8, unchanged.
    const std::string& TextUTF8() const { return text; }
    // The text read as UTF-8 and converted to the ANSI code page; fails as
    // Utf8ToAnsi fails.
    std::string TextAnsi() const;
    // In document order.
    const std::vector<XMLTreeElement>& Children() const { return children; }

    // Tree building (XMLTreeParser).
    void AppendText(const XMLTextRange& more) { text.append(more.begin, more.Size()); }
    // Appends a copy and returns the stored child. References to earlier
    // children are invalidated; the builder only adds children to an element
    // whose earlier children are all closed.
    XMLTreeElement& AddChild(const XMLTreeElement& child) {
        children.push_back(child);
        return children.back();
    }

private:
    // Name, attributes and text of other, no children.
    struct ShallowCopy {};
    XMLTreeElement(ShallowCopy, const XMLTreeElement& other)
        : name(other.name), attributes(other.attributes), text(other.text) {}

    std::string name;
    XMLAttributeMap attributes;
    std::string text;
    std::vector<XMLTreeElement> children;
};
