#pragma once
// The question-and-answer tab's text work, without windows: the answer block
// of one question, the rewrite of a whole text with every question answered
// in place (old answers removed first, the selection carried along), and the
// removal of every answer line. Texts are narrow strings in the ANSI code
// page with LF line breaks; the items count one character and one byte per
// line break, as the editor does.
#include "enginehost/EvaluationResult.h"

#include "editors/ItemRange.h"

#include <functional>
#include <string>
#include <vector>

// Evaluates a text into the result; true without error.
using AnswerEvaluator = std::function<bool(EvaluationResult& result, const char* text)>;

struct AnswerOptions {
    bool showTime = false;
    bool showTypes = false;
    bool showFingerprint = false;
    // An empty line after each answer block.
    bool insertNewlines = true;
};

// The answer lines of one question, each preceded by "\n": its values as
// "A: " lines (or one "E: " line for an unrepresentable object), then either
// its error as an "E: " line or the "T: ", "I: " and "F: " lines that the
// options ask for. The result accumulates the evaluation's time.
std::string MakeAnswerBlock(EvaluationResult& result, const char* text, const AnswerOptions& options,
                            const AnswerEvaluator& evaluate);

// One evaluation pass over a question-and-answer text.
struct AnswerPass {
    // In: the editor text; out: the text with every question answered.
    std::string text;
    // The question and answer items of the text (any order).
    std::vector<ItemRange> questions;
    std::vector<ItemRange> answers;
    // In: the editor's selection; out: the selection to restore, in the
    // rewritten text.
    long selectionStart = 0;
    long selectionEnd = 0;
    // In: the first character of the editor's first visible line, where a
    // selection inside a removed answer line goes; out: where that character
    // is in the rewritten text (the line to show first again).
    long firstVisibleLineStart = 0;
    // Out: the lines below firstVisibleLineStart to show first (a first
    // visible line among old answers shows the new ones at the same depth).
    int firstVisibleLinesDown = 0;
    // The selected text, evaluated in place of the question that holds the
    // selection.
    std::string selectedText;
};

// Removes the answer lines and inserts an answer block behind every question
// line (a question whose key is "x-relevant-when" gets the key "Q:"); a
// selection inside one question is answered alone under the line
// "I: Current Selection Evaluation". Answer and error texts have CR, LF and
// NUL percent-escaped, whatever the result's option. The selection and the
// first visible line stay on the same characters of the user's text (a
// caret in front of an inserted block stays in front of it); a selection in
// a removed answer line goes to the first visible line. Linear in the text's
// length.
void AnswerQuestions(AnswerPass& pass, EvaluationResult& result, const AnswerOptions& options,
                     const AnswerEvaluator& evaluate);

// Removes every answer line's bytes from the text.
void RemoveAnswerLines(std::string& text, const std::vector<ItemRange>& answers);
// The same over a pass (its questions unused), with the selection and the
// first visible line carried along as AnswerQuestions carries them.
void RemoveAnswerLines(AnswerPass& pass);
