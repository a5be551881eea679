#include "debugger/tabs/questions/RelevanceExport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct LayoutCase {
    const char* oneLine;
    const char* laidOut;
};

TEST(RelevanceXMLBuilder, OneStructureElementPerLineWithNumberedParentheses) {
    const LayoutCase cases[] = {
        {"if a then (b) else c", "\n\t\tif\n\t\ta \n\t\tthen\n\t\t<p0>\n\t\t\tb\n\t\t</p0>\n\t\telse\n\t\tc"},
        {"(a) and ((b) or c)", "\n\t\t<p0>\n\t\t\ta\n\t\t</p0>\n\t\tand\n\t\t<p1>\n\t\t\t<p2>\n\t\t\t\tb\n\t\t\t</"
                               "p2>\n\t\t\tor\n\t\t\tc\n\t\t</p1>"},
        {"names of files whose (size of it > 0) of folder \"x\"",
         "\n\t\tnames of files \n\t\twhose\n\t\t<p0>\n\t\t\tsize of it > 0\n\t\t</p0>\n\t\tof folder \"x\""},
        // Words inside strings are no structure; a stray ")" closes number 0.
        {"\"if (then)\" & a)", "\n\t\t\"if (then)\" & a\n\t\t</p0>"},
        {"1", "\n\t\t1"},
        {"", ""},
    };
    for (const LayoutCase& c : cases)
        EXPECT_EQ(c.laidOut, RelevanceXMLBuilder().Build(c.oneLine)) << c.oneLine;
}

TEST(BuildRelevanceXml, TheWholeDocumentByteForByte) {
    EXPECT_EQ("<?xml version=\"1.0\"?>\r\n\t<number>0</number>", BuildRelevanceXml({}));
    EXPECT_EQ("<?xml version=\"1.0\"?>\r\n\t<number>2</number>"
              "\r\n\t<relevance>\r\n\t\tif\r\n\t\ta \r\n\t\tthen\r\n\t\t<p0>\r\n\t\t\tb\r\n\t\t</p0>\r\n\t\telse"
              "\r\n\t\tc\r\n\t</relevance>"
              "\r\n\t<relevance>\r\n\t\t1 &lt; 2 &amp; \"&gt;\"\r\n\t</relevance>",
              BuildRelevanceXml({" if  a\nthen ( b )\r\n else c\n", "1 < 2 & \">\""}));
}

struct ExtractCase {
    const char* output;
    bool found;
    const char* questions;
};

TEST(ExtractScriptQuestions, TakesTheTextBetweenTheFirstTags) {
    const ExtractCase cases[] = {
        {"junk<JinterView>\r\nQ: 1 &lt; 2\r\nQ: a &amp;lt; b\r\n</JinterView>junk", true, "\nQ: 1 < 2\nQ: a &lt; b\n"},
        {"<JinterView></JinterView><JinterView>x</JinterView>", true, ""},
        {"<JinterView>Q: 1", false, ""},
        {"Q: 1</JinterView>", false, ""},
        {"</JinterView><JinterView>", false, ""},
        {"", false, ""},
    };
    for (const ExtractCase& c : cases) {
        std::string questions;
        EXPECT_EQ(c.found, ExtractScriptQuestions(c.output, questions)) << c.output;
        if (c.found) {
            EXPECT_EQ(c.questions, questions) << c.output;
        }
    }
}

struct ReplaceCase {
    const char* editor;
    const char* script;
    const char* result;
    int notReturned;
};

TEST(ReplaceScriptQuestions, ReplacesTheQuestionsInTheirOrder) {
    const ReplaceCase cases[] = {
        {"Q: 1\nA: 1\nQ: 2\n", "Q: one\nQ:  two  \n", "Q:one\nA: 1\nQ:two\n", 0},
        // More questions than the tab had: new "Q:" lines at the end.
        {"Q: 1\n", "Q: one\nQ: (two)\nQ: three", "Q:one\nQ:(two)\nQ:three\n", 0},
        // Fewer: the rest stay, and are counted.
        {"Q: 1\nQ: 2\nQ: 3\n", "Q: one\n", "Q:one\nQ: 2\nQ: 3\n", 2},
        {"Q: 1\nQ: 2\n", "", "Q: 1\nQ: 2\n", 2},
        {"x-relevant-when: 1\nnote\n", "q: a\n", "x-relevant-when:a\nnote\n", 0},
        // Added questions start lines of their own behind a text without a
        // final line break.
        {"Q: 1\nA: 1", "Q: one\nQ: two\n", "Q:one\nA: 1\nQ:two\n", 0},
        {"note", "Q: one\n", "note\nQ:one\n", 0},
        {"", "Q: one\n", "Q:one\n", 0},
    };
    for (const ReplaceCase& c : cases) {
        std::string text = c.editor;
        std::vector<ItemRange> questions;
        FindItems(ConstData(text.c_str(), text.size()), ItemKind::Question, questions);
        EXPECT_EQ(c.notReturned, ReplaceScriptQuestions(text, questions, c.script)) << c.editor;
        EXPECT_EQ(c.result, text) << c.editor;
    }
}

} // namespace
