#include "foundation/XMLTreeParserPL.h"

void XMLTreeParserPL::StartElement(const std::string& name, const XMLAttributeList& attributes) {
    if (openElements.empty()) {
        if (root)
            root->Recycle(name, attributes);
        else
            root.reset(new XMLElementPL(name, attributes));
        openElements.push_back(root.get());
    } else {
        openElements.push_back(&openElements.back()->AddChild(name, attributes));
    }
}

void XMLTreeParserPL::EndElement(const std::string&) {
    if (!openElements.empty())
        openElements.pop_back();
}

void XMLTreeParserPL::Characters(const std::string& text) {
    if (!openElements.empty())
        openElements.back()->AppendText(text);
}
