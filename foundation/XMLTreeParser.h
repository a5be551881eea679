#pragma once
// The receiver that builds a tree of XMLTreeElement values, and ParseXMLTree,
// which runs the SAX front end over one text into it.
#include "foundation/ConstData.h"
#include "foundation/XMLReceiver.h"
#include "foundation/XMLTreeElement.h"

#include <memory>
#include <vector>

// The tree follows the events: an end tag closes the innermost open element
// whatever its name, character data outside every element is dropped, and a
// second top-level element replaces the first as the root.
class XMLTreeParser : public XMLReceiver {
public:
    void StartElement(const XMLTextRange& name, const XMLAttributeMap& attributes) override;
    void EndElement() override;
    void Characters(const XMLTextRange& text) override;

    // The root, or null until the first start tag (and after ReleaseRoot).
    const XMLTreeElement* Root() const { return root.get(); }
    // Hands the root to the caller, who owns it from now on; the parser
    // forgets it and every open element, so later events start a new tree.
    std::unique_ptr<XMLTreeElement> ReleaseRoot();

private:
    std::unique_ptr<XMLTreeElement> root;
    // The open elements, innermost last. A child is only ever added to the
    // innermost one, whose earlier children are all closed, so no pointer here
    // refers into a child array that grows.
    std::vector<XMLTreeElement*> openElements;
};

// Parses the whole text in one pass and returns its root element. FormatError
// when the text starts no element.
std::unique_ptr<XMLTreeElement> ParseXMLTree(ConstData text);
