#include "debugger/tabs/questions/AnswerBlocks.h"

#include <mbstring.h>

#include <algorithm>
#include <iterator>

namespace {

const char currentSelectionLine[] = "\nI: Current Selection Evaluation";
const int relevantWhenKeyLength = 16;
const char questionKey[] = "Q:";
const int questionKeyLength = 2;

long CharacterCount(const std::string& text) {
    return static_cast<long>(_mbslen(reinterpret_cast<const unsigned char*>(text.c_str())));
}

// One change of the text: count bytes at position replaced by the insertion,
// and the same in characters.
struct TextEdit {
    size_t position;
    size_t count;
    std::string inserted;
    long charPosition;
    long charCount;
    long insertedChars;
};

// Appends the text of an answer or error line: CR, LF and NUL written as
// "%0d", "%0a" and "%00", whatever the percent-encoding option says, so that
// no answer breaks its line, makes a question of its own or is cut short.
void AppendTo(std::string& block, const std::string& text) {
    static const char hex[] = "0123456789abcdef";
    size_t copied = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const unsigned char byte = static_cast<unsigned char>(text[i]);
        if (byte != '\r' && byte != '\n' && byte != '\0')
            continue;
        block.append(text, copied, i - copied);
        const char escape[3] = {'%', hex[byte >> 4], hex[byte & 15]};
        block.append(escape, 3);
        copied = i + 1;
    }
    block.append(text, copied, std::string::npos);
}

void AppendTo(std::string& block, const CString& text) {
    AppendTo(block, text.Str());
}

// Where a character position of the text before the edits is once they are
// made (edits disjoint, in text order): an insertion at the position stays
// behind it, and a position inside a replaced range goes to the range's start.
long MapPosition(const std::vector<TextEdit>& edits, long position) {
    long shift = 0;
    for (const TextEdit& edit : edits) {
        const long end = edit.charPosition + edit.charCount;
        if (edit.charCount == 0 ? edit.charPosition < position : end <= position)
            shift += edit.insertedChars - edit.charCount;
        else if (edit.charPosition < position)
            return edit.charPosition + shift;
        else
            break;
    }
    return position + shift;
}

// Applies the edits (disjoint, in text order) to the text.
void ApplyEdits(std::string& text, const std::vector<TextEdit>& edits) {
    std::string rewritten;
    size_t growth = 0;
    for (const TextEdit& edit : edits)
        growth += edit.inserted.size();
    rewritten.reserve(text.size() + growth);
    size_t copied = 0;
    for (const TextEdit& edit : edits) {
        const size_t position = std::min(std::max(edit.position, copied), text.size());
        rewritten.append(text, copied, position - copied);
        rewritten += edit.inserted;
        copied = std::min(position + edit.count, text.size());
    }
    rewritten.append(text, copied, std::string::npos);
    text.swap(rewritten);
}

// The removal of every answer line, in text order.
std::vector<TextEdit> AnswerRemovals(const std::vector<ItemRange>& answers) {
    std::vector<TextEdit> edits;
    edits.reserve(answers.size());
    for (const ItemRange& answer : answers)
        edits.push_back({static_cast<size_t>(answer.byteStart), static_cast<size_t>(answer.byteEnd - answer.byteStart),
                         std::string(), answer.charStart, answer.charEnd - answer.charStart, 0});
    std::sort(edits.begin(), edits.end(), [](const TextEdit& a, const TextEdit& b) { return a.position < b.position; });
    return edits;
}

// Whether the selection lies (partly) in a line that is removed; a caret
// at an answer line's start or end is not in it.
bool SelectionInRemovedLine(const std::vector<ItemRange>& answers, long start, long end) {
    for (const ItemRange& answer : answers)
        if (start == end ? answer.charStart < start && start < answer.charEnd
                         : start < answer.charEnd && end > answer.charStart)
            return true;
    return false;
}

// Carries the pass's selection and first visible line through the edits.
// A first visible line among removed answer lines goes, when answers take
// their place (answered), that many lines below the first new answer line,
// and otherwise to the line that follows them.
void MapPositions(AnswerPass& pass, const std::vector<TextEdit>& edits, bool answered) {
    long start = pass.selectionStart;
    long end = pass.selectionEnd;
    if (SelectionInRemovedLine(pass.answers, start, end))
        start = end = pass.firstVisibleLineStart;
    pass.selectionStart = MapPosition(edits, start);
    pass.selectionEnd = MapPosition(edits, end);
    pass.firstVisibleLinesDown = 0;
    // The removed lines above the first visible one, back to the first of
    // their run (the removals are in text order).
    long runStart = pass.firstVisibleLineStart;
    auto line = std::find_if(edits.rbegin(), edits.rend(), [&](const TextEdit& edit) {
        return edit.charCount > 0 && edit.insertedChars == 0 && edit.charPosition <= runStart &&
               runStart < edit.charPosition + edit.charCount;
    });
    if (!answered || line == edits.rend()) {
        pass.firstVisibleLineStart = MapPosition(edits, pass.firstVisibleLineStart);
        return;
    }
    runStart = line->charPosition;
    int down = 0;
    for (auto above = std::next(line); above != edits.rend(); ++above) {
        if (above->charCount == 0)
            continue;
        if (above->insertedChars != 0 || above->charPosition + above->charCount != runStart)
            break;
        runStart = above->charPosition;
        ++down;
    }
    if (runStart == 0) {
        pass.firstVisibleLineStart = 0;
        return;
    }
    // The line break in front of the run is where the new answers went in.
    pass.firstVisibleLineStart = MapPosition(edits, runStart - 1) + 1;
    pass.firstVisibleLinesDown = down;
}

} // namespace

std::string MakeAnswerBlock(EvaluationResult& result, const char* text, const AnswerOptions& options,
                            const AnswerEvaluator& evaluate) {
    evaluate(result, text);
    std::string block;
    if (result.HasValues()) {
        if (result.IsUnrepresentable()) {
            block += "\nE: This expression evaluates to an unrepresentable object of type \"";
            AppendTo(block, result.GetTypeName());
            block += "\"";
        } else {
            for (const CString& value : result.Values()) {
                block += "\nA: ";
                AppendTo(block, value);
            }
        }
    }
    if (result.HasError()) {
        block += "\nE: ";
        AppendTo(block, result.GetError());
        return block;
    }
    if (options.showTime) {
        block += "\nT: ";
        AppendTo(block, result.GetTimeText());
    }
    if (options.showTypes) {
        block += "\nI: ";
        AppendTo(block, result.GetPluralityText());
        block += " ";
        AppendTo(block, result.GetTypeName());
    }
    if (options.showFingerprint) {
        block += "\nF: ";
        AppendTo(block, result.GetFingerprintText());
    }
    return block;
}

void AnswerQuestions(AnswerPass& pass, EvaluationResult& result, const AnswerOptions& options,
                     const AnswerEvaluator& evaluate) {
    const std::string& text = pass.text;
    const bool hasSelection = pass.selectionStart != pass.selectionEnd;

    std::vector<TextEdit> edits = AnswerRemovals(pass.answers);
    const std::vector<TextEdit> removals = edits;
    std::vector<ItemRange> questions = pass.questions;
    std::sort(questions.begin(), questions.end(),
              [](const ItemRange& a, const ItemRange& b) { return a.byteStart < b.byteStart; });
    edits.reserve(edits.size() + questions.size() * 2);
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
        while (nextAnswer < removals.size() && removals[nextAnswer].position + removals[nextAnswer].count <= end)
            ++nextAnswer;
        size_t following = end;
        for (size_t a = nextAnswer; a < removals.size() && removals[a].position == following; ++a)
            following = removals[a].position + removals[a].count;
        size_t insertion = end;
        long charInsertion = question.charEnd;
        if (end > first && text[end - 1] == '\n') {
            if (options.insertNewlines && (following >= text.size() || text[following] != '\n'))
                block += "\n";
            insertion = end - 1;
            charInsertion = question.charEnd - 1;
        } else if (options.insertNewlines && end >= text.size()) {
            // The last line of the text: its block ends the line.
            block += "\n";
        }

        // A question keyed "x-relevant-when:" (rather than "Q:") is given
        // the key "Q:".
        size_t lineStart = first;
        while (lineStart > 0 && text[lineStart - 1] != '\n')
            --lineStart;
        if (first - lineStart > static_cast<size_t>(questionKeyLength) &&
            first >= static_cast<size_t>(relevantWhenKeyLength))
            edits.push_back({first - relevantWhenKeyLength, static_cast<size_t>(relevantWhenKeyLength), questionKey,
                             question.charStart - relevantWhenKeyLength, relevantWhenKeyLength, questionKeyLength});
        const long blockChars = CharacterCount(block);
        edits.push_back({insertion, 0, std::move(block), charInsertion, 0, blockChars});
    }
    // At one position an insertion comes before the deletion behind it.
    std::stable_sort(edits.begin(), edits.end(), [](const TextEdit& a, const TextEdit& b) {
        return a.position < b.position || (a.position == b.position && a.count < b.count);
    });
    MapPositions(pass, edits, true);
    ApplyEdits(pass.text, edits);
}

void RemoveAnswerLines(std::string& text, const std::vector<ItemRange>& answers) {
    ApplyEdits(text, AnswerRemovals(answers));
}

void RemoveAnswerLines(AnswerPass& pass) {
    const std::vector<TextEdit> edits = AnswerRemovals(pass.answers);
    MapPositions(pass, edits, false);
    ApplyEdits(pass.text, edits);
}
