#pragma once
// The tokenizer of structured header field values (the lexical tokens of
// mail headers: atoms, quoted strings, domain literals, comments and specials)
// and the receiver of its tokens.
#include "foundation/Ascii.h"
#include "foundation/DataReceiver.h"

// Receives the tokens of one field value: Begin, then per token either Special
// or one of the token operations, whose receiver gets Start, the token's bytes
// and Finish; then End. A token's receiver must stay valid until its Finish.
class StructuredFieldReceiver {
public:
    virtual ~StructuredFieldReceiver() {}
    virtual void Begin() {}
    virtual void Special(char) {}
    virtual DataReceiver& Atom() { return IgnoreDataReceiver::Instance(); }
    // The content between the quotes, escapes resolved.
    virtual DataReceiver& QuotedString() { return Atom(); }
    // The content between the brackets, escapes resolved.
    virtual DataReceiver& DomainLiteral() { return IgnoreDataReceiver::Instance(); }
    // The content between the outer parentheses; nested ones are text.
    virtual DataReceiver& Comment() { return IgnoreDataReceiver::Instance(); }
    virtual void End() {}

    // The receiver's own specials, added to the standard ones. Bytes in this
    // set end atoms and arrive through Special.
    const CharacterSet& ExtraSpecials() const { return extraSpecials; }
    // Standard specials that this receiver reads as atom characters.
    const CharacterSet& AtomSpecials() const { return atomSpecials; }

protected:
    explicit StructuredFieldReceiver(const CharacterSet& extra = CharacterSet(),
                                     const CharacterSet& inAtoms = CharacterSet())
        : extraSpecials(extra), atomSpecials(inAtoms) {}

private:
    CharacterSet extraSpecials;
    CharacterSet atomSpecials;
};

// A DataReceiver that tokenizes a field value for its target, which must be
// set before Start. Bytes that have no role in a value (the control
// characters other than tab) are skipped between tokens and end an atom.
class StructuredFieldMaker : public DataReceiver {
public:
    explicit StructuredFieldMaker(StructuredFieldReceiver* target = nullptr) : target(target) {}
    void SetTarget(StructuredFieldReceiver* receiver) { target = receiver; }

    void Start() override;
    void Receive(const char* begin, const char* end) override;
    void Finish() override;

private:
    enum State { BetweenTokens, InAtom, InQuotedString, InComment, InDomainLiteral };

    // Handles the front of [p, end) and returns the first byte not handled.
    const char* BetweenTokensStep(const char* p);
    const char* AtomStep(const char* p, const char* end);
    // The quoted string, comment and domain literal: runs up to the closing
    // byte, with backslash escapes and (for comments) nesting.
    const char* DelimitedStep(const char* p, const char* end, char closing);
    void OpenToken(State state, DataReceiver& receiver);
    void EndToken();

    StructuredFieldReceiver* target;
    DataReceiver* token = &IgnoreDataReceiver::Instance();
    bool escape = false;
    unsigned depth = 0;
    // The standard specials with the target's own, less those that the
    // target reads in atoms; and the atom characters with those.
    CharacterSet specials;
    CharacterSet atomCharacters;
    State state = BetweenTokens;
};
