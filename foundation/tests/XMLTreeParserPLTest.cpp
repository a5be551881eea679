#include "foundation/XMLTreeParserPL.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::string> ChildNames(XMLElementPL& element) {
    std::vector<std::string> names;
    for (XMLElementPL& child : element.Children())
        names.push_back(child.Name());
    return names;
}

TEST(XMLTreeParserPL, HasNoRootBeforeTheFirstElement) {
    XMLTreeParserPL parser;
    EXPECT_EQ(nullptr, parser.Root());
    parser.Parse(ConstData("<?xml version='1.0'?> text </x> <!-- c -->"));
    EXPECT_EQ(nullptr, parser.Root());
}

TEST(XMLTreeParserPL, BuildsElementsWithAttributesAndJoinedText) {
    XMLTreeParserPL parser;
    parser.Parse(ConstData(
        "<?xml version=\"1.0\"?>\n<r k='v'>\n\t<a b=\"1\" c='x&amp;y'>t&lt;u<![CDATA[<v>]]></a>\n\t<b></b>\n</r>\n"));
    XMLElementPL* root = parser.Root();
    ASSERT_NE(nullptr, root);
    EXPECT_EQ("r", root->Name());
    ASSERT_EQ(1u, root->Attributes().size());
    EXPECT_EQ(XMLAttribute("k", "v"), root->Attributes()[0]);
    EXPECT_EQ("\n\t\n\t\n", root->Text()) << "white space between children belongs to the parent";
    ASSERT_EQ((std::vector<std::string>{"a", "b"}), ChildNames(*root));
    XMLElementPL& a = root->Children().front();
    EXPECT_EQ((std::vector<XMLAttribute>{{"b", "1"}, {"c", "x&y"}}), a.Attributes());
    EXPECT_EQ("t<u<v>", a.Text());
    EXPECT_TRUE(a.Children().empty());
}

TEST(XMLTreeParserPL, EndTagClosesTheInnermostElementWhateverItsName) {
    XMLTreeParserPL parser;
    parser.Parse(ConstData("<r><a>x</b><c></c></zz></r>"));
    ASSERT_EQ((std::vector<std::string>{"a", "c"}), ChildNames(*parser.Root()));
}

TEST(XMLTreeParserPL, SecondTopLevelElementReusesTheRoot) {
    XMLTreeParserPL parser;
    parser.Parse(ConstData("<r><a></a></r>"));
    XMLElementPL* first = parser.Root();
    parser.Parse(ConstData("<s>t</s>"));
    EXPECT_EQ(first, parser.Root());
    EXPECT_EQ("s", parser.Root()->Name());
    EXPECT_EQ("t", parser.Root()->Text());
    EXPECT_TRUE(parser.Root()->Children().empty()) << "the child of the first document is dropped";
}

// Parsing a document of the same shape again re-uses every element in place.
TEST(XMLTreeParserPL, ParsingAgainReusesElementsInOrder) {
    XMLTreeParserPL parser;
    parser.Parse(ConstData("<?xml version='1.0'?>\r\n<r a='1'><x p='1'>one<y>deep</y></x><x>two</x></r>\r\n"));
    XMLElementPL* root = parser.Root();
    std::vector<const XMLElementPL*> before;
    for (XMLElementPL& child : root->Children())
        before.push_back(&child);
    const XMLElementPL* deep = &root->Children().front().Children().front();

    parser.Parse(ConstData("<?xml version='1.0'?>\r\n<q><z>uno<w>tief</w></z><z q='2'>dos</z></q>\r\n"));
    ASSERT_EQ(root, parser.Root());
    EXPECT_EQ("q", root->Name());
    EXPECT_TRUE(root->Attributes().empty());
    EXPECT_EQ("", root->Text());
    std::vector<const XMLElementPL*> after;
    for (XMLElementPL& child : root->Children())
        after.push_back(&child);
    EXPECT_EQ(before, after);
    XMLElementPL& first = root->Children().front();
    EXPECT_EQ("z", first.Name());
    EXPECT_TRUE(first.Attributes().empty());
    EXPECT_EQ("uno", first.Text());
    EXPECT_EQ(deep, &first.Children().front());
    EXPECT_EQ("tief", first.Children().front().Text());
    EXPECT_EQ((std::vector<XMLAttribute>{{"q", "2"}}), root->Children().back().Attributes());
    EXPECT_EQ("dos", root->Children().back().Text());
}

TEST(XMLTreeParserPL, ChildrenDropsWhatTheNewDocumentDoesNotReuse) {
    XMLTreeParserPL parser;
    parser.Parse(ConstData("<r><a><a1></a1><a2></a2></a><b></b><c></c></r>"));
    parser.Parse(ConstData("<r><n><m></m></n></r>"));
    XMLElementPL* root = parser.Root();
    ASSERT_EQ((std::vector<std::string>{"n"}), ChildNames(*root));
    EXPECT_EQ((std::vector<std::string>{"m"}), ChildNames(root->Children().front()));
}

TEST(XMLTreeParserPL, ParsingAgainAppendsChildrenBeyondThoseReused) {
    XMLTreeParserPL parser;
    parser.Parse(ConstData("<r><a></a></r>"));
    parser.Parse(ConstData("<r><x></x><y></y><z></z></r>"));
    EXPECT_EQ((std::vector<std::string>{"x", "y", "z"}), ChildNames(*parser.Root()));
}

// A copy holds the element's document only, even before Children has
// dropped the left-overs of an earlier parse.
TEST(XMLTreeParserPL, CopyIsDeepAndHoldsOnlyTheCurrentDocument) {
    XMLTreeParserPL parser;
    parser.Parse(ConstData("<r><a>1</a><b>2</b><c>3</c></r>"));
    parser.Parse(ConstData("<r><x><y>deep</y></x></r>"));
    XMLElementPL copy(*parser.Root());
    ASSERT_EQ((std::vector<std::string>{"x"}), ChildNames(copy));
    XMLElementPL& copiedChild = copy.Children().front();
    EXPECT_NE(&parser.Root()->Children().front(), &copiedChild);
    EXPECT_EQ("deep", copiedChild.Children().front().Text());

    XMLElementPL assigned;
    assigned = copy;
    copy.Children().clear();
    EXPECT_EQ((std::vector<std::string>{"x"}), ChildNames(assigned));
}

TEST(XMLTreeParserPL, ChainsOfAnyDepthAreBuiltCopiedReusedAndDestroyed) {
    const int depth = 300000;
    std::string document;
    for (int i = 0; i < depth; ++i)
        document += "<n>";
    document += "deep";
    for (int i = 0; i < depth; ++i)
        document += "</n>";
    XMLTreeParserPL parser;
    parser.Parse(ConstData(document.data(), document.size()));
    XMLElementPL copy(*parser.Root());
    // The second document re-uses the root's first child only; the rest of
    // the chain is dropped.
    parser.Parse(ConstData("<r><x>short</x></r>"));
    ASSERT_EQ((std::vector<std::string>{"x"}), ChildNames(*parser.Root()));
    EXPECT_TRUE(parser.Root()->Children().front().Children().empty());
    XMLElementPL* element = &copy;
    for (int level = 1; level < depth; ++level) {
        ASSERT_EQ(1u, element->Children().size()) << level;
        element = &element->Children().front();
    }
    EXPECT_EQ("deep", element->Text());
    XMLElementPL assigned;
    assigned = copy;
    EXPECT_EQ(1u, assigned.Children().size());
}

TEST(XMLTreeParserPL, EmptyElementTagsBecomeChildren) {
    XMLTreeParserPL parser;
    parser.Parse(ConstData("<r><a/><b c='1'/>t</r>"));
    EXPECT_EQ((std::vector<std::string>{"a", "b"}), ChildNames(*parser.Root()));
    EXPECT_EQ("t", parser.Root()->Text());
}

} // namespace
