#pragma once
// The SAX front end: the reader of SimpleXMLParserPL passing its events on to
// an XMLReceiver.
#include "foundation/SimpleXMLParserPL.h"
#include "foundation/XMLReceiver.h"

namespace SimpleXML {

// Start tags reach the receiver with their attributes as a map of copies
// (when a name occurs twice, the later value wins); end tags without their
// name; character data as it comes. Processing instructions are dropped.
// Names and texts are passed with the NUL flag set.
class SAXParser : public SimpleXMLParserPL {
public:
    // The receiver is not owned and must outlive the parse.
    explicit SAXParser(XMLReceiver* receiver) : receiver(receiver) {}

    void StartElement(const std::string& name, const XMLAttributeList& attributes) override;
    void EndElement(const std::string& name) override;
    void Characters(const std::string& text) override;

private:
    XMLReceiver* receiver;
};

} // namespace SimpleXML
