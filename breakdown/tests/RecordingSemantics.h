#pragma once
// Test double of BreakdownSemantics: a small automaton that records every
// semantic action, builds a bracketed tree text of the expression and keeps
// the recovery's errors on simple nodes, as the grammar's contract describes.
#include "breakdown/BlockArena.h"
#include "breakdown/BreakdownLexer.h"
#include "breakdown/BreakdownSemantics.h"
#include "breakdown/BreakdownTokenCursor.h"
#include "breakdown/StopSet.h"

#include <deque>
#include <string>
#include <vector>

struct RecordedError {
    std::string message;
    BreakdownRange range;
    const struct RecordedNode* node;
};

struct RecordedNode {
    std::string tree; // bracketed structure, e.g. "((x | y) * z)"
    std::string text; // source text of range
    BreakdownRange range{0, 0};
    bool token = false; // keyword, integer, string, "it" or phrase
    bool reported = false;
    bool parenthesised = false;
};

// Lexes a lower-cased copy of an expression and parses the original with a
// RecordingSemantics.
class RecordingSemantics : public BreakdownSemantics {
public:
    explicit RecordingSemantics(const std::string& expression);

    void Parse();

    // The semantic actions in call order ("Phrase x", "Operator 7 1 0", "Of", ...).
    const std::vector<std::string>& Events() const { return events; }
    std::size_t Count(const std::string& event) const;
    const std::vector<RecordedError>& Errors() const { return errors; }
    // The node on top of the operands at End.
    const RecordedNode* Root() const { return root; }
    std::string Tree() const { return root ? root->tree : std::string("<none>"); }
    const BreakdownTokenList& Tokens() const { return tokens; }
    // Every stop pushed was popped and every frame dropped.
    bool StopsAreBalanced() const;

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
    static const BreakdownTokenList& ScanInto(BlockArena& arena, BreakdownTokenList& tokens, const std::string& text);
    RecordedNode* NewNode(const std::string& tree, BreakdownRange range);
    RecordedNode* TokenNode(const std::string& tree);
    RecordedNode* ErrorNode(const char* message);
    void AddError(RecordedNode* node, const std::string& message, BreakdownRange range);
    BreakdownRange SkipToStop(RecordedNode* node);
    void Report(RecordedNode* node);
    RecordedNode* Pop(std::vector<RecordedNode*>& stack);
    RecordedNode* Composite(const std::string& tree, std::initializer_list<const RecordedNode*> parts);
    void MakeOf();
    void Binary(const std::string& operatorText);
    void Prefix();

    std::string original;
    std::string lowered;
    InlineBlockArena arena;
    BreakdownTokenList tokens;
    BreakdownTokenCursor cursor;
    StopSet stops;
    std::vector<int> pushes; // net pushes per kind in the bottom frame

    std::deque<RecordedNode> nodes;
    std::vector<RecordedNode*> operands, phrases, keywords, parentheses;
    std::vector<OperatorInfo> operatorInfos;
    std::vector<int> whoseCounts;
    RecordedNode* last = nullptr;
    const RecordedNode* root = nullptr;

    std::vector<std::string> events;
    std::vector<RecordedError> errors;
};
