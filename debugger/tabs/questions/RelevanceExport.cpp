#include "debugger/tabs/questions/RelevanceExport.h"

#include "editors/RelevanceIndenter.h"

#include <algorithm>
#include <cstdio>

namespace {

const char initialIndentation[] = "\t\t";
const char openTag[] = "<JinterView>";
const char closeTag[] = "</JinterView>";

void ReplaceAll(std::string& text, const std::string& from, const std::string& to) {
    std::string result;
    result.reserve(text.size());
    size_t position = 0;
    for (size_t hit = text.find(from); hit != std::string::npos; hit = text.find(from, position)) {
        result.append(text, position, hit - position);
        result += to;
        position = hit + from.size();
    }
    result.append(text, position, std::string::npos);
    text.swap(result);
}

// The length of a structure word; 0 for a parenthesis.
size_t WordLength(int kind) {
    switch (kind) {
    case RelevanceStructure::If:
    case RelevanceStructure::Or:
        return 2;
    case RelevanceStructure::Then:
    case RelevanceStructure::Else:
        return 4;
    case RelevanceStructure::And:
        return 3;
    case RelevanceStructure::Whose:
        return 5;
    default:
        return 0;
    }
}

} // namespace

std::string RelevanceXMLBuilder::Build(const std::string& laidOut) {
    text = &laidOut;
    scanner.Scan(ConstData(laidOut.c_str(), laidOut.size()));
    text = nullptr;
    return output;
}

void RelevanceXMLBuilder::Begin() {
    openParentheses.clear();
    output.clear();
    indentation = initialIndentation;
    copyPosition = 0;
    nextParenthesis = 0;
}

void RelevanceXMLBuilder::WritePiece(size_t from, size_t to) {
    output += '\n';
    output += indentation;
    output.append(*text, from, to - from);
}

void RelevanceXMLBuilder::Accept(int kind, int, int byteOffset) {
    const size_t at = static_cast<size_t>(byteOffset);
    if (copyPosition < at)
        WritePiece(copyPosition, at);
    if (const size_t length = WordLength(kind)) {
        WritePiece(at, std::min(at + length, text->size()));
        // The blank of the one-line form after the word is left out.
        copyPosition = at + length + 1;
        return;
    }
    char tag[32];
    if (kind == RelevanceStructure::OpenParenthesis) {
        std::snprintf(tag, sizeof tag, "<p%u>", nextParenthesis);
        output += '\n';
        output += indentation;
        output += tag;
        openParentheses.push_back(nextParenthesis++);
        indentation += '\t';
        copyPosition = at + 1;
    } else if (kind == RelevanceStructure::CloseParenthesis) {
        unsigned number = 0;
        if (!openParentheses.empty()) {
            indentation.pop_back();
            number = openParentheses.back();
            openParentheses.pop_back();
        }
        std::snprintf(tag, sizeof tag, "</p%u>", number);
        output += '\n';
        output += indentation;
        output += tag;
        copyPosition = at + 1 < text->size() && (*text)[at + 1] == ' ' ? at + 2 : at + 1;
    }
}

void RelevanceXMLBuilder::End() {
    if (copyPosition < text->size())
        WritePiece(copyPosition, text->size());
}

std::string BuildRelevanceXml(const std::vector<std::string>& questions) {
    char number[48];
    std::snprintf(number, sizeof number, "\t<number>%u</number>", static_cast<unsigned>(questions.size()));
    std::string document = "<?xml version=\"1.0\"?>\n";
    document += number;
    for (const std::string& question : questions) {
        std::string oneLine = question;
        CollapseRelevanceWhitespace(oneLine);
        ReplaceAll(oneLine, "&", "&amp;");
        ReplaceAll(oneLine, "<", "&lt;");
        ReplaceAll(oneLine, ">", "&gt;");
        document += "\n\t<relevance>";
        document += RelevanceXMLBuilder().Build(oneLine);
        document += "\n\t</relevance>";
    }
    ReplaceAll(document, "\n", "\r\n");
    return document;
}

bool ExtractScriptQuestions(const std::string& output, std::string& questions) {
    const size_t open = output.find(openTag);
    const size_t close = output.find(closeTag);
    if (open == std::string::npos || close == std::string::npos)
        return false;
    const size_t start = open + sizeof openTag - 1;
    if (close < start)
        return false;
    questions = output.substr(start, close - start);
    ReplaceAll(questions, "&lt;", "<");
    ReplaceAll(questions, "&gt;", ">");
    ReplaceAll(questions, "&amp;", "&");
    ReplaceAll(questions, "\r\n", "\n");
    return true;
}

int ReplaceScriptQuestions(std::string& editorText, const std::vector<ItemRange>& editorQuestions,
                           const std::string& scriptText) {
    std::vector<ItemRange> returned;
    FindItems(ConstData(scriptText.c_str(), scriptText.size()), ItemKind::Question, returned);
    auto oneLine = [&](const ItemRange& item) {
        std::string question =
            scriptText.substr(static_cast<size_t>(item.byteStart), static_cast<size_t>(item.byteEnd - item.byteStart));
        CollapseRelevanceWhitespace(question);
        return question;
    };
    const size_t replaced = std::min(editorQuestions.size(), returned.size());
    std::string result;
    result.reserve(editorText.size() + scriptText.size());
    size_t copied = 0;
    for (size_t i = 0; i < replaced; ++i) {
        const ItemRange& item = editorQuestions[i];
        const size_t start = std::min(std::max(static_cast<size_t>(item.byteStart), copied), editorText.size());
        result.append(editorText, copied, start - copied);
        result += oneLine(returned[i]) + "\n";
        copied = std::max(start, std::min(static_cast<size_t>(item.byteEnd), editorText.size()));
    }
    result.append(editorText, copied, std::string::npos);
    for (size_t i = editorQuestions.size(); i < returned.size(); ++i) {
        // Every added question starts a line of its own.
        if (!result.empty() && result.back() != '\n')
            result += '\n';
        result += "Q:" + oneLine(returned[i]) + "\n";
    }
    editorText.swap(result);
    return static_cast<int>(editorQuestions.size() - replaced);
}
