#include "editors/ColorizationSyntaxMatcher.h"

namespace {

// The characters of a token that the matcher colours; 0 for the words it never
// matches.
int WidthOf(int kind) {
    switch (kind) {
    case RelevanceStructure::If:
        return 2;
    case RelevanceStructure::Then:
    case RelevanceStructure::Else:
        return 4;
    case RelevanceStructure::OpenParenthesis:
    case RelevanceStructure::CloseParenthesis:
        return 1;
    default:
        return 0;
    }
}

} // namespace

void ColorizationSyntaxMatcher::Reset() {
    unmatched.clear();
    tokens.clear();
    groups.clear();
    groupAt.clear();
    highlighted = -1;
}

void ColorizationSyntaxMatcher::ScanText(ConstData text, int textBase) {
    base = textBase;
    scanner.Scan(text);
}

void ColorizationSyntaxMatcher::Begin() {
    openStack.clear();
}

void ColorizationSyntaxMatcher::Pair(const Token& opener, Token& closer) {
    int group = tokens[opener.index].group;
    if (group < 0) {
        group = static_cast<int>(groups.size());
        groups.push_back({opener.index});
        tokens[opener.index].group = group;
        groupAt[opener.end] = group;
    }
    groups[group].push_back(closer.index);
    groupAt[closer.end] = group;
    closer.group = group;
}

void ColorizationSyntaxMatcher::Accept(int kind, int characterIndex, int) {
    int width = WidthOf(kind);
    Token token{width ? base + characterIndex + width : 0, kind, static_cast<int>(tokens.size()), -1};
    switch (kind) {
    case RelevanceStructure::If:
    case RelevanceStructure::OpenParenthesis:
        openStack.push_back(token);
        break;
    case RelevanceStructure::Then:
        while (!openStack.empty() && openStack.back().kind != RelevanceStructure::OpenParenthesis) {
            Token top = openStack.back();
            openStack.pop_back();
            if (top.kind == RelevanceStructure::If) {
                Pair(top, token);
                break;
            }
        }
        openStack.push_back(token);
        break;
    case RelevanceStructure::Else:
        while (!openStack.empty() && openStack.back().kind != RelevanceStructure::OpenParenthesis) {
            Token top = openStack.back();
            openStack.pop_back();
            if (top.kind == RelevanceStructure::Then) {
                Pair(top, token);
                break;
            }
        }
        break;
    case RelevanceStructure::CloseParenthesis: {
        bool paired = false;
        while (!openStack.empty()) {
            Token top = openStack.back();
            openStack.pop_back();
            if (top.kind == RelevanceStructure::OpenParenthesis) {
                Pair(top, token);
                paired = true;
                break;
            }
        }
        if (!paired)
            unmatched.push_back(token.index);
        break;
    }
    default:
        break;
    }
    tokens.push_back(token);
}

void ColorizationSyntaxMatcher::End() {
    while (!openStack.empty()) {
        if (openStack.back().kind == RelevanceStructure::OpenParenthesis)
            unmatched.push_back(openStack.back().index);
        openStack.pop_back();
    }
}

void ColorizationSyntaxMatcher::EmitGroup(int position, bool show, std::vector<ColorRun>& runs) const {
    auto found = groupAt.find(position);
    if (found == groupAt.end())
        return;
    for (int index : groups[found->second]) {
        const Token& token = tokens[index];
        bool parenthesis =
            token.kind == RelevanceStructure::OpenParenthesis || token.kind == RelevanceStructure::CloseParenthesis;
        int style = show ? MatchingSyntaxStyle : parenthesis ? 0 : 1;
        runs.push_back(ColorRun{style, 27, token.end - WidthOf(token.kind), token.end});
    }
}

void ColorizationSyntaxMatcher::Highlight(int caret, std::vector<ColorRun>& runs) {
    for (int index : unmatched)
        runs.push_back(ColorRun{UnmatchedParenthesisStyle, 27, tokens[index].end - 1, tokens[index].end});
    EmitGroup(highlighted, false, runs);
    EmitGroup(caret, true, runs);
    highlighted = caret;
}

void ColorizationSyntaxMatcher::ClearHighlight(std::vector<ColorRun>& runs) {
    for (int index : unmatched)
        runs.push_back(ColorRun{0, 27, tokens[index].end - 1, tokens[index].end});
    EmitGroup(highlighted, false, runs);
    highlighted = -1;
}
