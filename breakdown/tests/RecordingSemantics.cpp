#include "RecordingSemantics.h"

#include "breakdown/BreakdownGrammar.h"
#include "breakdown/BreakdownParsingAction.h"
#include "foundation/Ascii.h"

#include <algorithm>
#include <utility>

namespace Kind = BreakdownTokenKind;

namespace {
std::string Lowered(const std::string& text) {
    std::string lowered = text;
    for (char& c : lowered)
        c = static_cast<char>(Ascii::ToLower(static_cast<unsigned char>(c)));
    return lowered;
}

class NodeErrorSink : public BreakdownErrorSink {
public:
    NodeErrorSink(std::vector<RecordedError>& errors, const RecordedNode* node) : errors(errors), node(node) {}
    void SyntaxError(const std::string& message, BreakdownRange range) override {
        errors.push_back({message, range, node});
    }

private:
    std::vector<RecordedError>& errors;
    const RecordedNode* node;
};
} // namespace

const BreakdownTokenList& RecordingSemantics::ScanInto(BlockArena& arena, BreakdownTokenList& tokens,
                                                       const std::string& text) {
    BreakdownLexer(arena, tokens).Scan(text.c_str());
    return tokens;
}

RecordingSemantics::RecordingSemantics(const std::string& expression)
    : original(expression), lowered(Lowered(expression)),
      cursor(ScanInto(arena, tokens, lowered), ConstDataOfStdString(original)), pushes(BreakdownTokenKind::Count, 0) {}

void RecordingSemantics::Parse() {
    ParseRelevance(*this);
}

std::size_t RecordingSemantics::Count(const std::string& event) const {
    return static_cast<std::size_t>(std::count(events.begin(), events.end(), event));
}

RecordedNode* RecordingSemantics::NewNode(const std::string& tree, BreakdownRange range) {
    nodes.emplace_back();
    RecordedNode* node = &nodes.back();
    node->tree = tree;
    node->range = range;
    node->text = cursor.StringOf(range);
    return node;
}

RecordedNode* RecordingSemantics::TokenNode(const std::string& tree) {
    RecordedNode* node = NewNode(tree, cursor.CurrentRange());
    node->token = true;
    return node;
}

void RecordingSemantics::AddError(RecordedNode* node, const std::string& message, BreakdownRange range) {
    errors.push_back({message, range, node});
}

BreakdownRange RecordingSemantics::SkipToStop(RecordedNode* node) {
    NodeErrorSink sink(errors, node);
    return cursor.SkipToStop(stops, sink);
}

// An error node starts empty at the current token, gets the message unless the
// token is a lexical error (whose own message skipping records) and covers
// what is skipped.
RecordedNode* RecordingSemantics::ErrorNode(const char* message) {
    BreakdownRange start{cursor.CurrentRange().begin, cursor.CurrentRange().begin};
    RecordedNode* node = NewNode("<error>", start);
    node->token = true;
    if (cursor.CurrentKind() != Kind::LexicalError)
        AddError(node, cursor.Format(message), start);
    node->range = SkipToStop(node);
    node->text = cursor.StringOf(node->range);
    return node;
}

void RecordingSemantics::Report(RecordedNode* node) {
    if (!node)
        return;
    if (node->token && node->reported)
        return;
    node->reported = true;
    events.push_back("Report " + node->tree);
}

RecordedNode* RecordingSemantics::Pop(std::vector<RecordedNode*>& stack) {
    if (stack.empty()) {
        events.push_back("<stack underflow>");
        return nullptr;
    }
    RecordedNode* node = stack.back();
    stack.pop_back();
    return node;
}

RecordedNode* RecordingSemantics::Composite(const std::string& tree, std::initializer_list<const RecordedNode*> parts) {
    BreakdownRange range{0, 0};
    bool any = false;
    for (const RecordedNode* part : parts) {
        if (!part || part->range.IsEmpty())
            continue;
        if (!any) {
            range = part->range;
            any = true;
        } else {
            range.begin = std::min(range.begin, part->range.begin);
            range.end = std::max(range.end, part->range.end);
        }
    }
    RecordedNode* node = NewNode(tree, range);
    last = node;
    return node;
}

static std::string TreeOf(const RecordedNode* node) {
    return node ? node->tree : std::string("<null>");
}

void RecordingSemantics::Begin() {
    events.push_back("Begin");
    operands.clear();
    phrases.clear();
    operatorInfos.clear();
    parentheses.clear();
    whoseCounts.clear();
    last = nullptr;
    cursor.Rewind();
}

void RecordingSemantics::Integer(std::uint64_t value) {
    events.push_back("Integer " + std::to_string(value));
    last = TokenNode(std::to_string(value));
    operands.push_back(last);
}

void RecordingSemantics::String(ConstData content) {
    events.push_back("String " + ToStdString(content));
    last = TokenNode(cursor.StringOf(cursor.CurrentRange()));
    operands.push_back(last);
}

void RecordingSemantics::Phrase(ConstData phrase) {
    events.push_back("Phrase " + ToStdString(phrase));
    last = TokenNode(ToStdString(phrase));
    phrases.push_back(last);
}

void RecordingSemantics::Operator(OperatorInfo info) {
    events.push_back("Operator " + std::to_string(info.code) + " " + std::to_string(info.swapped) + " " +
                     std::to_string(info.negated));
    operatorInfos.push_back(info);
}

void RecordingSemantics::It() {
    events.push_back("It");
    last = TokenNode("it");
    operands.push_back(last);
}

void RecordingSemantics::IndexedPhrase() {
    events.push_back("IndexedPhrase");
    whoseCounts.push_back(0);
}

void RecordingSemantics::Primary() {
    events.push_back("Primary");
    last = NewNode("", BreakdownRange{0, 0});
    phrases.push_back(last);
    whoseCounts.push_back(0);
}

void RecordingSemantics::PlainPhrase() {
    events.push_back("PlainPhrase");
    operands.push_back(nullptr);
    last = nullptr;
    whoseCounts.push_back(0);
}

void RecordingSemantics::Whose() {
    events.push_back("Whose");
    if (operands.size() >= 2)
        std::swap(operands[operands.size() - 1], operands[operands.size() - 2]);
    last = operands.empty() ? nullptr : operands.back();
    if (!whoseCounts.empty())
        ++whoseCounts.back();
}

void RecordingSemantics::NoOf() {
    events.push_back("NoOf");
    operands.push_back(nullptr);
    last = nullptr;
    MakeOf();
}

// A phrase level: its phrase (empty for a Primary), its index and its "of"
// operand become one node, then each whose filter wraps it, the filter
// written last first.
void RecordingSemantics::Of() {
    events.push_back("Of");
    MakeOf();
}

void RecordingSemantics::MakeOf() {
    RecordedNode* phrase = Pop(phrases);
    RecordedNode* object = Pop(operands);
    RecordedNode* index = Pop(operands);
    int whoseCount = 0;
    if (!whoseCounts.empty()) {
        whoseCount = whoseCounts.back();
        whoseCounts.pop_back();
    }
    bool primary = !phrase || phrase->tree.empty();
    std::string name = primary ? TreeOf(index) : phrase->tree;
    if (!primary && index)
        name += "[" + index->tree + "]";
    RecordedNode* result;
    if (object) {
        Pop(keywords);
        result = Composite("(" + name + " of " + object->tree + ")", {phrase, index, object});
    } else if (primary) {
        result = index;
    } else {
        result = Composite(name, {phrase, index});
    }
    operands.push_back(result);
    last = result;
    for (int i = 0; i < whoseCount; ++i) {
        RecordedNode* operand = Pop(operands);
        RecordedNode* filter = Pop(operands);
        Pop(keywords);
        RecordedNode* whose = Composite("(" + TreeOf(operand) + " whose " + TreeOf(filter) + ")", {operand, filter});
        operands.push_back(whose);
    }
}

void RecordingSemantics::Prefix() {
    RecordedNode* keyword = Pop(keywords);
    RecordedNode* operand = Pop(operands);
    std::string word = keyword ? keyword->text : std::string("?");
    operands.push_back(Composite("(" + Lowered(word) + " " + TreeOf(operand) + ")", {keyword, operand}));
}

void RecordingSemantics::Exists() {
    events.push_back("Exists");
    Prefix();
}

void RecordingSemantics::NotExists() {
    events.push_back("NotExists");
    Prefix();
}

void RecordingSemantics::Not() {
    events.push_back("Not");
    Prefix();
}

void RecordingSemantics::UnaryMinus() {
    events.push_back("UnaryMinus");
    Prefix();
}

void RecordingSemantics::Cast() {
    events.push_back("Cast");
    RecordedNode* keyword = Pop(keywords);
    RecordedNode* type = Pop(phrases);
    RecordedNode* operand = Pop(operands);
    operands.push_back(Composite("(" + TreeOf(operand) + " as " + TreeOf(type) + ")", {operand, keyword, type}));
}

void RecordingSemantics::Binary(const std::string& operatorText) {
    RecordedNode* keyword = Pop(keywords);
    RecordedNode* right = Pop(operands);
    RecordedNode* left = Pop(operands);
    std::string text = operatorText.empty() ? (keyword ? Lowered(keyword->text) : std::string("?")) : operatorText;
    operands.push_back(Composite("(" + TreeOf(left) + " " + text + " " + TreeOf(right) + ")", {left, keyword, right}));
}

void RecordingSemantics::BinaryOperator() {
    events.push_back("BinaryOperator");
    if (operatorInfos.empty())
        events.push_back("<no operator information>");
    else
        operatorInfos.pop_back();
    Binary("");
}

void RecordingSemantics::Bar() {
    events.push_back("Bar");
    Binary("|");
}

void RecordingSemantics::BinaryMinus() {
    events.push_back("BinaryMinus");
    Binary("-");
}

void RecordingSemantics::And() {
    events.push_back("And");
    Binary("and");
}

void RecordingSemantics::Or() {
    events.push_back("Or");
    Binary("or");
}

void RecordingSemantics::TupleEnd() {
    events.push_back("TupleEnd");
    Binary(",");
}

void RecordingSemantics::TupleContinue() {
    events.push_back("TupleContinue");
    Binary(",");
}

void RecordingSemantics::Collection() {
    events.push_back("Collection");
    Binary(";");
}

void RecordingSemantics::If() {
    events.push_back("If");
    RecordedNode* elseKeyword = Pop(keywords);
    RecordedNode* thenKeyword = Pop(keywords);
    RecordedNode* ifKeyword = Pop(keywords);
    RecordedNode* elsePart = Pop(operands);
    RecordedNode* thenPart = Pop(operands);
    RecordedNode* condition = Pop(operands);
    operands.push_back(
        Composite("(if " + TreeOf(condition) + " then " + TreeOf(thenPart) + " else " + TreeOf(elsePart) + ")",
                  {ifKeyword, condition, thenKeyword, thenPart, elseKeyword, elsePart}));
}

void RecordingSemantics::End() {
    events.push_back("End");
    Report(last);
    root = operands.empty() ? nullptr : operands.back();
}

void RecordingSemantics::AcceptLiteral(std::int32_t kind, const char* message) {
    if (cursor.CurrentKind() != kind) {
        MissingOperand(message);
        return;
    }
    cursor.Current().lexeme->Apply(*this);
    cursor.Advance();
}

void RecordingSemantics::Accept(std::int32_t kind, const char* message) {
    if (cursor.CurrentKind() == kind) {
        RecordedNode* keyword = TokenNode(cursor.StringOf(cursor.CurrentRange()));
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
    RecordedNode* keyword = ErrorNode(message);
    if (kind != Kind::OpenParenthesis) {
        keywords.push_back(keyword);
        Report(keyword);
    }
}

void RecordingSemantics::AcceptPhrase(const char* message) {
    if (cursor.CurrentKind() == Kind::Phrase) {
        cursor.Current().lexeme->Apply(*this);
        cursor.Advance();
        return;
    }
    last = ErrorNode(message);
    phrases.push_back(last);
}

void RecordingSemantics::CloseParenthesis() {
    RecordedNode* open = Pop(parentheses);
    std::uint32_t begin = open ? open->range.begin : cursor.CurrentRange().begin;
    std::uint32_t end = cursor.CurrentRange().end;
    RecordedNode* operand = operands.empty() ? nullptr : operands.back();
    if (cursor.CurrentKind() == Kind::CloseParenthesis) {
        cursor.Advance();
    } else if (operand) {
        BreakdownRange at = open ? open->range : BreakdownRange{begin, begin};
        AddError(operand, BreakdownGrammarMessage::UnmatchedParenthesis, at);
    }
    if (operand) {
        operand->parenthesised = true;
        operand->range = BreakdownRange{begin, end};
    }
}

void RecordingSemantics::MissingOperand(const char* message) {
    last = ErrorNode(message);
    last->token = false; // an error expression, not a token node
    operands.push_back(last);
}

void RecordingSemantics::SkipUnexpected(const char* message) {
    std::int32_t kind = cursor.CurrentKind();
    if (!stops.IsStop(kind)) {
        if (kind != Kind::LexicalError) {
            const char* chosen = kind == Kind::Relation ? BreakdownGrammarMessage::SecondRelation : message;
            AddError(last, cursor.Format(chosen), cursor.CurrentRange());
        }
        BreakdownRange skipped = SkipToStop(last);
        if (last && last->token) {
            last->range.end = skipped.end;
            last->text = cursor.StringOf(last->range);
        }
    }
    Report(last);
}

void RecordingSemantics::NotifyLast() {
    Report(last);
}

std::int32_t RecordingSemantics::CurrentKind() {
    return cursor.CurrentKind();
}

// Pushes made inside a frame are dropped with it, so only the bottom frame's
// are counted against their pops.
void RecordingSemantics::PushStop(std::int32_t kind) {
    stops.Push(kind);
    if (stops.FrameCount() == 1)
        ++pushes.at(static_cast<std::size_t>(kind));
}

void RecordingSemantics::PopStop(std::int32_t kind) {
    stops.Pop(kind);
    if (stops.FrameCount() == 1)
        --pushes.at(static_cast<std::size_t>(kind));
}

void RecordingSemantics::PushStopFrame() {
    stops.PushFrame();
}

void RecordingSemantics::PopStopFrame() {
    stops.PopFrame();
}

bool RecordingSemantics::StopsAreBalanced() const {
    return stops.FrameCount() == 1 && std::all_of(pushes.begin(), pushes.end(), [](int n) { return n == 0; });
}
