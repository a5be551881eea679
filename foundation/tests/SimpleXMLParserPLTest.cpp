#include "foundation/SimpleXMLParserPL.h"
#include "foundation/XMLTreeParserPL.h"
#include "foundation/XMLWriter.h"

// Noted before anything else is included: the XML headers are pure and pull
// in no Win32 header.
#if defined(_WINDOWS_) || defined(_WINDEF_) || defined(WINAPI)
#define XML_HEADERS_INCLUDE_WIN32 true
#else
#define XML_HEADERS_INCLUDE_WIN32 false
#endif

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Writes every event as one line: S(name;a=1,b=2), E(name), C(text),
// P(name;a=1).
class EventRecorder : public SimpleXMLParserPL {
public:
    void StartElement(const std::string& name, const XMLAttributeList& attributes) override {
        events += "S(" + name + Attributes(attributes) + ")\n";
    }
    void EndElement(const std::string& name) override { events += "E(" + name + ")\n"; }
    void Characters(const std::string& text) override { events += "C(" + text + ")\n"; }
    void ProcessingInstruction(const std::string& name, const XMLAttributeList& attributes) override {
        events += "P(" + name + Attributes(attributes) + ")\n";
    }

    std::string events;

private:
    static std::string Attributes(const XMLAttributeList& attributes) {
        std::string text;
        for (size_t i = 0; i < attributes.size(); ++i)
            text += (i ? "," : ";") + attributes[i]->first + "=" + attributes[i]->second;
        return text;
    }
};

std::string EventsOf(const std::string& document) {
    EventRecorder recorder;
    recorder.Parse(ConstData(document.data(), document.size()));
    return recorder.events;
}

struct ReaderCase {
    const char* name;
    std::string document;
    std::string events;
};

const ReaderCase readerCases[] = {
    {"AttributesEntitiesAndText", "<a b=\"1\" c='x&amp;y'>t&lt;u</a>", "S(a;b=1,c=x&y)\nC(t)\nC(<)\nC(u)\nE(a)\n"},
    {"NamedEntities", "<a>&gt;&quot;&amp;</a>", "S(a)\nC(>)\nC(\")\nC(&)\nE(a)\n"},
    {"HexReference", "<a>&#x41;&#x6a;&#xFF;</a>", "S(a)\nC(A)\nC(j)\nC(\xFF)\nE(a)\n"},
    {"HexReferenceOfZero", "<a>&#x0;</a>", std::string("S(a)\nC(") + '\0' + ")\nE(a)\n"},
    {"HexReferenceOf256StaysAsWritten", "<a>&#x100;</a>", "S(a)\nC(&#x100;)\nE(a)\n"},
    {"DecimalReferenceStaysAsWritten", "<a>&#65;</a>", "S(a)\nC(&#65;)\nE(a)\n"},
    {"AposStaysAsWritten", "<a>&apos;</a>", "S(a)\nC(&apos;)\nE(a)\n"},
    {"HexReferenceWithoutDigitsStaysAsWritten", "<a>&#x;</a>", "S(a)\nC(&#x;)\nE(a)\n"},
    {"HexReferenceWithOtherBytesStaysAsWritten", "<a>&#x41zz;</a>", "S(a)\nC(&#x41zz;)\nE(a)\n"},
    {"EntityInValue", "<a b='&lt;&#x41;&bogus;'></a>", "S(a;b=<A&bogus;)\nE(a)\n"},
    {"CDataSection", "<a><![CDATA[a]]b]]></a>", "S(a)\nC(a]]b)\nE(a)\n"},
    {"CDataSectionKeepsMarkup", "<a>x<![CDATA[<b>&amp;]]]></a>", "S(a)\nC(x)\nC(<b>&amp;])\nE(a)\n"},
    {"CDataSectionKeepsNulBytes", std::string("<a><![CDATA[\0x\0]]></a>", 22),
     std::string("S(a)\nC(\0x\0)\nE(a)\n", 17)},
    {"EmptyCDataSection", "<a><![CDATA[]]></a>", "S(a)\nE(a)\n"},
    {"CommentWithDashesInside", "<a><!-- x -- y --->z</a>", "S(a)\nC(z)\nE(a)\n"},
    {"CommentNeedsTwoDashesBeforeItsEnd", "<a><!-- x -> y -- > -->z</a>", "S(a)\nC(z)\nE(a)\n"},
    {"LineBreakAfterTagNameIsPartOfTheName", "<a\nb=\"1\"></a>", "S(a\nb=\"1\")\nE(a)\n"},
    {"SpaceAfterTagNameStartsAttributes", "<a b=\"1\"></a>", "S(a;b=1)\nE(a)\n"},
    {"BlanksBeforeEqualsBelongToTheName", "<a b ='1'  c= \"2\"></a>", "S(a;b =1,c=2)\nE(a)\n"},
    {"XmlDeclarationIsAProcessingInstruction", "<?xml version=\"1.0\"?><r></r>", "P(?xml;version=1.0)\nS(r)\nE(r)\n"},
    {"TextBeforeTheFirstTagIsReported", "x<r></r>", "C(x)\nS(r)\nE(r)\n"},
    {"TextAfterTheLastTagIsNotReported", "<r></r>tail", "S(r)\nE(r)\n"},
    {"BlanksInEndTagBelongToTheName", "<a></a >", "S(a)\nE(a )\n"},
    {"EmptyElementTag", "<r><a/><b x='1'/><c y=\"2\" /></r>",
     "S(r)\nS(a)\nE(a)\nS(b;x=1)\nE(b)\nS(c;y=2)\nE(c)\nE(r)\n"},
    {"DashInElementName", "<a-b c-d='1'></a-b>", "S(a-b;c-d=1)\nE(a-b)\n"},
    {"DoctypeReportsNothing", "<!DOCTYPE r><r></r>", "S(r)\nE(r)\n"},
    {"AttributeWithoutValueEndsAtTheTagEnd", "<r><a b>t</a></r>", "S(r)\nS(a)\nC(t)\nE(a)\nE(r)\n"},
    {"AttributeWithUnquotedValueEndsAtTheTagEnd", "<r><a b=1>t</a></r>", "S(r)\nS(a)\nC(t)\nE(a)\nE(r)\n"},
    {"CompletedAttributesOfAnUnfinishedList", "<r><a b='1' c>t</a></r>", "S(r)\nS(a;b=1)\nC(t)\nE(a)\nE(r)\n"},
    // An entity of exactly MaximumEntityLength bytes is still resolved.
    {"LongestEntity", "<a>&#x00000041;</a>", "S(a)\nC(A)\nE(a)\n"},
    // One byte more and it is text; the bytes after "&" are read again.
    {"EntityBeyondTheLimitIsText", "<a>&#x000000041;</a>", "S(a)\nC(&#x000000041;)\nE(a)\n"},
    {"UnfinishedEntityKeepsTheRestOfTheDocument", "<r>AT&T <b>bold</b> and more</r>",
     "S(r)\nC(AT)\nC(&T )\nS(b)\nC(bold)\nE(b)\nC( and more)\nE(r)\n"},
    {"UnfinishedEntityIsText", "<r>a & b c d e f g h</r>", "S(r)\nC(a )\nC(& b c d e f g h)\nE(r)\n"},
    {"UnfinishedEntityInAValueKeepsTheTag", "<r><a b=\"x & y\" c=\"2\">t</a></r>",
     "S(r)\nS(a;b=x & y,c=2)\nC(t)\nE(a)\nE(r)\n"},
    // Whether the limit or the value check stops them, references whose value
    // does not fit in a byte never wrap around to a small value.
    {"OverflowingHexReferenceIsText", "<a>&#x100000041;</a>", "S(a)\nC(&#x100000041;)\nE(a)\n"},
    {"HexReferenceAboveAByteWithinTheLimitIsText", "<a>&#x10000041;&#xFFFFFFFF;</a>",
     "S(a)\nC(&#x10000041;)\nC(&#xFFFFFFFF;)\nE(a)\n"},
    {"OverflowingHexReferenceInAValueIsText", "<a b='&#x10000004A;'></a>", "S(a;b=&#x10000004A;)\nE(a)\n"},
    {"UnfinishedEntityAtTheEndIsNotReported", "<a>x &y", "S(a)\nC(x )\n"},
    {"BytesAbove127PassUnchanged", "<a\xC3\xA9 b='\xE2\x82\xAC'>\xF0\x9F\x98\x80</a\xC3\xA9>",
     "S(a\xC3\xA9;b=\xE2\x82\xAC)\nC(\xF0\x9F\x98\x80)\nE(a\xC3\xA9)\n"},
};

class ReaderEvents : public ::testing::TestWithParam<ReaderCase> {};

TEST_P(ReaderEvents, AreThoseOfTheDocument) {
    EXPECT_EQ(GetParam().events, EventsOf(GetParam().document));
}

INSTANTIATE_TEST_SUITE_P(SimpleXMLParserPL, ReaderEvents, ::testing::ValuesIn(readerCases),
                         [](const ::testing::TestParamInfo<ReaderCase>& info) { return std::string(info.param.name); });

// The events must not depend on how the input is cut: every document of the
// table, split at every byte into two calls and fed byte by byte, gives the
// events of one call.
TEST(SimpleXMLParserPL, EventsDoNotDependOnWhereTheInputIsCut) {
    for (const ReaderCase& c : readerCases) {
        const std::string& document = c.document;
        std::string whole = EventsOf(document);
        for (size_t split = 0; split <= document.size(); ++split) {
            EventRecorder recorder;
            recorder.ParseText(document.data(), split);
            recorder.ParseText(document.data() + split, document.size() - split);
            EXPECT_EQ(whole, recorder.events) << c.name << " split at " << split;
        }
        EventRecorder byteByByte;
        for (char byte : document)
            byteByByte.ParseText(&byte, 1);
        EXPECT_EQ(whole, byteByByte.events) << c.name << " byte by byte";
    }
}

TEST(SimpleXMLParserPL, EmptyPiecesChangeNothing) {
    EventRecorder recorder;
    recorder.ParseText(nullptr, 0);
    recorder.Parse(ConstData("<a>x"));
    recorder.Parse(ConstData());
    recorder.Parse(ConstData("</a>"));
    EXPECT_EQ("S(a)\nC(x)\nE(a)\n", recorder.events);
}

// Later tags with fewer attributes report only their own, although the
// attribute store keeps the pairs of earlier tags.
TEST(SimpleXMLParserPL, EachTagReportsOnlyItsOwnAttributes) {
    EXPECT_EQ("S(r;a=1,b=2,c=3)\nS(s;d=4)\nS(t)\nE(t)\nE(s)\nE(r)\n",
              EventsOf("<r a='1' b='2' c='3'><s d='4'><t></t></s></r>"));
}

TEST(SimpleXMLParserPL, HeadersIncludeNoWin32Header) {
    EXPECT_FALSE(XML_HEADERS_INCLUDE_WIN32);
}

// A reader that does not override the handler operations accepts anything.
TEST(SimpleXMLParserPL, BaseReaderIgnoresEvents) {
    SimpleXMLParserPL reader;
    reader.Parse(ConstData("<?xml version='1.0'?><a b='1'>t&amp;<![CDATA[x]]><!-- c --></a>"));
}

} // namespace
