#pragma once
// Receives every node of a breakdown parse as the automaton builds it (the
// graph builder is one). Every operation does nothing by default.
#include <cstdint>

class BreakdownObject;
class BreakdownPhrase;
class BreakdownInteger;
class BreakdownString;
class BreakdownIt;
class BreakdownErrorExpression;
class BreakdownKeyword;

class BreakdownAcceptor {
public:
    virtual ~BreakdownAcceptor() {}
    // The acceptor's own reset; never sent by the automaton.
    virtual void Begin() {}
    // Token nodes and error expressions, each once, when reported.
    virtual void Phrase(BreakdownPhrase*) {}
    virtual void Integer(BreakdownInteger*) {}
    virtual void String(BreakdownString*) {}
    virtual void It(BreakdownIt*) {}
    virtual void ErrorExpression(BreakdownErrorExpression*) {}
    // At once when a keyword (or an error keyword) is accepted.
    virtual void Keyword(BreakdownKeyword*) {}
    virtual void IndexedPhrase() {}
    virtual void Primary() {}
    virtual void PlainPhrase() {}
    virtual void NumberOf(BreakdownObject*) {}
    // A property, item or computed property with an "of" operand.
    virtual void PropertyOf(BreakdownObject*) {}
    virtual void PropertyWithoutOperand(BreakdownObject*) {}
    virtual void WhoseStart() {}
    virtual void Whose(BreakdownObject*) {}
    virtual void Exists(BreakdownObject*) {}
    virtual void NotExists(BreakdownObject*) {}
    virtual void Cast(BreakdownObject*) {}
    virtual void BinaryOperator(std::uint8_t, BreakdownObject*) {}
    virtual void Not(BreakdownObject*) {}
    virtual void UnaryMinus(BreakdownObject*) {}
    virtual void Bar(BreakdownObject*) {}
    virtual void BinaryMinus(BreakdownObject*) {}
    virtual void And(BreakdownObject*) {}
    virtual void Or(BreakdownObject*) {}
    virtual void TupleEnd(BreakdownObject*) {}
    virtual void TupleContinue(BreakdownObject*) {}
    virtual void Collection(BreakdownObject*) {}
    virtual void If(BreakdownObject*) {}
    // The last node, when the parse ends.
    virtual void End(BreakdownObject*) {}
};
