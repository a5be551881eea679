#include "debugger/documents/DocumentFormat.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

std::string ReadGolden(const char* name) {
    std::ifstream file(std::string(KVE_DOCUMENT_GOLDEN_DIR) + "/" + name, std::ios::binary);
    EXPECT_TRUE(file.good()) << name;
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

std::string Document(const std::string& element, const std::string& escaped) {
    return "<?xml version=\"1.0\"?>\r\n<SarnicDebuggerFile>\r\n\t<" + element + ">" + escaped + "</" + element +
           ">\r\n</SarnicDebuggerFile>";
}

TEST(DocumentFormat, ElementNamesOfTheKinds) {
    struct Case {
        int kind;
        const char* name;
    } cases[] = {{1, "JinterView"}, {2, "SingleClauseView"}, {3, "GraphicalBreakdownView"},
                 {4, "Actions"},    {0, "ErrorViewType"},    {5, "ErrorViewType"}};
    for (const Case& c : cases) {
        EXPECT_STREQ(c.name, DocumentElementName(c.kind)) << c.kind;
        EXPECT_EQ(c.kind >= 1 && c.kind <= 4 ? c.kind : 0, DocumentKindOfElement(c.name)) << c.name;
    }
    // Names are compared with case.
    EXPECT_EQ(0, DocumentKindOfElement("jinterview"));
    EXPECT_EQ(0, DocumentKindOfElement("Actions "));
}

TEST(DocumentFormat, OnlyTextBeginningWithTheDeclarationIsADocument) {
    struct Case {
        std::string content;
        bool document;
    } cases[] = {
        {"<?xml version=\"1.0\"?>", true},
        {"<?xml", true},
        {"<?xm", false},
        {"", false},
        {"Q: 1", false},
        {"<?XML version=\"1.0\"?>", false},
        {" <?xml", false},
        {"\xef\xbb\xbf<?xml version=\"1.0\"?>", false},
        {std::string("\xff\xfe<\0?\0", 6), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.document, IsDocumentFileText(c.content)) << c.content;
}

TEST(DocumentFormat, PlainQuestionTextDecodesAfterAByteOrderMark) {
    struct Case {
        std::string content;
        std::string text;
    } cases[] = {
        {"Q: 1\r\n", "Q: 1\r\n"},
        {"\xEF\xBB\xBFQ: 1\r\n", "Q: 1\r\n"},
        {"\xEF\xBB\xBFQ: caf\xC3\xA9", "Q: caf\xE9"},
        {"\xEF\xBB\xBF", ""},
        {"\xEF\xBBQ", "\xEF\xBBQ"},
        {"caf\xE9", "caf\xE9"},
        {std::string("\xFF\xFEQ\0:\0 \0\xE9\0", 10), "Q: \xE9"},
        {std::string("\xFF\xFEQ\0:", 5), "Q"},
        {"\xFF\xFE", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.text, PlainQuestionText(c.content)) << c.content;
}

// The same cases are written to their bytes and read back from them.
struct GoldenCase {
    int kind;
    std::string text;
    std::string bytes;
};

std::vector<GoldenCase> GoldenCases() {
    return {
        {1, "Q: 1", Document("JinterView", "Q: 1")},
        {2, "", Document("SingleClauseView", "")},
        {3, "a & b < c > d", Document("GraphicalBreakdownView", "a &amp; b &lt; c &gt; d")},
        {4, "line\r\nnext\nlast\r\ttab \"q\" 'a'", Document("Actions", "line\r\nnext\nlast\r\ttab \"q\" 'a'")},
        {1, "caf\xe9 \x80\xff\x7f", Document("JinterView", "caf&#xe9; &#x80;&#xff;\x7f")},
        {1, "&amp; &#x41;", Document("JinterView", "&amp;amp; &amp;#x41;")},
        {1, "\xef\xbb\xbfQ: 1", Document("JinterView", "&#xef;&#xbb;&#xbf;Q: 1")},
    };
}

TEST(DocumentFormat, WritesTheGoldenBytes) {
    for (const GoldenCase& c : GoldenCases())
        EXPECT_EQ(c.bytes, BuildDocumentText(c.kind, c.text)) << c.text;
    // A kind outside 1 to 4 is written under the error element.
    EXPECT_EQ(Document("ErrorViewType", "x"), BuildDocumentText(7, "x"));
}

TEST(DocumentFormat, ReadsTheGoldenBytesBack) {
    for (const GoldenCase& c : GoldenCases()) {
        std::vector<DocumentTab> tabs;
        ASSERT_EQ(DocumentReadResult::Read, ReadDocumentText(c.bytes, tabs)) << c.text;
        ASSERT_EQ(1u, tabs.size());
        EXPECT_EQ(c.kind, tabs[0].kind);
        EXPECT_EQ(c.text, tabs[0].text);
    }
}

TEST(DocumentFormat, GoldenFilesBothWays) {
    struct Case {
        const char* file;
        int kind;
        std::string text;
    } cases[] = {
        {"escapes.jinter", 1, "Q: \"a\" & 'b' < 3 > 1\r\nA: caf\xe9 \xff\x80\tend\nQ: x\r"},
        {"action.jinter", 4, "wait {\"notepad.exe\"}\r\ncontinue if {exists file \"<x>\"}"},
        {"empty-breakdown.jinter", 3, ""},
    };
    for (const Case& c : cases) {
        std::string golden = ReadGolden(c.file);
        EXPECT_EQ(golden, BuildDocumentText(c.kind, c.text)) << c.file;
        std::vector<DocumentTab> tabs;
        ASSERT_EQ(DocumentReadResult::Read, ReadDocumentText(golden, tabs)) << c.file;
        ASSERT_EQ(1u, tabs.size());
        EXPECT_EQ(c.kind, tabs[0].kind);
        EXPECT_EQ(c.text, tabs[0].text);
    }
}

TEST(DocumentFormat, ReadsEveryKnownChildInOrderAndSkipsOthers) {
    std::vector<DocumentTab> tabs;
    ASSERT_EQ(DocumentReadResult::Read, ReadDocumentText(ReadGolden("two-tabs.jinter"), tabs));
    ASSERT_EQ(2u, tabs.size());
    EXPECT_EQ(2, tabs[0].kind);
    EXPECT_EQ("1 + 1", tabs[0].text);
    EXPECT_EQ(1, tabs[1].kind);
    EXPECT_EQ("Q: 2", tabs[1].text);
}

TEST(DocumentFormat, RootNameIsNotRequired) {
    std::vector<DocumentTab> tabs;
    ASSERT_EQ(DocumentReadResult::Read,
              ReadDocumentText("<?xml version=\"1.0\"?><Other a=\"1\"><Actions>run</Actions></Other>", tabs));
    ASSERT_EQ(1u, tabs.size());
    EXPECT_EQ(4, tabs[0].kind);
    EXPECT_EQ("run", tabs[0].text);
}

TEST(DocumentFormat, RefusesContentWithoutTabsOrCut) {
    struct Case {
        std::string content;
        DocumentReadResult result;
    } cases[] = {
        {"<?xml version=\"1.0\"?>", DocumentReadResult::NotWellFormed},
        {"<?xml version=\"1.0\"?>\r\njust text", DocumentReadResult::NotWellFormed},
        // A file cut in the middle of its tab, and one without its root's end.
        {Document("JinterView", "Q: 1").substr(0, 50), DocumentReadResult::NotWellFormed},
        {"<?xml version=\"1.0\"?><R><JinterView>Q: 1</JinterView>", DocumentReadResult::NotWellFormed},
        {"<?xml version=\"1.0\"?><R></R>", DocumentReadResult::NoTabs},
        {"<?xml version=\"1.0\"?><R><Other>x</Other><ErrorViewType>y</ErrorViewType></R>", DocumentReadResult::NoTabs},
        // Tabs are children of the root only.
        {"<?xml version=\"1.0\"?><R><Group><JinterView>x</JinterView></Group></R>", DocumentReadResult::NoTabs},
        // The root element itself is no tab.
        {"<?xml version=\"1.0\"?><JinterView>x</JinterView>", DocumentReadResult::NoTabs},
    };
    for (const Case& c : cases) {
        std::vector<DocumentTab> tabs{{1, "left over"}};
        EXPECT_EQ(c.result, ReadDocumentText(c.content, tabs)) << c.content;
        EXPECT_TRUE(tabs.empty());
    }
}

TEST(DocumentFormat, TheDocumentEndsAtItsRootsEndTag) {
    std::vector<DocumentTab> tabs;
    ASSERT_EQ(DocumentReadResult::Read,
              ReadDocumentText(Document("JinterView", "Q: 1") + "\r\n<More><Actions>x</Actions></More>", tabs));
    ASSERT_EQ(1u, tabs.size());
    EXPECT_EQ("Q: 1", tabs[0].text);
}

TEST(DocumentFormat, DeeplyNestedContentIsReadWithoutRecursion) {
    const int depth = 200000;
    std::string content = "<?xml version=\"1.0\"?><R><JinterView>Q: 1</JinterView>";
    for (int i = 0; i < depth; ++i)
        content += "<n>";
    for (int i = 0; i < depth; ++i)
        content += "</n>";
    content += "</R>";
    std::vector<DocumentTab> tabs;
    ASSERT_EQ(DocumentReadResult::Read, ReadDocumentText(content, tabs));
    ASSERT_EQ(1u, tabs.size());
    EXPECT_EQ("Q: 1", tabs[0].text);
}

TEST(DocumentFormat, LargeTextRoundTrips) {
    std::string text;
    for (int i = 0; i < 200000; ++i)
        text += static_cast<char>(1 + i % 255);
    std::vector<DocumentTab> tabs;
    ASSERT_EQ(DocumentReadResult::Read, ReadDocumentText(BuildDocumentText(2, text), tabs));
    ASSERT_EQ(1u, tabs.size());
    EXPECT_EQ(text, tabs[0].text);
}

} // namespace
