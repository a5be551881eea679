#include "editors/RelevanceIndenter.h"

#include "foundation/Ascii.h"

#include <algorithm>

void CollapseRelevanceWhitespace(std::string& text) {
    const CharacterSet& blanks = Ascii::WhitespaceCharacters();
    const std::size_t size = text.size();
    std::string result;
    result.reserve(size);
    std::size_t i = 0;
    while (i < size && blanks.Contains(text[i]))
        ++i;
    while (i < size) {
        char c = text[i];
        if (blanks.Contains(c)) {
            while (i < size && blanks.Contains(text[i]))
                ++i;
            if (i < size && text[i] != ')')
                result += ' ';
        } else if (c == '"') {
            std::size_t close = text.find('"', i + 1);
            std::size_t end = close == std::string::npos ? size : close + 1;
            result.append(text, i, end - i);
            i = end;
        } else if (c == '/' && i + 1 < size && text[i + 1] == '*') {
            std::size_t close = text.find("*/", i + 2);
            std::size_t end = close == std::string::npos ? size : close + 2;
            result.append(text, i, end - i);
            i = end;
        } else if (c == '(' || c == ')') {
            for (;;) {
                result += c;
                ++i;
                while (i < size && blanks.Contains(text[i]))
                    ++i;
                if (i >= size || text[i] != c)
                    break;
            }
            if (c == ')' && i < size)
                result += ' ';
        } else {
            result += c;
            ++i;
        }
    }
    text.swap(result);
}

void IndentRelevance(std::string& text, const std::string& unit, const std::string& newline) {
    CollapseRelevanceWhitespace(text);
    RelevanceIndenter indenter(text);
    std::string result = indenter.Indent(unit, newline);
    text.swap(result);
}

std::string RelevanceIndenter::Indent(const std::string& unit, const std::string& newline) {
    scanner.Scan(ConstData(text.data(), text.size()));
    std::string result;
    long long reserved = static_cast<long long>(text.size()) + static_cast<long long>(units) * unit.size() +
                         static_cast<long long>(lineBreaks) * newline.size() - deleted + 1;
    result.reserve(static_cast<std::size_t>(std::max(reserved, 1LL)));
    std::size_t copied = 0;
    auto appendUnits = [&](int count) {
        for (int i = 0; i < count; ++i)
            result += unit;
    };
    for (const Edit& edit : edits) {
        std::size_t position = std::min(static_cast<std::size_t>(edit.position), text.size());
        if (copied < position)
            result.append(text, copied, position - copied);
        switch (edit.operation) {
        case InsertLineBreak:
            result += newline;
            appendUnits(edit.count);
            copied = static_cast<std::size_t>(edit.position);
            break;
        case Delete:
            copied = static_cast<std::size_t>(edit.position + edit.count);
            break;
        default:
            appendUnits(edit.count);
            copied = static_cast<std::size_t>(edit.position);
            break;
        }
    }
    if (copied < text.size())
        result.append(text, copied, std::string::npos);
    return result;
}

void RelevanceIndenter::Begin() {
    edits.clear();
    levels.clear();
    levels.push_back(Level{0, 0});
    units = 0;
    lineBreaks = 0;
    deleted = 0;
}

void RelevanceIndenter::BreakLine(int position, int extra) {
    int indent = levels.back().level + extra;
    if (edits.empty() && position != 0) {
        edits.push_back(Edit{0, 1, InsertUnits});
        ++units;
    }
    if (!edits.empty() && edits.back().operation == InsertLineBreak && edits.back().position == position) {
        int count = std::min(edits.back().count, indent);
        units -= edits.back().count - count;
        edits.back().count = count;
        return;
    }
    if (position != 0) {
        edits.push_back(Edit{position, indent, InsertLineBreak});
        ++lineBreaks;
    } else {
        edits.push_back(Edit{0, indent, InsertUnits});
    }
    units += indent;
}

void RelevanceIndenter::AfterToken(int end) {
    if (end < static_cast<int>(text.size()) && text[static_cast<std::size_t>(end)] == ' ') {
        edits.push_back(Edit{end, 1, Delete});
        ++deleted;
        BreakLine(end + 1, 1);
    } else {
        BreakLine(end, 1);
    }
}

void RelevanceIndenter::PopThrough(int kind) {
    while (levels.size() >= 2) {
        int popped = levels.back().kind;
        levels.pop_back();
        if (popped == kind)
            break;
    }
}

void RelevanceIndenter::Accept(int kind, int, int p) {
    using namespace RelevanceStructure;
    switch (kind) {
    case If:
        BreakLine(p, 1);
        Push(If);
        AfterToken(p + 2);
        break;
    case Then:
        PopThrough(If);
        BreakLine(p, 1);
        Push(Then);
        AfterToken(p + 4);
        break;
    case Else:
        PopThrough(Then);
        BreakLine(p, 1);
        Push(Else);
        AfterToken(p + 4);
        break;
    case And:
        BreakLine(p, 0);
        AfterToken(p + 3);
        break;
    case Or:
        BreakLine(p, 0);
        AfterToken(p + 2);
        break;
    case Whose:
        BreakLine(p, 1);
        AfterToken(p + 5);
        break;
    case OpenParenthesis:
        BreakLine(p, 1);
        Push(OpenParenthesis);
        AfterToken(p + 1);
        break;
    case CloseParenthesis:
        PopThrough(OpenParenthesis);
        BreakLine(p, 1);
        AfterToken(p + 1);
        break;
    default:
        break;
    }
}

void RelevanceIndenter::End() {
    if (edits.empty()) {
        edits.push_back(Edit{0, 1, InsertUnits});
        ++units;
    }
}
