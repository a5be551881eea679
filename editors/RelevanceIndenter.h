#pragma once
// The one-line form of relevance and its layout over several lines, one
// structure element per line, indented by nesting. Both work on narrow text
// and change it in place.
#include "editors/SimpleRelevanceScanner.h"

#include <string>
#include <vector>

// Every run of blanks (tab, line feed, carriage return, space) becomes one
// space, none at the ends, before ")" or after "("; runs of one parenthesis
// lose their inner blanks; a run of ")" is followed by one space unless the
// text ends there. Strings and "/*" comments are copied verbatim.
void CollapseRelevanceWhitespace(std::string& text);

// The one-line form laid out: a line break before and after every structure
// token, each line indented by units of its nesting; the blank after a
// structure token is dropped.
void IndentRelevance(std::string& text, const std::string& unit, const std::string& newline);

// Builds the edit list of IndentRelevance from the structure tokens.
class RelevanceIndenter : public SimpleRelevanceAcceptor {
public:
    // text must outlive the indenter.
    explicit RelevanceIndenter(const std::string& text) : text(text), scanner(*this) {}

    // Scans the text and returns it rebuilt with the edits.
    std::string Indent(const std::string& unit, const std::string& newline);

    void Begin() override;
    void Accept(int kind, int characterIndex, int byteOffset) override;
    void End() override;

private:
    enum Operation { InsertLineBreak = 0, Delete = 1, InsertUnits = 2 };
    struct Edit {
        int position;
        int count;
        int operation;
    };
    struct Level {
        int kind;
        int level;
    };
    void BreakLine(int position, int extra);
    void AfterToken(int end);
    void PopThrough(int kind);
    void Push(int kind) { levels.push_back(Level{kind, levels.back().level + 2}); }

    const std::string& text;
    SimpleRelevanceScanner scanner;
    std::vector<Level> levels;
    std::vector<Edit> edits;
    int units = 0;
    int lineBreaks = 0;
    int deleted = 0;
};
