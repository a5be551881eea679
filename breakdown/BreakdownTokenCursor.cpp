#include "breakdown/BreakdownTokenCursor.h"

#include "breakdown/BreakdownParsingAction.h"

#include <cstring>

namespace {
constexpr const char PreviousTokenPlaceholder[] = "$prevtoken";
constexpr const char TokenPlaceholder[] = "$token";
constexpr const char EndOfInputText[] = "<end of input>";
} // namespace

BreakdownTokenCursor::BreakdownTokenCursor(const BreakdownTokenList& tokens, ConstData sourceText)
    : tokens(tokens), sourceText(sourceText), position(0) {
    if (tokens.empty() || tokens.back().kind != BreakdownTokenKind::EndOfInput)
        throw BreakdownTokenListNotEnded();
}

BreakdownRange BreakdownTokenCursor::CurrentRange() const {
    return tokens[position].lexeme->range;
}

void BreakdownTokenCursor::Advance() {
    if (CurrentKind() != BreakdownTokenKind::EndOfInput && position + 1 < tokens.size())
        ++position;
}

ConstData BreakdownTokenCursor::TextOf(BreakdownRange range) const {
    std::size_t size = static_cast<std::size_t>(sourceText.end - sourceText.begin);
    std::size_t begin = range.begin < size ? range.begin : size;
    std::size_t end = range.end < size ? range.end : size;
    if (end < begin)
        end = begin;
    ConstData text;
    text.begin = sourceText.begin + begin;
    text.end = sourceText.begin + end;
    return text;
}

std::string BreakdownTokenCursor::StringOf(BreakdownRange range) const {
    ConstData text = TextOf(range);
    return std::string(text.begin, text.end);
}

std::string BreakdownTokenCursor::Format(const char* message) const {
    std::string formatted;
    if (!message)
        return formatted;
    const std::size_t previousLength = sizeof PreviousTokenPlaceholder - 1;
    const std::size_t tokenLength = sizeof TokenPlaceholder - 1;
    for (const char* p = message; *p;) {
        if (std::strncmp(p, PreviousTokenPlaceholder, previousLength) == 0) {
            if (position > 0)
                formatted += StringOf(tokens[position - 1].lexeme->range);
            p += previousLength;
        } else if (std::strncmp(p, TokenPlaceholder, tokenLength) == 0) {
            if (CurrentKind() == BreakdownTokenKind::EndOfInput)
                formatted += EndOfInputText;
            else
                formatted += StringOf(CurrentRange());
            p += tokenLength;
        } else {
            formatted += *p++;
        }
    }
    return formatted;
}

BreakdownRange BreakdownTokenCursor::SkipToStop(const StopSet& stops, BreakdownErrorSink& sink) {
    const std::uint32_t start = CurrentRange().begin;
    if (CurrentKind() == BreakdownTokenKind::EndOfInput || stops.IsStop(CurrentKind()))
        return {start, start};
    int depth = 0;
    std::uint32_t end = start;
    for (;;) {
        const BreakdownToken& token = Current();
        if (token.lexeme->IsError())
            sink.SyntaxError(Format(token.lexeme->ErrorMessage()), token.lexeme->range);
        else if (token.kind == BreakdownTokenKind::OpenParenthesis)
            ++depth;
        else if (token.kind == BreakdownTokenKind::CloseParenthesis)
            --depth;
        end = token.lexeme->range.end;
        Advance();
        if (CurrentKind() == BreakdownTokenKind::EndOfInput)
            break;
        if (stops.IsStop(CurrentKind()) && depth <= 0)
            break;
    }
    return {start, end};
}
