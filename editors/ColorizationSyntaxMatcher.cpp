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
        groups.push_back({{opener.index, 0, 0}, 1});
        tokens[opener.index].group = group;
    }
    Group& members = groups[group];
    if (members.count < static_cast<int>(members.members.size()))
        members.members[static_cast<size_t>(members.count++)] = closer.index;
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

int ColorizationSyntaxMatcher::GroupEndingAt(int position) const {
    // One look at every token: cheaper than keeping an index of them up to
    // date while the tokens are reported again after every edit.
    int group = -1;
    for (const Token& token : tokens)
        if (token.end == position && token.group >= 0 && token.end != 0)
            group = token.group;
    return group;
}

void ColorizationSyntaxMatcher::EmitGroup(int position, bool show, std::vector<ColorRun>& runs) const {
    int group = GroupEndingAt(position);
    if (group < 0)
        return;
    const Group& members = groups[static_cast<size_t>(group)];
    for (int i = 0; i < members.count; ++i) {
        const Token& token = tokens[static_cast<size_t>(members.members[static_cast<size_t>(i)])];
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
