#pragma once
// The acceptor that turns the automaton's reports into the drawn graph:
// keywords become nodes of their own, operators carry their operands as
// children, relations, casts and whose clauses stack vertically, and a
// property carries its operand as an attached side subtree. Structure and
// labels only; sizes and positions are the viewport's.
#include "breakdown/tree/BreakdownAcceptor.h"
#include "breakdown/tree/BreakdownGraphNode.h"
#include "foundation/BlockStack.h"
#include "foundation/DebuggableException.h"

#include <cstddef>

// An event found fewer graph nodes on the builder's stack than it consumes;
// only a caller that does not follow the automaton's protocol causes it.
class BreakdownGraphStackShort : public DebuggableException {};

// One builder serves one parse. Nodes are made in the given arena and outlive
// the builder; the builder owns only its stack.
class BreakdownGraphBuilder : public BreakdownAcceptor {
public:
    explicit BreakdownGraphBuilder(BreakdownNodeArena& arena);

    // The top of the stack after the parse (null when nothing was reported).
    BreakdownGraphNode* Root() const;
    // The object of the most recent event that sets it; the root object of
    // the result list.
    BreakdownObject* LastObject() const { return lastObject; }

    void Begin() override;
    void Phrase(BreakdownPhrase* object) override;
    void Integer(BreakdownInteger* object) override;
    void String(BreakdownString* object) override;
    void It(BreakdownIt* object) override;
    void ErrorExpression(BreakdownErrorExpression* object) override;
    void Keyword(BreakdownKeyword* object) override;
    void IndexedPhrase() override;
    void NumberOf(BreakdownObject* object) override;
    void PropertyOf(BreakdownObject* object) override;
    void PropertyWithoutOperand(BreakdownObject* object) override;
    void WhoseStart() override;
    void Whose(BreakdownObject* object) override;
    void Exists(BreakdownObject* object) override;
    void NotExists(BreakdownObject* object) override;
    void Cast(BreakdownObject* object) override;
    void BinaryOperator(std::uint8_t code, BreakdownObject* object) override;
    void Not(BreakdownObject* object) override;
    void UnaryMinus(BreakdownObject* object) override;
    void Bar(BreakdownObject* object) override;
    void BinaryMinus(BreakdownObject* object) override;
    void And(BreakdownObject* object) override;
    void Or(BreakdownObject* object) override;
    void TupleEnd(BreakdownObject* object) override;
    void TupleContinue(BreakdownObject* object) override;
    void Collection(BreakdownObject* object) override;
    void If(BreakdownObject* object) override;
    // A tree refused as too deep ends in one error expression that was never
    // reported: the graph is then that one node in place of the deep graph
    // built so far, so that nothing deeper than the tree limit is laid out.
    void End(BreakdownObject* object) override;

private:
    void Leaf(BreakdownObject* object);
    // The entry depth places below the top; throws when the stack holds fewer
    // than depth + 1 entries.
    BreakdownGraphNode*& At(std::size_t depth) const;
    void Require(std::size_t entries) const;
    void Push(BreakdownGraphNode* node);
    void Prefix(BreakdownObject* object);
    void OperatorNode(BreakdownObject* object);
    void Merge(BreakdownObject* object);

    BreakdownNodeArena& arena;
    alignas(8) char stackBuffer[256 * sizeof(BreakdownGraphNode*)];
    BlockStack stack;
    BreakdownObject* lastObject = nullptr;
};
