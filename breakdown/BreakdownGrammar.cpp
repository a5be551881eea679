#include "breakdown/BreakdownGrammar.h"

namespace {

namespace Kind = BreakdownTokenKind;
namespace Message = BreakdownGrammarMessage;

// One parse; the levels lowest precedence first. Every level leaves exactly
// one operand for the semantics, also when it recovers from an error.
class Grammar {
public:
    explicit Grammar(BreakdownSemantics& semantics) : s(semantics), depth(0) {}

    void Relevance() {
        s.Begin();
        s.PushStop(Kind::EndOfInput);
        IfExpression();
        s.SkipUnexpected(Message::UnexpectedInput);
        s.Accept(Kind::EndOfInput, nullptr);
        s.End();
        s.PopStop(Kind::EndOfInput);
    }

private:
    using Level = void (Grammar::*)();

    enum class LimitOperand { Report, LeftToCaller };

    // Descends into a nested level unless the nesting limit is reached; there
    // the missing level becomes an error operand at the current token, which
    // is reported at once like every operand a level completes, unless the
    // caller reports it itself (a parenthesised operand is reported after its
    // closer).
    void Nested(Level level, LimitOperand limitOperand = LimitOperand::Report) {
        if (depth >= BreakdownNestingLimit) {
            s.MissingOperand(Message::NestedTooDeeply);
            if (limitOperand == LimitOperand::Report)
                s.NotifyLast();
            return;
        }
        ++depth;
        (this->*level)();
        --depth;
    }

    // All three parts are IfExpressions: if-expressions nest to the right.
    void IfExpression() {
        if (s.CurrentKind() != Kind::If) {
            CollectionExpression();
            return;
        }
        s.Accept(Kind::If, nullptr);
        s.PushStop(Kind::Else);
        s.PushStop(Kind::Then);
        Nested(&Grammar::IfExpression);
        s.Accept(Kind::Then, Message::MissingThen);
        s.PopStop(Kind::Then);
        Nested(&Grammar::IfExpression);
        s.Accept(Kind::Else, Message::MissingElse);
        s.PopStop(Kind::Else);
        Nested(&Grammar::IfExpression);
        s.If();
    }

    // Left-associative.
    void CollectionExpression() {
        s.PushStop(Kind::Semicolon);
        TupleExpression();
        while (s.CurrentKind() == Kind::Semicolon) {
            s.Accept(Kind::Semicolon, nullptr);
            TupleExpression();
            s.Collection();
        }
        s.PopStop(Kind::Semicolon);
    }

    // Right-associative: the last element triggers TupleEnd, each earlier one
    // but the first TupleContinue. The elements are read in a loop and the
    // joins made afterwards, which is the order a right recursion would make
    // them in, so a long tuple takes no stack.
    void TupleExpression() {
        std::size_t commas = 0;
        for (;;) {
            s.PushStop(Kind::Comma);
            OrExpression();
            s.PopStop(Kind::Comma);
            if (s.CurrentKind() != Kind::Comma)
                break;
            s.Accept(Kind::Comma, nullptr);
            ++commas;
        }
        if (commas == 0)
            return;
        s.TupleEnd();
        for (std::size_t join = 1; join < commas; ++join)
            s.TupleContinue();
    }

    void OrExpression() {
        s.PushStop(Kind::Or);
        AndExpression();
        while (s.CurrentKind() == Kind::Or) {
            s.Accept(Kind::Or, nullptr);
            AndExpression();
            s.Or();
        }
        s.PopStop(Kind::Or);
    }

    void AndExpression() {
        s.PushStop(Kind::And);
        RelationExpression();
        while (s.CurrentKind() == Kind::And) {
            s.Accept(Kind::And, nullptr);
            RelationExpression();
            s.And();
        }
        s.PopStop(Kind::And);
    }

    // At most one relation: the second operand is parsed with relations no
    // longer a stop, so a further one is reported as unexpected.
    void RelationExpression() {
        s.PushStop(Kind::Relation);
        SumExpression();
        s.PopStop(Kind::Relation);
        if (s.CurrentKind() == Kind::Relation) {
            s.Accept(Kind::Relation, nullptr);
            SumExpression();
            s.BinaryOperator();
        }
    }

    void SumExpression() {
        s.PushStop(Kind::Plus);
        s.PushStop(Kind::Minus);
        ProductExpression();
        for (;;) {
            std::int32_t kind = s.CurrentKind();
            if (kind != Kind::Plus && kind != Kind::Minus)
                break;
            s.Accept(kind, nullptr);
            ProductExpression();
            if (kind == Kind::Plus)
                s.BinaryOperator();
            else
                s.BinaryMinus();
        }
        s.PopStop(Kind::Plus);
        s.PopStop(Kind::Minus);
    }

    void ProductExpression() {
        s.PushStop(Kind::Product);
        BarExpression();
        while (s.CurrentKind() == Kind::Product) {
            s.Accept(Kind::Product, nullptr);
            BarExpression();
            s.BinaryOperator();
        }
        s.PopStop(Kind::Product);
    }

    // "|" binds tighter than the product operators.
    void BarExpression() {
        s.PushStop(Kind::Bar);
        UnaryExpression();
        while (s.CurrentKind() == Kind::Bar) {
            s.Accept(Kind::Bar, nullptr);
            UnaryExpression();
            s.Bar();
        }
        s.PopStop(Kind::Bar);
    }

    // Prefixes nest to the right and bind tighter than every binary operator.
    void UnaryExpression() {
        std::int32_t kind = s.CurrentKind();
        if (kind != Kind::Not && kind != Kind::Minus && kind != Kind::Exists && kind != Kind::NotExists) {
            CastExpression();
            return;
        }
        s.Accept(kind, nullptr);
        Nested(&Grammar::UnaryExpression);
        switch (kind) {
        case Kind::Not:
            s.Not();
            break;
        case Kind::Minus:
            s.UnaryMinus();
            break;
        case Kind::Exists:
            s.Exists();
            break;
        default:
            s.NotExists();
            break;
        }
    }

    // Casts are postfix and chain to the left.
    void CastExpression() {
        s.PushStop(Kind::As);
        OfExpression();
        while (s.CurrentKind() == Kind::As) {
            s.Accept(Kind::As, nullptr);
            s.AcceptPhrase(Message::MissingTypeName);
            s.SkipUnexpected(Message::AfterCast);
            s.Cast();
        }
        s.PopStop(Kind::As);
    }

    // Right-associative: a of b of c is a of (b of c).
    void OfExpression() {
        s.PushStop(Kind::Of);
        WhoseExpression();
        s.PopStop(Kind::Of);
        if (s.CurrentKind() != Kind::Of) {
            s.NoOf();
            return;
        }
        s.Accept(Kind::Of, nullptr);
        Nested(&Grammar::OfExpression);
        s.Of();
    }

    // The filter of a whose is a Primary.
    void WhoseExpression() {
        s.PushStop(Kind::Whose);
        PhraseExpression();
        while (s.CurrentKind() == Kind::Whose) {
            s.Accept(Kind::Whose, nullptr);
            PrimaryExpression();
            s.SkipUnexpected(Message::AfterPrimary);
            s.Whose();
        }
        s.PopStop(Kind::Whose);
    }

    // A phrase takes at most one index, a Primary written directly after it.
    void PhraseExpression() {
        if (s.CurrentKind() != Kind::Phrase) {
            PrimaryExpression();
            s.SkipUnexpected(Message::AfterPrimary);
            s.Primary();
            return;
        }
        s.AcceptPhrase(nullptr);
        std::int32_t kind = s.CurrentKind();
        if (kind != Kind::OpenParenthesis && kind != Kind::Literal) {
            s.SkipUnexpected(Message::AfterPlainPhrase);
            s.PlainPhrase();
            return;
        }
        s.NotifyLast();
        PrimaryExpression();
        s.SkipUnexpected(Message::AfterIndexedPhrase);
        s.IndexedPhrase();
    }

    // A literal or a parenthesised expression, whose inside has a stop frame of
    // its own (dropped with the stops pushed in it).
    void PrimaryExpression() {
        std::int32_t kind = s.CurrentKind();
        if (kind == Kind::OpenParenthesis) {
            s.Accept(Kind::OpenParenthesis, nullptr);
            s.PushStopFrame();
            s.PushStop(Kind::CloseParenthesis);
            s.PushStop(Kind::EndOfInput);
            Nested(&Grammar::IfExpression, LimitOperand::LeftToCaller);
            s.CloseParenthesis();
            s.PopStopFrame();
        } else if (kind == Kind::Literal) {
            s.AcceptLiteral(Kind::Literal, nullptr);
        } else {
            s.MissingOperand(Message::MissingOperand);
        }
    }

    BreakdownSemantics& s;
    std::size_t depth; // nested levels currently open
};

} // namespace

void ParseRelevance(BreakdownSemantics& semantics) {
    Grammar(semantics).Relevance();
}
