#include "foundation/XMLTreeParser.h"

#include "foundation/FormatError.h"
#include "foundation/SAXParser.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::string> ChildNames(const XMLTreeElement& element) {
    std::vector<std::string> names;
    for (const XMLTreeElement& child : element.Children())
        names.push_back(child.Name());
    return names;
}

std::string TextOf(const XMLTreeElement& element) {
    XMLTextRange text = element.Text();
    EXPECT_FALSE(text.nulTerminated);
    return std::string(text.begin, text.Size());
}

TEST(ParseXMLTree, ReadsNamedChildrenInOrder) {
    auto root = ParseXMLTree(ConstData("<?xml version=\"1.0\"?>\r\n<r>\r\n\t<Name>a</Name>\r\n\t<Name>b</Name>\r\n"
                                       "\t<Name>c</Name>\r\n</r>\r\n"));
    ASSERT_TRUE(root);
    EXPECT_EQ("r", root->Name());
    ASSERT_EQ((std::vector<std::string>{"Name", "Name", "Name"}), ChildNames(*root));
    std::vector<std::string> texts;
    for (const XMLTreeElement& child : root->Children())
        texts.push_back(child.TextAnsi());
    EXPECT_EQ((std::vector<std::string>{"a", "b", "c"}), texts);
    EXPECT_EQ("\r\n\t\r\n\t\r\n\t\r\n", TextOf(*root));
}

TEST(ParseXMLTree, KeepsAttributesOrderedByName) {
    auto root = ParseXMLTree(ConstData("<e z='1' a='2' ab='3' a='4'></e>"));
    std::vector<std::string> names;
    for (const auto& attribute : root->Attributes())
        names.push_back(attribute.first);
    EXPECT_EQ((std::vector<std::string>{"a", "ab", "z"}), names);
    EXPECT_EQ("4", root->Attributes().at("a")) << "the later of two values with one name";
}

TEST(ParseXMLTree, SecondTopLevelElementReplacesTheFirst) {
    auto root = ParseXMLTree(ConstData("<first><a></a></first><second>s</second>"));
    EXPECT_EQ("second", root->Name());
    EXPECT_TRUE(root->Children().empty());
    EXPECT_EQ("s", TextOf(*root));
}

TEST(ParseXMLTree, JoinsTextSplitByEntitiesAndCData) {
    auto root = ParseXMLTree(ConstData("<r>one &amp; <![CDATA[<two>]]> &#x41;<c>x</c>three</r>"));
    EXPECT_EQ("one & <two> Athree", TextOf(*root));
    EXPECT_EQ("x", TextOf(root->Children().front()));
}

TEST(ParseXMLTree, NestsDeeplyWithoutLosingOpenElements) {
    std::string document;
    for (int i = 0; i < 50; ++i)
        document += "<n><leaf></leaf><leaf></leaf>";
    document += "deep";
    for (int i = 0; i < 50; ++i)
        document += "</n>";
    auto root = ParseXMLTree(ConstData(document.data(), document.size()));
    const XMLTreeElement* element = root.get();
    for (int depth = 1; depth < 50; ++depth) {
        ASSERT_EQ(3u, element->Children().size()) << depth;
        element = &element->Children().back();
    }
    EXPECT_EQ("deep", TextOf(*element));
}

// A chain far deeper than the stack could hold one frame per level for.
std::string ChainDocument(int depth) {
    std::string document;
    for (int i = 0; i < depth; ++i)
        document += "<n>";
    document += "deep";
    for (int i = 0; i < depth; ++i)
        document += "</n>";
    return document;
}

TEST(ParseXMLTree, ChainsOfAnyDepthAreBuiltCopiedAndDestroyed) {
    const int depth = 1000000;
    const std::string document = ChainDocument(depth);
    auto root = ParseXMLTree(ConstData(document.data(), document.size()));
    XMLTreeElement copy(*root);
    root.reset();
    const XMLTreeElement* element = &copy;
    for (int level = 1; level < depth; ++level) {
        ASSERT_EQ(1u, element->Children().size()) << level;
        element = &element->Children().front();
    }
    EXPECT_EQ("deep", TextOf(*element));
    XMLTreeElement assigned;
    assigned = copy;
    EXPECT_EQ(1u, assigned.Children().size());
}

TEST(ParseXMLTree, TextWithoutAnElementIsAFormatError) {
    const char* texts[] = {"", " \r\n\t ", "just text", "<?xml version='1.0'?>", "<!-- <a></a> -->", "</a>"};
    for (const char* text : texts)
        EXPECT_THROW(ParseXMLTree(ConstData(text)), FormatError) << text;
}

TEST(XMLTreeElement, TextAnsiConvertsFromUtf8) {
    auto root = ParseXMLTree(ConstData("<r>caf\xC3\xA9 &#xc3;&#xa9;</r>"));
    EXPECT_EQ("caf\xC3\xA9 \xC3\xA9", root->TextUTF8());
    EXPECT_EQ("caf\xE9 \xE9", root->TextAnsi()) << "ANSI code page 1252";
}

TEST(XMLTreeElement, CopiesAreDeep) {
    auto root = ParseXMLTree(ConstData("<r k='v'>t<a><b>x</b></a></r>"));
    XMLTreeElement copy(*root);
    root.reset();
    EXPECT_EQ("r", copy.Name());
    EXPECT_EQ("v", copy.Attributes().at("k"));
    EXPECT_EQ("x", TextOf(copy.Children().front().Children().front()));
}

TEST(XMLTreeParser, ReleaseRootHandsOverTheTreeAndStartsAfresh) {
    XMLTreeParser tree;
    SimpleXML::SAXParser parser(&tree);
    parser.Parse(ConstData("<r><open>"));
    std::unique_ptr<XMLTreeElement> released = tree.ReleaseRoot();
    ASSERT_TRUE(released);
    EXPECT_EQ(nullptr, tree.Root());
    parser.Parse(ConstData("text</open></r><s>t</s>"));
    EXPECT_EQ((std::vector<std::string>{"open"}), ChildNames(*released));
    EXPECT_TRUE(released->Children().front().Children().empty()) << "later events leave the released tree alone";
    ASSERT_NE(nullptr, tree.Root());
    EXPECT_EQ("s", tree.Root()->Name());
}

} // namespace
