#pragma once
// The structure tokens of a whole relevance text (parentheses and structure
// words, as SimpleRelevanceScanner reports them), kept up to date after an
// edit by scanning again only from the last line start before the edit to
// the first line start after it where the scanner is outside a string in the
// old text and the new alike.
#include "editors/SimpleRelevanceScanner.h"
#include "editors/TextChange.h"

#include <string>
#include <vector>

class StructureTokens {
public:
    struct Token {
        int kind;
        int position; // character position of the token's first character
        bool operator==(const Token& other) const { return kind == other.kind && position == other.position; }
    };

    // Scans the whole text (narrow, ANSI code page).
    void Rebuild(const std::string& text);
    // After the change that turned the text of the last Rebuild or Update
    // into text. Texts whose characters are not all single bytes are scanned
    // whole. Returns the characters scanned.
    size_t Update(const std::string& text, const TextChange& change);

    const std::vector<Token>& Tokens() const { return tokens; }
    // Begin, one Accept per token, End, with character positions.
    void Report(SimpleRelevanceAcceptor& acceptor) const;

private:
    // Scans [begin, end) of text, whose begin is a line start outside a
    // string, into the tokens and line starts given.
    static void Scan(const std::string& text, size_t begin, size_t end, std::vector<Token>& found,
                     std::vector<int>& lineStarts);

    std::vector<Token> tokens;
    // Positions just after a line break, outside strings, in text order.
    std::vector<int> lineStarts;
    bool singleBytes = true;
};
