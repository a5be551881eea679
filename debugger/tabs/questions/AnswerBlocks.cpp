#include "debugger/tabs/questions/AnswerBlocks.h"

#include <mbstring.h>

#include <algorithm>

namespace {

const char currentSelectionLine[] = "\nI: Current Selection Evaluation";
const int relevantWhenKeyLength = 16;
const char questionKey[] = "Q:";
const int questionKeyLength = 2;

long CharacterCount(const std::string& text) {
    return static_cast<long>(_mbslen(reinterpret_cast<const unsigned char*>(text.c_str())));
}

// One change of the text: count bytes at position replaced by the insertion.
struct TextEdit {
    size_t position;
    size_t count;
    std::string inserted;
};

void AppendTo(std::string& block, const char* text) {
    block += text;
}

} // namespace

std::string MakeAnswerBlock(EvaluationResult& result, const char* text, const AnswerOptions& options,
                            const AnswerEvaluator& evaluate) {
    evaluate(result, text);
    std::string block;
    if (result.HasValues()) {
        if (result.IsUnrepresentable()) {
            block += "\nE: This expression evaluates to an unrepresentable object of type \"";
            AppendTo(block, result.GetTypeName().GetString());
            block += "\"";
        } else {
            for (const CString& value : result.Values()) {
                block += "\nA: ";
                AppendTo(block, value.GetString());
            }
        }
    }
    if (result.HasError()) {
        block += "\nE: ";
        AppendTo(block, result.GetError().GetString());
        return block;
    }
    if (options.showTime) {
        block += "\nT: ";
        AppendTo(block, result.GetTimeText().GetString());
    }
    if (options.showTypes) {
        block += "\nI: ";
        AppendTo(block, result.GetPluralityText().GetString());
        block += " ";
        AppendTo(block, result.GetTypeName().GetString());
    }
    if (options.showFingerprint) {
        block += "\nF: ";
        AppendTo(block, result.GetFingerprintText().GetString());
    }
    return block;
}

void AnswerQuestions(AnswerPass& pass, EvaluationResult& result, const AnswerOptions& options,
                     const AnswerEvaluator& evaluate) {
    const std::string& text = pass.text;
    long selectionStart = pass.selectionStart;
    long selectionEnd = pass.selectionEnd;
    const bool hasSelection = pass.selectionStart != pass.selectionEnd;
    long shift = 0;

    std::vector<ItemRange> answers = pass.answers;
    std::sort(answers.begin(), answers.end(),
              [](const ItemRange& a, const ItemRange& b) { return a.byteStart < b.byteStart; });
    for (auto answer = answers.rbegin(); answer != answers.rend(); ++answer) {
        if (answer->charEnd >= selectionStart && selectionEnd >= answer->charStart)
            selectionStart = selectionEnd = pass.firstVisibleLineStart;
        else if (answer->charEnd < selectionStart)
            shift += answer->charStart - answer->charEnd;
    }

    std::vector<ItemRange> questions = pass.questions;
    std::sort(questions.begin(), questions.end(),
              [](const ItemRange& a, const ItemRange& b) { return a.byteStart < b.byteStart; });

    std::vector<TextEdit> edits;
    edits.reserve(answers.size() + questions.size() * 2);
    size_t nextAnswer = 0;
    for (const ItemRange& question : questions) {
        const size_t first = static_cast<size_t>(question.byteStart);
        const size_t end = std::min(static_cast<size_t>(question.byteEnd), text.size());
        std::string block;
        std::string questionText;
        if (hasSelection && pass.selectionStart >= question.charStart && question.charEnd >= pass.selectionEnd) {
            block = currentSelectionLine;
            questionText = pass.selectedText;
        } else {
            questionText = text.substr(first, end - first);
        }
        block += MakeAnswerBlock(result, questionText.c_str(), options, evaluate);

        // The byte that follows the question line once the answer lines
        // behind it are removed.
        while (nextAnswer < answers.size() && static_cast<size_t>(answers[nextAnswer].byteEnd) <= end)
            ++nextAnswer;
        size_t following = end;
        for (size_t a = nextAnswer; a < answers.size() && static_cast<size_t>(answers[a].byteStart) == following; ++a)
            following = static_cast<size_t>(answers[a].byteEnd);
        size_t insertion = end;
        if (end > first && text[end - 1] == '\n') {
            if (options.insertNewlines && (following >= text.size() || text[following] != '\n'))
                block += "\n";
            insertion = end - 1;
        } else if (options.insertNewlines && end >= text.size()) {
            // The last line of the text: its block ends the line.
            block += "\n";
        }
        if (question.charEnd < selectionStart)
            shift += CharacterCount(block);

        // A question keyed "x-relevant-when:" (rather than "Q:") is given
        // the key "Q:".
        size_t lineStart = first;
        while (lineStart > 0 && text[lineStart - 1] != '\n')
            --lineStart;
        if (first - lineStart > static_cast<size_t>(questionKeyLength) &&
            first >= static_cast<size_t>(relevantWhenKeyLength)) {
            edits.push_back({first - relevantWhenKeyLength, static_cast<size_t>(relevantWhenKeyLength), questionKey});
            if (selectionStart >= question.charStart)
                shift += static_cast<long>(lineStart) - static_cast<long>(first) + questionKeyLength;
        }
        edits.push_back({insertion, 0, std::move(block)});
    }
    for (const ItemRange& answer : answers)
        edits.push_back({static_cast<size_t>(answer.byteStart), static_cast<size_t>(answer.byteEnd - answer.byteStart),
                         std::string()});
    // At one position an insertion comes before the deletion behind it.
    std::stable_sort(edits.begin(), edits.end(), [](const TextEdit& a, const TextEdit& b) {
        return a.position < b.position || (a.position == b.position && a.count < b.count);
    });

    std::string rewritten;
    rewritten.reserve(text.size() + text.size() / 2);
    size_t copied = 0;
    for (const TextEdit& edit : edits) {
        const size_t position = std::min(std::max(edit.position, copied), text.size());
        rewritten.append(text, copied, position - copied);
        rewritten += edit.inserted;
        copied = std::min(position + edit.count, text.size());
    }
    rewritten.append(text, copied, std::string::npos);
    pass.text.swap(rewritten);
    pass.selectionStart = selectionStart + shift;
    pass.selectionEnd = selectionEnd + shift;
}

void RemoveAnswerLines(std::string& text, const std::vector<ItemRange>& answers) {
    std::vector<ItemRange> sorted = answers;
    std::sort(sorted.begin(), sorted.end(),
              [](const ItemRange& a, const ItemRange& b) { return a.byteStart < b.byteStart; });
    std::string kept;
    kept.reserve(text.size());
    size_t copied = 0;
    for (const ItemRange& answer : sorted) {
        const size_t start = std::min(std::max(static_cast<size_t>(answer.byteStart), copied), text.size());
        kept.append(text, copied, start - copied);
        copied = std::min(static_cast<size_t>(answer.byteEnd), text.size());
        copied = std::max(copied, start);
    }
    kept.append(text, copied, std::string::npos);
    text.swap(kept);
}
