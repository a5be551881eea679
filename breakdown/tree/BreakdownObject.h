#pragma once
// The breakdown tree: one node class per construct of the relevance grammar.
// A node knows its source text and range, its children, the errors found in
// it, its static type as the engine's type registry computes it, the context
// that "it" stands for inside it, and its evaluation results.
//
// Nodes live in a BreakdownNodeArena; they are built by BreakdownAutomaton,
// type-checked once at the end of the parse and read afterwards, all on the
// user-interface thread. The type check reaches the engine only through the
// host's bound type-registry table (EngineTypeApi).
#include "breakdown/BreakdownToken.h"
#include "breakdown/tree/BreakdownResults.h"
#include "engine/abi/EngineTypeApi.h"
#include "foundation/DebuggableException.h"
#include "foundation/StringPL.h"

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

class BreakdownAcceptor;
class BreakdownNodeArena;

// The type check was asked for while the type-registry table is not bound.
class BreakdownTypeRegistryNotBound : public DebuggableException {};

namespace BreakdownErrorKind {
enum : std::int32_t { Syntax = 0, Type = 1, Evaluation = 2 };
}

// One error record, allocated in the parse's arena.
struct BreakdownError {
    std::int32_t kind;
    BreakdownRange range;
    StringPL message;
};

using BreakdownErrorList = std::vector<const BreakdownError*>;

class BreakdownObject {
public:
    BreakdownObject(const StringPL& text, BreakdownRange range);
    BreakdownObject(const BreakdownObject&) = delete;
    BreakdownObject& operator=(const BreakdownObject&) = delete;
    virtual ~BreakdownObject() {}

    // The node's errors of every kind (or of one kind), then its children's.
    virtual void CollectErrors(BreakdownErrorList& list) const;
    virtual void CollectSyntaxErrors(BreakdownErrorList& list) const;
    virtual void CollectTypeErrors(BreakdownErrorList& list) const;
    virtual void CollectEvaluationErrors(BreakdownErrorList& list) const;
    // Keyword, integer, string, "it" and phrase nodes.
    virtual bool IsToken() const { return false; }
    // The node whose values "it" stands for inside a whose filter or computed
    // property applied to this node.
    virtual BreakdownObject* Effective() { return this; }
    // Sets the listener of this node and its subtree.
    virtual void SetListenerRecursive(BreakdownObject* listener);
    // Tells the node its context and computes its type, recording type errors
    // in records allocated in the arena. Engine exceptions other than the
    // ones the rules name pass on.
    virtual void TypeCheck(BreakdownObject* context, BreakdownNodeArena& arena) = 0;
    // Passes the node to the acceptor (token nodes and error expressions,
    // once each).
    virtual void Accept(BreakdownAcceptor&) {}
    // Selects the context range in the node's results and in its subtree's.
    virtual void SelectRange(BreakdownContextRange range);
    virtual std::size_t ChildCount() const { return 0; }
    virtual BreakdownObject* Child(std::size_t) const { return nullptr; }
    virtual bool IsEvaluable() const { return true; }
    // The text that evaluates the node by itself: its node text by default.
    virtual const StringPL& ClauseText() { return Text(); }

    // Sets the flag of the record's kind and keeps the record.
    void AddError(const BreakdownError* record);
    // Adds a record of that kind made in the arena.
    void AddError(BreakdownNodeArena& arena, std::int32_t kind, BreakdownRange range, const StringPL& message);
    bool HasAnyError() const { return syntaxError || typeError || evaluationError; }
    bool HasSyntaxError() const { return syntaxError; }
    bool HasTypeError() const { return typeError; }
    bool HasEvaluationError() const { return evaluationError; }
    bool UsesIt() const { return usesIt; }
    const std::vector<const BreakdownError*>& Errors() const { return errors; }

    InspectorTypeID Type() const { return type; }
    void SetType(InspectorTypeID newType) { type = newType; }
    bool IsPlural() const { return type.plural; }
    bool IsSingular() const { return !type.plural; }
    // The engine's name of the node's type; empty without a type.
    StringPL TypeNameOf() const;

    BreakdownObject* Context() const { return context; }
    // Stores the context, then PropagateContextErrors.
    void SetContext(BreakdownObject* newContext);
    // Copies the context's syntax and type error flags (set, never cleared).
    void PropagateContextErrors();

    BreakdownObject* Listener() const { return listener; }
    // Selects every context of the node's results (none before evaluation),
    // in the whole subtree.
    void ResetSelection();
    // Passes the range to the listener's SelectRange, when there is one.
    void NotifySelection(BreakdownContextRange range);

    // Made empty on first use.
    const std::shared_ptr<BreakdownResults>& Results() const;
    // The node's clause evaluated once per value of its context, with "it"
    // bound to that value, yielding nothing where the clause fails. Computed
    // once and kept.
    const StringPL& ContextualClauseText();

    bool IsParenthesised() const { return parenthesised; }
    void MarkParenthesised(BreakdownRange withParentheses) {
        parenthesised = true;
        range = withParentheses;
    }
    const StringPL& Text() const {
        if (deferredSource)
            MaterializeText();
        return text;
    }
    BreakdownRange Range() const { return range; }
    // Token nodes whose text and range grow over skipped input.
    void Extend(BreakdownRange newRange, const StringPL& newText) {
        range = newRange;
        text = newText;
        deferredSource = nullptr;
    }
    // The text is made by ComposeText when first asked for; source must live
    // as long as the node (the automaton keeps a copy of the expression in
    // the arena).
    void DeferText(const char* source) {
        deferredSource = source;
        deferredRange = range;
    }
    // Levels of the subtree: 1 for a leaf. Set by the automaton.
    std::uint32_t Depth() const { return depth; }
    void SetDepth(std::uint32_t levels) { depth = levels; }
    void* GraphNode() const { return graphNode; }
    void SetGraphNode(void* node) { graphNode = node; }

protected:
    // Checking the children: SetContext, each child's TypeCheck in the
    // context, the type-error and uses-"it" flags taken from the children.
    void CheckChildren(BreakdownObject* context, BreakdownNodeArena& arena);
    // Takes the type-error and uses-"it" flags of one checked child.
    void TakeChildFlags(const BreakdownObject* child, bool takeUsesIt = true);
    // A type error whose "$token" is the token node's text, with the token's
    // range; the other placeholders are filled in the same pass.
    void TypeError(BreakdownNodeArena& arena, const char* message, const BreakdownObject* token,
                   std::initializer_list<std::pair<const char*, StringPL>> values = {});
    void CollectOwn(BreakdownErrorList& list, std::int32_t kind) const;
    void CollectOwnAll(BreakdownErrorList& list) const;
    void CollectChildren(BreakdownErrorList& list, void (BreakdownObject::*collect)(BreakdownErrorList&) const) const;
    void SelectOwn(BreakdownContextRange range);
    void MaterializeText() const;
    // The node text from the source: by default the bytes of the range the
    // node had when its text was deferred (a parenthesised node keeps its
    // inner text).
    virtual StringPL ComposeText(const char* source) const;
    // The bytes of a range of source; empty for an empty range.
    static StringPL SourceOf(const char* source, BreakdownRange range);

    bool syntaxError = false;
    bool typeError = false;
    bool evaluationError = false;
    bool usesIt = false;
    InspectorTypeID type{nullptr, false};
    BreakdownObject* context = nullptr;
    BreakdownObject* listener = nullptr;
    std::vector<const BreakdownError*> errors;
    bool parenthesised = false;
    bool contextualClauseValid = false;
    StringPL contextualClause;
    mutable std::shared_ptr<BreakdownResults> results;
    mutable StringPL text;
    mutable const char* deferredSource = nullptr;
    BreakdownRange deferredRange{0, 0};
    BreakdownRange range;
    std::uint32_t depth = 1;
    void* graphNode = nullptr;
};

// The nullable child's flags and checks, for the type rules.
void CheckSingular(BreakdownObject* node, const char* message, BreakdownObject* token, BreakdownObject* target,
                   BreakdownNodeArena& arena);
void CheckSingularBoolean(BreakdownObject* node, const char* message, BreakdownObject* token, BreakdownObject* target,
                          BreakdownNodeArena& arena);
void CheckBoolean(BreakdownObject* node, const char* message, BreakdownObject* token, BreakdownObject* target,
                  BreakdownNodeArena& arena);

// Token nodes: reported to the acceptor once.
class BreakdownTokenObject : public BreakdownObject {
public:
    using BreakdownObject::BreakdownObject;
    bool IsToken() const override { return true; }
    bool IsAccepted() const { return accepted; }

protected:
    // True the first time.
    bool MarkAccepted() {
        bool first = !accepted;
        accepted = true;
        return first;
    }

private:
    bool accepted = false;
};

class BreakdownKeyword : public BreakdownTokenObject {
public:
    using BreakdownTokenObject::BreakdownTokenObject;
    void TypeCheck(BreakdownObject*, BreakdownNodeArena&) override {}
    void Accept(BreakdownAcceptor& acceptor) override;
    bool IsEvaluable() const override { return false; }
};

class BreakdownInteger : public BreakdownTokenObject {
public:
    BreakdownInteger(const StringPL& text, BreakdownRange range, std::uint64_t value)
        : BreakdownTokenObject(text, range), value(value) {}
    void TypeCheck(BreakdownObject* context, BreakdownNodeArena& arena) override;
    void Accept(BreakdownAcceptor& acceptor) override;
    std::uint64_t Value() const { return value; }

private:
    std::uint64_t value;
};

class BreakdownString : public BreakdownTokenObject {
public:
    BreakdownString(const StringPL& text, BreakdownRange range, ConstData content)
        : BreakdownTokenObject(text, range), content(content) {}
    void TypeCheck(BreakdownObject* context, BreakdownNodeArena& arena) override;
    void Accept(BreakdownAcceptor& acceptor) override;
    // Raw bytes between the quotes, %-sequences not decoded.
    ConstData Content() const { return content; }

private:
    ConstData content;
};

class BreakdownIt : public BreakdownTokenObject {
public:
    using BreakdownTokenObject::BreakdownTokenObject;
    void TypeCheck(BreakdownObject* context, BreakdownNodeArena& arena) override;
    void Accept(BreakdownAcceptor& acceptor) override;
};

// A phrase: a property name, a cast's type name, the empty phrase of a
// phrase level that begins with a primary, or an error phrase (no name).
class BreakdownPhrase : public BreakdownTokenObject {
public:
    BreakdownPhrase(const StringPL& text, BreakdownRange range, ConstData name)
        : BreakdownTokenObject(text, range), name(name) {}
    void TypeCheck(BreakdownObject*, BreakdownNodeArena&) override {}
    void Accept(BreakdownAcceptor& acceptor) override;
    // The name from the scanned (lower-case) text: its words joined by one
    // blank, articles left out; empty for a primary's or an error's phrase.
    ConstData Name() const { return name; }
    bool HasName() const { return !name.IsEmpty(); }

private:
    ConstData name;
};

class BreakdownErrorExpression : public BreakdownObject {
public:
    using BreakdownObject::BreakdownObject;
    void TypeCheck(BreakdownObject* context, BreakdownNodeArena& arena) override;
    void Accept(BreakdownAcceptor& acceptor) override;

private:
    bool accepted = false;
};

// Stands in for a missing index, "of" operand or tuple end; its values are
// those of its context.
class BreakdownWorld : public BreakdownObject {
public:
    BreakdownWorld() : BreakdownObject(StringPL(), BreakdownRange{0, 0}) {}
    BreakdownObject* Effective() override { return remembered; }
    void TypeCheck(BreakdownObject* context, BreakdownNodeArena& arena) override;

private:
    BreakdownObject* remembered = nullptr;
};

// Composite nodes: the parts in the order of their constructors.
class BreakdownWhose : public BreakdownObject {
public:
    BreakdownWhose(const StringPL& text, BreakdownRange range, BreakdownObject* operand, BreakdownKeyword* keyword,
                   BreakdownObject* filter);
    void CollectErrors(BreakdownErrorList& list) const override;
    void CollectEvaluationErrors(BreakdownErrorList& list) const override;
    void SetListenerRecursive(BreakdownObject* listener) override;
    void TypeCheck(BreakdownObject* context, BreakdownNodeArena& arena) override;
    void SelectRange(BreakdownContextRange range) override;
    std::size_t ChildCount() const override { return 2; }
    BreakdownObject* Child(std::size_t index) const override { return index == 0 ? operand : filter; }
    BreakdownObject* Operand() const { return operand; }
    BreakdownObject* Filter() const { return filter; }

private:
    StringPL ComposeText(const char* source) const override;
    BreakdownObject* operand;
    BreakdownKeyword* keyword;
    BreakdownObject* filter;
};

class BreakdownComputedProperty : public BreakdownObject {
public:
    BreakdownComputedProperty(const StringPL& text, BreakdownRange range, BreakdownObject* primary,
                              BreakdownKeyword* keyword, BreakdownObject* operand);
    void SetListenerRecursive(BreakdownObject* listener) override;
    void TypeCheck(BreakdownObject* context, BreakdownNodeArena& arena) override;
    void SelectRange(BreakdownContextRange range) override;
    std::size_t ChildCount() const override { return 2; }
    BreakdownObject* Child(std::size_t index) const override { return index == 0 ? primary : operand; }
    BreakdownObject* Primary() const { return primary; }
    BreakdownObject* Operand() const { return operand; }

private:
    StringPL ComposeText(const char* source) const override;
    BreakdownObject* primary;
    BreakdownKeyword* keyword;
    BreakdownObject* operand;
};

class BreakdownItemOf : public BreakdownObject {
public:
    BreakdownItemOf(const StringPL& text, BreakdownRange range, BreakdownKeyword* itemKeyword, BreakdownObject* index,
                    BreakdownKeyword* ofKeyword, BreakdownObject* operand, bool plural);
    void TypeCheck(BreakdownObject* context, BreakdownNodeArena& arena) override;
    std::size_t ChildCount() const override { return 2; }
    BreakdownObject* Child(std::size_t i) const override { return i == 0 ? index : operand; }
    bool IsPluralItems() const { return plural; }

private:
    BreakdownKeyword* itemKeyword;
    BreakdownObject* index;
    BreakdownKeyword* ofKeyword;
    BreakdownObject* operand;
    bool plural;
};

// A node of one keyword and one operand: "number of", exists, not, "-".
class BreakdownNumberOf : public BreakdownObject {
public:
    BreakdownNumberOf(const StringPL& text, BreakdownRange range, BreakdownKeyword* keyword, BreakdownObject* operand);
    void CollectErrors(BreakdownErrorList& list) const override;
    void CollectEvaluationErrors(BreakdownErrorList& list) const override;
    void TypeCheck(BreakdownObject* context, BreakdownNodeArena& arena) override;
    std::size_t ChildCount() const override { return 1; }
    BreakdownObject* Child(std::size_t) const override { return operand; }

protected:
    BreakdownKeyword* keyword;
    BreakdownObject* operand;
};

class BreakdownExists : public BreakdownNumberOf {
public:
    using BreakdownNumberOf::BreakdownNumberOf;
    void TypeCheck(BreakdownObject* context, BreakdownNodeArena& arena) override;
};

class BreakdownProperty : public BreakdownObject {
public:
    // The index part is a computed property over the index and the operand,
    // which are worlds where the source has none; the keyword is then the
    // empty keyword.
    BreakdownProperty(const StringPL& text, BreakdownRange range, BreakdownPhrase* phrase,
                      BreakdownComputedProperty* indexPart, BreakdownKeyword* keyword, BreakdownObject* operand);
    void CollectErrors(BreakdownErrorList& list) const override;
    void CollectSyntaxErrors(BreakdownErrorList& list) const override;
    void CollectTypeErrors(BreakdownErrorList& list) const override;
    void CollectEvaluationErrors(BreakdownErrorList& list) const override;
    void TypeCheck(BreakdownObject* context, BreakdownNodeArena& arena) override;
    // The node text; after MakePlural the plural name of the property with
    // its index or operand, asked of the engine once.
    const StringPL& ClauseText() override;
    std::size_t ChildCount() const override { return 2; }
    BreakdownObject* Child(std::size_t i) const override { return i == 0 ? indexPart : operand; }
    // Unless the node has an error or is plural: the plural name is used and
    // the type becomes plural.
    void MakePlural();
    bool UsesPluralName() const { return pluralName; }
    const InspectorPropertyID& PropertyID() const { return property; }
    BreakdownPhrase* Phrase() const { return phrase; }
    BreakdownComputedProperty* IndexPart() const { return indexPart; }
    BreakdownObject* Operand() const { return operand; }

private:
    StringPL ComposeText(const char* source) const override;
    BreakdownPhrase* phrase;
    BreakdownComputedProperty* indexPart;
    BreakdownKeyword* keyword;
    BreakdownObject* operand;
    InspectorPropertyID property{};
    bool pluralClauseValid = false;
    StringPL pluralClause;
    bool pluralName = false;
    BreakdownNodeArena* arena = nullptr;
};

class BreakdownCast : public BreakdownObject {
public:
    BreakdownCast(const StringPL& text, BreakdownRange range, BreakdownObject* operand, BreakdownKeyword* keyword,
                  BreakdownPhrase* typeName);
    void CollectErrors(BreakdownErrorList& list) const override;
    void CollectSyntaxErrors(BreakdownErrorList& list) const override;
    void TypeCheck(BreakdownObject* context, BreakdownNodeArena& arena) override;
    std::size_t ChildCount() const override { return 1; }
    BreakdownObject* Child(std::size_t) const override { return operand; }

private:
    BreakdownObject* operand;
    BreakdownKeyword* keyword;
    BreakdownPhrase* typeName;
};

// Two operands and a keyword: the base of the binary constructs.
class BreakdownBinaryObject : public BreakdownObject {
public:
    BreakdownBinaryObject(const StringPL& text, BreakdownRange range, BreakdownObject* left, BreakdownKeyword* keyword,
                          BreakdownObject* right);
    std::size_t ChildCount() const override { return 2; }
    BreakdownObject* Child(std::size_t i) const override { return i == 0 ? left : right; }
    BreakdownObject* Left() const { return left; }
    BreakdownObject* Right() const { return right; }
    BreakdownKeyword* Keyword() const { return keyword; }

protected:
    // Checking the children, then both operands singular.
    void CheckSingularOperands(BreakdownObject* context, BreakdownNodeArena& arena);

    BreakdownObject* left;
    BreakdownKeyword* keyword;
    BreakdownObject* right;
};

class BreakdownBinaryOperator : public BreakdownBinaryObject {
public:
    BreakdownBinaryOperator(const StringPL& text, BreakdownRange range, BreakdownObject* left,
                            BreakdownKeyword* keyword, const BinaryOperatorID* identity, BreakdownObject* right,
                            bool swapped)
        : BreakdownBinaryObject(text, range, left, keyword, right), identity(identity), swapped(swapped) {}
    void TypeCheck(BreakdownObject* context, BreakdownNodeArena& arena) override;
    const BinaryOperatorID* Identity() const { return identity; }
    bool IsSwapped() const { return swapped; }

private:
    const BinaryOperatorID* identity;
    bool swapped;
};

class BreakdownNot : public BreakdownObject {
public:
    BreakdownNot(const StringPL& text, BreakdownRange range, BreakdownKeyword* keyword, BreakdownObject* operand);
    void TypeCheck(BreakdownObject* context, BreakdownNodeArena& arena) override;
    std::size_t ChildCount() const override { return 1; }
    BreakdownObject* Child(std::size_t) const override { return operand; }

private:
    BreakdownKeyword* keyword;
    BreakdownObject* operand;
};

class BreakdownUnaryOperator : public BreakdownObject {
public:
    BreakdownUnaryOperator(const StringPL& text, BreakdownRange range, BreakdownKeyword* keyword,
                           const UnaryOperatorID* identity, BreakdownObject* operand);
    void TypeCheck(BreakdownObject* context, BreakdownNodeArena& arena) override;
    std::size_t ChildCount() const override { return 1; }
    BreakdownObject* Child(std::size_t) const override { return operand; }

private:
    BreakdownKeyword* keyword;
    const UnaryOperatorID* identity;
    BreakdownObject* operand;
};

class BreakdownBar : public BreakdownBinaryObject {
public:
    using BreakdownBinaryObject::BreakdownBinaryObject;
    void TypeCheck(BreakdownObject* context, BreakdownNodeArena& arena) override;
};

class BreakdownLogicalExpression : public BreakdownBinaryObject {
public:
    BreakdownLogicalExpression(const StringPL& text, BreakdownRange range, BreakdownObject* left,
                               BreakdownKeyword* keyword, bool isOr, BreakdownObject* right)
        : BreakdownBinaryObject(text, range, left, keyword, right), isOr(isOr) {}
    void CollectErrors(BreakdownErrorList& list) const override;
    void CollectEvaluationErrors(BreakdownErrorList& list) const override;
    void TypeCheck(BreakdownObject* context, BreakdownNodeArena& arena) override;
    bool IsOr() const { return isOr; }

private:
    bool isOr;
};

class BreakdownTuple : public BreakdownBinaryObject {
public:
    using BreakdownBinaryObject::BreakdownBinaryObject;
    void TypeCheck(BreakdownObject* context, BreakdownNodeArena& arena) override;
};

class BreakdownCollection : public BreakdownBinaryObject {
public:
    using BreakdownBinaryObject::BreakdownBinaryObject;
    void TypeCheck(BreakdownObject* context, BreakdownNodeArena& arena) override;
};

class BreakdownIf : public BreakdownObject {
public:
    BreakdownIf(const StringPL& text, BreakdownRange range, BreakdownKeyword* ifKeyword, BreakdownObject* condition,
                BreakdownKeyword* thenKeyword, BreakdownObject* thenPart, BreakdownKeyword* elseKeyword,
                BreakdownObject* elsePart);
    void CollectErrors(BreakdownErrorList& list) const override;
    void CollectSyntaxErrors(BreakdownErrorList& list) const override;
    void CollectTypeErrors(BreakdownErrorList& list) const override;
    void CollectEvaluationErrors(BreakdownErrorList& list) const override;
    void TypeCheck(BreakdownObject* context, BreakdownNodeArena& arena) override;
    void SelectRange(BreakdownContextRange range) override;
    std::size_t ChildCount() const override { return 3; }
    BreakdownObject* Child(std::size_t i) const override { return i == 0 ? condition : i == 1 ? thenPart : elsePart; }

private:
    BreakdownKeyword* ifKeyword;
    BreakdownObject* condition;
    BreakdownKeyword* thenKeyword;
    BreakdownObject* thenPart;
    BreakdownKeyword* elseKeyword;
    BreakdownObject* elsePart;
};
