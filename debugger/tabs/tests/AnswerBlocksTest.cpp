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
