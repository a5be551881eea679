#pragma once
// A light scanner of relevance that reports only parentheses and six structure
// words; it drives the bracket matching and the indenter.
#include "foundation/ConstData.h"

#include <vector>

// Kinds of the structure tokens.
namespace RelevanceStructure {
constexpr int If = 1;
constexpr int Then = 2;
constexpr int Else = 3;
constexpr int And = 4;
constexpr int Or = 5;
constexpr int Whose = 6;
constexpr int OpenParenthesis = 7;
constexpr int CloseParenthesis = 8;
} // namespace RelevanceStructure

class SimpleRelevanceAcceptor {
public:
    virtual ~SimpleRelevanceAcceptor() {}
    virtual void Begin() = 0;
    // One token; its first character is characterIndex characters and
    // byteOffset bytes from the start of the scanned text.
    virtual void Accept(int kind, int characterIndex, int byteOffset) = 0;
    virtual void End() = 0;
};

class SimpleRelevanceScanner {
public:
    // The acceptor must outlive the scanner.
    explicit SimpleRelevanceScanner(SimpleRelevanceAcceptor& acceptor) : acceptor(acceptor) {}

    // Begin, one Accept per "(", ")" and structure word (a whole word of
    // letters only, in any case), End. Nothing inside a double-quoted string
    // is reported; comments are not recognised.
    void Scan(ConstData text);

    // The longest structure word is shorter than this buffer.
    static constexpr int WordCapacity = 8;

private:
    SimpleRelevanceAcceptor& acceptor;
    std::vector<char> buffer;
    char word[WordCapacity];
};
