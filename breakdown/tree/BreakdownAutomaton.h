#pragma once
// The breakdown automaton: the implementation of BreakdownSemantics that
// turns the grammar's reverse-Polish actions into the tree of BreakdownObject
// nodes, records syntax errors on them, reports each node to an optional
// acceptor as it is built and type-checks the finished tree at End.
//
// One automaton serves one parse: construct, ParseRelevance, then Root,
// LastNode or CollectErrors. The nodes live in the caller's arena and outlive
// the automaton.
#include "breakdown/BreakdownSemantics.h"
#include "breakdown/BreakdownTokenCursor.h"
#include "breakdown/StopSet.h"
#include "breakdown/tree/BreakdownAcceptor.h"
#include "breakdown/tree/BreakdownObject.h"
#include "foundation/DebuggableException.h"

#include <vector>

class BreakdownNodeArena;

// A semantic action found fewer operands, phrases, keywords or operators than
// it consumes (the grammar never lets this happen).
class BreakdownAutomatonStackEmpty : public DebuggableException {};

// The deepest tree the automaton hands on. The type check and the error and
// selection walks recurse over the tree; a deeper tree (a sum of thousands of
// terms) is replaced at End by one error expression over the whole text that
// carries BreakdownTreeTooDeep.
constexpr std::uint32_t BreakdownTreeDepthLimit = 2000;
constexpr const char BreakdownTreeTooDeep[] =
    "the expression is nested too deeply (its tree may have at most 2000 levels)";

class BreakdownAutomaton : public BreakdownSemantics {
public:
    // tokens: a scanned list of the lower-cased text; sourceText: the
    // unchanged text, from which node texts are cut. Both must outlive the
    // automaton; acceptor may be null.
    BreakdownAutomaton(BreakdownNodeArena& arena, const BreakdownTokenList& tokens, ConstData sourceText,
                       BreakdownAcceptor* acceptor);

    void Begin() override;
    void Integer(std::uint64_t value) override;
    void String(ConstData content) override;
    void Phrase(ConstData phrase) override;
    void Operator(OperatorInfo info) override;
    void It() override;
    void IndexedPhrase() override;
    void Primary() override;
    void PlainPhrase() override;
    void Whose() override;
    void Of() override;
    void NoOf() override;
    void Exists() override;
    void NotExists() override;
    void Cast() override;
    void BinaryOperator() override;
    void Not() override;
    void UnaryMinus() override;
    void Bar() override;
    void BinaryMinus() override;
    void And() override;
    void Or() override;
    void TupleEnd() override;
    void TupleContinue() override;
    void Collection() override;
    void If() override;
    void End() override;

    void AcceptLiteral(std::int32_t kind, const char* message) override;
    void Accept(std::int32_t kind, const char* message) override;
    void AcceptPhrase(const char* message) override;
    void CloseParenthesis() override;
    void MissingOperand(const char* message) override;
    void SkipUnexpected(const char* message) override;
    void NotifyLast() override;
    std::int32_t CurrentKind() override { return cursor.CurrentKind(); }
    void PushStop(std::int32_t kind) override { stops.Push(kind); }
    void PopStop(std::int32_t kind) override { stops.Pop(kind); }
    void PushStopFrame() override { stops.PushFrame(); }
    void PopStopFrame() override { stops.PopFrame(); }

    // Every error of the tree, in the root's collection order.
    void CollectErrors(BreakdownErrorList& list) const;
    // The node built or accepted most recently; after the parse normally the
    // root.
    BreakdownObject* LastNode() const { return last; }
    // The top operand: the root after the parse (null before).
    BreakdownObject* Root() const { return operands.empty() ? nullptr : operands.back(); }

    // The engine's identity of a binary operator code; codes 6 to 11 are the
    // addresses of process-wide bytes holding the code.
    static const BinaryOperatorID* BinaryIdentity(std::uint8_t code);

private:
    StringPL SourceText(BreakdownRange range) const;
    BreakdownKeyword* EmptyKeyword();
    BreakdownWorld* World();
    void Report(BreakdownObject* node);
    // An error node of class T at the current token, covering what is skipped
    // to the next stop.
    template <class T> T* ErrorNode(const char* message);
    void AddSyntaxError(BreakdownObject* node, const std::string& message, BreakdownRange range);
    BreakdownRange SkipToStop(BreakdownObject* node);
    BreakdownObject* MakeComputedProperty(BreakdownObject* primary, BreakdownKeyword* keyword,
                                          BreakdownObject* operand);
    void MakeOf();
    // Pops the two top operands and the top keyword for a binary node.
    template <class T, class... Extra> T* MakeBinary(Extra... extra);
    template <class T> T* MakePrefix();
    BreakdownTuple* MakeTuple();

    // Builds a node whose text is made from the source when first asked for
    // (BreakdownObject::ComposeText).
    template <class T, class... Parts> T* MakeNode(BreakdownRange range, Parts... parts);

    BreakdownNodeArena& arena;
    // The unchanged text, copied into the arena so that deferred node texts
    // outlive the caller's.
    ConstData source;
    BreakdownTokenCursor cursor;
    BreakdownAcceptor nobody;
    BreakdownAcceptor& acceptor;
    BreakdownObject* last = nullptr;
    std::vector<int> whoseCounts;
    std::vector<BreakdownPhrase*> phrases;
    std::vector<BreakdownObject*> operands;
    std::vector<OperatorInfo> operatorInfos;
    std::vector<BreakdownKeyword*> parentheses;
    std::vector<BreakdownKeyword*> keywords;
    StopSet stops;
};

// The whole parse of one expression: the lower-cased copy is scanned, the
// unchanged text parsed into the arena and the tree type-checked. The
// arena's tree stays valid until the arena is reset.
BreakdownObject* ParseBreakdown(BreakdownNodeArena& arena, const char* expression, BreakdownAcceptor* acceptor,
                                BreakdownErrorList* errors);
