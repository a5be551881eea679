#include "debugger/tabs/questions/AnswerBlocks.h"

#include "FakeEvaluation.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

AnswerOptions Options(bool time, bool types, bool fingerprint, bool newlines = true) {
    AnswerOptions options;
    options.showTime = time;
    options.showTypes = types;
    options.showFingerprint = fingerprint;
    options.insertNewlines = newlines;
    return options;
}

struct BlockCase {
    const char* expression;
    AnswerOptions options;
    const char* block;
};

TEST(AnswerBlock, ValuesThenTheErrorOrTheOptionalLines) {
    const BlockCase cases[] = {
        {"1", Options(false, false, false), "\nA: 1"},
        {"plural", Options(false, false, false), "\nA: 1\nA: 2"},
        {"1", Options(true, true, false), "\nA: 1\nT: 0.010 ms\nI: singular integer"},
        {"plural", Options(false, true, true), "\nA: 1\nA: 2\nI: plural integer\nF: fingerprint of plural"},
        // A failing question gets no time, type or fingerprint line.
        {"error", Options(true, true, true), "\nE: Singular expression refers to nonexistent object."},
        // The values before an error are kept.
        {"half", Options(true, true, true), "\nA: first\nE: Division by zero."},
        {"widget", Options(false, false, false),
         "\nE: This expression evaluates to an unrepresentable object of type \"widget\""},
        {"widget", Options(false, true, false),
         "\nE: This expression evaluates to an unrepresentable object of type \"widget\"\nI: singular widget"},
        // Line breaks and NUL in answers and errors are escaped, so that
        // none breaks its line or cuts it.
        {"breaks", Options(true, true, true),
         "\nA: a%0aQ: 2\nA: a%0ab%00c\xff"
         "d<&>\nA: x%0d%0ay\nE: broken%0aE: line"},
    };
    for (const BlockCase& c : cases) {
        FakeEvaluation fake;
        EvaluationResult result;
        EXPECT_EQ(c.block, MakeAnswerBlock(result, c.expression, c.options, std::ref(fake))) << c.expression;
        EXPECT_EQ(std::vector<std::string>{c.expression}, fake.evaluated);
    }
}

// One pass over text as the tab makes it, the items found by the editor's
// rules.
AnswerPass PassOver(const std::string& text, long selectionStart = 0, long selectionEnd = 0) {
    AnswerPass pass;
    pass.text = text;
    FindItems(ConstData(text.c_str(), text.size()), ItemKind::Question, pass.questions);
    FindItems(ConstData(text.c_str(), text.size()), ItemKind::Answer, pass.answers);
    pass.selectionStart = selectionStart;
    pass.selectionEnd = selectionEnd;
    pass.selectedText =
        text.substr(static_cast<size_t>(selectionStart), static_cast<size_t>(selectionEnd - selectionStart));
    return pass;
}

std::string Answered(const std::string& text, const AnswerOptions& options) {
    AnswerPass pass = PassOver(text);
    FakeEvaluation fake;
    EvaluationResult result;
    AnswerQuestions(pass, result, options, std::ref(fake));
    return pass.text;
}

struct RewriteCase {
    const char* text;
    bool insertNewlines;
    const char* answered;
};

TEST(AnswerQuestions, AnswersEveryQuestionInPlace) {
    const RewriteCase cases[] = {
        // The empty line that follows stays the only one.
        {"Q: 1\n\nQ: 2\n", true, "Q: 1\nA: 1\n\nQ: 2\nA: 2\n\n"},
        {"Q: 1\nQ: 2\n", true, "Q: 1\nA: 1\n\nQ: 2\nA: 2\n\n"},
        {"Q: 1\nQ: 2\n", false, "Q: 1\nA: 1\nQ: 2\nA: 2\n"},
        // Old answers go first, whatever their keys.
        {"Q: 1\nA: old\nE: old\nT: 1 ms\nI: x\nF: y\n\nQ: 2\na: old\n", true, "Q: 1\nA: 1\n\nQ: 2\nA: 2\n\n"},
        // A last question without a line break gets its block at the end.
        {"Q: 1", false, "Q: 1\nA: 1"},
        {"Q: 1", true, "Q: 1\nA: 1\n"},
        // The other key of questions becomes "Q:".
        {"x-relevant-when: 1\nQ: 2\n", true, "Q: 1\nA: 1\n\nQ: 2\nA: 2\n\n"},
        {"X-Relevant-When:plural\n", false, "Q:plural\nA: 1\nA: 2\n"},
        // Lines of other kinds stay.
        {"// comment\nQ: 1\nnote: x\n", true, "// comment\nQ: 1\nA: 1\n\nnote: x\n"},
        {"Q: error\nQ: widget\n", false,
         "Q: error\nE: Singular expression refers to nonexistent object.\nQ: widget\nE: This expression evaluates to "
         "an unrepresentable object of type \"widget\"\n"},
        {"", true, ""},
        {"no questions\n", true, "no questions\n"},
    };
    for (const RewriteCase& c : cases)
        EXPECT_EQ(c.answered, Answered(c.text, Options(false, false, false, c.insertNewlines))) << c.text;
}

TEST(AnswerQuestions, AnsweringTwiceGivesTheSameText) {
    for (const char* text : {"Q: 1\nQ: plural\n\n\nQ: error\n", "x-relevant-when: 1\n\nQ: 2\nA: stale\n"})
        for (bool newlines : {true, false}) {
            const AnswerOptions options = Options(true, true, true, newlines);
            const std::string once = Answered(text, options);
            EXPECT_EQ(once, Answered(once, options)) << text << newlines;
        }
}

struct SelectionCase {
    const char* text;
    long start;
    long end;
    const char* answered;
    long newStart;
    long newEnd;
};

TEST(AnswerQuestions, CarriesTheSelectionAlong) {
    const SelectionCase cases[] = {
        // The caret behind a question moves behind its new answers.
        {"Q: 1\nQ: 2\n", 8, 8, "Q: 1\nA: 1\nQ: 2\nA: 2\n", 13, 13},
        // Removed answer lines in front of the caret count back.
        {"Q: 1\nA: old\nQ: 2\n", 14, 14, "Q: 1\nA: 1\nQ: 2\nA: 2\n", 12, 12},
        // A selection in an old answer line becomes the caret at the first
        // visible line's start (0 here).
        {"Q: 1\nA: old\nQ: 2\n", 6, 8, "Q: 1\nA: 1\nQ: 2\nA: 2\n", 0, 0},
        // "x-relevant-when:" in front of the caret shrinks to "Q:".
        {"x-relevant-when: 1\nQ: 2\n", 22, 22, "Q: 1\nA: 1\nQ: 2\nA: 2\n", 13, 13},
        // The caret at the start of the line after a question (typed "Q: 1",
        // Enter) stays in front of that line, behind the new answers.
        {"Q: 1\n", 5, 5, "Q: 1\nA: 1\n", 10, 10},
        {"Q: 1\nQ: 2\n", 5, 5, "Q: 1\nA: 1\nQ: 2\nA: 2\n", 10, 10},
        // The caret at the end of a question line stays there.
        {"Q: 1\nQ: 2\n", 4, 4, "Q: 1\nA: 1\nQ: 2\nA: 2\n", 4, 4},
        // The caret at the start of the line after an old answer stays on
        // that line's first character.
        {"Q: 1\nA: old\nQ: 2\n", 12, 12, "Q: 1\nA: 1\nQ: 2\nA: 2\n", 10, 10},
        {"Q: 1\nA: old\nnote\n", 12, 14, "Q: 1\nA: 1\nnote\n", 10, 12},
        // A selection that ends where an old answer starts still ends behind
        // the same character.
        {"Q: 1\nA: old\n", 0, 5, "Q: 1\nA: 1\n", 0, 10},
    };
    for (const SelectionCase& c : cases) {
        AnswerPass pass = PassOver(c.text, c.start, c.end);
        FakeEvaluation fake;
        EvaluationResult result;
        AnswerQuestions(pass, result, Options(false, false, false, false), std::ref(fake));
        EXPECT_EQ(c.answered, pass.text) << c.text;
        EXPECT_EQ(c.newStart, pass.selectionStart) << c.text;
        EXPECT_EQ(c.newEnd, pass.selectionEnd) << c.text;
    }
}

TEST(AnswerQuestions, TheFirstVisibleLineStaysOnTheSameText) {
    struct Case {
        const char* text;
        long firstVisibleLineStart;
        long mapped;
        int down;
    } cases[] = {
        {"Q: 1\nQ: 2\nQ: 3\n", 10, 20, 0},
        {"Q: 1\nA: old\nQ: 2\n", 12, 10, 0},
        {"Q: 1\nA: old\nQ: 2\n", 0, 0, 0},
        // The first visible line an old answer: the new answer at its depth.
        {"Q: 1\nA: old\nQ: 2\n", 5, 5, 0},
        {"Q: 1\nA: old\nT: 1 ms\nQ: 2\n", 12, 5, 1},
        {"A: old\nQ: 2\n", 0, 0, 0},
    };
    for (const Case& c : cases) {
        AnswerPass pass = PassOver(c.text);
        pass.firstVisibleLineStart = c.firstVisibleLineStart;
        FakeEvaluation fake;
        EvaluationResult result;
        AnswerQuestions(pass, result, Options(false, false, false, false), std::ref(fake));
        EXPECT_EQ(c.mapped, pass.firstVisibleLineStart) << c.text << c.firstVisibleLineStart;
        EXPECT_EQ(c.down, pass.firstVisibleLinesDown) << c.text << c.firstVisibleLineStart;
    }
}

TEST(AnswerQuestions, AnswersWithLineBreaksAndNulStayOnTheirLinesPassAfterPass) {
    const std::string once = Answered("Q: breaks\n", Options(false, false, false, true));
    EXPECT_EQ("Q: breaks\nA: a%0aQ: 2\nA: a%0ab%00c\xff"
              "d<&>\nA: x%0d%0ay\nE: broken%0aE: line\n\n",
              once);
    std::string text = once;
    for (int pass = 0; pass < 5; ++pass)
        text = Answered(text, Options(false, false, false, true));
    EXPECT_EQ(once, text);
}

TEST(AnswerQuestions, ASelectionInsideAQuestionIsAnsweredAlone) {
    // "plural" of the second question is selected.
    const std::string text = "Q: 1\nQ: plural or not\n";
    AnswerPass pass = PassOver(text, 8, 14);
    FakeEvaluation fake;
    EvaluationResult result;
    AnswerQuestions(pass, result, Options(false, false, false, false), std::ref(fake));
    EXPECT_EQ("Q: 1\nA: 1\nQ: plural or not\nI: Current Selection Evaluation\nA: 1\nA: 2\n", pass.text);
    EXPECT_EQ((std::vector<std::string>{"1", "plural"}), fake.evaluated);
    // The selection stays on the same text.
    EXPECT_EQ(13, pass.selectionStart);
    EXPECT_EQ(19, pass.selectionEnd);
    EXPECT_EQ(20u, result.elapsed);
}

TEST(AnswerQuestions, TenThousandQuestionsInOnePass) {
    std::string text;
    std::string expected;
    for (int i = 0; i < 10000; ++i) {
        text += "Q: " + std::to_string(i) + "\nA: stale\n";
        expected += "Q: " + std::to_string(i) + "\nA: " + std::to_string(i) + "\n";
    }
    EXPECT_EQ(expected, Answered(text, Options(false, false, false, false)));
}

struct RemovalCase {
    const char* text;
    const char* kept;
};

TEST(RemoveAnswerLines, KeepsTheSelectionAndTheFirstVisibleLineOnTheirText) {
    struct Case {
        long start;
        long end;
        long firstVisible;
        long newStart;
        long newEnd;
        long newFirstVisible;
    } cases[] = {
        // "Q: 1\nA: 1\n\nQ: 2\nA: 2\n" becomes "Q: 1\n\nQ: 2\n".
        {13, 15, 11, 8, 10, 6},
        {2, 2, 0, 2, 2, 0},
        // In a removed line: the first visible line.
        {7, 7, 11, 6, 6, 6},
    };
    for (const Case& c : cases) {
        AnswerPass pass = PassOver("Q: 1\nA: 1\n\nQ: 2\nA: 2\n", c.start, c.end);
        pass.firstVisibleLineStart = c.firstVisible;
        RemoveAnswerLines(pass);
        EXPECT_EQ("Q: 1\n\nQ: 2\n", pass.text);
        EXPECT_EQ(c.newStart, pass.selectionStart) << c.start;
        EXPECT_EQ(c.newEnd, pass.selectionEnd) << c.start;
        EXPECT_EQ(c.newFirstVisible, pass.firstVisibleLineStart) << c.start;
    }
}

TEST(RemoveAnswerLines, KeepsQuestionsAndEveryOtherLine) {
    const RemovalCase cases[] = {
        {"Q: 1\nA: 1\n\nQ: 2\nA: 2\nT: 1 ms\n", "Q: 1\n\nQ: 2\n"},
        {"Q: 1\nA: 1", "Q: 1\n"},
        {"Q: 1\nnote\n", "Q: 1\nnote\n"},
        {"", ""},
    };
    for (const RemovalCase& c : cases) {
        std::string text = c.text;
        std::vector<ItemRange> answers;
        FindItems(ConstData(text.c_str(), text.size()), ItemKind::Answer, answers);
        RemoveAnswerLines(text, answers);
        EXPECT_EQ(c.kept, text) << c.text;
    }
}

} // namespace
