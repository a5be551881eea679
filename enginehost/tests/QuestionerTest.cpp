#include "enginehost/Questioner.h"

#include "RecordingLineReceiver.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// Lines are given without terminators; each is followed by a line end unless
// lastWithoutEnd says the last one has none. The copy record shows what is
// written; the question record shows what reaches the asker ("<" text ">" per
// question; its line ends are shown but ignored by the real asker). The
// stream's end goes to whichever receiver holds the last item.
struct QuestionerCase {
    const char* name;
    std::vector<std::string> lines;
    bool lastWithoutEnd;
    const char* copied;
    const char* asked;
};

class QuestionerCases : public testing::TestWithParam<QuestionerCase> {};

TEST_P(QuestionerCases, SortsLines) {
    RecordingLineReceiver copy;
    RecordingLineReceiver asker;
    Questioner questioner(&copy, &asker);
    questioner.StartLines(0);
    const auto& lines = GetParam().lines;
    for (size_t i = 0; i < lines.size(); ++i) {
        questioner.LineText(lines[i].data(), lines[i].data() + lines[i].size());
        if (!(GetParam().lastWithoutEnd && i + 1 == lines.size()))
            questioner.LineEnd(0, 1);
    }
    questioner.EndLines(0);
    EXPECT_EQ(GetParam().copied, copy.record);
    EXPECT_EQ(GetParam().asked, asker.record);
}

const std::string longKey(41, 'k');

INSTANTIATE_TEST_SUITE_P(
    Lines, QuestionerCases,
    testing::Values(
        QuestionerCase{"Question", {"Q: 1+1"}, false, "Q: ", "<1+1|>"},
        QuestionerCase{"RelevantWhenKey", {"X-Relevant-When:\t true"}, false, "Q: ", "<true|>"},
        QuestionerCase{"BlankBeforeColonIsNoQuestion", {"q : x"}, false, "q :x|>", ""},
        QuestionerCase{"CopiedLineLosesBlanks", {"Foo:    bar"}, false, "Foo:bar|>", ""},
        QuestionerCase{"OldAnswersDropped", {"Q: x", "A: 1", " more", "E: e", "T: 3"}, false, "Q: ", "<x|>"},
        QuestionerCase{"OldTypeLineCopied", {"Q: x", "A: 1", "I: integer"}, false, "Q: I:integer|>", "<x|>"},
        QuestionerCase{"ContinuedQuestion", {"Q: a", "\t  b"}, false, "Q: ", "<a| b|>"},
        QuestionerCase{"ContinuedCopiedLine", {"Foo: a", "  b"}, false, "Foo:a| b|>", ""},
        QuestionerCase{"EmptyLinesAfterQuestionBelongToIt", {"Q: a", "", "", "Foo: b"}, false, "Q: Foo:b|>", "<a|||>"},
        QuestionerCase{"BlankOnlyLineAddsOneBlank", {"Q: a", "   ", "Q: b"}, false, "Q: Q: ", "<a| |><b|>"},
        QuestionerCase{"OtherEmptyLinesCopied", {"", "Foo:1", "", ""}, false, "|Foo:1|||>", ""},
        QuestionerCase{"NoColonCopiedUnchanged", {"plain  text"}, false, "plain  text|>", ""},
        QuestionerCase{"LastLineWithoutEnd", {"abc"}, true, "abc>", ""},
        QuestionerCase{"LastKeyedLineWithoutEnd", {"Foo:  bar"}, true, "Foo:bar>", ""},
        QuestionerCase{"LastQuestionWithoutEnd", {"Q: 1"}, true, "Q: ", "<1>"},
        QuestionerCase{"KeyOfFortyBytesCounts",
                       {std::string(40, 'k') + ":  v"},
                       false,
                       "kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk:v|>",
                       ""},
        QuestionerCase{
            "LongKeyLineUnchanged", {longKey + ":  v"}, false, "kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk:  v|>", ""},
        QuestionerCase{"LongLineWithoutColonUnchanged",
                       {longKey + " x"},
                       false,
                       "kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk x|>",
                       ""}),
    [](const testing::TestParamInfo<QuestionerCase>& info) { return std::string(info.param.name); });

TEST(Questioner, TextInPiecesIsSortedLikeWholeLines) {
    RecordingLineReceiver copy;
    RecordingLineReceiver asker;
    Questioner questioner(&copy, &asker);
    questioner.StartLines(0);
    for (const char* piece : {"F", "oo", ": ", " b", "ar"})
        questioner.LineText(piece, piece + std::strlen(piece));
    questioner.LineEnd(0, 1);
    for (const char* piece : {"q", ":", " ", "x"})
        questioner.LineText(piece, piece + std::strlen(piece));
    questioner.EndLines(0);
    EXPECT_EQ("Foo:bar|Q: ", copy.record);
    EXPECT_EQ("<x>", asker.record);
}

} // namespace
