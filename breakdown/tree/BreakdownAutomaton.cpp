#include "breakdown/tree/BreakdownAutomaton.h"

#include "breakdown/BreakdownGrammar.h"
#include "breakdown/BreakdownLexer.h"
#include "breakdown/BreakdownParsingAction.h"
#include "breakdown/tree/BreakdownNodeArena.h"
#include "breakdown/tree/BreakdownTypes.h"
#include "foundation/Ascii.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace Kind = BreakdownTokenKind;

namespace {
// The identities of the relations: one byte each, holding its code.
const std::uint8_t relationIdentities[6] = {6, 7, 8, 9, 10, 11};

class NodeErrorSink : public BreakdownErrorSink {
public:
    NodeErrorSink(BreakdownNodeArena& arena, BreakdownObject* node) : arena(arena), node(node) {}
    void SyntaxError(const std::string& message, BreakdownRange range) override {
        if (node)
            node->AddError(arena, BreakdownErrorKind::Syntax, range, StringPL(message.c_str()));
    }

private:
    BreakdownNodeArena& arena;
    BreakdownObject* node;
};

BreakdownRange Span(std::uint32_t begin, std::uint32_t end) {
    return BreakdownRange{begin, std::max(begin, end)};
}

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// A phrase as the engine names its property or type: its words (already in
// lower case) joined by one blank, the articles left out; written into the
// arena, where it never needs more bytes than the phrase.
ConstData PhraseName(BreakdownNodeArena& arena, ConstData phrase) {
    char* name = static_cast<char*>(arena.Arena().Allocate(phrase.Size() ? phrase.Size() : 1));
    char* out = name;
    for (const char* p = phrase.begin; p < phrase.end;) {
        while (p < phrase.end && IsBlank(*p))
            ++p;
        const char* word = p;
        while (p < phrase.end && !IsBlank(*p))
            ++p;
        std::size_t length = static_cast<std::size_t>(p - word);
        bool article = (length == 1 && word[0] == 'a') || (length == 2 && word[0] == 'a' && word[1] == 'n') ||
                       (length == 3 && std::memcmp(word, "the", 3) == 0);
        if (length == 0 || article)
            continue;
        if (out != name)
            *out++ = ' ';
        std::memcpy(out, word, length);
        out += length;
    }
    return ConstData(name, out);
}

ConstData CopyInto(BreakdownNodeArena& arena, ConstData text) {
    auto copy = arena.Copy(text.begin, text.end);
    return ConstData(copy.first, copy.second);
}

bool NameIs(const BreakdownPhrase* phrase, const char* name) {
    ConstData text = phrase->Name();
    std::size_t length = std::strlen(name);
    return text.Size() == length && std::memcmp(text.begin, name, length) == 0;
}
} // namespace

const BinaryOperatorID* BreakdownAutomaton::BinaryIdentity(std::uint8_t code) {
    if (code >= BreakdownOperatorCode::Equality && code <= BreakdownOperatorCode::Contains)
        return reinterpret_cast<const BinaryOperatorID*>(&relationIdentities[code - BreakdownOperatorCode::Equality]);
    const EngineTypeFunctions& api = BreakdownTypeApi();
    switch (code) {
    case BreakdownOperatorCode::Plus:
        return api.BinaryPlusOperatorID();
    case BreakdownOperatorCode::BinaryMinus:
        return api.BinaryMinusOperatorID();
    case BreakdownOperatorCode::Times:
        return api.BinaryTimesOperatorID();
    case BreakdownOperatorCode::Divide:
        return api.BinaryDivideOperatorID();
    case BreakdownOperatorCode::Mod:
        return api.BinaryModOperatorID();
    default:
        return api.BinaryConcatenateOperatorID();
    }
}

BreakdownAutomaton::BreakdownAutomaton(BreakdownNodeArena& arena, const BreakdownTokenList& tokens,
                                       ConstData sourceText, BreakdownAcceptor* acceptor)
    : arena(arena), source(CopyInto(arena, sourceText)), cursor(tokens, source),
      acceptor(acceptor ? *acceptor : nobody) {}

template <class T, class... Parts> T* BreakdownAutomaton::MakeNode(BreakdownRange range, Parts... parts) {
    T* node = arena.Make<T>(StringPL(), range, parts...);
    node->DeferText(source.begin);
    std::uint32_t levels = 0;
    for (std::size_t i = 0; i < node->ChildCount(); ++i)
        if (const BreakdownObject* child = node->Child(i))
            levels = std::max(levels, child->Depth());
    node->SetDepth(levels + 1);
    return node;
}

namespace {
template <class T> T Take(std::vector<T>& stack) {
    if (stack.empty())
        throw BreakdownAutomatonStackEmpty();
    T top = stack.back();
    stack.pop_back();
    return top;
}

template <class T> T& TopOf(std::vector<T>& stack) {
    if (stack.empty())
        throw BreakdownAutomatonStackEmpty();
    return stack.back();
}
} // namespace

StringPL BreakdownAutomaton::SourceText(BreakdownRange range) const {
    return StringPLFromRange(cursor.TextOf(range));
}

BreakdownKeyword* BreakdownAutomaton::EmptyKeyword() {
    return arena.Make<BreakdownKeyword>(StringPL(), BreakdownRange{0, 0});
}

BreakdownWorld* BreakdownAutomaton::World() {
    return arena.Make<BreakdownWorld>();
}

void BreakdownAutomaton::Report(BreakdownObject* node) {
    if (node)
        node->Accept(acceptor);
}

void BreakdownAutomaton::AddSyntaxError(BreakdownObject* node, const std::string& message, BreakdownRange range) {
    if (node)
        node->AddError(arena, BreakdownErrorKind::Syntax, range, StringPL(message.c_str()));
}

BreakdownRange BreakdownAutomaton::SkipToStop(BreakdownObject* node) {
    NodeErrorSink sink(arena, node);
    return cursor.SkipToStop(stops, sink);
}

template <class T> T* BreakdownAutomaton::ErrorNode(const char* message) {
    BreakdownRange start{cursor.CurrentRange().begin, cursor.CurrentRange().begin};
    T* node = arena.Make<T>(StringPL(), start);
    if (cursor.CurrentKind() != Kind::LexicalError)
        AddSyntaxError(node, cursor.Format(message), start);
    BreakdownRange skipped = SkipToStop(node);
    node->Extend(skipped, SourceText(skipped));
    return node;
}

template <> BreakdownPhrase* BreakdownAutomaton::ErrorNode<BreakdownPhrase>(const char* message) {
    BreakdownRange start{cursor.CurrentRange().begin, cursor.CurrentRange().begin};
    BreakdownPhrase* node = arena.Make<BreakdownPhrase>(StringPL(), start, ConstData());
    if (cursor.CurrentKind() != Kind::LexicalError)
        AddSyntaxError(node, cursor.Format(message), start);
    BreakdownRange skipped = SkipToStop(node);
    node->Extend(skipped, SourceText(skipped));
    return node;
}

// Literal and token actions.

void BreakdownAutomaton::Begin() {
    whoseCounts.clear();
    operands.clear();
    phrases.clear();
    operatorInfos.clear();
    parentheses.clear();
    last = nullptr;
    cursor.Rewind();
}

void BreakdownAutomaton::Integer(std::uint64_t value) {
    BreakdownRange range = cursor.CurrentRange();
    last = MakeNode<BreakdownInteger>(range, value);
    operands.push_back(last);
}

void BreakdownAutomaton::String(ConstData content) {
    BreakdownRange range = cursor.CurrentRange();
    auto copy = arena.Copy(content.begin, content.end);
    last = MakeNode<BreakdownString>(range, ConstData(copy.first, copy.second));
    operands.push_back(last);
}

void BreakdownAutomaton::It() {
    BreakdownRange range = cursor.CurrentRange();
    last = MakeNode<BreakdownIt>(range);
    operands.push_back(last);
}

void BreakdownAutomaton::Phrase(ConstData phrase) {
    BreakdownRange range = cursor.CurrentRange();
    ConstData name = PhraseName(arena, phrase);
    BreakdownPhrase* node = MakeNode<BreakdownPhrase>(range, name);
    phrases.push_back(node);
    last = node;
}

void BreakdownAutomaton::Operator(OperatorInfo info) {
    operatorInfos.push_back(info);
}

// Phrase levels.

void BreakdownAutomaton::PlainPhrase() {
    operands.push_back(nullptr);
    last = nullptr;
    whoseCounts.push_back(0);
    acceptor.PlainPhrase();
}

void BreakdownAutomaton::IndexedPhrase() {
    whoseCounts.push_back(0);
    acceptor.IndexedPhrase();
}

void BreakdownAutomaton::Primary() {
    BreakdownPhrase* empty = arena.Make<BreakdownPhrase>(StringPL(), BreakdownRange{0, 0}, ConstData());
    phrases.push_back(empty);
    last = empty;
    whoseCounts.push_back(0);
    acceptor.Primary();
}

void BreakdownAutomaton::Whose() {
    if (operands.size() < 2)
        throw BreakdownAutomatonStackEmpty();
    std::swap(operands[operands.size() - 1], operands[operands.size() - 2]);
    last = operands.back();
    ++TopOf(whoseCounts);
    acceptor.WhoseStart();
}

void BreakdownAutomaton::NoOf() {
    operands.push_back(nullptr);
    last = nullptr;
    MakeOf();
}

void BreakdownAutomaton::Of() {
    MakeOf();
}

BreakdownObject* BreakdownAutomaton::MakeComputedProperty(BreakdownObject* primary, BreakdownKeyword* keyword,
                                                          BreakdownObject* operand) {
    BreakdownRange range{0, 0};
    if (!primary->Range().IsEmpty())
        range = Span(primary->Range().begin, operand->Range().IsEmpty() ? primary->Range().end : operand->Range().end);
    return MakeNode<BreakdownComputedProperty>(range, primary, keyword, operand);
}

void BreakdownAutomaton::MakeOf() {
    BreakdownPhrase* phrase = Take(phrases);
    BreakdownObject* operand = Take(operands);
    BreakdownObject* index = Take(operands);
    int whoseCount = Take(whoseCounts);
    BreakdownObject* result = nullptr;
    bool numberOf = false;
    if (NameIs(phrase, "number") && !index && operand) {
        BreakdownKeyword* of = Take(keywords);
        BreakdownRange range = Span(phrase->Range().begin, of->Range().end);
        BreakdownKeyword* keyword = MakeNode<BreakdownKeyword>(range);
        BreakdownRange whole = Span(range.begin, operand->Range().end);
        result = MakeNode<BreakdownNumberOf>(whole, keyword, operand);
        acceptor.NumberOf(result);
        numberOf = true;
    } else if ((NameIs(phrase, "item") || NameIs(phrase, "items")) && index && operand) {
        BreakdownKeyword* of = Take(keywords);
        BreakdownKeyword* item = MakeNode<BreakdownKeyword>(phrase->Range());
        BreakdownRange whole = Span(item->Range().begin, operand->Range().end);
        result = MakeNode<BreakdownItemOf>(whole, item, index, of, operand, NameIs(phrase, "items"));
    } else if (!phrase->HasName()) {
        if (operand)
            result = MakeComputedProperty(index, Take(keywords), operand);
        else
            result = index;
    } else {
        if (!index)
            index = World();
        BreakdownKeyword* keyword;
        BreakdownObject* object = operand;
        if (operand) {
            keyword = Take(keywords);
        } else {
            keyword = EmptyKeyword();
            object = World();
        }
        BreakdownComputedProperty* indexPart =
            static_cast<BreakdownComputedProperty*>(MakeComputedProperty(index, keyword, object));
        std::uint32_t end = phrase->Range().end;
        if (!object->Range().IsEmpty())
            end = object->Range().end;
        else if (!index->Range().IsEmpty())
            end = index->Range().end;
        result = MakeNode<BreakdownProperty>(Span(phrase->Range().begin, end), phrase, indexPart, keyword, object);
    }
    if (!numberOf) {
        if (operand)
            acceptor.PropertyOf(result);
        else
            acceptor.PropertyWithoutOperand(result);
    }
    operands.push_back(result);
    last = result;
    for (int i = 0; i < whoseCount; ++i) {
        BreakdownObject* target = Take(operands);
        BreakdownObject* filter = Take(operands);
        BreakdownKeyword* keyword = Take(keywords);
        BreakdownRange range = Span(target->Range().begin, std::max(target->Range().end, filter->Range().end));
        BreakdownObject* whose = MakeNode<BreakdownWhose>(range, target, keyword, filter);
        operands.push_back(whose);
        last = whose;
        acceptor.Whose(whose);
    }
}

// Prefixes and postfixes.

template <class T> T* BreakdownAutomaton::MakePrefix() {
    BreakdownKeyword* keyword = Take(keywords);
    BreakdownObject* operand = Take(operands);
    BreakdownRange range = Span(keyword->Range().begin, operand->Range().end);
    T* node = MakeNode<T>(range, keyword, operand);
    operands.push_back(node);
    last = node;
    return node;
}

void BreakdownAutomaton::Exists() {
    acceptor.Exists(MakePrefix<BreakdownExists>());
}

void BreakdownAutomaton::NotExists() {
    acceptor.NotExists(MakePrefix<BreakdownExists>());
}

void BreakdownAutomaton::Not() {
    acceptor.Not(MakePrefix<BreakdownNot>());
}

void BreakdownAutomaton::UnaryMinus() {
    BreakdownKeyword* keyword = Take(keywords);
    BreakdownObject* operand = Take(operands);
    BreakdownRange range = Span(keyword->Range().begin, operand->Range().end);
    const UnaryOperatorID* identity = BreakdownTypeApi().UnaryMinusOperatorID();
    last = MakeNode<BreakdownUnaryOperator>(range, keyword, identity, operand);
    operands.push_back(last);
    acceptor.UnaryMinus(last);
}

void BreakdownAutomaton::Cast() {
    BreakdownKeyword* keyword = Take(keywords);
    BreakdownObject* operand = Take(operands);
    BreakdownPhrase* typeName = Take(phrases);
    BreakdownRange range = Span(operand->Range().begin, typeName->Range().end);
    last = MakeNode<BreakdownCast>(range, operand, keyword, typeName);
    operands.push_back(last);
    acceptor.Cast(last);
}

// Binary constructs.

template <class T, class... Extra> T* BreakdownAutomaton::MakeBinary(Extra... extra) {
    BreakdownKeyword* keyword = Take(keywords);
    BreakdownObject* right = Take(operands);
    BreakdownObject* left = Take(operands);
    BreakdownRange range = Span(left->Range().begin, right->Range().end);
    T* node = MakeNode<T>(range, left, keyword, extra..., right);
    operands.push_back(node);
    last = node;
    return node;
}

void BreakdownAutomaton::BinaryOperator() {
    OperatorInfo info = Take(operatorInfos);
    BreakdownKeyword* keyword = Take(keywords);
    BreakdownObject* right = Take(operands);
    BreakdownObject* left = Take(operands);
    BreakdownRange range = Span(left->Range().begin, right->Range().end);
    last = MakeNode<BreakdownBinaryOperator>(range, left, keyword, BinaryIdentity(info.code), right, info.swapped != 0);
    operands.push_back(last);
    acceptor.BinaryOperator(info.code, last);
}

void BreakdownAutomaton::BinaryMinus() {
    BreakdownKeyword* keyword = Take(keywords);
    BreakdownObject* right = Take(operands);
    BreakdownObject* left = Take(operands);
    BreakdownRange range = Span(left->Range().begin, right->Range().end);
    last = MakeNode<BreakdownBinaryOperator>(range, left, keyword, BinaryIdentity(BreakdownOperatorCode::BinaryMinus),
                                             right, false);
    operands.push_back(last);
    acceptor.BinaryMinus(last);
}

void BreakdownAutomaton::Bar() {
    acceptor.Bar(MakeBinary<BreakdownBar>());
}

void BreakdownAutomaton::And() {
    acceptor.And(MakeBinary<BreakdownLogicalExpression>(false));
}

void BreakdownAutomaton::Or() {
    acceptor.Or(MakeBinary<BreakdownLogicalExpression>(true));
}

void BreakdownAutomaton::Collection() {
    acceptor.Collection(MakeBinary<BreakdownCollection>());
}

BreakdownTuple* BreakdownAutomaton::MakeTuple() {
    BreakdownKeyword* keyword = Take(keywords);
    BreakdownObject* right = Take(operands);
    BreakdownObject* left = Take(operands);
    BreakdownRange range = Span(left->Range().begin, right->Range().IsEmpty() ? left->Range().end : right->Range().end);
    BreakdownTuple* node = MakeNode<BreakdownTuple>(range, left, keyword, right);
    operands.push_back(node);
    last = node;
    return node;
}

void BreakdownAutomaton::TupleEnd() {
    operands.push_back(World());
    keywords.push_back(EmptyKeyword());
    MakeTuple();
    // (last element, empty keyword, world), then (element before, ",", that).
    acceptor.TupleEnd(MakeTuple());
}

void BreakdownAutomaton::TupleContinue() {
    acceptor.TupleContinue(MakeTuple());
}

void BreakdownAutomaton::If() {
    BreakdownKeyword* elseKeyword = Take(keywords);
    BreakdownKeyword* thenKeyword = Take(keywords);
    BreakdownKeyword* ifKeyword = Take(keywords);
    BreakdownObject* elsePart = Take(operands);
    BreakdownObject* thenPart = Take(operands);
    BreakdownObject* condition = Take(operands);
    BreakdownRange range = Span(ifKeyword->Range().begin, elsePart->Range().end);
    last = MakeNode<BreakdownIf>(range, ifKeyword, condition, thenKeyword, thenPart, elseKeyword, elsePart);
    operands.push_back(last);
    acceptor.If(last);
}

void BreakdownAutomaton::End() {
    BreakdownObject* root = Root();
    if (root && root->Depth() > BreakdownTreeDepthLimit) {
        BreakdownRange whole{0, static_cast<std::uint32_t>(source.Size())};
        BreakdownErrorExpression* refused = arena.Make<BreakdownErrorExpression>(StringPL(), whole);
        refused->DeferText(source.begin);
        AddSyntaxError(refused, BreakdownTreeTooDeep, whole);
        operands.back() = refused;
        last = refused;
    }
    acceptor.End(last);
    root = Root();
    if (root)
        root->TypeCheck(nullptr, arena);
}

// Recovery.

void BreakdownAutomaton::AcceptLiteral(std::int32_t kind, const char* message) {
    if (cursor.CurrentKind() != kind) {
        MissingOperand(message);
        return;
    }
    cursor.Current().lexeme->Apply(*this);
    cursor.Advance();
}

void BreakdownAutomaton::Accept(std::int32_t kind, const char* message) {
    if (cursor.CurrentKind() == kind) {
        BreakdownRange range = cursor.CurrentRange();
        BreakdownKeyword* keyword = MakeNode<BreakdownKeyword>(range);
        if (kind == Kind::OpenParenthesis) {
            parentheses.push_back(keyword);
        } else if (kind != Kind::EndOfInput) {
            keywords.push_back(keyword);
            Report(keyword);
        }
        cursor.Current().lexeme->Apply(*this);
        cursor.Advance();
        return;
    }
    BreakdownKeyword* keyword = ErrorNode<BreakdownKeyword>(message);
    if (kind != Kind::OpenParenthesis) {
        keywords.push_back(keyword);
        Report(keyword);
    }
}

void BreakdownAutomaton::AcceptPhrase(const char* message) {
    if (cursor.CurrentKind() == Kind::Phrase) {
        cursor.Current().lexeme->Apply(*this);
        cursor.Advance();
        return;
    }
    BreakdownPhrase* phrase = ErrorNode<BreakdownPhrase>(message);
    phrases.push_back(phrase);
    last = phrase;
}

void BreakdownAutomaton::CloseParenthesis() {
    BreakdownKeyword* open = Take(parentheses);
    std::uint32_t begin = open->Range().begin;
    std::uint32_t end = cursor.CurrentRange().end;
    BreakdownObject* operand = TopOf(operands);
    if (cursor.CurrentKind() == Kind::CloseParenthesis)
        cursor.Advance();
    else
        AddSyntaxError(operand, BreakdownGrammarMessage::UnmatchedParenthesis, open->Range());
    operand->MarkParenthesised(Span(begin, end));
}

void BreakdownAutomaton::MissingOperand(const char* message) {
    last = ErrorNode<BreakdownErrorExpression>(message);
    operands.push_back(last);
}

void BreakdownAutomaton::SkipUnexpected(const char* message) {
    std::int32_t kind = cursor.CurrentKind();
    if (!stops.IsStop(kind) && kind != Kind::EndOfInput) {
        if (kind != Kind::LexicalError)
            AddSyntaxError(last,
                           cursor.Format(kind == Kind::Relation ? BreakdownGrammarMessage::SecondRelation : message),
                           cursor.CurrentRange());
        BreakdownRange skipped = SkipToStop(last);
        if (last && last->IsToken()) {
            BreakdownRange grown = Span(last->Range().begin, skipped.end);
            last->Extend(grown, SourceText(grown));
        }
    }
    Report(last);
}

void BreakdownAutomaton::NotifyLast() {
    Report(last);
}

void BreakdownAutomaton::CollectErrors(BreakdownErrorList& list) const {
    if (BreakdownObject* root = Root())
        root->CollectErrors(list);
}

BreakdownObject* ParseBreakdown(BreakdownNodeArena& arena, const char* expression, BreakdownAcceptor* acceptor,
                                BreakdownErrorList* errors) {
    std::string lowered(expression);
    for (char& c : lowered)
        c = static_cast<char>(Ascii::ToLower(static_cast<unsigned char>(c)));
    BreakdownTokenList tokens;
    BreakdownLexer(arena.Arena(), tokens).Scan(lowered.c_str());
    // A token makes at most a few nodes (a phrase: the phrase, its property,
    // the index part and two worlds).
    arena.Reserve(tokens.size() * 3);
    BreakdownAutomaton automaton(arena, tokens, ConstData(expression), acceptor);
    ParseRelevance(automaton);
    if (errors)
        automaton.CollectErrors(*errors);
    return automaton.Root();
}
