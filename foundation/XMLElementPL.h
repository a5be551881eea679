#pragma once
// One element of the tree that XMLTreeParserPL builds.
#include "foundation/DuplicatingPtr.h"
#include "foundation/SimpleXMLParserPL.h"

#include <list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class XMLElementPL {
public:
    using ChildList = std::list<XMLElementPL>;

    XMLElementPL() = default;
    XMLElementPL(const std::string& name, const XMLAttributeList& attributes);
    // Copies name, attributes, text and the children deeply, without
    // recursion, so a tree of any depth can be copied. Children left over
    // from an earlier parse (behind the recycle position) belong to no
    // document and are not copied.
    XMLElementPL(const XMLElementPL& other);
    XMLElementPL& operator=(const XMLElementPL& other);
    XMLElementPL(XMLElementPL&&) noexcept = default;
    XMLElementPL& operator=(XMLElementPL&&) noexcept = default;
    // Destroys the descendants level by level rather than recursively, so a
    // tree of any depth a document can hold is destroyed safely.
    ~XMLElementPL();

    const std::string& Name() const { return name; }
    const std::vector<XMLAttribute>& Attributes() const { return attributes; }
    // All character data reported between the element's start and end, white
    // space between its children included.
    const std::string& Text() const { return text; }

    // The children in document order, after dropping those left over from an
    // earlier parse. Readers of a tree take the child list only through here.
    ChildList& Children();

    // Tree building (XMLTreeParserPL).
    // Takes a new name and attributes for a parse that re-uses this element:
    // the text is emptied and the existing children become candidates for
    // re-use, first to last.
    void Recycle(const std::string& newName, const XMLAttributeList& newAttributes);
    // A child for the next start tag inside this element: the next candidate
    // for re-use, recycled with name and attributes, or else a new element at
    // the end of the list.
    XMLElementPL& AddChild(const std::string& childName, const XMLAttributeList& childAttributes);
    void AppendText(const std::string& more) { text += more; }

private:
    // Name, attributes and text of other, no children.
    struct ShallowCopy {};
    XMLElementPL(ShallowCopy, const XMLElementPL& other)
        : name(other.name), attributes(other.attributes), text(other.text) {}
    void SetAttributes(const XMLAttributeList& source);

    std::string name;
    std::vector<XMLAttribute> attributes;
    std::string text;
    // Null until the element has a child.
    DuplicatingPtr<ChildList> children;
    // While a parse re-uses this element: the first child not re-used yet.
    // Null otherwise.
    std::unique_ptr<ChildList::iterator> recyclePosition;
};
