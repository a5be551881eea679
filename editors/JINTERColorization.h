#pragma once
// The colouring rules of question-and-answer text. Lines are separated by
// carriage returns. States: 0 at the start of a line, 1 in the relevance of a
// question line, 2 in the rest of an answer line.
#include "editors/RelevanceColorization.h"

// A line key ("q:", "x-relevant-when:" as questions, "a:", "e:", "f:", "i:",
// "t:" as answers) in any case at the very start of a line; moves to state 1
// after a question key and to 2 after an answer key.
class JINTERQuestionStarterLexeme : public ColorizationLexeme {
public:
    JINTERQuestionStarterLexeme();
    int Match(TokenReceiver& receiver, CharacterStream& stream, ColorizationDriver& driver) override;

private:
    StyleMatcher matcher;
};

// The rest of a line up to and including its carriage return; back to state 0.
class JINTERDefaultLexeme : public ColorizationLexeme {
public:
    int Match(TokenReceiver& receiver, CharacterStream& stream, ColorizationDriver& driver) override;
};

// A relevance lexeme confined to the current line; back to state 0 when it
// consumes nothing at the end of the line or text.
class JINTERRelevanceLexeme : public ColorizationLexeme {
public:
    void SetInner(ColorizationLexeme* lexeme) { inner = lexeme; }
    int Match(TokenReceiver& receiver, CharacterStream& stream, ColorizationDriver& driver) override;

    static constexpr char LineDelimiter = 13;

private:
    ColorizationLexeme* inner = nullptr;
};

class JINTERColorization : public RelevanceColorization {
public:
    ColorizationLexeme* SelectLexeme(SeekingCharacterStream& stream, int state) override;
    ColorizationLexeme* FallbackLexeme(int state) override;

private:
    JINTERQuestionStarterLexeme questionStarterLexeme;
    JINTERDefaultLexeme lineLexeme;
    JINTERRelevanceLexeme relevanceLexeme;
};
