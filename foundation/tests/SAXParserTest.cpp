#include "foundation/SAXParser.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// Writes every call as one line: S(name;a=1,b=2), E, C(text); and notes
// whether every range had a NUL behind it.
class ReceiverRecorder : public XMLReceiver {
public:
    void StartElement(const XMLTextRange& name, const XMLAttributeMap& attributes) override {
        Check(name);
        std::string line = "S(" + Text(name);
        const char* separator = ";";
        for (const auto& attribute : attributes) {
            line += separator + attribute.first + "=" + attribute.second;
            separator = ",";
        }
        events += line + ")\n";
    }
    void EndElement() override { events += "E\n"; }
    void Characters(const XMLTextRange& text) override {
        Check(text);
        events += "C(" + Text(text) + ")\n";
    }

    std::string events;
    bool allTerminated = true;

private:
    static std::string Text(const XMLTextRange& range) { return std::string(range.begin, range.Size()); }
    void Check(const XMLTextRange& range) {
        if (!range.nulTerminated || *range.end != '\0')
            allTerminated = false;
    }
};

std::string EventsOf(const char* document) {
    ReceiverRecorder recorder;
    SimpleXML::SAXParser parser(&recorder);
    parser.Parse(ConstData(document));
    EXPECT_TRUE(recorder.allTerminated) << document;
    return recorder.events;
}

struct SAXCase {
    const char* document;
    const char* events;
};

TEST(SAXParser, ForwardsEventsToTheReceiver) {
    const SAXCase cases[] = {
        {"<?xml version='1.0'?><r><a>t</a></r>", "S(r)\nS(a)\nC(t)\nE\nE\n"},
        {"<e z='1' a='2' ab='3'></e>", "S(e;a=2,ab=3,z=1)\nE\n"},
        {"<e k='first' j='x' k='second'></e>", "S(e;j=x,k=second)\nE\n"},
        {"<e B='1' a='2' _='3'></e>", "S(e;B=1,_=3,a=2)\nE\n"},
        {"<e \xC3\xA9='1' z='2'></e>", "S(e;z=2,\xC3\xA9=1)\nE\n"},
        {"<r>a&amp;b<![CDATA[c]]></r>", "S(r)\nC(a)\nC(&)\nC(b)\nC(c)\nE\n"},
    };
    for (const SAXCase& c : cases)
        EXPECT_EQ(c.events, EventsOf(c.document)) << c.document;
}

// A receiver that overrides nothing accepts every event.
TEST(SAXParser, BaseReceiverIgnoresEvents) {
    XMLReceiver receiver;
    SimpleXML::SAXParser parser(&receiver);
    parser.Parse(ConstData("<r a='1'>t</r>"));
}

} // namespace
