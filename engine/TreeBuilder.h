#pragma once
// TreeBuilder: the engine's implementation of the breakdown grammar's
// semantics. It builds the evaluation tree of one relevance text and throws at
// the first error the grammar reports: a lexical error token throws its class
// (UnfinishedStringConstant, ...), every other syntax error ParsingFailure.
#include "breakdown/BlockArena.h"
#include "breakdown/BreakdownSemantics.h"
#include "breakdown/BreakdownTokenCursor.h"
#include "breakdown/StopSet.h"
#include "engine/EvaluationNode.h"

#include <string>
#include <vector>

// Longest word and phrase the engine accepts (WordTooLong, PhraseTooLong).
constexpr size_t EngineMaximumWordLength = 64;
constexpr size_t EngineMaximumPhraseLength = 256;
// Deepest tree the engine builds: deeper texts are refused with
// ParsingFailure, so that no evaluation exhausts the stack.
constexpr size_t EngineMaximumTreeDepth = 400;

class TreeBuilder : public BreakdownSemantics {
public:
    // Parses text and answers the root of its tree (not yet type-checked).
    static NodePointer Parse(const std::string& text);

    // GuardRPNSemantics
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
    // BreakdownSemantics
    void AcceptLiteral(std::int32_t kind, const char* message) override;
    void Accept(std::int32_t kind, const char* message) override;
    void AcceptPhrase(const char* message) override;
    void CloseParenthesis() override;
    void MissingOperand(const char* message) override;
    void SkipUnexpected(const char* message) override;
    void NotifyLast() override;
    std::int32_t CurrentKind() override;
    void PushStop(std::int32_t kind) override;
    void PopStop(std::int32_t kind) override;
    void PushStopFrame() override;
    void PopStopFrame() override;

private:
    TreeBuilder(const BreakdownTokenList& tokens, ConstData text);
    // Throws for the current token: its lexical class, or ParsingFailure.
    [[noreturn]] void Fail();
    NodePointer PopOperand();
    void PushOperand(NodePointer node, std::initializer_list<size_t> childDepths);
    void MakeLevel(bool hasObject);
    template <class Node> void Binary();

    struct Operand {
        NodePointer node;
        size_t depth;
    };
    // A phrase level: its phrase (empty for a primary) and its whose count.
    struct Level {
        std::string phrase;
        bool primary;
        bool indexed;
        int whoseCount;
    };

    BreakdownTokenCursor cursor;
    StopSet stops;
    std::vector<Operand> operands;
    std::vector<std::string> phrases;
    std::vector<Level> levels;
    std::vector<OperatorInfo> operators;
    size_t lastDepth = 0;
    const char* scanned = nullptr;  // the lower-cased text the lexer scanned
    const char* original = nullptr; // the text as given, same offsets
    NodePointer root;
};
