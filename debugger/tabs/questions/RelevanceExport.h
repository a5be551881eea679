#pragma once
// The hand-over document of a question-and-answer tab's questions and the
// reading of what an external script gives back, without windows. The
// document is narrow text with CR LF line breaks: an XML declaration, the
// number of questions and every question's relevance laid out one structure
// element per line, its parentheses turned into numbered tags.
#include "editors/ItemRange.h"
#include "editors/SimpleRelevanceScanner.h"

#include <string>
#include <vector>

// Lays out one relevance text (in its one-line form, XML-escaped): every
// structure word and every run between them on a line of its own (each line
// starting with LF and the indentation), "(" as "<pN>" and ")" as "</pN>",
// with N counted from 0 in opening order; the indentation is two tabs plus
// one per open parenthesis.
class RelevanceXMLBuilder : public SimpleRelevanceAcceptor {
public:
    RelevanceXMLBuilder() : scanner(*this) {}

    std::string Build(const std::string& text);

    void Begin() override;
    void Accept(int kind, int characterIndex, int byteOffset) override;
    void End() override;

private:
    void WritePiece(size_t from, size_t to);

    SimpleRelevanceScanner scanner;
    const std::string* text = nullptr;
    size_t copyPosition = 0;
    std::vector<unsigned> openParentheses;
    unsigned nextParenthesis = 0;
    std::string indentation;
    std::string output;
};

// The hand-over document of the question texts.
std::string BuildRelevanceXml(const std::vector<std::string>& questions);

// The text between the first "<JinterView>" and the first "</JinterView>",
// unescaped, with LF line breaks; false when either tag is missing or the
// closing one begins before the opening one ends.
bool ExtractScriptQuestions(const std::string& output, std::string& questions);

// The editor text (LF line breaks) with its questions replaced by those of
// the script's text: the i-th question of the editor by the i-th of the
// script (its one-line form), script questions beyond the editor's appended
// as new "Q:" lines. Questions of the editor beyond the script's stay as
// they are; their number is returned.
int ReplaceScriptQuestions(std::string& editorText, const std::vector<ItemRange>& editorQuestions,
                           const std::string& scriptText);
