#include "foundation/XMLWriter.h"

#include "foundation/LineReceiver.h"
#include "foundation/StringReceiver.h"
#include "foundation/XMLTreeParserPL.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// A writer whose lines end up in one text, each line ended by "|".
class WriterFixture : public ::testing::Test {
protected:
    std::string Output() const { return bytes; }
    XMLWriter& Writer(int layout) {
        receiver.SetTarget(&bytes);
        flattener.Init(ConstData("|"), &receiver);
        writer.reset(new XMLWriter(&flattener, layout));
        return *writer;
    }

    std::string bytes;
    StringReceiver receiver;
    LineFlattener flattener;
    std::unique_ptr<XMLWriter> writer;
};

XMLAttributeListPL Attributes(std::initializer_list<std::pair<const char*, const char*>> pairs) {
    XMLAttributeListPL list;
    for (const auto& pair : pairs)
        list.Append(Pair<StringPL, StringPL>(pair.first, pair.second));
    return list;
}

void WriteSmallDocument(XMLWriter& writer) {
    writer.StartDocument("r");
    writer.StartElementByName("c");
    writer.Text(ConstData("t"));
    writer.EndElement();
    writer.StartElementByName("d");
    writer.StartElementByName("e");
    writer.EndElement();
    writer.Text(ConstData("x"));
    writer.EndElement();
    writer.EndDocument();
}

struct LayoutCase {
    int layout;
    const char* output;
};

TEST_F(WriterFixture, WritesEachLayout) {
    const LayoutCase cases[] = {
        {0, "<?xml version=\"1.0\"?>|<r>|\t<c>t</c>|\t<d>|\t\t<e></e>|x</d>|</r>"},
        {1, "<?xml version=\"1.0\"?>|<r>|<c>t</c>|<d>|<e></e>|x</d>|</r>"},
        {2, "<?xml version=\"1.0\"?><r><c>t</c><d><e></e>x</d></r>"},
        {7, "<?xml version=\"1.0\"?><r><c>t</c><d><e></e>x</d></r>"},
    };
    for (const LayoutCase& c : cases) {
        WriteSmallDocument(Writer(c.layout));
        EXPECT_EQ(c.output, Output()) << "layout " << c.layout;
    }
}

TEST_F(WriterFixture, WritesTheDocumentFileLayout) {
    receiver.SetTarget(&bytes);
    flattener.WithCRLF(&receiver);
    XMLWriter writer(&flattener, 0);
    writer.StartDocument("r");
    writer.StartElementByName("c");
    writer.Text(ConstData("t"));
    writer.EndElement();
    writer.EndDocument();
    EXPECT_EQ("<?xml version=\"1.0\"?>\r\n<r>\r\n\t<c>t</c>\r\n</r>", bytes);
}

TEST_F(WriterFixture, WritesTheEncodingAndRootAttributes) {
    XMLWriter& writer = Writer(2);
    writer.StartDocument("r", Attributes({{"a", "1"}, {"b", "2"}}), "UTF-8");
    writer.EndDocument();
    EXPECT_EQ("<?xml version=\"1.0\" encoding=\"UTF-8\"?><r a=\"1\" b=\"2\"></r>", Output());
}

TEST_F(WriterFixture, EscapesTextAndAttributeValues) {
    XMLWriter& writer = Writer(2);
    writer.StartElementByName("a", Attributes({{"v", "\"&<>'\xE9"}}));
    writer.Text(ConstData("\"&<>'\xE9\x80\xFF\x7F"));
    writer.EndElement();
    EXPECT_EQ("<a v=\"&quot;&amp;&lt;&gt;'\xE9\">\"&amp;&lt;&gt;'&#xe9;&#x80;&#xff;\x7F</a>", Output());
}

struct NameCase {
    const char* name;
    bool valid;
};

TEST(XMLWriter, ChecksNames) {
    const NameCase cases[] = {
        {"a", true},
        {"Z9", true},
        {"_x", true},
        {":x", true},
        {"a-b.c:d_e", true},
        {"a\xB7", true},
        {"", false},
        {"1a", false},
        {"-a", false},
        {".a", false},
        {"\xB7"
         "a",
         false},
        {"a b", false},
        {"a\xE9", false},
        {"a/", false},
        {"a>", false},
    };
    for (const NameCase& c : cases)
        EXPECT_EQ(c.valid, XMLWriter::IsValidName(ConstData(c.name))) << c.name;
}

TEST_F(WriterFixture, InvalidElementNameThrowsBeforeWriting) {
    XMLWriter& writer = Writer(0);
    writer.StartDocument("r");
    std::string before = bytes;
    try {
        writer.StartElementByName("1a");
        FAIL() << "no exception";
    } catch (const InvalidXMLElementName& error) {
        EXPECT_STREQ("Unable to write XML element with invalid element name '1a'", error.what());
    }
    EXPECT_EQ(before, bytes);
    writer.EndDocument();
    EXPECT_EQ("<?xml version=\"1.0\"?>|<r></r>", Output()) << "the failed tag was not opened";
}

TEST_F(WriterFixture, InvalidAttributeNameThrowsBeforeWriting) {
    XMLWriter& writer = Writer(2);
    try {
        writer.StartElementByName("e", Attributes({{"ok", "1"}, {"b d", "2"}}));
        FAIL() << "no exception";
    } catch (const InvalidXMLAttributeName& error) {
        EXPECT_STREQ("Unable to write XML element 'e' with invalid attribute name 'b d'", error.what());
    }
    EXPECT_EQ("", bytes);
}

TEST_F(WriterFixture, InvalidRootNameThrowsBeforeTheDeclaration) {
    XMLWriter& writer = Writer(0);
    EXPECT_THROW(writer.StartDocument("r r"), InvalidXMLElementName);
    EXPECT_THROW(writer.StartDocument("r", Attributes({{"", "1"}})), InvalidXMLAttributeName);
    EXPECT_EQ("", bytes);
}

TEST_F(WriterFixture, NameChecksCanBeTurnedOff) {
    XMLWriter& writer = Writer(2);
    writer.SetNameChecks(false);
    writer.StartElementByName("1a");
    writer.EndElement();
    EXPECT_EQ("<1a></1a>", Output());
}

TEST_F(WriterFixture, EndElementWithNothingOpenWritesNothing) {
    XMLWriter& writer = Writer(0);
    writer.EndElement();
    EXPECT_EQ("", Output());
}

// Everything the writer writes, the reader reads back as it was given: every
// byte value in a text, and every byte but NUL in an attribute value.
TEST_F(WriterFixture, ReaderReadsBackWhatTheWriterWrote) {
    std::string allBytes;
    for (int byte = 0; byte < 256; ++byte)
        allBytes += static_cast<char>(byte);
    std::string valueBytes = allBytes.substr(1);
    for (int layout = 0; layout < 3; ++layout) {
        XMLWriter& writer = Writer(layout);
        writer.StartDocument("root", Attributes({{"v", valueBytes.c_str()}}));
        writer.StartElementByName("child");
        writer.Text(ConstData(allBytes.data(), allBytes.size()));
        writer.EndElement();
        writer.EndDocument();

        XMLTreeParserPL parser;
        parser.Parse(ConstData(bytes.data(), bytes.size()));
        XMLElementPL* root = parser.Root();
        ASSERT_NE(nullptr, root) << "layout " << layout;
        EXPECT_EQ("root", root->Name());
        ASSERT_EQ(1u, root->Attributes().size());
        EXPECT_EQ(valueBytes, root->Attributes()[0].second) << "layout " << layout;
        ASSERT_EQ(1u, root->Children().size());
        EXPECT_EQ(allBytes, root->Children().front().Text()) << "layout " << layout;
    }
}

} // namespace
