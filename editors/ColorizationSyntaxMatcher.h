#pragma once
// Bracket and if-then-else matching over the structure tokens of relevance:
// pairs parentheses, groups "if" with its "then" and "else", marks parentheses
// without partner, and gives the colour runs that show the group at the caret.
#include "editors/ColorRun.h"
#include "editors/SimpleRelevanceScanner.h"

#include <array>
#include <vector>

class ColorizationSyntaxMatcher : public SimpleRelevanceAcceptor {
public:
    ColorizationSyntaxMatcher() : scanner(*this) {}

    // Forgets every token, group and unmatched parenthesis and the highlight.
    void Reset();
    // Adds the structure of one text whose first character is at position
    // base; texts scanned after one Reset never pair with each other.
    void ScanText(ConstData text, int base);
    // Appends the runs that mark unmatched parentheses, restore the group
    // shown so far and show the group of the token that ends at caret.
    void Highlight(int caret, std::vector<ColorRun>& runs);
    // Appends the runs that restore unmatched parentheses and the group shown.
    void ClearHighlight(std::vector<ColorRun>& runs);

    void Begin() override;
    void Accept(int kind, int characterIndex, int byteOffset) override;
    void End() override;

    // Styles of the runs.
    static constexpr int MatchingSyntaxStyle = 6;
    static constexpr int UnmatchedParenthesisStyle = 7;

private:
    struct Token {
        int end; // position after the token; 0 for words that are never matched
        int kind;
        int index;
        int group;
    };
    void Pair(const Token& opener, Token& closer);
    // Runs over the group of the token ending at position, in the style that
    // shows it or in the styles that restore it.
    void EmitGroup(int position, bool show, std::vector<ColorRun>& runs) const;

    // A pair of parentheses or an if with its then and else: three tokens
    // at most.
    struct Group {
        std::array<int, 3> members;
        int count;
    };
    // The group of the last paired token that ends at position; -1 for none.
    int GroupEndingAt(int position) const;

    int base = 0;
    std::vector<Token> tokens;
    std::vector<Group> groups;
    std::vector<Token> openStack;
    std::vector<int> unmatched;
    int highlighted = -1;
    SimpleRelevanceScanner scanner;
};
