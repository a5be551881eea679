#include "foundation/XMLTreeParser.h"

#include "foundation/FormatError.h"
#include "foundation/SAXParser.h"

void XMLTreeParser::StartElement(const XMLTextRange& name, const XMLAttributeMap& attributes) {
    if (openElements.empty()) {
        root.reset();
        root.reset(new XMLTreeElement(name, attributes));
        openElements.push_back(root.get());
    } else {
        openElements.push_back(&openElements.back()->AddChild(XMLTreeElement(name, attributes)));
    }
}

void XMLTreeParser::EndElement() {
    if (!openElements.empty())
        openElements.pop_back();
}

void XMLTreeParser::Characters(const XMLTextRange& text) {
    if (!openElements.empty())
        openElements.back()->AppendText(text);
}

std::unique_ptr<XMLTreeElement> XMLTreeParser::ReleaseRoot() {
    openElements.clear();
    return std::move(root);
}

std::unique_ptr<XMLTreeElement> ParseXMLTree(ConstData text) {
    XMLTreeParser tree;
    SimpleXML::SAXParser parser(&tree);
    parser.ParseText(text.begin, text.Size());
    if (!tree.Root())
        throw FormatError();
    return tree.ReleaseRoot();
}
