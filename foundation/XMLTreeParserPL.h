#pragma once
// The reader that builds a tree of XMLElementPL.
#include "foundation/SimpleXMLParserPL.h"
#include "foundation/XMLElementPL.h"

#include <memory>
#include <vector>

// Parses into a tree that it owns; callers copy what they keep beyond its
// life. Feeding it a second document after the first re-uses its root and,
// level by level, the existing children in order, so that a document of the
// same shape allocates nothing new (see XMLElementPL::Children).
//
// The tree follows the events: an end tag closes the innermost open element
// whatever its name, character data outside every element and processing
// instructions are dropped, and a start tag with no element open re-uses
// (or makes) the root.
class XMLTreeParserPL : public SimpleXMLParserPL {
public:
    XMLTreeParserPL() = default;

    // The root element, or null before the first start tag.
    XMLElementPL* Root() const { return root.get(); }

    void StartElement(const std::string& name, const XMLAttributeList& attributes) override;
    void EndElement(const std::string& name) override;
    void Characters(const std::string& text) override;

private:
    std::unique_ptr<XMLElementPL> root;
    // The open elements, innermost last. Children live in lists, so these
    // pointers stay valid while elements are added.
    std::vector<XMLElementPL*> openElements;
};
