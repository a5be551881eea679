#pragma once
// The colouring rules of relevance: keyword phrases, operators, numbers,
// strings, comments and characters that relevance does not allow. Relevance
// has the single lexing state 0.
#include "editors/StyleTable.h"
#include "editors/SyntaxColorization.h"
#include "foundation/Ascii.h"

// Consumes an identifier, then a run of blanks; reports nothing.
class RelevanceDefaultLexeme : public ColorizationLexeme {
public:
    int Match(TokenReceiver& receiver, CharacterStream& stream, ColorizationDriver& driver) override;
};

// One character as {10, 27}.
class RelevanceIllegalCharacterLexeme : public ColorizationLexeme {
public:
    int Match(TokenReceiver& receiver, CharacterStream& stream, ColorizationDriver& driver) override;
};

// The longest keyword phrase, its words separated by any run of blanks; an
// article after the first word is passed over.
class RelevanceKeywordLexeme : public ColorizationLexeme {
public:
    RelevanceKeywordLexeme();
    int Match(TokenReceiver& receiver, CharacterStream& stream, ColorizationDriver& driver) override;

    // The longest word read into a phrase; a longer one ends the phrase.
    static constexpr int WordCapacity = 64;

private:
    StyleMatcher matcher;
    StyleMatcher bestMatch;
    unsigned char word[WordCapacity];
};

// A run of digits as {5, 4}.
class RelevanceNumberLexeme : public ColorizationLexeme {
public:
    int Match(TokenReceiver& receiver, CharacterStream& stream, ColorizationDriver& driver) override;
};

// A double quote up to and including the next one, or to the end, as {4, 4};
// no escape character.
class RelevanceStringLexeme : public ColorizationLexeme {
public:
    int Match(TokenReceiver& receiver, CharacterStream& stream, ColorizationDriver& driver) override;
};

// The longest operator as its class; a character that starts no complete
// operator as {10, 27}.
class RelevanceOperatorLexeme : public ColorizationLexeme {
public:
    RelevanceOperatorLexeme();
    int Match(TokenReceiver& receiver, CharacterStream& stream, ColorizationDriver& driver) override;

private:
    StyleMatcher matcher;
};

// "/*" up to and including the next "*/", or to the end, as {11, 24}.
class RelevanceCommentLexeme : public ColorizationLexeme {
public:
    int Match(TokenReceiver& receiver, CharacterStream& stream, ColorizationDriver& driver) override;
};

class RelevanceColorization : public SyntaxColorization {
public:
    int InitialState() override { return 0; }
    // The state is ignored.
    ColorizationLexeme* SelectLexeme(SeekingCharacterStream& stream, int state) override;
    ColorizationLexeme* FallbackLexeme(int state) override;

protected:
    RelevanceDefaultLexeme defaultLexeme;

private:
    RelevanceIllegalCharacterLexeme illegalCharacterLexeme;
    RelevanceKeywordLexeme keywordLexeme;
    RelevanceNumberLexeme numberLexeme;
    RelevanceStringLexeme stringLexeme;
    RelevanceOperatorLexeme operatorLexeme;
    RelevanceCommentLexeme commentLexeme;
};

// The character classes of the colouring rules (single bytes only).
namespace ColorizationCharacters {
// A-Z, a-z, 0-9, "_" and the apostrophe.
const CharacterSet& IdentifierCharacters();
// ! & ( ) * + , - / ; < = > |
const CharacterSet& OperatorCharacters();
} // namespace ColorizationCharacters
