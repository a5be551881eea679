#include "foundation/SAXParser.h"

void XMLReceiver::StartElement(const XMLTextRange&, const XMLAttributeMap&) {}
void XMLReceiver::EndElement() {}
void XMLReceiver::Characters(const XMLTextRange&) {}

namespace SimpleXML {

void SAXParser::StartElement(const std::string& name, const XMLAttributeList& attributes) {
    XMLAttributeMap map;
    for (const XMLAttribute* attribute : attributes)
        map[attribute->first] = attribute->second;
    receiver->StartElement(XMLTextRange(name), map);
}

void SAXParser::EndElement(const std::string&) {
    receiver->EndElement();
}

void SAXParser::Characters(const std::string& text) {
    receiver->Characters(XMLTextRange(text));
}

} // namespace SimpleXML
