#include "EditorTestSupport.h"

#include "editors/controls/CJINTERRichEditCtrl.h"

#include "editors/IncrementalSyntaxColorizer.h"
#include "editors/TextCharacterStream.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using QuestionEditor = HostedEditor<CJINTERRichEditCtrl>;

// Keys in either case, a key that only begins like one, an answer keyed by a
// longer word, a key of more than 32 bytes and a last line without a break.
const std::string document = "Q: (1\r"
                             "a: 1\r"
                             "qq: 2\r"
                             "answer: 3\r"
                             "X-Relevant-When: 2)\r"
                             "abcdefghijklmnopqrstuvwxyzabcdefghij: (\r"
                             "q: x";

TEST_F(QuestionEditor, FindsQuestionsAndAnswerLines) {
    Type(editor, document);
    std::vector<ItemRange> questions;
    editor.GetQuestions(questions);
    EXPECT_EQ((std::vector<ItemRange>{{2, 6, 2, 6}, {43, 47, 43, 47}, {89, 91, 89, 91}}), questions);
    std::vector<ItemRange> items;
    editor.GetItems(items);
    EXPECT_EQ(std::vector<ItemRange>{ItemRange(6, 11, 6, 11)}, items);
}

TEST_F(QuestionEditor, ColoursTheLinesAsTheirRulesSay) {
    Type(editor, document);
    JINTERColorization rules;
    ColorizationDriver driver(rules);
    TextCharacterStream stream(document);
    IncrementalSyntaxColorizer colorizer(stream);
    colorizer.SetDriver(&driver);
    std::vector<CharacterLook> expected(document.size(), LookOfStyle(editor.ColorScheme().At(0)));
    for (const ColorRun& run : colorizer.Recolor(0, 0, static_cast<int>(document.size())))
        for (int i = run.begin; i < run.end; ++i)
            expected[static_cast<size_t>(i)] = LookOfStyle(editor.ColorScheme().At(run.style));
    // The one unmatched parenthesis of the questions keeps its mark.
    expected[3] = LookOfStyle(editor.ColorScheme().At(ColorizationSyntaxMatcher::UnmatchedParenthesisStyle));
    expected[45] = expected[3];
    std::vector<CharacterLook> looks = LooksOf(editor);
    ASSERT_EQ(expected.size(), looks.size());
    for (size_t i = 0; i < looks.size(); ++i)
        EXPECT_EQ(expected[i], looks[i]) << "at " << i;
}

TEST_F(QuestionEditor, ParenthesesNeverPairAcrossQuestions) {
    Type(editor, document);
    const CharacterLook unmatched =
        LookOfStyle(editor.ColorScheme().At(ColorizationSyntaxMatcher::UnmatchedParenthesisStyle));
    // "(" of the first question and ")" of the third are both unmatched; the
    // "(" of the keyless line is no question's.
    EXPECT_EQ(unmatched, LookAt(editor, 3));
    EXPECT_EQ(unmatched, LookAt(editor, 45));
    EXPECT_FALSE(LookAt(editor, 85) == unmatched);
}

} // namespace
