#include "engine/TreeBuilder.h"

#include "breakdown/BreakdownGrammar.h"
#include "breakdown/BreakdownLexer.h"
#include "breakdown/BreakdownParsingAction.h"
#include "foundation/Ascii.h"

#include <cstring>

namespace Kind = BreakdownTokenKind;

namespace {
bool StartsWith(const char* text, const char* prefix) {
    return std::strncmp(text, prefix, std::strlen(prefix)) == 0;
}

// The lexer's message names the kind of a lexical error.
[[noreturn]] void ThrowLexicalError(const char* message) {
    if (!message)
        throw ParsingFailure();
    if (StartsWith(message, "illegal character"))
        throw UnexpectedCharacter();
    if (StartsWith(message, "illegal operator"))
        throw InvalidOperator();
    if (StartsWith(message, "integer constant is too large"))
        throw IntegerConstantTooLarge();
    if (StartsWith(message, "string contains an improper"))
        throw StringEncodingError();
    if (StartsWith(message, "string constant is longer"))
        throw StringConstantTooLong();
    if (StartsWith(message, "unterminated string"))
        throw UnfinishedStringConstant();
    if (StartsWith(message, "unterminated comment"))
        throw UnfinishedCommentError();
    throw ParsingFailure();
}

// Drops nothing: every skip throws before it records.
class ThrowingSink : public BreakdownErrorSink {
public:
    void SyntaxError(const std::string&, BreakdownRange) override { throw ParsingFailure(); }
};

int HexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

std::string DecodePercents(ConstData content) {
    std::string bytes;
    bytes.reserve(content.Size());
    for (const char* p = content.begin; p < content.end; ++p) {
        if (*p == '%' && content.end - p >= 3 && HexDigit(p[1]) >= 0 && HexDigit(p[2]) >= 0) {
            bytes.push_back(static_cast<char>(HexDigit(p[1]) * 16 + HexDigit(p[2])));
            p += 2;
        } else {
            bytes.push_back(*p);
        }
    }
    return bytes;
}
} // namespace

TreeBuilder::TreeBuilder(const BreakdownTokenList& tokens, ConstData text) : cursor(tokens, text) {}

NodePointer TreeBuilder::Parse(const std::string& text) {
    std::string lowered = text;
    for (char& c : lowered)
        c = static_cast<char>(Ascii::ToLower(static_cast<unsigned char>(c)));
    InlineBlockArena arena;
    BreakdownTokenList tokens;
    BreakdownLexer(arena, tokens).Scan(ConstData(lowered.data(), lowered.size()));
    TreeBuilder builder(tokens, ConstData(text.data(), text.size()));
    builder.scanned = lowered.data();
    builder.original = text.data();
    ParseRelevance(builder);
    if (!builder.root)
        throw ParsingFailure();
    return std::move(builder.root);
}

void TreeBuilder::Fail() {
    if (cursor.CurrentKind() == Kind::LexicalError)
        ThrowLexicalError(cursor.Current().lexeme->ErrorMessage());
    throw ParsingFailure();
}

NodePointer TreeBuilder::PopOperand() {
    if (operands.empty())
        throw ParsingFailure();
    NodePointer node = std::move(operands.back().node);
    lastDepth = operands.back().depth;
    operands.pop_back();
    return node;
}

void TreeBuilder::PushOperand(NodePointer node, std::initializer_list<size_t> childDepths) {
    size_t depth = 1;
    for (size_t child : childDepths)
        if (child + 1 > depth)
            depth = child + 1;
    if (depth > EngineMaximumTreeDepth)
        throw ParsingFailure();
    operands.push_back(Operand{std::move(node), depth});
}

void TreeBuilder::Begin() {
    cursor.Rewind();
    operands.clear();
    phrases.clear();
    levels.clear();
    operators.clear();
    root.reset();
}

void TreeBuilder::Integer(std::uint64_t value) {
    if (value > static_cast<std::uint64_t>(INT64_MAX))
        throw IntegerConstantTooLarge();
    PushOperand(NodePointer(new IntegerNode(static_cast<int64_t>(value))), {});
}

// The lexeme points into the lower-cased copy; the constant keeps the letters
// of the original text at the same offsets.
void TreeBuilder::String(ConstData content) {
    ConstData unchanged(original + (content.begin - scanned), content.Size());
    PushOperand(NodePointer(new StringNode(DecodePercents(unchanged))), {});
}

void TreeBuilder::Phrase(ConstData phrase) {
    if (phrase.Size() > EngineMaximumPhraseLength)
        throw PhraseTooLong();
    size_t word = 0;
    for (const char* p = phrase.begin; p < phrase.end; ++p) {
        word = Ascii::WhitespaceCharacters().Contains(*p) ? 0 : word + 1;
        if (word > EngineMaximumWordLength)
            throw WordTooLong();
    }
    // The phrase's words, lower-cased, single blanks between them.
    std::string name;
    bool blank = false;
    for (const char* p = phrase.begin; p < phrase.end; ++p) {
        unsigned char c = static_cast<unsigned char>(*p);
        if (Ascii::WhitespaceCharacters().Contains(c)) {
            blank = true;
            continue;
        }
        if (blank && !name.empty())
            name.push_back(' ');
        blank = false;
        name.push_back(static_cast<char>(Ascii::ToLower(c)));
    }
    phrases.push_back(name);
}

void TreeBuilder::Operator(OperatorInfo info) {
    operators.push_back(info);
}

void TreeBuilder::It() {
    PushOperand(NodePointer(new ItNode), {});
}

void TreeBuilder::IndexedPhrase() {
    levels.push_back(Level{std::string(), false, true, 0});
}

void TreeBuilder::Primary() {
    levels.push_back(Level{std::string(), true, true, 0});
}

void TreeBuilder::PlainPhrase() {
    operands.push_back(Operand{nullptr, 0});
    levels.push_back(Level{std::string(), false, false, 0});
}

void TreeBuilder::Whose() {
    if (operands.size() < 2 || levels.empty())
        throw ParsingFailure();
    std::swap(operands[operands.size() - 1], operands[operands.size() - 2]);
    ++levels.back().whoseCount;
}

void TreeBuilder::Of() {
    MakeLevel(true);
}

void TreeBuilder::NoOf() {
    operands.push_back(Operand{nullptr, 0});
    MakeLevel(false);
}

void TreeBuilder::MakeLevel(bool hasObject) {
    if (levels.empty())
        throw ParsingFailure();
    Level level = levels.back();
    levels.pop_back();
    std::string phrase;
    if (!level.primary) {
        if (phrases.empty())
            throw ParsingFailure();
        phrase = phrases.back();
        phrases.pop_back();
    }
    NodePointer object = PopOperand();
    size_t objectDepth = lastDepth;
    if (hasObject && !object)
        throw ParsingFailure();
    NodePointer index = PopOperand();
    size_t indexDepth = lastDepth;
    NodePointer result;
    if (level.primary) {
        if (!index)
            throw ParsingFailure();
        result = object ? NodePointer(new ComputedPropertyNode(std::move(index), std::move(object))) : std::move(index);
    } else if (phrase == "number" && !index && object) {
        result.reset(new NumberOfNode(std::move(object)));
    } else if ((phrase == "item" || phrase == "items") && index && object) {
        result.reset(new ItemOfNode(std::move(index), std::move(object), phrase == "items"));
    } else {
        result.reset(new PropertyNode(phrase, std::move(index), std::move(object)));
    }
    PushOperand(std::move(result), {objectDepth, indexDepth});
    for (int i = 0; i < level.whoseCount; ++i) {
        NodePointer operand = PopOperand();
        size_t operandDepth = lastDepth;
        NodePointer filter = PopOperand();
        PushOperand(NodePointer(new WhoseNode(std::move(operand), std::move(filter))), {operandDepth, lastDepth});
    }
}

void TreeBuilder::Exists() {
    NodePointer operand = PopOperand();
    PushOperand(NodePointer(new ExistsNode(std::move(operand), false)), {lastDepth});
}

void TreeBuilder::NotExists() {
    NodePointer operand = PopOperand();
    PushOperand(NodePointer(new ExistsNode(std::move(operand), true)), {lastDepth});
}

void TreeBuilder::Cast() {
    if (phrases.empty())
        throw ParsingFailure();
    std::string name = phrases.back();
    phrases.pop_back();
    NodePointer operand = PopOperand();
    PushOperand(NodePointer(new CastNode(std::move(operand), name)), {lastDepth});
}

template <class Node> void TreeBuilder::Binary() {
    NodePointer right = PopOperand();
    size_t rightDepth = lastDepth;
    NodePointer left = PopOperand();
    PushOperand(NodePointer(new Node(std::move(left), std::move(right))), {lastDepth, rightDepth});
}

void TreeBuilder::BinaryOperator() {
    if (operators.empty())
        throw ParsingFailure();
    OperatorInfo info = operators.back();
    operators.pop_back();
    NodePointer right = PopOperand();
    size_t rightDepth = lastDepth;
    NodePointer left = PopOperand();
    PushOperand(
        NodePointer(new BinaryNode(std::move(left), std::move(right), info.code, info.swapped != 0, info.negated != 0)),
        {lastDepth, rightDepth});
}

void TreeBuilder::BinaryMinus() {
    NodePointer right = PopOperand();
    size_t rightDepth = lastDepth;
    NodePointer left = PopOperand();
    PushOperand(NodePointer(new BinaryNode(std::move(left), std::move(right), EngineOperator::Minus, false, false)),
                {lastDepth, rightDepth});
}

void TreeBuilder::Not() {
    NodePointer operand = PopOperand();
    PushOperand(NodePointer(new NotNode(std::move(operand))), {lastDepth});
}

void TreeBuilder::UnaryMinus() {
    NodePointer operand = PopOperand();
    PushOperand(NodePointer(new UnaryMinusNode(std::move(operand))), {lastDepth});
}

void TreeBuilder::Bar() {
    Binary<BarNode>();
}

void TreeBuilder::And() {
    NodePointer right = PopOperand();
    size_t rightDepth = lastDepth;
    NodePointer left = PopOperand();
    PushOperand(NodePointer(new LogicalNode(std::move(left), std::move(right), false)), {lastDepth, rightDepth});
}

void TreeBuilder::Or() {
    NodePointer right = PopOperand();
    size_t rightDepth = lastDepth;
    NodePointer left = PopOperand();
    PushOperand(NodePointer(new LogicalNode(std::move(left), std::move(right), true)), {lastDepth, rightDepth});
}

// The last two elements: (before, (last, world)).
void TreeBuilder::TupleEnd() {
    NodePointer last = PopOperand();
    size_t lastElementDepth = lastDepth;
    NodePointer before = PopOperand();
    size_t beforeDepth = lastDepth;
    NodePointer tail(new TupleNode(std::move(last), nullptr));
    PushOperand(NodePointer(new TupleNode(std::move(before), std::move(tail))), {beforeDepth, lastElementDepth + 1});
}

void TreeBuilder::TupleContinue() {
    Binary<TupleNode>();
}

void TreeBuilder::Collection() {
    Binary<CollectionNode>();
}

void TreeBuilder::If() {
    NodePointer elsePart = PopOperand();
    size_t elseDepth = lastDepth;
    NodePointer thenPart = PopOperand();
    size_t thenDepth = lastDepth;
    NodePointer condition = PopOperand();
    PushOperand(NodePointer(new IfNode(std::move(condition), std::move(thenPart), std::move(elsePart))),
                {lastDepth, thenDepth, elseDepth});
}

void TreeBuilder::End() {
    if (operands.size() != 1 || !operands.back().node)
        throw ParsingFailure();
    root = std::move(operands.back().node);
    operands.clear();
}

void TreeBuilder::AcceptLiteral(std::int32_t kind, const char*) {
    if (cursor.CurrentKind() != kind)
        Fail();
    cursor.Current().lexeme->Apply(*this);
    cursor.Advance();
}

void TreeBuilder::Accept(std::int32_t kind, const char*) {
    if (cursor.CurrentKind() != kind)
        Fail();
    cursor.Current().lexeme->Apply(*this);
    cursor.Advance();
}

void TreeBuilder::AcceptPhrase(const char*) {
    if (cursor.CurrentKind() != Kind::Phrase)
        Fail();
    cursor.Current().lexeme->Apply(*this);
    cursor.Advance();
}

void TreeBuilder::CloseParenthesis() {
    if (cursor.CurrentKind() != Kind::CloseParenthesis)
        Fail();
    cursor.Advance();
}

void TreeBuilder::MissingOperand(const char*) {
    Fail();
}

void TreeBuilder::SkipUnexpected(const char*) {
    if (!stops.IsStop(cursor.CurrentKind()))
        Fail();
}

void TreeBuilder::NotifyLast() {}

std::int32_t TreeBuilder::CurrentKind() {
    return cursor.CurrentKind();
}

void TreeBuilder::PushStop(std::int32_t kind) {
    stops.Push(kind);
}
void TreeBuilder::PopStop(std::int32_t kind) {
    stops.Pop(kind);
}
void TreeBuilder::PushStopFrame() {
    stops.PushFrame();
}
void TreeBuilder::PopStopFrame() {
    stops.PopFrame();
}
